/*
 * Reads typed params out of JSON objects and writes positions, ranges and text edits as the
 * protocol's objects, converting offsets through the document. Any mismatch throws RequestError
 * with InvalidParams and a message naming the key.
 */
#include "Protocol.h"

using namespace Qt::StringLiterals;

namespace lsp {

void ThrowInvalidParams(const QString &why)
{
    throw RequestError{error::InvalidParams, why};
}

QJsonObject ObjectIn(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        ThrowInvalidParams(key + u" is not an object"_s);
    return value.toObject();
}

QString StringIn(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        ThrowInvalidParams(key + u" is not a string"_s);
    return value.toString();
}

int IntegerIn(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // Every JSON number is a double; an integer is one that survives a trip through qint64 and
    // fits an int, so 3.0 passes while 3.5 and 1e12 fail; the default -1.5 never passes.
    const double number = value.toDouble(-1.5);
    if (!value.isDouble() || number != double(qint64(number)) || number < INT_MIN || number > INT_MAX)
        ThrowInvalidParams(key + u" is not an integer"_s);
    return int(number);
}

Position PositionIn(const QJsonObject &object, const QString &key)
{
    const QJsonObject position = ObjectIn(object, key);
    const Position read{IntegerIn(position, u"line"_s), IntegerIn(position, u"character"_s)};
    // Negative lines or characters are refused before Offset ever sees them.
    if (read.line < 0 || read.character < 0)
        ThrowInvalidParams(key + u" is negative"_s);
    return read;
}

qsizetype OffsetIn(const TextDocument &document, const QJsonObject &object, const QString &key)
{
    // Offset gives nothing for a position it cannot place in the text, which becomes InvalidParams
    // naming the key.
    const std::optional<qsizetype> offset = document.Offset(PositionIn(object, key));
    if (!offset)
        ThrowInvalidParams(key + u" lies past the last line"_s);
    return *offset;
}

QJsonObject PositionJson(Position position)
{
    return {{u"line"_s, position.line}, {u"character"_s, position.character}};
}

QJsonObject RangeJson(const TextDocument &document, qsizetype from, qsizetype to)
{
    // Both ends go through PositionOf, so from and to are document offsets, not positions.
    return {{u"start"_s, PositionJson(document.PositionOf(from))}, {u"end"_s, PositionJson(document.PositionOf(to))}};
}

QJsonObject TextEditJson(const TextDocument &document, qsizetype from, qsizetype to, const QString &text)
{
    return {{u"range"_s, RangeJson(document, from, to)}, {u"newText"_s, text}};
}

} // namespace lsp
