/*
 * Turns diagnostic codes into names, severities and messages through one table, kCodes, indexed by
 * the enum's value, and writes findings in the compiler style. DiagnosticMessage cuts the token
 * and context down with Token and fills the language's pattern with Fill; for English it first
 * maps every character outside printable ASCII through Ascii. ParseCodeList turns a comma list of
 * code names into a CodeSet through CodeFromName.
 */
#include "rules/RuleDiagnostic.h"

#include "rules/OutputText.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

struct CodeInfo
{
    QStringView name;
    Severity severity;
    bool structural;
    QStringView chinese; // %1 the token, %2 the context or the related line
    QStringView english;
};

// Rows must stay in the order of DiagnosticCode, because Info indexes this array by the enum's
// value; the static_assert below catches a missing or extra row, but not two rows swapped.
constexpr CodeInfo kCodes[] = {
    {u"stray-text", Severity::Error, true, u"规则块之外有多余的文字", u"text outside any rule block"},
    {u"missing-brace", Severity::Error, true, u"规则头后缺少“{”", u"header not followed by \"{\""},
    {u"unclosed-block", Severity::Error, true, u"“{”之后缺少对应的“}”", u"\"{\" is never closed by \"}\""},
    {u"unbalanced-parens", Severity::Error, true, u"语句中的括号不配对", u"unbalanced parentheses in statement"},
    {u"missing-semicolon", Severity::Error, true, u"语句缺少结尾的“;”", u"statement does not end with \";\""},
    {u"unclosed-comment", Severity::Error, true, u"注释“/*”缺少结尾的“*/”", u"comment \"/*\" is never closed"},
    {u"unknown-keyword", Severity::Error, false, u"未知的关键字“%1”", u"unknown keyword \"%1\""},
    {u"bad-value", Severity::Error, false, u"%2 的值“%1”格式不正确", u"bad value \"%1\" for %2"},
    {u"unknown-protocol", Severity::Warning, false, u"未知的协议“%1”（应为 ALL、TCP 或 UDP）",
     u"unknown protocol \"%1\" (expected ALL, TCP or UDP)"},
    {u"not-encodable", Severity::Error, false, u"“%1”无法以代码页 936 保存，会变成“?”",
     u"%1 cannot be saved in code page 936 (it would become \"?\")"},
    {u"unknown-function", Severity::Warning, false, u"%2 规则不使用条件“%1”", u"condition \"%1\" is not used with %2"},
    {u"unknown-action", Severity::Warning, false, u"%2 规则不使用动作“%1”", u"action \"%1\" is not used with %2"},
    {u"missing-verdict", Severity::Warning, false, u"语句缺少处理方式", u"statement has no verdict"},
    {u"empty-block", Severity::Warning, false, u"规则块中没有语句", u"block has no statement"},
    {u"duplicate", Severity::Warning, false, u"与第 %2 行的语句重复", u"duplicate of the statement on line %2"},
    {u"conflict", Severity::Warning, false, u"与第 %2 行的语句处理方式冲突",
     u"verdict conflicts with the statement on line %2"},
    {u"catch-all", Severity::Warning, false, u"“%2”语句没有条件，对所有进程生效",
     u"\"%2\" statement has no condition and applies to every process"},
};
static_assert(std::size(kCodes) == std::size_t(DiagnosticCode::Count));

// code must be below DiagnosticCode::Count, which has no row of its own.
const CodeInfo &Info(DiagnosticCode code)
{
    return kCodes[std::size_t(code)];
}

// Long tokens are cut, so that a stray megabyte never lands in a message.
QString Token(QStringView text, qsizetype offset, qsizetype length)
{
    // A 100-character token comes out as its first 40 UTF-16 units and an ellipsis, which English
    // messages then write as "...".
    constexpr qsizetype kLongest = 40;
    const QStringView token = text.mid(offset, length);
    return token.size() > kLongest ? token.first(kLongest).toString() + u"…"_s : token.toString();
}

// Non-ASCII characters as U+XXXX, so that English messages are plain ASCII.
QString Ascii(const QString &text)
{
    QString out;
    for (char32_t c : text.toUcs4()) {
        // Printable ASCII, 0x20 to 0x7E, is kept; anything else is written in uppercase hex with
        // at least four digits, so é (0xE9) becomes U+00E9 and a tab becomes U+0009.
        if (c >= 0x20 && c < 0x7F)
            out += QChar(c);
        else if (c == U'…')
            out += u"..."_s;
        else
            out += u"U+"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
    }
    return out;
}

// One pass, so that a token holding "%2" stays as it is.
QString Fill(QStringView pattern, const QString &first, const QString &second)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A "%" at the pattern's end, or one before anything but 1 or 2, is copied as an ordinary
        // character.
        const bool placeholder = pattern[i] == u'%' && i + 1 < pattern.size();
        if (placeholder && pattern[i + 1] == u'1')
            out += first;
        else if (placeholder && pattern[i + 1] == u'2')
            out += second;
        else {
            out += pattern[i];
            continue;
        }
        // Steps over the placeholder's digit once its text has been appended.
        ++i;
    }
    return out;
}

} // namespace

QString CodeName(DiagnosticCode code)
{
    return Info(code).name.toString();
}

std::optional<DiagnosticCode> CodeFromName(QStringView name)
{
    for (std::size_t i = 0; i < std::size(kCodes); ++i) {
        // Exact comparison with case, so "Duplicate" names no code.
        if (kCodes[i].name == name)
            return DiagnosticCode(i);
    }
    return std::nullopt;
}

Severity SeverityOf(DiagnosticCode code)
{
    return Info(code).severity;
}

bool IsStructural(DiagnosticCode code)
{
    return Info(code).structural;
}

QString DiagnosticMessage(const Diagnostic &diagnostic, QStringView text, Language language)
{
    const CodeInfo &info = Info(diagnostic.code);
    const QString token = Token(text, diagnostic.offset, diagnostic.length);
    // A relatedLine above 0 wins over the context span; otherwise %2 is the context token, which
    // is empty when contextLength is 0.
    const QString second = diagnostic.relatedLine > 0
        ? QString::number(diagnostic.relatedLine)
        : Token(text, diagnostic.contextOffset, diagnostic.contextLength);
    if (language == Language::Chinese)
        return Fill(info.chinese, token, second);
    return Fill(info.english, Ascii(token), Ascii(second));
}

QByteArray FindingLine(const QByteArray &file, qsizetype line, qsizetype column, const QString &severity,
                       const QString &message, const QString &code)
{
    return file + OutputBytes(u":%1:%2: %3: %4 [%5]\n"_s.arg(line).arg(column).arg(severity, message, code));
}

std::optional<CodeSet> ParseCodeList(QStringView list, QString *unknown)
{
    CodeSet codes;
    // Empty parts are skipped, so an empty list gives an empty set; a part of blanks only is kept
    // and, once trimmed, matches no name in the table.
    for (QStringView name : list.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<DiagnosticCode> code = CodeFromName(name.trimmed());
        if (!code) {
            if (unknown)
                *unknown = name.trimmed().toString();
            // Stops at the first unknown name, so later names go unchecked and unknown holds just
            // that one.
            return std::nullopt;
        }
        codes.Add(*code);
    }
    return codes;
}

} // namespace rules
