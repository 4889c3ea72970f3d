#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace rules {

// Whose mode, owner and group the file that SafeReplace writes takes, when
// not the replaced file's (see SafeReplace).
struct Permissions
{
    enum class From { Replaced, OwnerOnly, Original };
    From from = From::Replaced;
    QByteArray original;

    // Readable and writable by the user alone, whatever was there before:
    // copies of unsaved work.
    static Permissions OwnerOnly() { return {From::OwnerOnly, {}}; }
    // The mode, owner and group of the file at original, as far as the user
    // may give them; where the group cannot be given, it may do no more
    // with the copy than it and everybody else could do with the original.
    // A backup is as private as the file it copies.
    static Permissions CopyOf(const QByteArray &original) { return {From::Original, original}; }
};

// Puts bytes in place of the file at path, or creates it, so that the file
// is either the old one or the new one whole, never a mix: the bytes go to a
// fresh file in the same folder, reach the disk, and are renamed over it.
// That file has no name until it is whole where the file system allows
// (O_TMPFILE), so that a save killed part way leaves nothing behind; the
// user's own temporary files that such saves left elsewhere go at a later
// save into their folder.
// A file with more than one name (hard links) is written where it is
// instead, so that every name shows the new bytes, and so is a file the
// user may write in a folder where they may not make one; there the write
// stops before it starts when the file-size limit or a full disk would cut
// it short, but a crash in the middle leaves a mix.
//
// Only regular files are replaced; a path that ends at anything else (a
// folder, a device, a FIFO) fails. Links are followed only where Linux's
// protected-symlinks rule would follow them: a link in a world-writable
// sticky folder (/tmp) is followed only if it belongs to the user or to the
// folder's owner, so another user cannot point root's save at a file of
// their choosing. The new file keeps the replaced file's exact mode, its
// owner and group when root replaces it, and its group when another user
// who belongs to that group does; a new file takes the umask's mode. The
// permissions given may ask for others. A file the user may not write is
// not replaced.
//
// The path is taken as the bytes the system names files with, so that a
// name that is not valid text still names its file (see FileNameBytes). On
// failure, error (when given) says why, in the system's words where the
// system refused.
bool SafeReplace(const QByteArray &path, QByteArrayView bytes, QString *error = nullptr,
                 const Permissions &permissions = {});

// Makes the folder at path, with the folders above it that are missing, so
// that it is the user's alone. A folder already there is narrowed to its
// owner when it is the user's own, and left as it is when it is another
// user's or a link. True when the folder is there and, if it is the
// user's, private.
bool MakePrivateFolder(const QByteArray &path);

// The bytes SafeReplace takes for a name the user typed or picked: the
// locale's encoding on Unix, UTF-8 on Windows (whose names are UTF-16).
QByteArray FileNameBytes(const QString &name);
// Such bytes as text, to show the name.
QString FileNameText(const QByteArray &name);

// A write past the file-size limit (ulimit -f) then fails with an error that
// SafeReplace reports, instead of killing the process with SIGXFSZ and
// whatever it has not saved yet.
void IgnoreFileSizeSignal();

} // namespace rules
