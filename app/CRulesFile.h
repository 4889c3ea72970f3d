#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The file the rules buffer stands for (none at start, as `rules.txt` in the
// working folder is then only the place that 保存 writes), and what this
// window last read from or wrote to every file it touched, so that a save
// never destroys bytes the analyst has not seen.
class CRulesFile final
{
public:
    bool HasCurrent() const { return !m_current.isEmpty(); }
    // The current file's absolute path.
    QString Current() const { return m_current; }
    void SetCurrent(const QString &path);
    void ClearCurrent() { m_current.clear(); }

    // Bytes just read from path.
    void RememberRead(const QString &path, const QByteArray &bytes);

    // The bytes the system names path with. A name given as bytes (on the
    // command line, in the recent files, in a recovery copy) is remembered
    // as given, from the root, since one that is not valid text does not
    // come back from its decoded form.
    QByteArray NameBytes(const QString &path) const;
    void RememberName(const QString &path, const QByteArray &name);
    // The path a name given as bytes stands for, remembering the bytes.
    QString PathOfName(const QByteArray &name);
    // The current file's name as the system's bytes; empty for none.
    QByteArray CurrentName() const { return HasCurrent() ? NameBytes(m_current) : QByteArray(); }

    struct WriteResult
    {
        bool ok = false;
        QString path;       // absolute
        QString backupPath; // absolute, when the old bytes were kept first
        QString error;      // when not ok: the file that could not be read or written, and why
    };
    // Writes bytes to path. A file there whose bytes differ from what this
    // window last read or wrote is first copied to NAME.bak (shortened where
    // the file system would find that name too long), as private as the
    // file; when that copy fails, nothing is replaced.
    WriteResult Write(const QString &path, const QByteArray &bytes);

private:
    bool KeepUnseenBytes(const QString &path, WriteResult &result);

    QString m_current;
    QHash<QString, QByteArray> m_known; // absolute path -> hash of its bytes
    QHash<QString, QByteArray> m_names; // absolute path -> the name as given in bytes
};
