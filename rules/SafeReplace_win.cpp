#include "rules/SafeReplace.h"

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace rules {
namespace {

class Handle final
{
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    bool Close()
    {
        const HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle);
    }

private:
    HANDLE m_handle;
};

bool SystemFailure(QString &why)
{
    why = qt_error_string(int(GetLastError()));
    return false;
}

const wchar_t *Wide(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}

// The file the path ends at once links are followed, or the path itself
// when nothing is there yet; only files on a disk are replaced, never a
// folder or a device such as CON.
bool Locate(const QString &path, QString &target, bool &exists, QString &why)
{
    const Handle file(CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        const DWORD code = GetLastError();
        target = path;
        exists = false;
        return code == ERROR_FILE_NOT_FOUND || SystemFailure(why);
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        why = u"not a regular file"_s;
        return false;
    }
    wchar_t buffer[32768];
    const DWORD length = GetFinalPathNameByHandleW(file.get(), buffer, DWORD(std::size(buffer)), 0);
    if (length == 0 || length >= std::size(buffer))
        return SystemFailure(why);
    target = QString::fromWCharArray(buffer, int(length));
    exists = true;
    return true;
}

QString TemporaryName(const QString &target)
{
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target.left(target.lastIndexOf(u'\\') + 1) + u".pennant-"_s;
    for (int i = 0; i < 8; ++i)
        name.append(QChar(kLetters[QRandomGenerator::global()->bounded(int(std::size(kLetters)) - 1)]));
    return name;
}

bool WriteAll(const Handle &file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

// ReplaceFileW keeps the replaced file's attributes and security
// descriptor on the new one; a new file takes the folder's.
bool PutInPlace(const QString &temporary, const QString &target, bool exists)
{
    if (exists)
        return ReplaceFileW(Wide(target), Wide(temporary), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                            nullptr, nullptr);
    return MoveFileExW(Wide(temporary), Wide(target), MOVEFILE_WRITE_THROUGH);
}

bool WriteInPlace(const QString &target, bool exists, QByteArrayView bytes, QString &why)
{
    const QString temporary = TemporaryName(target);
    Handle file(CreateFileW(Wide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return SystemFailure(why);
    if (WriteAll(file, bytes) && FlushFileBuffers(file.get()) && file.Close()
        && PutInPlace(temporary, target, exists))
        return true;
    SystemFailure(why);
    file.Close();
    DeleteFileW(Wide(temporary));
    return false;
}

} // namespace

// The permissions are left to Windows: ReplaceFileW keeps the replaced
// file's security descriptor and a new file takes its folder's, which in
// the user's profile is theirs alone.
bool SafeReplace(const QByteArray &path, QByteArrayView bytes, QString *error, const Permissions &)
{
    QString target;
    bool exists = false;
    QString why;
    const QString name = QString::fromUtf8(path).replace(u'/', u'\\');
    if (Locate(name, target, exists, why)) {
        if (exists && (GetFileAttributesW(Wide(target)) & FILE_ATTRIBUTE_READONLY)) {
            why = qt_error_string(ERROR_ACCESS_DENIED);
        } else if (WriteInPlace(target, exists, bytes, why)) {
            return true;
        }
    }
    if (error)
        *error = why;
    return false;
}

// Folders in the user's profile are theirs alone already.
bool MakePrivateFolder(const QByteArray &path)
{
    return QDir().mkpath(QString::fromUtf8(path));
}

QByteArray FileNameBytes(const QString &name)
{
    return name.toUtf8();
}

QString FileNameText(const QByteArray &name)
{
    return QString::fromUtf8(name);
}

void IgnoreFileSizeSignal()
{
    // Windows has no such signal: a write past a quota simply fails.
}

} // namespace rules
