#include "Fixing.h"

#include "rules/RuleChecker.h"

#include <algorithm>

namespace {

// Rounds are few: a fix's own finding is gone after it, and only a removed
// duplicate or a closed block may bring another to light.
constexpr int kMostRounds = 16;

bool Overlaps(const std::vector<rules::TextEdit> &taken, const rules::QuickFix &fix)
{
    for (const rules::TextEdit &edit : fix.edits) {
        for (const rules::TextEdit &other : taken) {
            // Touching counts: two insertions at one place have no order.
            if (edit.span.offset <= other.span.End() && other.span.offset <= edit.span.End())
                return true;
        }
    }
    return false;
}

} // namespace

FixedText FixAll(const QString &text, const rules::Vocabulary &vocabulary, rules::CodeSet ignored)
{
    FixedText result{text, {}};
    for (int round = 0; round < kMostRounds; ++round) {
        std::vector<rules::TextEdit> edits;
        const std::size_t fixesBefore = result.fixes.size();
        for (const rules::Diagnostic &diagnostic : rules::CheckRules(result.text, vocabulary, ignored)) {
            std::optional<rules::QuickFix> fix = rules::FixFor(result.text, diagnostic, vocabulary);
            if (!fix || Overlaps(edits, *fix))
                continue;
            edits.insert(edits.end(), fix->edits.begin(), fix->edits.end());
            result.fixes.push_back({diagnostic.code, diagnostic.offset, fix->title, result.text});
        }
        if (edits.empty())
            break;
        std::sort(edits.begin(), edits.end(),
                  [](const rules::TextEdit &a, const rules::TextEdit &b) { return a.span.offset < b.span.offset; });
        QString fixed = rules::Applied(result.text, edits);
        if (fixed == result.text) { // fixes that change nothing are none
            result.fixes.resize(fixesBefore);
            break;
        }
        result.text = std::move(fixed);
    }
    return result;
}
