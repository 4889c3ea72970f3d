#pragma once

#include <QByteArray>
#include <QString>

namespace rules {

// Where a text stops surviving the ANSI code page: the first character that
// cannot be represented, the line it stands on and how many such characters
// the text holds.
struct AnsiLoss
{
    qsizetype count = 0;
    qsizetype firstLine = 0; // 1-based; 0 when nothing is lost
    QString firstCharacter;
};

struct AnsiText
{
    QByteArray bytes;
    AnsiLoss loss;
};

// The ANSI code page Tessel reads: code page 936 (GBK), what a Simplified
// Chinese Windows uses, on every system, whatever its own code page. Every character it cannot hold, invisible ones included,
// becomes exactly one '?' and is counted once, so what the save question
// counts, what a save writes and what a value check sees always agree.
AnsiText EncodeAnsi(QStringView text);
// The same for text whose lines end in U+2029 or U+2028, as an editor's
// document keeps them: each of those is written as CR LF, in the same pass.
// The bytes have room for one more to be appended without copying them.
AnsiText EncodeAnsiParagraphs(QStringView text);
// Whether the code page holds the character of the Basic Multilingual Plane
// (ASCII included); a surrogate never stands for one on its own.
bool HoldsAnsi(char16_t c);
QByteArray ToAnsi(QStringView text);
AnsiLoss FindAnsiLoss(QStringView text);
QString FromAnsi(QByteArrayView bytes);

// GB18030 encodes every character of code page 936 with the same bytes and
// every other character as well, so text can take a round trip through bytes
// that sort like code page 936 without losing anything.
QByteArray ToGb18030(QStringView text);
QString FromGb18030(QByteArrayView bytes);

} // namespace rules
