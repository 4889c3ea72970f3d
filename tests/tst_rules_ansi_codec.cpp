/*
 * Tests the conversion of rule text to code page 936 bytes and the report of what that conversion
 * loses. ToAnsi gives only the bytes, and FindAnsiLoss counts the lost characters and names the
 * first one and its line. EncodeAnsi gives both at once, and EncodeAnsiParagraphs does the same
 * for editor text that uses paragraph and line separators. GB18030 is checked as a lossless round
 * trip, and FromAnsi reads the 936 bytes back.
 */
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
    void paragraphBreaks_data();
    void paragraphBreaks();
    void gb18030KeepsEverything();
    void everyLostCharacterIsOneQuestionMark();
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
    QTest::newRow("right-to-left mark between letters becomes one ?") << u"d\u200Fe"_s << QByteArray("d?e");
    QTest::newRow("each invisible character becomes one ?")
        << u"\u200B\u200C\u200D\u200E\u200F\u202E\u2060\uFEFF\u00AD\uFE0F."_s
        << QByteArray("??????????.");
    // An unpaired surrogate counts as one lost character.
    QTest::newRow("a lone surrogate becomes one ?") << u"a"_s + QChar(0xD800) + u"b"_s << QByteArray("a?b");
    // The literal holds three characters, so the NUL is inside the text and encodes to a 0 byte.
    // The size is given to QByteArray explicitly because a C string would stop at the NUL.
    QTest::newRow("NUL stays a byte") << u"8\0x"_s << QByteArray("8\0x", 3);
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
    // Lines count from 1. A line of 0 with an empty first character means nothing was lost.
    QTest::newRow("nothing lost") << u"中文 path\r\n€"_s << 0 << 0 << QString();
    QTest::newRow("one emoji on line 2") << u"a\r\nb😀"_s << 1 << 2 << u"😀"_s;
    QTest::newRow("first of several, counted by character")
        << u"x\r\ny\r\n한국😀\r\n한"_s << 4 << 3 << u"한"_s;
    QTest::newRow("invisible characters count like the ? they become")
        << u"中\r\nd\u200Fe\u00AD"_s << 2 << 2 << u"\u200F"_s;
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

// An editor keeps its lines apart with U+2029 (and U+2028 for a break
// typed inside a line); encoded straight from there, the bytes and the loss
// are those of the same text with CR LF.
void TestAnsiCodec::paragraphBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << u"#path(*)\r\n{\r\n}"_s;
    QTest::newRow("lost characters on later lines") << u"x\r\ny\r\n한국😀\r\n한"_s;
    QTest::newRow("empty lines at both ends") << u"\r\n中\r\n"_s;
    QTest::newRow("one line") << u"d\u200Fe"_s;
}

void TestAnsiCodec::paragraphBreaks()
{
    QFETCH(QString, text);
    const rules::AnsiText expected = rules::EncodeAnsi(text);
    QString editorText = text;
    // For example, "\r\n中\r\n" becomes U+2028, 中, U+2029, so one text uses both kinds of break.
    // The one-line row has no break and goes through unchanged.
    editorText.replace(u"\r\n"_s, QString(QChar::ParagraphSeparator));
    // A break typed inside a line is a line break in the rule text as well.
    const qsizetype first = editorText.indexOf(QChar::ParagraphSeparator);
    if (first >= 0)
        editorText[first] = QChar::LineSeparator;
    const rules::AnsiText encoded = rules::EncodeAnsiParagraphs(editorText);
    QCOMPARE(encoded.bytes, expected.bytes);
    QCOMPARE(encoded.loss.count, expected.loss.count);
    QCOMPARE(encoded.loss.firstLine, expected.loss.firstLine);
    QCOMPARE(encoded.loss.firstCharacter, expected.loss.firstCharacter);
}

void TestAnsiCodec::gb18030KeepsEverything()
{
    const QString text = u"#path(C:\\用户\\😀 한국.exe)"_s;
    QCOMPARE(rules::FromGb18030(rules::ToGb18030(text)), text);
    QCOMPARE(rules::ToGb18030(u"中文"_s), rules::ToAnsi(u"中文"_s));
}

// Whatever the code page lacks, the count in the save question is the
// number of '?' the save writes for it, and what it holds comes back.
void TestAnsiCodec::everyLostCharacterIsOneQuestionMark()
{
    QString text;
    // Covers every code point from 0x80 through the Basic Multilingual Plane, then every 97th
    // above it (0x10000, 0x10061, ...). Surrogates are skipped because they are not characters on
    // their own. A '|' follows each one so the result can be split back per character.
    for (char32_t c = 0x80; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 97) {
        if (c < 0xD800 || c > 0xDFFF)
            text += QString::fromUcs4(&c, 1) + u'|';
    }
    const rules::AnsiText encoded = rules::EncodeAnsi(text);
    // The text contains no '?' of its own, since every code point is 0x80 or above and '|' is
    // ASCII, so each '?' in the bytes comes from a loss.
    QCOMPARE(encoded.bytes.count('?'), encoded.loss.count);
    const QStringList back = rules::FromAnsi(encoded.bytes).split(u'|');
    const QStringList sent = text.split(u'|');
    QCOMPARE(back.size(), sent.size());
    for (qsizetype i = 0; i < sent.size(); ++i) {
        // A piece that came back as "?" was lost; every other piece must equal the character that
        // was sent.
        if (back[i] != u"?"_s)
            QCOMPARE(back[i], sent[i]);
    }
}

QTEST_GUILESS_MAIN(TestAnsiCodec)
#include "tst_rules_ansi_codec.moc"
