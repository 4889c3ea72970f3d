#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// How the bytes of a rules file are read as text, by the editor's Open and
// by the command-line tools alike: a byte-order mark decides (UTF-8,
// UTF-16); otherwise bytes that are valid UTF-8 and hold non-ASCII
// characters are UTF-8; otherwise GB18030, which reads every file written
// in code page 936 exactly. Bytes valid in none of these are refused, never
// replaced. Bytes in, text out: ReadTextFile reads them from disk.
namespace rules {

enum class TextEncoding { Utf8WithBom, Utf16LittleEndian, Utf16BigEndian, Utf8, Gb18030 };

// "UTF-8", "UTF-16LE", "GB18030"…, as the status line and tools name them.
QString EncodingName(TextEncoding encoding);

struct DecodedText
{
    bool ok = false;
    QString text;
    TextEncoding encoding = TextEncoding::Gb18030;
    qsizetype badOffset = -1; // the first byte that no reading accepts
};

DecodedText DecodeText(QByteArrayView bytes);

// The encoding DecodeText would read bytes in when it is one of Unicode's
// (a byte-order mark, or valid UTF-8 that holds non-ASCII text), without
// decoding them; nothing for ASCII and GB18030.
std::optional<TextEncoding> UnicodeEncodingOf(QByteArrayView bytes);

// The text in encoding, with the byte-order mark that encoding starts with,
// so that DecodeText reads it back as it was.
QByteArray EncodeText(QStringView text, TextEncoding encoding);

// A file's bare line feeds become "\r\n" in the editor, as in
// pennant-organise; only before one does it matter, where a backslash would
// carry a "//" comment on to the next line. The checker reads a file's text,
// and an editor's, after this.
void ReadLineFeedsAsTheEditorDoes(QString &text);

// The editor's buffer always has "\r\n" line ends, and a backslash before a
// bare line feed would carry a "//" comment over it; reading bare line feeds
// as "\r\n" organises a file the way the editor would once it is pasted in.
// One pass, and none without a bare line feed: Qt's replace() takes seconds
// on a million lines.
QString WithCrLf(const QString &text);
QByteArray WithCrLf(const QByteArray &text);

} // namespace rules
