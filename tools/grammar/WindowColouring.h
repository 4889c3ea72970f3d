#pragma once

#include <QJsonObject>
#include <QString>

namespace rules {
class Vocabulary;
}

namespace grammar {

// The window's colouring of text, for comparing an editor's with it: the
// text's lines as the window breaks them (at "\r\n", "\r" and "\n"), each
// with its spans as [column, length, category], columns in UTF-16 code
// units, categories named "comment", "header", "brace", "keyword",
// "function", "value", "verdict", "extra-action" and "parameter".
QJsonObject WindowColouring(const QString &text, const rules::Vocabulary &vocabulary);

} // namespace grammar
