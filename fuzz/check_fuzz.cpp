// Fuzzes the rule reader and checker on arbitrary bytes, read as GB18030.
// Besides not crashing, leaking or tripping a sanitizer:
// - every diagnostic lies inside the text;
// - where the reader finds no error in the text's structure, its statements
//   are exactly the organiser's records: the same headers, the same
//   statement texts once blanks and comments are gone, in the same order;
// - the incomplete text found on the reader is there exactly when the
//   organiser drops more than comments and blank space, and taking it out
//   of the text changes nothing the organiser writes.

#include "rules/AnsiCodec.h"
#include "formmodel/FormVocabulary.h"
#include "rules/IncompleteText.h"
#include "rules/Organiser.h"
#include "rules/RuleChecker.h"
#include "rules/RuleReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Cut
{
    QByteArray header;
    QByteArray statement;
    bool operator==(const Cut &) const = default;
};

class Collector final : public rules::RuleSink
{
public:
    explicit Collector(QStringView text) : m_text(text) {}

    void Statement(const rules::RuleStatement &statement, const rules::RuleBlock &block) override
    {
        cuts.push_back({rules::ToGb18030(rules::JoinPieces(m_text, block.headerPieces)),
                        rules::ToGb18030(rules::JoinPieces(m_text, statement.pieces))});
    }

    std::vector<Cut> cuts;

private:
    QStringView m_text;
};

// The reader takes a tab for blank space as well; the organiser keeps tabs.
QByteArray WithoutTabsOutsideParentheses(const QByteArray &text)
{
    QByteArray out;
    int depth = 0;
    for (char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        else if (c == '\t' && depth == 0)
            continue;
        out += c;
    }
    return out;
}

std::vector<Cut> OrganiserCuts(const QString &text)
{
    std::vector<Cut> cuts;
    for (const rules::OrganiserRecord &record : rules::OrganiserRecords(rules::ToGb18030(text)))
        cuts.push_back({WithoutTabsOutsideParentheses(record.header), WithoutTabsOutsideParentheses(record.statement)});
    return cuts;
}

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "check_fuzz: %s\n", what);
    std::abort();
}

void CheckIncompleteText(const QString &text)
{
    const std::vector<rules::IncompletePiece> pieces = rules::FindIncompleteText(text);
    const rules::OrganisedBytes organised = rules::OrganiseBytes(rules::ToGb18030(text));
    if (pieces.empty() == organised.droppedText)
        Fail("the incomplete text found differs from what the organiser drops");
    QString rest = text;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        rest.remove(piece->offset, piece->length);
    const rules::OrganisedBytes without = rules::OrganiseBytes(rules::ToGb18030(rest));
    if (without.droppedText || without.text != organised.text)
        Fail("taking the incomplete text out changes what the organiser writes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = rules::FromGb18030(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const std::vector<rules::Diagnostic> diagnostics = rules::CheckRules(text, rules::FormVocabulary());
    bool structural = false;
    for (const rules::Diagnostic &diagnostic : diagnostics) {
        if (diagnostic.offset < 0 || diagnostic.length < 0 || diagnostic.offset + diagnostic.length > text.size())
            Fail("a diagnostic lies outside the text");
        structural = structural || rules::IsStructural(diagnostic.code);
    }
    CheckIncompleteText(text);
    if (structural)
        return 0;
    Collector collector(text);
    rules::ReadRules(text, rules::FormVocabulary(), collector);
    if (!(collector.cuts == OrganiserCuts(text)))
        Fail("the reader's statements differ from the organiser's records");
    return 0;
}
