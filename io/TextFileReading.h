#pragma once

#include "io/InputFile.h"
#include "rules/TextDecoding.h"

#include <QByteArray>
#include <QString>

// A rules file read from disk and decoded as DecodeText decodes it, with
// what kept it from being read.
namespace rules {

enum class ReadProblem { None, Missing, Folder, NotRegular, TooLarge, NotReadable, BadBytes };

struct TextFile
{
    ReadProblem problem = ReadProblem::None;
    QString text;
    TextEncoding encoding = TextEncoding::Gb18030;
    QByteArray bytes;         // what was read, for comparing with the file later
    qsizetype badOffset = -1; // for BadBytes
    qint64 size = -1;         // for TooLarge
    QString systemError;      // for NotReadable
};

// Reads the file named by the bytes the system names it with, so that a
// name that is not valid text still opens. With InputKind::RegularFile a
// FIFO, device or socket is refused before a byte is read, and so is a
// file larger than mostBytes.
TextFile ReadTextFile(const QByteArray &path, InputKind kind = InputKind::Any, qint64 mostBytes = kMostInput);

} // namespace rules
