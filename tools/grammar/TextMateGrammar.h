#pragma once

#include <QJsonObject>

namespace rules {
class Vocabulary;
}

// The window's colouring as a TextMate grammar, for editors that colour with
// TextMate grammars (VS Code and those built like it). The grammar reads the
// text as rules::HighlightLine does and gives each of its categories a
// standard scope, so that any theme colours the tokens the window colours.
namespace grammar {

// The grammar, of the scope "source.tessel-rules", knowing from vocabulary
// the parameters each keyword takes.
QJsonObject TextMateGrammar(const rules::Vocabulary &vocabulary);

} // namespace grammar
