#pragma once

#include "rules/RuleReader.h"

#include <QString>
#include <QStringView>

#include <vector>

// What may be typed at a position, from the words the forms write and the
// place in the grammar: a keyword at a statement's start in a block, the
// conditions its keyword takes and "action(" after it, the verdicts and
// then the extra actions the keyword allows inside "action(", the scopes in
// a header. Nothing is offered that the checker would then find fault with:
// no word another keyword takes, no condition after the action list, no
// second action list, no extra action twice.
namespace rules {

struct Completion
{
    enum class Kind { Keyword, Condition, Parameter, ActionList, Verdict, ExtraAction, Scope };
    Kind kind = Kind::Keyword;
    QString label;   // as written: "pcl:", "path(", "deny"
    QString snippet; // the text to insert, "${1:…}" marking what to type in; label when nothing is
    QString detail;  // what the forms call it: "创建进程", "目标进程：进程名"
    TextSpan replaces; // the word typed so far, which the item takes the place of
};

std::vector<Completion> CompleteAt(QStringView text, qsizetype position);

// A snippet as an editor without placeholders inserts it: each
// placeholder's text ("${1:进程名}" gives "进程名", "${1}" nothing) in its
// place, and where the first one stands, so that typing can replace it.
struct PlainSnippet
{
    QString text;
    TextSpan first; // the first placeholder's text; at the end when there is none
};

PlainSnippet WithoutPlaceholders(QStringView snippet);

} // namespace rules
