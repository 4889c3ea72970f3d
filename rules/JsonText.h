#pragma once

#include <QByteArray>
#include <QStringView>

// JSON written as text, for findings by the ten thousand, where building
// QJsonObjects would cost more than the check itself: pennant-check's
// --format=json and the language server's published diagnostics.
namespace rules {

// text as a JSON string in UTF-8, quotes included: '"' and '\' escaped,
// control characters as \u00XX, everything else as it is.
QByteArray JsonString(QStringView text);
void AppendJsonString(QByteArray &out, QStringView text);

} // namespace rules
