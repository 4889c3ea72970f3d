#pragma once

#include "TextDocument.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The pieces of JSON-RPC and the protocol's structures that every handler
// shares: error codes, reading params (a param that is missing or of the
// wrong type throws RequestError with InvalidParams) and writing positions.
namespace lsp {

namespace error {
inline constexpr int ParseError = -32700;
inline constexpr int InvalidRequest = -32600;
inline constexpr int MethodNotFound = -32601;
inline constexpr int InvalidParams = -32602;
inline constexpr int InternalError = -32603;
inline constexpr int ServerNotInitialized = -32002;
} // namespace error

struct RequestError
{
    int code = error::InternalError;
    QString message;
};

[[noreturn]] void ThrowInvalidParams(const QString &why);

QJsonObject ObjectIn(const QJsonObject &object, const QString &key);
QString StringIn(const QJsonObject &object, const QString &key);
int IntegerIn(const QJsonObject &object, const QString &key);
Position PositionIn(const QJsonObject &object, const QString &key);
// The offset of a position in document; InvalidParams when it lies outside.
qsizetype OffsetIn(const TextDocument &document, const QJsonObject &object, const QString &key);

QJsonObject PositionJson(Position position);
QJsonObject RangeJson(const TextDocument &document, qsizetype from, qsizetype to);
// A whole-text replacement of from..to by text.
QJsonObject TextEditJson(const TextDocument &document, qsizetype from, qsizetype to, const QString &text);

} // namespace lsp
