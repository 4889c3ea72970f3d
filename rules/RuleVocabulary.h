#pragma once

#include "rules/RuleText.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The words of the rule language, per keyword: the condition functions, the
// parameters, the verdicts and the extra actions. The language does not fix
// them: whoever writes rules gives the words it writes (the form model gives
// the forms', FormVocabulary()), and the reader knows a token exactly when
// they hold it.
namespace rules {

struct KeywordVocabulary
{
    QString keyword; // with its colon
    // Function prefixes up to the value, with a fixed first argument where
    // the function has one: "path(", "calc(md5,", "sign(cn,".
    QStringList conditions;
    QStringList parameters; // "interval(", "time(" …
    // Verdicts as written; one ending in "," takes any text after it
    // ("file_pathto," and its target).
    QStringList verdicts;
    QStringList extras; // extra action names without "&&" or a value: "shutdown"
    bool hasActionList = true;
};

class Vocabulary final
{
public:
    Vocabulary() = default; // knows no keyword
    explicit Vocabulary(std::vector<KeywordVocabulary> keywords);

    // The keyword's words, or null for a keyword it does not know. Letters
    // compare without regard to case, as the organiser compares them.
    const KeywordVocabulary *Find(QStringView keyword) const;
    const std::vector<KeywordVocabulary> &Keywords() const { return m_keywords; }

private:
    std::vector<KeywordVocabulary> m_keywords;
};

// Whether two words of the language are the same: letters compare without
// regard to case, as the reader and the organiser compare them.
bool SameWord(QStringView a, QStringView b);

// "&&run," is the extra action named "run".
QString ExtraActionName(ExtraAction action);

// The names of the language's extra actions, whichever keyword takes them.
QStringList AllExtraActionNames();

} // namespace rules
