/*
 * Table-driven tests of rules::DecodeText, which turns raw rule-file bytes into text and reports
 * the encoding it chose. decode_data pairs accepted inputs with their expected text and encoding,
 * and decode checks all three fields of the result. refuse_data pairs rejected inputs with the
 * offset of the first byte the decoder cannot use, and refuse checks that ok is false and that
 * badOffset matches. The rows fix the order of choice: a byte-order mark decides first, then input
 * that is valid UTF-8 with non-ASCII bytes, and anything else, plain ASCII included, is read as
 * GB18030.
 */
#include "rules/TextDecoding.h"

#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers the enum with Qt's metatype system so addColumn and QFETCH can carry it as a test-data
// column.
Q_DECLARE_METATYPE(rules::TextEncoding)

class TestTextDecoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
    void refuse_data();
    void refuse();
};

void TestTextDecoding::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<rules::TextEncoding>("encoding");
    // Empty input is accepted rather than refused, and it reports GB18030 with empty text.
    QTest::newRow("empty file") << QByteArray() << QString() << rules::TextEncoding::Gb18030;
    // Pure ASCII is valid UTF-8 too, yet it is reported as GB18030, the fallback that covers it.
    QTest::newRow("ASCII is read as GB18030")
        << QByteArray("#path(*)\r\n{") << u"#path(*)\r\n{"_s << rules::TextEncoding::Gb18030;
    QTest::newRow("code page 936 bytes") << QByteArray("\xd6\xd0\xce\xc4\r\n")
                                         << u"中文\r\n"_s << rules::TextEncoding::Gb18030;
    QTest::newRow("GB18030 four-byte character")
        << QByteArray("a\x94\x39\xfc\x36") << u"a😀"_s << rules::TextEncoding::Gb18030;
    QTest::newRow("valid UTF-8 with Chinese")
        << QByteArray("\xe4\xb8\xad\xe6\x96\x87") << u"中文"_s << rules::TextEncoding::Utf8;
    QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbf\x61\xe4\xb8\xad") << u"a中"_s
                                << rules::TextEncoding::Utf8WithBom;
    // The explicit length is needed because the literal holds zero bytes, where the char pointer
    // constructor would stop.
    QTest::newRow("UTF-16 little-endian mark") << QByteArray("\xff\xfe\x2d\x4e\x61\x00", 6)
                                               << u"中a"_s << rules::TextEncoding::Utf16LittleEndian;
    QTest::newRow("UTF-16 big-endian mark") << QByteArray("\xfe\xff\x4e\x2d\x00\x61", 6)
                                            << u"中a"_s << rules::TextEncoding::Utf16BigEndian;
    QTest::newRow("UTF-16 surrogate pair") << QByteArray("\xff\xfe\x61\x00\x3d\xd8\x00\xde", 8)
                                           << u"a😀"_s << rules::TextEncoding::Utf16LittleEndian;
    QTest::newRow("four-byte character among two-byte ones")
        << QByteArray("\xd6\xd0\x94\x39\xfc\x36\xce\xc4") << u"中😀文"_s << rules::TextEncoding::Gb18030;
    // Builds every pair the loop ranges cover: 126 lead bytes times 190 trail bytes (0x40 to 0xFE,
    // less 0x7F) gives 23940 pairs, which is 47881 bytes with the leading letter.
    QByteArray everyPair = "a";
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F)
                everyPair += char(lead), everyPair += char(trail);
        }
    }
    // Where the system has a converter to compare with (Windows has none).
    if (QStringDecoder("GB18030").isValid())
        QTest::newRow("every two-byte character, as the system's converter reads it")
            << everyPair << QString(QStringDecoder("GB18030").decode(everyPair)) << rules::TextEncoding::Gb18030;
    // "中" in GBK is D6 D0, which is not UTF-8, so the file is not UTF-8.
    QTest::newRow("GBK that starts like UTF-8 is still GBK")
        << QByteArray("\xc3\xa9\xd6\xd0") << u"茅中"_s << rules::TextEncoding::Gb18030;
}

void TestTextDecoding::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(rules::TextEncoding, encoding);
    const rules::DecodedText decoded = rules::DecodeText(bytes);
    QVERIFY(decoded.ok);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding, encoding);
}

void TestTextDecoding::refuse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("offset");
    QTest::newRow("0x80 alone") << QByteArray("ab\x80") << qsizetype(2);
    QTest::newRow("0xFF alone") << QByteArray("abc\xff") << qsizetype(3);
    QTest::newRow("0x80 after a two-byte character") << QByteArray("\xd6\xd0\x80") << qsizetype(2);
    // Offsets count the bytes of the characters before the fault: 2 bytes plus 4 bytes put the
    // stray byte at 6.
    QTest::newRow("0x80 after a four-byte character") << QByteArray("\xd6\xd0\x94\x39\xfc\x36\x80")
                                                       << qsizetype(6);
    QTest::newRow("lead byte at the end") << QByteArray("abcd\xd6") << qsizetype(4);
    // The offset names the unfinished lead byte at 2, not the newline that cut it short.
    QTest::newRow("lead byte before a control character")
        << QByteArray("\xd6\xd0\xd6\x0a") << qsizetype(2);
    QTest::newRow("four-byte form past the last character")
        << QByteArray("a\xfe\x39\xfe\x39") << qsizetype(1);
    // Offsets count from the start of the file, mark included: three mark bytes and one letter put
    // the truncated sequence at 4.
    QTest::newRow("bad UTF-8 after a UTF-8 mark")
        << QByteArray("\xef\xbb\xbf\x61\xc3") << qsizetype(4);
    QTest::newRow("UTF-16 of odd length") << QByteArray("\xff\xfe\x61\x00\x62", 5) << qsizetype(4);
    QTest::newRow("UTF-16LE low surrogate alone") << QByteArray("\xff\xfe\x61\x00\x00\xdc\x62\x00", 8)
                                                  << qsizetype(4);
    QTest::newRow("UTF-16LE high surrogate before a letter")
        << QByteArray("\xff\xfe\x3d\xd8\x61\x00", 6) << qsizetype(2);
    QTest::newRow("UTF-16BE high surrogate at the end") << QByteArray("\xfe\xff\x00\x61\xd8\x3d", 6)
                                                        << qsizetype(4);
    // The first high surrogate is blamed at 2 because the unit after it is another high surrogate,
    // not a low one.
    QTest::newRow("UTF-16BE two high surrogates") << QByteArray("\xfe\xff\xd8\x3d\xd8\x3d\xde\x00", 8)
                                                  << qsizetype(2);
}

void TestTextDecoding::refuse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, offset);
    const rules::DecodedText decoded = rules::DecodeText(bytes);
    QVERIFY(!decoded.ok);
    QCOMPARE(decoded.badOffset, offset);
}

QTEST_GUILESS_MAIN(TestTextDecoding)
#include "tst_rules_text_decoding.moc"
