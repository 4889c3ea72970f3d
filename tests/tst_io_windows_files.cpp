#include "io/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

// Saving on Windows: a file is replaced whole, keeps what Windows keeps
// about it (its attributes), and any name Windows allows can be saved to.
class TestWindowsFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void replacesWhole_data();
    void replacesWhole();
    void keepsAttributes_data();
    void keepsAttributes();
    void refusesReadOnlyFile();
    void refusesFolder();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestWindowsFiles::init()
{
#ifndef Q_OS_WIN
    QSKIP("Windows files only: Linux saving is tested by tst_io_safe_replace");
#endif
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestWindowsFiles::replacesWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("a new file") << u"rules.txt"_s << false;
    QTest::newRow("an existing file") << u"rules.txt"_s << true;
    QTest::newRow("a Chinese name") << u"规则 文件.txt"_s << true;
    QTest::newRow("a name beyond the BMP") << u"rules-😀.txt"_s << false;
}

void TestWindowsFiles::replacesWhole()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    const QString path = m_folder->filePath(name);
    if (exists)
        QVERIFY(Write(path, "old bytes, longer than the new ones"));
    QString error;
    QVERIFY2(rules::SafeReplace(rules::FileNameBytes(path), "new\r\n", &error), qPrintable(error));
    QCOMPARE(ReadAll(path), QByteArray("new\r\n"));
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void TestWindowsFiles::keepsAttributes_data()
{
#ifdef Q_OS_WIN
    QTest::addColumn<quint32>("attribute");
    QTest::newRow("hidden") << quint32(FILE_ATTRIBUTE_HIDDEN);
    QTest::newRow("archive") << quint32(FILE_ATTRIBUTE_ARCHIVE);
#endif
}

void TestWindowsFiles::keepsAttributes()
{
#ifdef Q_OS_WIN
    QFETCH(quint32, attribute);
    const QString path = m_folder->filePath(u"rules.txt"_s);
    QVERIFY(Write(path, "old"));
    const auto *wide = reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16());
    QVERIFY(SetFileAttributesW(wide, attribute));
    QString error;
    QVERIFY2(rules::SafeReplace(rules::FileNameBytes(path), "new", &error), qPrintable(error));
    QCOMPARE(ReadAll(path), QByteArray("new"));
    QVERIFY(GetFileAttributesW(wide) & attribute);
#endif
}

void TestWindowsFiles::refusesReadOnlyFile()
{
    const QString path = m_folder->filePath(u"rules.txt"_s);
    QVERIFY(Write(path, "old"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    QString error;
    QVERIFY(!rules::SafeReplace(rules::FileNameBytes(path), "new", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadAll(path), QByteArray("old"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void TestWindowsFiles::refusesFolder()
{
    QString error;
    QVERIFY(!rules::SafeReplace(rules::FileNameBytes(m_folder->path()), "new", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(m_folder->path()).isDir());
}

QTEST_GUILESS_MAIN(TestWindowsFiles)
#include "tst_io_windows_files.moc"
