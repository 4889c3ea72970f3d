#pragma once

#include <QString>
#include <QStringList>

// The words of the rule language as the forms write them, per keyword: the
// condition functions, the parameters, the verdicts and the extra actions.
// They are read off the forms' declarations (FormDeclarations()), so the
// reader knows a token exactly when some form writes it.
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

// The keyword's words, or null for a keyword no form writes. Letters compare
// without regard to case, as the organiser compares them.
const KeywordVocabulary *FindKeyword(QStringView keyword);

// The names of the extra actions of all keywords together.
QStringList AllExtraActionNames();

} // namespace rules
