#pragma once

#include "formmodel/FormDeclaration.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// What a word of the rule language means, in the words the forms show:
// a keyword is the form (and the option) that writes it, a condition
// function the label of the control that gives its value, a verdict or an
// extra action the caption of its button. Read off the forms' declarations
// and their control texts, so that hover texts, completion details and the
// forms never disagree.
namespace rules {

// The caption a form shows at its top ("创建进程"), on one of its
// controls, and the label in front of one of its controls (FormLabels.h).
QString FormCaption(const FormDeclaration &form);
QString ControlCaption(const FormDeclaration &form, int id);
QString ControlLabel(const FormDeclaration &form, int id);
// A label without its colon ("目标进程：" is "目标进程").
QString WithoutColon(QString label);

// The labels of the parent-process row, its level and the verdict buttons,
// which every form that has them shows alike ("父进程：", "子进程级数：",
// "处理方式：").
QString ParentLabel();
QString LevelLabel();
QString VerdictLabel();
// The label of the form's verdict buttons, or the common one where the form
// shows none (the scan's fixed verdict).
QString VerdictLabel(const FormDeclaration &form);

// The forms that write keyword, letters in any case.
std::vector<const FormDeclaration *> FormsWriting(QStringView keyword);

// A word's meaning and the caption of the first form that writes it with
// the keyword; both empty when no form does.
struct WordMeaning
{
    QString meaning;
    QString form;

    bool Known() const { return !meaning.isEmpty(); }
};

// "文件（操作类型：创建）" for "file_new:", "HTTP" for "net_http:".
WordMeaning KeywordMeaning(QStringView keyword);
// A condition's or parameter's prefix as the vocabulary holds it ("path(",
// "calc(md5,"): the label of the control it comes from, and for a
// selector's function its entry ("目标进程：MD5").
WordMeaning FunctionMeaning(QStringView keyword, QStringView prefix);
// A verdict as written, with its target where it takes one.
WordMeaning VerdictMeaning(QStringView keyword, QStringView verdict);
// An extra action's name without "&&" and its value ("shutdown").
WordMeaning ExtraMeaning(QStringView keyword, QStringView name);

} // namespace rules
