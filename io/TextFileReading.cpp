/*
 * Reads a rules file through ReadInput and, on success, decodes its bytes with DecodeText, filling
 * one TextFile. A failure is turned into a ReadProblem, with the size or system message attached
 * where that problem has one.
 */
#include "io/TextFileReading.h"
#include "io/SafeReplace.h"

#include <QFile>
#include <QFileInfo>

namespace rules {
namespace {

ReadProblem ProblemOf(InputFailure failure)
{
    switch (failure) {
    case InputFailure::Missing: return ReadProblem::Missing;
    case InputFailure::Folder: return ReadProblem::Folder;
    case InputFailure::NotRegular: return ReadProblem::NotRegular;
    case InputFailure::TooLarge: return ReadProblem::TooLarge;
    // None and Other both end up as NotReadable.
    case InputFailure::None:
    case InputFailure::Other: break;
    }
    return ReadProblem::NotReadable;
}

} // namespace

TextFile ReadTextFile(const QByteArray &path, InputKind kind, qint64 mostBytes)
{
    TextFile file;
    InputFailure failure = InputFailure::None;
    const QString why = ReadInput(path, kind, file.bytes, &failure, mostBytes);
    if (!why.isEmpty()) {
        file.problem = ProblemOf(failure);
        // The size is looked up again from the file system, and only for a file refused as too
        // large.
        if (file.problem == ReadProblem::TooLarge)
            file.size = QFileInfo(rules::FileNameText(path)).size();
        file.systemError = why;
        // A read failure leaves no bytes behind, whatever part was read.
        file.bytes.clear();
        return file;
    }
    DecodedText decoded = DecodeText(file.bytes);
    file.encoding = decoded.encoding;
    if (!decoded.ok) {
        // Unlike a read failure, the bytes and encoding are kept here and only the text stays
        // empty.
        file.problem = ReadProblem::BadBytes;
        file.badOffset = decoded.badOffset;
        return file;
    }
    file.text = std::move(decoded.text);
    return file;
}

} // namespace rules
