#include "io/TextFileReading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

class TestTextFileReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readProblems();
    void nameThatIsNotText();
};

void TestTextFileReading::readProblems()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"folder"_s);
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(rules::ReadTextFile(QFile::encodeName(folder)).problem, rules::ReadProblem::Folder);
    QCOMPARE(rules::ReadTextFile(QFile::encodeName(dir.filePath(u"missing"_s))).problem,
             rules::ReadProblem::Missing);
    const QString bad = dir.filePath(u"bad.txt"_s);
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#global\xff");
    file.close();
    const rules::TextFile read = rules::ReadTextFile(QFile::encodeName(bad));
    QCOMPARE(read.problem, rules::ReadProblem::BadBytes);
    QCOMPARE(read.badOffset, qsizetype(7));
}

// A name that is not valid text names its file by its bytes.
void TestTextFileReading::nameThatIsNotText()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows names files in UTF-16");
#else
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/r\xff\xfe.txt";
    {
        QFile file;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("#global\r\n{\r\n}");
    }
    const rules::TextFile read = rules::ReadTextFile(name);
    QCOMPARE(read.problem, rules::ReadProblem::None);
    QCOMPARE(read.text, u"#global\r\n{\r\n}"_s);
    // QTemporaryDir removes names that are text only.
    QCOMPARE(::unlink(name.constData()), 0);
#endif
}

QTEST_GUILESS_MAIN(TestTextFileReading)
#include "tst_io_text_file_reading.moc"
