#pragma once

#include "formmodel/FormDeclaration.h"
#include "formmodel/WordNotes.h"

#include <QString>
#include <QStringList>

#include <vector>

// The rule reference: every word the forms write (scope headers, keywords,
// condition functions, verdicts, extra actions, parameters), what it means,
// which form and control write it, and a rule block a form writes with it.
// Read off the forms' declarations, so that it lists exactly what they
// write; shown by the window's 规则参考 and written to docs/rules-reference.md.
namespace rules {

// A form (or a form's mode) and the control on it that writes a word;
// control is empty where the form itself does.
struct Writer
{
    QString form;
    QString control;

    bool operator==(const Writer &) const = default;
};

struct ReferenceEntry
{
    WordKind kind = WordKind::Keyword;
    QString code;        // as WordNote takes it
    QString shown;       // as the reference shows it: "calc(md5,…)", "action(deny)", "&&bak"
    QString note;        // what it means
    QList<Writer> writers;
    QString example;     // a rule block, lines joined by "\n"
};

// The entries in the order of WordKind, each kind in the forms' order.
const std::vector<ReferenceEntry> &RuleReference();

// A section's title ("条件") and what its words are.
QString SectionTitle(WordKind kind);

// The writers a line each, one line per control with the forms that have
// it: "“目标进程：MD5”：创建进程、打开进程".
QStringList WriterLines(const ReferenceEntry &entry);

// One entry as Markdown; the entries that mention filter (all for an empty
// one) under their sections' titles; what the reference is about, a
// paragraph; and the whole reference as docs/rules-reference.md holds it.
QString EntryMarkdown(const ReferenceEntry &entry);
QString EntriesMarkdown(const QString &filter);
QString ReferenceIntroduction();
QString ReferenceMarkdown();

// Whether the entry mentions text anywhere (its word, meaning, writers or
// example), letters in any case.
bool EntryMentions(const ReferenceEntry &entry, const QString &text);

// The tooltip of a form's control: what it writes, or what it does; empty
// for a control that writes nothing.
QString ControlTip(const FormDeclaration &form, int id);

} // namespace rules
