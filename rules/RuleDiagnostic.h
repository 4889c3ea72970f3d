#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// What the checker says about rule text. The codes are part of the
// interface: tools filter on them and "// pennant-ignore:" comments name
// them, so a code never changes its spelling.
namespace rules {

enum class DiagnosticCode {
    StrayText,
    MissingBrace,
    UnclosedBlock,
    UnbalancedParens,
    MissingSemicolon,
    UnclosedComment,
    UnknownKeyword,
    BadValue,
    UnknownProtocol,
    NotEncodable,
    UnknownFunction,
    UnknownAction,
    MissingVerdict,
    EmptyBlock,
    Duplicate,
    Conflict,
    CatchAll,
    Count
};

enum class Severity { Error, Warning };
enum class Language { Chinese, English };

// Positions are UTF-16 offsets into the checked text.
struct Diagnostic
{
    DiagnosticCode code = DiagnosticCode::StrayText;
    qsizetype offset = 0;
    qsizetype length = 0;
    // The token the message names (a keyword for an unknown function), when
    // it is not the diagnostic's own text.
    qsizetype contextOffset = 0;
    qsizetype contextLength = 0;
    qsizetype relatedLine = 0; // the earlier statement of a duplicate or conflict
};

QString CodeName(DiagnosticCode code);
std::optional<DiagnosticCode> CodeFromName(QStringView name);
Severity SeverityOf(DiagnosticCode code);
// Errors in the text's structure, after which the reader had to guess where
// a block or statement ends.
bool IsStructural(DiagnosticCode code);

// The message for the editor (Chinese) or for logs (English, ASCII only).
QString DiagnosticMessage(const Diagnostic &diagnostic, QStringView text, Language language);

// A finding as compilers write it, "FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE]"
// and a line feed, so that editors and CI logs can jump to it: file as the
// system names it, which comes back byte for byte, the rest in the locale's
// encoding.
QByteArray FindingLine(const QByteArray &file, qsizetype line, qsizetype column, const QString &severity,
                       const QString &message, const QString &code);

// A set of codes, as an ignore list.
class CodeSet final
{
public:
    void Add(DiagnosticCode code) { m_bits |= Bit(code); }
    void Add(CodeSet other) { m_bits |= other.m_bits; }
    bool Has(DiagnosticCode code) const { return m_bits & Bit(code); }
    bool IsEmpty() const { return m_bits == 0; }

private:
    static quint32 Bit(DiagnosticCode code) { return quint32(1) << int(code); }
    quint32 m_bits = 0;
};

// "duplicate, conflict" as a set; nullopt names the first unknown code.
std::optional<CodeSet> ParseCodeList(QStringView list, QString *unknown = nullptr);

} // namespace rules
