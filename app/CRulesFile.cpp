#include "app/CRulesFile.h"

#include "res/Strings.h"
#include "io/InputFile.h"
#include "io/SafeReplace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

QString Absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

// The most bytes a name may have on Linux's file systems (NAME_MAX); NTFS's
// 255 UTF-16 units hold at least as many bytes of UTF-8.
constexpr qsizetype kMostNameBytes = 255;

// NAME.bak next to the file; where that name would be too long, NAME cut
// after a whole character and marked with the start of its SHA-1, so that
// long names that start alike keep copies of their own.
QByteArray BackupName(const QByteArray &path)
{
    const QByteArray suffix = ".bak";
    const qsizetype start = qMax(path.lastIndexOf('/'), path.lastIndexOf(QDir::separator().toLatin1())) + 1;
    const QByteArrayView name = QByteArrayView(path).sliced(start);
    if (name.size() + suffix.size() <= kMostNameBytes)
        return path + suffix;
    const QByteArray mark = '~' + QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(8);
    qsizetype kept = kMostNameBytes - mark.size() - suffix.size();
    while (kept > 0 && (uchar(name[kept]) & 0xC0) == 0x80) // inside a UTF-8 character
        --kept;
    return path.left(start + kept) + mark + suffix;
}

// Enough to tell whether a file still holds what this window last read or
// wrote there, at the speed of memory.
QByteArray Hash(const QByteArray &bytes)
{
    return QByteArray::number(bytes.size()) + ':' + QByteArray::number(quint64(qHash(bytes, 1)));
}

} // namespace

void CRulesFile::SetCurrent(const QString &path)
{
    m_current = Absolute(path);
}

QByteArray CRulesFile::NameBytes(const QString &path) const
{
    const QByteArray name = m_names.value(Absolute(path));
    return name.isEmpty() ? rules::FileNameBytes(path) : name;
}

void CRulesFile::RememberName(const QString &path, const QByteArray &name)
{
    m_names.insert(Absolute(path), rules::AbsoluteName(name));
}

QString CRulesFile::PathOfName(const QByteArray &name)
{
    const QString path = rules::FileNameText(name);
    RememberName(path, name);
    return path;
}

void CRulesFile::RememberRead(const QString &path, const QByteArray &bytes)
{
    m_known.insert(Absolute(path), Hash(bytes));
}

CRulesFile::WriteResult CRulesFile::Write(const QString &path, const QByteArray &bytes)
{
    WriteResult result;
    // Written by the name as given: a working folder whose name is not valid
    // text has no absolute name that would find it again.
    result.path = Absolute(path);
    if (!KeepUnseenBytes(path, result))
        return result;
    QString why;
    if (!rules::SafeReplace(NameBytes(path), bytes, &why)) {
        result.error = res::message::SaveUnwritable.arg(QDir::toNativeSeparators(result.path), why);
        return result;
    }
    m_known.insert(result.path, Hash(bytes));
    result.ok = true;
    return result;
}

// A file that is not there, or holds what this window knows it holds, needs
// no copy; one that cannot be read cannot be kept, so it is not replaced.
// Only regular files are read (a FIFO would block), and only they are
// replaced.
bool CRulesFile::KeepUnseenBytes(const QString &path, WriteResult &result)
{
    QByteArray bytes;
    rules::InputFailure failure = rules::InputFailure::None;
    const QString unread = rules::ReadInput(NameBytes(path), rules::InputKind::RegularFile, bytes, &failure);
    if (failure == rules::InputFailure::Missing || failure == rules::InputFailure::Folder
        || failure == rules::InputFailure::NotRegular)
        return true;
    if (failure != rules::InputFailure::None) {
        result.error = res::message::SaveUnreadable.arg(QDir::toNativeSeparators(result.path), unread);
        return false;
    }
    if (m_known.value(result.path) == Hash(bytes))
        return true;
    const QByteArray backup = BackupName(NameBytes(path));
    const QString backupPath = Absolute(rules::FileNameText(backup));
    QString why;
    if (!rules::SafeReplace(backup, bytes, &why, rules::Permissions::CopyOf(NameBytes(path)))) {
        result.error = res::message::BackupUnwritable.arg(QDir::toNativeSeparators(backupPath), why);
        return false;
    }
    m_known.insert(backupPath, Hash(bytes));
    result.backupPath = backupPath;
    return true;
}
