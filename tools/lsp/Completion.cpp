/*
 * Answers a completion request with the completions that rules::CompleteAt finds in the text
 * around the offset, not in the whole document. An offset goes into the neighbourhood by
 * subtracting its shift and comes back by adding it, so each item's textEdit replaces the span in
 * the document's own offsets.
 */
#include "Features.h"

#include "formmodel/RuleCompletion.h"

using namespace Qt::StringLiterals;

namespace lsp {
namespace {

using Kind = rules::Completion::Kind;

// CompletionItemKind for each kind of word.
int ItemKind(Kind kind)
{
    // The numbers are the protocol's CompletionItemKind values. A kind not listed here falls
    // through to 1.
    switch (kind) {
    case Kind::Keyword: return 14;     // Keyword
    case Kind::Condition: return 3;    // Function
    case Kind::Parameter: return 5;    // Field
    case Kind::ActionList: return 3;   // Function
    case Kind::Verdict: return 20;     // EnumMember
    case Kind::ExtraAction: return 23; // Event
    case Kind::Scope: return 9;        // Module
    }
    return 1;
}

// InsertTextFormat.PlainText and .Snippet.
constexpr int kPlainText = 1;
constexpr int kSnippet = 2;

} // namespace

// A client that takes no snippets gets the word alone.
QJsonObject Completion(const TextDocument &document, qsizetype offset, bool snippets)
{
    QJsonArray items;
    // sortText is the item's index padded to four digits; for example, 7 gives "0007". This keeps
    // CompleteAt's order instead of the client sorting by label.
    int order = 0;
    const Neighbourhood around = NeighbourhoodOf(document, offset);
    for (rules::Completion &completion : rules::CompleteAt(around.text, offset - around.shift)) {
        completion.replaces.offset += around.shift;
        // A snippet equal to its label is sent as plain text, since it holds nothing to expand.
        const bool snippet = snippets && completion.snippet != completion.label;
        const QString text = snippet ? completion.snippet : completion.label;
        items.append(QJsonObject{
            {u"label"_s, completion.label},
            {u"kind"_s, ItemKind(completion.kind)},
            {u"detail"_s, completion.detail},
            {u"sortText"_s, u"%1"_s.arg(order++, 4, 10, QChar(u'0'))},
            {u"filterText"_s, completion.label},
            {u"insertTextFormat"_s, snippet ? kSnippet : kPlainText},
            {u"textEdit"_s, TextEditJson(document, completion.replaces.offset, completion.replaces.End(), text)},
        });
    }
    return {{u"isIncomplete"_s, false}, {u"items"_s, items}};
}

} // namespace lsp
