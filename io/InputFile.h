#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// How the command-line tools read their input: a file named by the bytes
// the system passed, or standard input for "-", read whole.
namespace rules {

// More than rules ever are; an endless stream (/dev/zero, a runaway pipe)
// stops here instead of taking all memory.
constexpr qsizetype kMostInput = qsizetype(2) << 30;

enum class InputKind {
    Any,
    // For a file about to be replaced, which would turn a FIFO or a device
    // into a regular file: anything else is refused before a byte is read,
    // so a FIFO without a writer does not keep the tool waiting either.
    RegularFile,
};

// What kept a file from being read, for callers whose messages name it.
enum class InputFailure { None, Missing, Folder, NotRegular, TooLarge, Other };

// Reads all of file into bytes. Returns why it cannot ("is a directory",
// "larger than 2 GiB", the system's reason), or an empty string, and sets
// failure when given. Throws std::bad_alloc when memory runs out first. A
// file whose size is known and over mostBytes is refused before a byte is
// read (TooLarge).
QString ReadInput(const QByteArray &file, InputKind kind, QByteArray &bytes,
                  InputFailure *failure = nullptr, qint64 mostBytes = kMostInput);

// "standard input" for "-", otherwise the file's name as text, for messages.
QString InputName(const QByteArray &file);

// file's name from the root, as the system's bytes: a relative name is put
// after the working folder's own bytes, which need not be valid text.
QByteArray AbsoluteName(const QByteArray &file);

// Opens file for reading into in. Returns why it cannot, or an empty string,
// and sets failure when given.
QString OpenInput(const QByteArray &file, InputKind kind, QFile &in,
                  InputFailure *failure = nullptr);

// The system's part of OpenInput, for a file other than "-"; cause comes in
// as Other.
QString OpenNamedInput(const QByteArray &file, InputKind kind, QFile &in, InputFailure &cause);

} // namespace rules
