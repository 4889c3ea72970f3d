/*
 * Writes text as a quoted JSON string in UTF-8, appended to out; JsonString does the same into a
 * new array.
 */
#include "rules/JsonText.h"

#include <QString>

namespace rules {

void AppendJsonString(QByteArray &out, QStringView text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

QByteArray JsonString(QStringView text)
{
    QByteArray out;
    AppendJsonString(out, text);
    return out;
}

} // namespace rules
