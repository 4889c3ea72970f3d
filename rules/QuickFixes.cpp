/*
 * Builds quick fixes for the checker's diagnostics. FixFor picks a fixer by the diagnostic's code.
 * Each fixer rereads the text through ReadRules into a TextReader, finds the statement or block
 * that the diagnostic's offset points at, and returns text edits, or nothing when the fix is not
 * certain. Unknown keywords, function names and actions are respelled to the one vocabulary word
 * within kMostEdits, as the bounded, case-folding EditDistance counts edits. FixabilityOf tells
 * ahead of time which codes can get a fix, and Applied makes a fix's edits, which go in text order
 * without overlapping.
 */
#include "rules/QuickFixes.h"

#include "rules/RuleText.h"
#include "rules/RuleVocabulary.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

// The most edits a misspelling may be from the word offered for it; "pth" is one edit from "path".
constexpr int kMostEdits = 2;

// The statements and blocks of the text, kept past the reader's call.
class TextReader final : public RuleSink
{
public:
    void Statement(const RuleStatement &statement, const RuleBlock &) override { statements.push_back(statement); }
    // contentEnd is taken when the block ends, from the last statement read so far. It is -1
    // before any statement, and for a block without statements it is the end of an earlier block's
    // statement, which CloseBlock lifts to just after the "{".
    void BlockEnd(const RuleBlock &block) override { blocks.push_back({block, lastStatementEnd()}); }

    struct Block
    {
        RuleBlock block;
        qsizetype contentEnd; // after its last statement, or its "{"
    };
    std::vector<RuleStatement> statements;
    std::vector<Block> blocks;

private:
    qsizetype lastStatementEnd() const { return statements.empty() ? -1 : statements.back().span.End(); }
};

TextReader Read(QStringView text, const Vocabulary &vocabulary)
{
    TextReader reader;
    ReadRules(text, vocabulary, reader);
    return reader;
}

const RuleStatement *StatementAt(const TextReader &reader, qsizetype offset)
{
    for (const RuleStatement &statement : reader.statements) {
        // The first statement in reading order that holds the offset wins; through the qMax, an
        // empty statement still holds its own offset.
        if (statement.span.offset <= offset && offset < qMax(statement.span.End(), statement.span.offset + 1))
            return &statement;
    }
    return nullptr;
}

QString LineBreakOf(QStringView text)
{
    // CRLF is used as soon as the text holds one, or when it has no line feed at all: "a;\nb;"
    // gives "\n", while "a;" and "a;\r\nb;" give "\r\n".
    return text.contains(u"\r\n"_s) || !text.contains(u'\n') ? u"\r\n"_s : u"\n"_s;
}

std::optional<QuickFix> AddSemicolon(QStringView text, const Diagnostic &diagnostic, const Vocabulary &vocabulary)
{
    const TextReader reader = Read(text, vocabulary);
    const RuleStatement *statement = StatementAt(reader, diagnostic.offset);
    // There is nothing to add when the statement already ends in ";" or has no pieces; otherwise
    // the ";" goes right after its last piece.
    if (!statement || statement->terminated || statement->pieces.empty())
        return std::nullopt;
    return QuickFix{u"在语句末尾加上“;”"_s, {{{statement->pieces.back().End(), 0}, u";"_s}}};
}

// After the block's last statement (or its "{"), on a line of its own.
std::optional<QuickFix> CloseBlock(QStringView text, const Diagnostic &diagnostic, const Vocabulary &vocabulary)
{
    const TextReader reader = Read(text, vocabulary);
    for (const TextReader::Block &found : reader.blocks) {
        // The block is the unclosed one whose header starts at the diagnostic's offset.
        if (found.block.header.offset != diagnostic.offset || found.block.close >= 0)
            continue;
        // A block with its "{" at offset 10 and no statements of its own gets the line break and
        // "}" at 11, right after the "{".
        const qsizetype end = qMax(found.contentEnd, found.block.open + 1);
        return QuickFix{u"加上规则块结尾的“}”"_s, {{{end, 0}, LineBreakOf(text) + u'}'}}};
    }
    return std::nullopt;
}

bool IsBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// The statement's span, widened to its whole line when nothing else stands
// on it, so that no blank line is left behind.
TextSpan WholeLines(QStringView text, TextSpan span)
{
    qsizetype start = span.offset;
    while (start > 0 && text[start - 1] != u'\n')
        --start;
    qsizetype end = span.End();
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    // Anything but spaces or tabs before or after the span on its line keeps the removal to the
    // span itself.
    if (!IsBlank(text.sliced(start, span.offset - start)) || !IsBlank(text.sliced(span.End(), end - span.End())))
        return span;
    // For "  a;\r\n" alone on its line, start goes back to the line's start and end goes past
    // "\r\n", so the whole line goes; on a last line without a break, only the line's text goes.
    if (end < text.size() && text[end] == u'\r')
        ++end;
    if (end < text.size() && text[end] == u'\n')
        ++end;
    return {start, end - start};
}

// Only a statement that repeats the earlier one letter for letter goes: one
// that differs in case or blanks may be the one the analyst meant.
std::optional<QuickFix> DropDuplicate(QStringView text, const Diagnostic &diagnostic, const Vocabulary &vocabulary)
{
    const TextReader reader = Read(text, vocabulary);
    const RuleStatement *repeat = StatementAt(reader, diagnostic.offset);
    if (!repeat)
        return std::nullopt;
    const QStringView written = text.sliced(repeat->span.offset, repeat->span.length);
    const auto same = [&](const RuleStatement &earlier) {
        // The earlier statement must stand on the diagnostic's related line and must start before
        // the repeat.
        return earlier.line == diagnostic.relatedLine && earlier.span.offset < repeat->span.offset
               && text.sliced(earlier.span.offset, earlier.span.length) == written;
    };
    const bool exact = std::any_of(reader.statements.begin(), reader.statements.end(), same);
    if (!exact)
        return std::nullopt;
    return QuickFix{u"删去重复的语句"_s, {{WholeLines(text, repeat->span), QString()}}};
}

// The one word within two edits of written, or nothing when none or more
// than one is.
std::optional<QString> OnlyNear(QStringView written, const QStringList &words)
{
    std::optional<QString> found;
    for (const QString &word : words) {
        if (EditDistance(written, word, kMostEdits) > kMostEdits)
            continue;
        // Words that differ only in letter case count as one, and the last of them is kept; a
        // second word that differs in any other way makes the answer uncertain.
        if (found && found->compare(word, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        found = word;
    }
    return found;
}

std::optional<QuickFix> Respell(TextSpan span, QStringView written, const QStringList &words)
{
    // A word already right is not what the finding is about.
    const std::optional<QString> word = OnlyNear(written, words);
    // The comparison is exact, so "PATH" near "path" still gets a fix that changes its case.
    if (!word || *word == written)
        return std::nullopt;
    return QuickFix{u"改为“%1”"_s.arg(*word), {{span, *word}}};
}

QStringList AllKeywords(const Vocabulary &vocabulary)
{
    QStringList keywords;
    for (const KeywordVocabulary &entry : vocabulary.Keywords())
        keywords.append(entry.keyword);
    return keywords;
}

// A name up to its "(": "path" of "path(" and of "calc(md5,".
QStringList FunctionNames(const KeywordVocabulary &words)
{
    QStringList names;
    // Conditions and parameters are searched alike. A name that several entries share is listed
    // once, and "action" is added for a keyword with an action list.
    for (const QString &prefix : words.conditions + words.parameters) {
        const QString name = prefix.section(u'(', 0, 0);
        if (!names.contains(name))
            names.append(name);
    }
    if (words.hasActionList)
        names.append(u"action"_s);
    return names;
}

// The span without the blanks at its ends.
TextSpan Trimmed(QStringView text, TextSpan span)
{
    while (span.length > 0 && text[span.offset].isSpace()) {
        ++span.offset;
        --span.length;
    }
    while (span.length > 0 && text[span.End() - 1].isSpace())
        --span.length;
    return span;
}

std::optional<QuickFix> RespellFunction(QStringView text, const Diagnostic &diagnostic, const KeywordVocabulary &words)
{
    TextSpan name = {diagnostic.offset, diagnostic.length};
    // A span that takes in the "(" is cut before it, and blanks around the name are trimmed.
    if (name.length > 0 && text[name.End() - 1] == u'(')
        --name.length;
    name = Trimmed(text, name);
    // A name that still holds a "(", such as "calc(md5", is not one name and gets no fix.
    if (name.length == 0 || text.sliced(name.offset, name.length).contains(u'('))
        return std::nullopt;
    return Respell(name, text.sliced(name.offset, name.length), FunctionNames(words));
}

QStringList VerdictWords(const KeywordVocabulary &words)
{
    QStringList verdicts;
    // A verdict entry that ends in "," is compared without it, against the part of a written
    // action before its first ",".
    for (const QString &verdict : words.verdicts)
        verdicts.append(verdict.endsWith(u',') ? verdict.chopped(1) : verdict);
    return verdicts;
}

// An extra action's name after "&&", up to its value; a verdict whole, or
// up to the "," before a redirect's target.
std::optional<QuickFix> RespellAction(QStringView text, const Diagnostic &diagnostic, const KeywordVocabulary &words)
{
    TextSpan token = Trimmed(text, {diagnostic.offset, diagnostic.length});
    const bool extra = text.sliced(token.offset, token.length).startsWith(u"&&"_s);
    // For "&&name,value" the "&&" is skipped and the name ends at the first ",", so only "name" is
    // respelled against the extra actions.
    if (extra) {
        token.offset += 2;
        token.length -= 2;
        const qsizetype comma = text.sliced(token.offset, token.length).indexOf(u',');
        if (comma >= 0)
            token.length = comma;
        return Respell(token, text.sliced(token.offset, token.length), words.extras);
    }
    const QStringView written = text.sliced(token.offset, token.length);
    // The whole token is tried first against the verdicts as listed; only when that finds nothing
    // is the part before its first "," tried.
    if (const std::optional<QuickFix> whole = Respell(token, written, words.verdicts))
        return whole;
    const qsizetype comma = written.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    return Respell({token.offset, comma}, written.first(comma), VerdictWords(words));
}

const KeywordVocabulary *WordsAt(QStringView text, const Diagnostic &diagnostic, const Vocabulary &vocabulary)
{
    QString keyword = text.sliced(diagnostic.contextOffset, diagnostic.contextLength).toString();
    // The keyword is the diagnostic's context with spaces and tabs removed; an empty context names
    // no keyword, so there is no fix.
    keyword.remove(u' ').remove(u'\t');
    return diagnostic.contextLength > 0 ? vocabulary.Find(keyword) : nullptr;
}

// The text of span with the edits, all inside it, made.
QString AppliedWithin(QStringView text, TextSpan span, const std::vector<TextEdit> &edits)
{
    QString result;
    qsizetype at = span.offset;
    // Text between edits is copied as it stands, so the edits must be sorted, must not overlap and
    // must lie inside span.
    for (const TextEdit &edit : edits) {
        result += text.sliced(at, edit.span.offset - at);
        result += edit.text;
        at = edit.span.End();
    }
    result += text.sliced(at, span.End() - at);
    return result;
}

bool Balanced(QStringView text)
{
    int depth = 0;
    for (QChar c : text) {
        // Depth must never go below zero: ")(" has as many of each but is not balanced.
        depth += c == u'(' ? 1 : (c == u')' ? -1 : 0);
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

// A keyword whose conditions come through a selector takes every function
// of its entries; one that takes "path(" alone takes a plain path.
bool TakesSelector(const KeywordVocabulary &words, SelectorKind kind)
{
    const QStringList functions = SelectorFunctions(kind);
    return std::all_of(functions.begin(), functions.end(),
                       [&](const QString &function) { return words.conditions.contains(function); });
}

// Where the statement's first condition's value starts when that condition
// is a selector's function ("path(", "calc(md5,"), or -1.
qsizetype SelectorValueStart(QStringView text, const RuleStatement &statement)
{
    // rest begins right after the keyword, so the function must follow it directly. Prefixes match
    // in any letter case, and the first kind that the keyword takes and that matches wins.
    const QStringView rest = text.sliced(statement.keyword.End(), statement.span.End() - statement.keyword.End());
    for (SelectorKind kind : {SelectorKind::Process, SelectorKind::Module, SelectorKind::Driver,
                              SelectorKind::DriverFeature}) {
        if (!statement.vocabulary || !TakesSelector(*statement.vocabulary, kind))
            continue;
        for (const QString &prefix : SelectorFunctions(kind)) {
            if (rest.startsWith(prefix, Qt::CaseInsensitive))
                return statement.keyword.End() + prefix.size();
        }
    }
    return -1;
}

// The ",", "(" and ")" of the value from..to, each as "?".
std::vector<TextEdit> Sanitised(QStringView text, qsizetype from, qsizetype to)
{
    std::vector<TextEdit> edits;
    for (qsizetype at = from; at < to; ++at) {
        if (text[at] == u',' || text[at] == u'(' || text[at] == u')')
            edits.push_back({{at, 1}, u"?"_s});
    }
    return edits;
}

// The forms write a selector's value with "?" for ",", "(" and ")", and a
// condition ends in "),": the value is certain when exactly one ")," ends it
// so that the statement's parentheses balance.
std::optional<QuickFix> SanitiseSelector(QStringView text, const Diagnostic &diagnostic, const Vocabulary &vocabulary)
{
    const TextReader reader = Read(text, vocabulary);
    const RuleStatement *statement = StatementAt(reader, diagnostic.offset);
    const qsizetype start = statement && statement->keyword.length > 0 ? SelectorValueStart(text, *statement) : -1;
    if (start < 0 || Balanced(text.sliced(statement->span.offset, statement->span.length)))
        return std::nullopt;
    std::optional<std::vector<TextEdit>> found;
    // Each ")," after the value's start is tried as the value's end. In "path(a(b),", ending at
    // that ")" turns the "(" of "a(b" into "?", giving "path(a?b),", which balances when the rest
    // of the statement does.
    for (qsizetype end = start; end + 1 < statement->span.End(); ++end) {
        if (text[end] != u')' || text[end + 1] != u',')
            continue;
        std::vector<TextEdit> edits = Sanitised(text, start, end);
        if (edits.empty() || !Balanced(AppliedWithin(text, statement->span, edits)))
            continue;
        // A second candidate that also balances leaves the value's end in doubt.
        if (found)
            return std::nullopt;
        found = std::move(edits);
    }
    if (!found)
        return std::nullopt;
    return QuickFix{u"把选择框值中的“,”“(”“)”换成“?”"_s, std::move(*found)};
}

} // namespace

std::optional<QuickFix> FixFor(QStringView text, const Diagnostic &diagnostic, const Vocabulary &vocabulary)
{
    switch (diagnostic.code) {
    case DiagnosticCode::MissingSemicolon: return AddSemicolon(text, diagnostic, vocabulary);
    case DiagnosticCode::UnclosedBlock: return CloseBlock(text, diagnostic, vocabulary);
    case DiagnosticCode::Duplicate: return DropDuplicate(text, diagnostic, vocabulary);
    case DiagnosticCode::UnbalancedParens: return SanitiseSelector(text, diagnostic, vocabulary);
    case DiagnosticCode::UnknownKeyword:
        return Respell({diagnostic.offset, diagnostic.length}, text.sliced(diagnostic.offset, diagnostic.length),
                       AllKeywords(vocabulary));
    case DiagnosticCode::UnknownFunction:
        // Function and action names are looked up in the words of the keyword that the
        // diagnostic's context gives; without that keyword there is no fix.
        if (const KeywordVocabulary *words = WordsAt(text, diagnostic, vocabulary))
            return RespellFunction(text, diagnostic, *words);
        return std::nullopt;
    case DiagnosticCode::UnknownAction:
        if (const KeywordVocabulary *words = WordsAt(text, diagnostic, vocabulary))
            return RespellAction(text, diagnostic, *words);
        return std::nullopt;
    default: return std::nullopt;
    }
}

Fixability FixabilityOf(DiagnosticCode code)
{
    // The classes follow FixFor's switch: a code that it sends to no fixer is Never.
    switch (code) {
    case DiagnosticCode::MissingSemicolon:
    case DiagnosticCode::UnclosedBlock:
    case DiagnosticCode::Duplicate: return Fixability::Always;
    case DiagnosticCode::UnbalancedParens:
    case DiagnosticCode::UnknownKeyword:
    case DiagnosticCode::UnknownFunction:
    case DiagnosticCode::UnknownAction: return Fixability::Sometimes;
    default: return Fixability::Never;
    }
}

QString Applied(QStringView text, const std::vector<TextEdit> &edits)
{
    return AppliedWithin(text, {0, text.size()}, edits);
}

int EditDistance(QStringView a, QStringView b, int limit)
{
    // Sizes further apart than limit need more than limit insertions, so the rows are skipped.
    if (std::abs(a.size() - b.size()) > limit)
        return limit + 1;
    std::vector<int> row(std::size_t(b.size() + 1));
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // One row serves for the whole table: diagonal keeps the previous row's value at j-1
        // before it is overwritten.
        int diagonal = row[0];
        row[0] = int(i);
        int best = row[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const bool same = a[i - 1].toCaseFolded() == b[j - 1].toCaseFolded();
            const int next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
            best = std::min(best, next);
        }
        // No entry of a later row is below this row's least, so once that least is over limit the
        // distance is too.
        if (best > limit)
            return limit + 1;
    }
    // For example, "Pth" and "path" fold "P" to "p" and need one insertion, giving 1; anything
    // over limit is reported as limit + 1.
    return std::min(row.back(), limit + 1);
}

} // namespace rules
