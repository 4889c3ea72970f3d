#include "TextMateGrammar.h"

#include "rules/RuleVocabulary.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace grammar {
namespace {

// The scope of each of the window's colours, chosen among the names themes
// colour. The README's table says the same.
namespace scope {
const QString LineComment = u"comment.line.double-slash.tessel-rules"_s;
const QString BlockComment = u"comment.block.tessel-rules"_s;
const QString Header = u"entity.name.section.tessel-rules"_s;
const QString OpeningBrace = u"punctuation.section.block.begin.tessel-rules"_s;
const QString ClosingBrace = u"punctuation.section.block.end.tessel-rules"_s;
const QString Keyword = u"keyword.other.tessel-rules"_s;
const QString Function = u"entity.name.function.tessel-rules"_s;
const QString Value = u"string.unquoted.tessel-rules"_s;
const QString Verdict = u"constant.language.tessel-rules"_s;
const QString ExtraAction = u"keyword.control.tessel-rules"_s;
const QString Parameter = u"variable.parameter.tessel-rules"_s;
} // namespace scope

// The pieces of the language as Oniguruma patterns. Blanks are the
// highlighter's (space, tab, CR), not Unicode's.
namespace pattern {
const QString Blanks = uR"([ \t\r]*)"_s;
// A name ends where rules::HighlightLine ends one: at a blank, at anything
// with a meaning outside parentheses, or where a comment starts.
const QString Name = uR"((?:(?!//|/\*)[^ \t\r:;,(){}#\n])+)"_s;
const QString BeforeParenthesis = uR"((?=[ \t\r]*\())"_s;
const QString StatementEnd = uR"((?=[;}#]))"_s;
} // namespace pattern

QJsonObject Include(const QString &name)
{
    return {{u"include"_s, u'#' + name}};
}

QJsonArray Includes(const QStringList &names)
{
    QJsonArray patterns;
    for (const QString &name : names)
        patterns.append(Include(name));
    return patterns;
}

QJsonObject Match(const QString &regex, const QString &name)
{
    return {{u"match"_s, regex}, {u"name"_s, name}};
}

QJsonObject Captures(const QString &name, int group = 0)
{
    return {{QString::number(group), QJsonObject{{u"name"_s, name}}}};
}

// Any of words, letters in any case, as one group.
QString AnyWord(const QStringList &words)
{
    QStringList escaped;
    for (const QString &word : words)
        escaped.append(QRegularExpression::escape(word));
    return u"(?i:"_s + escaped.join(u'|') + u')';
}

// A "(" whose ")" is not on its line, as a lookahead: there the value goes
// on to the next line. name names its group, unique in a pattern.
QString UnclosedParenthesis(const QString &name)
{
    return u"(?=\\()(?!(?<"_s + name + uR"(>\((?:[^()\n]|\g<)"_s + name + uR"(>)*\))))"_s;
}

QJsonObject Comments()
{
    // The "*" that opens a block comment counts towards closing it: "/*/" is
    // whole; on the next line a "/" in the first column closes nothing.
    return {{u"patterns"_s,
             QJsonArray{Match(u"//.*"_s, scope::LineComment),
                        QJsonObject{{u"begin"_s, uR"(/\*)"_s}, {u"end"_s, u"(?<=\\*)/"_s},
                                    {u"name"_s, scope::BlockComment}}}}};
}

// From "#" to the "{" or "}" that ends the header, over lines; comments
// inside are comments, the rest the header, without blanks at its ends.
QJsonObject Header()
{
    const QString text = uR"([^ \t\r{}\n](?:(?!//|/\*)[^{}\n])*?(?=[ \t\r]*(?:[{}]|//|/\*|$)))"_s;
    return {{u"begin"_s, u"(?=#)"_s},
            {u"end"_s, u"(?=[{}])"_s},
            {u"patterns"_s, QJsonArray{Include(u"comments"_s), Match(text, scope::Header)}}};
}

// A "#" inside a block starts a header: the block ends before it.
QJsonObject Block()
{
    return {{u"begin"_s, uR"(\{)"_s},
            {u"beginCaptures"_s, Captures(scope::OpeningBrace)},
            {u"end"_s, uR"(\}|(?=#))"_s},
            {u"endCaptures"_s, Captures(scope::ClosingBrace)},
            {u"patterns"_s, Includes({u"comments"_s, u"statement"_s})}};
}

// A statement starts at its first name or "(" and ends at ";", "}" or "#".
// Only a name there, before ":", is a keyword; the keyword's parameters are
// known up to the end of its line, as the window knows them.
QJsonObject Statement(const QStringList &keywordRules)
{
    QJsonArray patterns = Includes(keywordRules);
    for (const QJsonValue &pattern :
         Includes({u"keyword"_s, u"comments"_s, u"action"_s, u"function"_s, u"name"_s, u"value"_s}))
        patterns.append(pattern);
    return {{u"begin"_s, uR"((?=(?!//|/\*)[^ \t\r;,):{}#\n]))"_s},
            {u"end"_s, u";|(?=[}#])"_s},
            {u"patterns"_s, patterns}};
}

// A keyword that takes parameters: to the end of its line, its parameters'
// names before "(" are parameters. A value that goes on to the next line
// ends that, as the window forgets the keyword at a line's end.
QJsonObject KeywordWithParameters(const rules::KeywordVocabulary &keyword)
{
    QStringList names;
    for (const QString &parameter : keyword.parameters)
        names.append(parameter.first(parameter.indexOf(u'(')));
    QString name = keyword.keyword;
    name.chop(1);
    return {{u"begin"_s, u"\\G"_s + AnyWord({name}) + pattern::Blanks + u':'},
            {u"beginCaptures"_s, Captures(scope::Keyword)},
            {u"end"_s, u"$|"_s + pattern::StatementEnd + u'|' + UnclosedParenthesis(u"open"_s)},
            {u"patterns"_s,
             QJsonArray{Include(u"comments"_s), Include(u"action"_s),
                        Match(AnyWord(names) + pattern::BeforeParenthesis, scope::Parameter),
                        Include(u"function"_s), Include(u"name"_s), Include(u"value"_s)}}};
}

// "action(" opens the action list; after it, up to the statement's end,
// every function is a parameter.
QJsonObject Action()
{
    return {{u"begin"_s, u"(?i)(action)"_s + pattern::Blanks + uR"(\()"_s},
            {u"beginCaptures"_s, Captures(scope::Function, 1)},
            {u"end"_s, pattern::StatementEnd},
            {u"patterns"_s, Includes({u"action-list"_s, u"comments"_s, u"parameter"_s, u"name"_s, u"value"_s})}};
}

QJsonObject ActionList()
{
    return {{u"begin"_s, u"\\G"_s},
            {u"end"_s, uR"(\))"_s},
            {u"patterns"_s, Includes({u"verdict"_s, u"extra-actions"_s, u"verdict-parentheses"_s})}};
}

// The verdict runs to the first "&&"; one with a "," before that takes a
// value that may hold "&&", and runs to the first "&&" that starts an extra
// action of the language. On a line the action list goes on to, the verdict
// starts again at the line's start. A "(" that closes on a later line ends
// the match; the verdict's parentheses take it from there.
QString VerdictPattern()
{
    const QString extra = AnyWord(rules::AllExtraActionNames()) + uR"((?:,|&&|\)|$))"_s;
    const QString plain = uR"((?:[^(),&\n]|&(?!&)|(?<plain>\((?:[^(),&\n]|&(?!&)|\g<plain>)*\)))+)"_s
        + u"(?=&&|\\)|$|"_s + UnclosedParenthesis(u"open1"_s) + u')';
    const QString valued = u"(?:[^()&\\n]|&(?!&)|&&(?!"_s + extra + uR"()|(?<valued>\((?:[^()\n]|\g<valued>)*\)))+?)"_s
        + u"(?=&&"_s + extra + u"|\\)|$|"_s + UnclosedParenthesis(u"open2"_s) + u')';
    return u"(?:\\G|^)(?:"_s + plain + u'|' + valued + u')';
}

// Everything after the verdict, to the list's ")".
QJsonObject ExtraActions()
{
    return {{u"begin"_s, u"(?=&&)"_s},
            {u"end"_s, uR"((?=\)))"_s},
            {u"name"_s, scope::ExtraAction},
            {u"patterns"_s, Includes({u"parentheses"_s})}};
}

QJsonObject Parentheses(const QString &self, const QString &name = {})
{
    QJsonObject rule{{u"begin"_s, uR"(\()"_s}, {u"end"_s, uR"(\))"_s}, {u"patterns"_s, Includes({self})}};
    if (!name.isEmpty())
        rule.insert(u"name"_s, name);
    return rule;
}

QJsonObject Value()
{
    return {{u"begin"_s, uR"(\()"_s},
            {u"end"_s, uR"(\))"_s},
            {u"contentName"_s, scope::Value},
            {u"patterns"_s, Includes({u"value-parentheses"_s})}};
}

QJsonObject Repository(const rules::Vocabulary &vocabulary)
{
    QJsonObject repository{
        {u"comments"_s, Comments()},
        {u"header"_s, Header()},
        {u"block"_s, Block()},
        {u"keyword"_s, Match(u"\\G"_s + pattern::Name + pattern::Blanks + u':', scope::Keyword)},
        {u"action"_s, Action()},
        {u"action-list"_s, ActionList()},
        {u"verdict"_s, Match(VerdictPattern(), scope::Verdict)},
        {u"verdict-parentheses"_s, Parentheses(u"verdict-parentheses"_s, scope::Verdict)},
        {u"extra-actions"_s, ExtraActions()},
        {u"parentheses"_s, Parentheses(u"parentheses"_s)},
        {u"function"_s, Match(pattern::Name + pattern::BeforeParenthesis, scope::Function)},
        {u"parameter"_s, Match(pattern::Name + pattern::BeforeParenthesis, scope::Parameter)},
        {u"name"_s, Match(pattern::Name, scope::Value)},
        {u"value"_s, Value()},
        {u"value-parentheses"_s, Parentheses(u"value-parentheses"_s, scope::Value)},
    };
    QStringList keywordRules;
    for (const rules::KeywordVocabulary &keyword : vocabulary.Keywords()) {
        if (keyword.parameters.isEmpty())
            continue;
        keywordRules.append(u"keyword-"_s + QString::number(keywordRules.size() + 1));
        repository.insert(keywordRules.back(), KeywordWithParameters(keyword));
    }
    repository.insert(u"statement"_s, Statement(keywordRules));
    return repository;
}

} // namespace

QJsonObject TextMateGrammar(const rules::Vocabulary &vocabulary)
{
    return {{u"name"_s, u"Tessel rules"_s},
            {u"scopeName"_s, u"source.tessel-rules"_s},
            {u"comment"_s, u"Written by pennant-grammar from the words the forms declare; do not edit."_s},
            {u"patterns"_s,
             QJsonArray{Include(u"comments"_s), Include(u"header"_s), Include(u"block"_s),
                        Match(uR"(\})"_s, scope::ClosingBrace)}},
            {u"repository"_s, Repository(vocabulary)}};
}

} // namespace grammar
