#include "app/CRulesFile.h"

#include "rules/SafeReplace.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QString Absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

QByteArray Hash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

bool WriteReplacing(const QString &path, const QByteArray &bytes)
{
    return rules::SafeReplace(rules::FileNameBytes(path), bytes);
}

} // namespace

void CRulesFile::SetCurrent(const QString &path)
{
    m_current = Absolute(path);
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
    if (!KeepUnseenBytes(path, &result.backupPath))
        return result;
    if (!WriteReplacing(path, bytes))
        return result;
    m_known.insert(result.path, Hash(bytes));
    result.ok = true;
    return result;
}

// A file that is not there, or holds what this window knows it holds, needs
// no copy; one that cannot be read cannot be kept, so it is not replaced.
// Only regular files are read (a FIFO would block), and only they are
// replaced.
bool CRulesFile::KeepUnseenBytes(const QString &path, QString *backupPath)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return true;
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        return false;
    if (m_known.value(Absolute(path)) == Hash(bytes))
        return true;
    const QString backup = BackupPath(path);
    if (!WriteReplacing(backup, bytes))
        return false;
    m_known.insert(Absolute(backup), Hash(bytes));
    *backupPath = Absolute(backup);
    return true;
}
