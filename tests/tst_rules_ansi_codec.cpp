#include "rules/AnsiCodec.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestAnsiCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toAnsi_data();
    void toAnsi();
    void loss_data();
    void loss();
    void gb18030KeepsEverything();
};

void TestAnsiCodec::toAnsi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII with CR LF") << u"#path(*)\r\n{"_s << QByteArray("#path(*)\r\n{");
    QTest::newRow("Chinese takes two bytes each") << u"中文"_s << QByteArray("\xd6\xd0\xce\xc4");
    QTest::newRow("the euro sign of code page 936") << u"€"_s << QByteArray("\x80");
    QTest::newRow("a character 936 lacks becomes ?") << u"a😀b"_s << QByteArray("a?b");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestAnsiCodec::toAnsi()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(rules::ToAnsi(text), bytes);
}

void TestAnsiCodec::loss_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("first");
    QTest::newRow("nothing lost") << u"中文 path\r\n€"_s << 0 << 0 << QString();
    QTest::newRow("one emoji on line 2") << u"a\r\nb😀"_s << 1 << 2 << u"😀"_s;
    QTest::newRow("first of several, counted by character")
        << u"x\r\ny\r\n한국😀\r\n한"_s << 4 << 3 << u"한"_s;
}

void TestAnsiCodec::loss()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, line);
    QFETCH(QString, first);
    const rules::AnsiLoss loss = rules::FindAnsiLoss(text);
    QCOMPARE(loss.count, count);
    QCOMPARE(loss.firstLine, line);
    QCOMPARE(loss.firstCharacter, first);
}

void TestAnsiCodec::gb18030KeepsEverything()
{
    const QString text = u"#path(C:\\用户\\😀 한국.exe)"_s;
    QCOMPARE(rules::FromGb18030(rules::ToGb18030(text)), text);
    QCOMPARE(rules::ToGb18030(u"中文"_s), rules::ToAnsi(u"中文"_s));
}

QTEST_GUILESS_MAIN(TestAnsiCodec)
#include "tst_rules_ansi_codec.moc"
