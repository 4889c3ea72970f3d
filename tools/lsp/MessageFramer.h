#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The base protocol's framing: each message is a header of "Name: value"
// lines, an empty line and then Content-Length bytes of JSON. A header
// without a usable Content-Length, or bytes that stand where a header should,
// is reported once and skipped up to the next "Content-Length:", so one bad
// message never takes the ones after it down.
namespace lsp {

struct FramedMessage
{
    QByteArray body;       // the message's JSON, when error is empty
    QString error = {};    // why the bytes are no message
};

class MessageFramer final
{
public:
    void Feed(QByteArrayView bytes);
    // The next message or framing error, nothing while more bytes are needed.
    std::optional<FramedMessage> Next();
    // The message the bytes hold when they end without their header closed
    // or their body complete: an error, or nothing when only blanks are left.
    std::optional<FramedMessage> Finish();

    static QByteArray Frame(const QByteArray &body);

private:
    std::optional<FramedMessage> SkipToHeader();
    std::optional<FramedMessage> ReadHeader();
    std::optional<FramedMessage> ReadBody();
    std::optional<FramedMessage> Fail(const QString &why, qsizetype resumeFrom);
    void Compact();

    QByteArray m_buffer;
    qsizetype m_start = 0;       // the first byte not yet read
    qsizetype m_bodyLength = -1; // while a body is awaited
    qsizetype m_scanned = 0;     // how far an awaited body was searched for a header
    bool m_afterError = false;   // errors with no message between them are one
    bool m_inGarbage = false;    // skipping bytes up to the next header
    bool m_afterBody = false;    // bytes after a body are its own, cut by too short a length
};

} // namespace lsp
