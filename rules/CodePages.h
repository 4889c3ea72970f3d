#pragma once

#include <QByteArray>
#include <QString>

// Code page 936 (GBK as Windows has it) and GB18030, read and written with
// tables compiled into the program, so that every system reads and writes
// the same bytes. A sequence that stands for no character reads as U+FFFD
// (the lead byte alone where the bytes after it can start a character of
// their own); an incomplete sequence at the end reads as nothing.
namespace rules::codepages {

QString DecodeCp936(QByteArrayView bytes);
// error, when given, says whether any byte was read as U+FFFD.
QString DecodeGb18030(QByteArrayView bytes, bool *error = nullptr);
// A surrogate without its partner is written as 0x1A, except a high one at
// the very end, which is left out.
QByteArray EncodeGb18030(QStringView text);

// The character of a two-byte sequence, 0 when it stands for none.
char16_t Cp936Pair(uchar lead, uchar trail);
char16_t Gb18030Pair(uchar lead, uchar trail);

} // namespace rules::codepages
