/*
 * Checks the program's GB18030 and code page 936 readers and its GB18030 writer in
 * rules::codepages against fixed rows and, where Qt can open the same codec, against Qt's own
 * converters. Each _data function builds rows of bytes and text, and the test of the same name
 * fetches each row, runs the reader or writer on it and compares. The GB18030 reader also sets a
 * bool through a pointer when it meets bytes it cannot read, and the rows check that flag as well
 * as the text. The sweeping tests skip themselves where SystemHas finds no converter.
 */
#include "rules/CodePages.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

// The compiled-in code pages read and write what the system's converters
// do, where the system has them; the hand rows hold everywhere.
class TestCodePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodeGb18030_data();
    void decodeGb18030();
    void decodeCp936_data();
    void decodeCp936();
    void encodeGb18030_data();
    void encodeGb18030();
    void everyCharacterEncodesAsTheSystemDoes();
    void everyFourByteSequenceDecodesAsTheSystemDoes();
    void anyBytesDecodeAsTheSystemDoes_data();
    void anyBytesDecodeAsTheSystemDoes();
};

namespace {

// Builds the string one UTF-16 code unit at a time, so rows can hold lone surrogates that a string
// literal cannot spell; {0xD800, 0xDC00} gives the pair for U+10000.
QString Units(std::initializer_list<char16_t> units)
{
    QString text;
    for (char16_t unit : units)
        text += QChar(unit);
    return text;
}

// A decoder made for a codec name that Qt cannot convert is invalid, so isValid tells whether this
// system has that converter at all.
bool SystemHas(const char *codec)
{
    return QStringDecoder(codec).isValid();
}

} // namespace

void TestCodePages::decodeGb18030_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Whether the reader must report bytes it could not read.
    QTest::addColumn<bool>("error");
    QTest::newRow("ASCII") << QByteArray("a{b}") << u"a{b}"_s << false;
    QTest::newRow("two bytes") << QByteArray("\xd6\xd0\xce\xc4") << u"中文"_s << false;
    QTest::newRow("the 2005 mapping of A8BC") << QByteArray("\xa8\xbc") << Units({0x1E3F}) << false;
    QTest::newRow("four bytes on the BMP") << QByteArray("\x81\x30\x81\x30") << Units({0x0080}) << false;
    QTest::newRow("U+FFFD itself") << QByteArray("\x84\x31\xa4\x37") << Units({0xFFFD}) << false;
    QTest::newRow("past the BMP") << QByteArray("\x90\x30\x81\x30") << Units({0xD800, 0xDC00}) << false;
    QTest::newRow("0x80 alone") << QByteArray("\x80") << Units({0xFFFD}) << true;
    // The lead turns into U+FFFD, and the space after it is read again on its own. By contrast, in
    // the next row 0xFF is swallowed together with the lead.
    QTest::newRow("a lead before a space") << QByteArray("\x81 ") << Units({0xFFFD, u' '}) << true;
    QTest::newRow("a lead before 0xFF takes it") << QByteArray("\x81\xff") << Units({0xFFFD}) << true;
    QTest::newRow("unmapped four bytes") << QByteArray("\x84\x31\xa5\x30") << Units({0xFFFD}) << true;
    // Only the lead becomes U+FFFD; the three bytes after it are then read afresh as ASCII '0', '
    // ' and '0'.
    QTest::newRow("a bad third byte") << QByteArray("\x81\x30\x20\x30") << Units({0xFFFD, u'0', u' ', u'0'}) << true;
    // A sequence cut short by the end of the bytes is dropped with no U+FFFD and no error, unlike
    // bad bytes in the middle.
    QTest::newRow("cut short at the end") << QByteArray("a\x81\x30\x81") << u"a"_s << false;
}

void TestCodePages::decodeGb18030()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, error);
    // The flag starts as the opposite of the expected value, so the comparison passes only if the
    // reader really writes it, whichever way.
    bool hadError = !error;
    QCOMPARE(rules::codepages::DecodeGb18030(bytes, &hadError), text);
    QCOMPARE(hadError, error);
}

void TestCodePages::decodeCp936_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("two bytes") << QByteArray("\xd6\xd0\xce\xc4") << u"中文"_s;
    QTest::newRow("the euro sign") << QByteArray("\x80") << u"€"_s;
    // Code page 936 reads these bytes differently from the GB18030 row for A8BC, and it reads 0x80
    // as a character where GB18030 reports an error.
    QTest::newRow("A8BC as Windows has it") << QByteArray("\xa8\xbc") << Units({0xE7C7});
    // Code page 936 has no four-byte form, so a digit after a lead does not continue a sequence:
    // the lead becomes U+FFFD and the digit stays.
    QTest::newRow("a lead before a digit") << QByteArray("\x81\x30") << Units({0xFFFD, u'0'});
    // A lead with nothing after it is dropped silently here too; this reader has no error flag to
    // check.
    QTest::newRow("cut short at the end") << QByteArray("a\xd6") << u"a"_s;
}

void TestCodePages::decodeCp936()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(rules::codepages::DecodeCp936(bytes), text);
}

void TestCodePages::encodeGb18030_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Chinese") << u"中文"_s << QByteArray("\xd6\xd0\xce\xc4");
    QTest::newRow("past the BMP") << u"😀"_s << QByteArray("\x94\x39\xfc\x36");
    QTest::newRow("the last character") << Units({0xDBFF, 0xDFFF}) << QByteArray("\xe3\x32\x9a\x35");
    // A lone low surrogate is written as the single byte 0x1A, and encoding carries on with 'a'.
    QTest::newRow("a lone low surrogate") << Units({0xDC00, u'a'}) << QByteArray("\x1a" "a");
    // A high surrogate with nothing after it writes nothing.
    QTest::newRow("a high surrogate at the end") << Units({u'a', 0xD800}) << QByteArray("a");
}

void TestCodePages::encodeGb18030()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(rules::codepages::EncodeGb18030(text), bytes);
    // Where the system has the converter, every hand row must hold for it too.
    if (SystemHas("GB18030"))
        QCOMPARE(QStringEncoder("GB18030").encode(text), bytes);
}

void TestCodePages::everyCharacterEncodesAsTheSystemDoes()
{
    if (!SystemHas("GB18030"))
        QSKIP("this system has no GB18030 converter to compare with");
    // Every BMP character from 0x80 is checked, but above it only every 97th code point is, to
    // keep the run short: after 0xFFFF come 0x10000 and then 0x10061.
    for (char32_t c = 0x80; c <= 0x10FFFF; c += char32_t(c < 0x10000 ? 1 : 97)) {
        // Surrogate code points are no characters on their own; the encode rows cover lone
        // surrogates.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text = QString::fromUcs4(&c, 1);
        // A fresh encoder for each character, so no state left from one character reaches the
        // next.
        QStringEncoder encoder("GB18030");
        const QByteArray expected = encoder.encode(text);
        if (rules::codepages::EncodeGb18030(text) != expected)
            QFAIL(qPrintable(u"U+%1"_s.arg(uint(c), 4, 16, QLatin1Char('0'))));
    }
}

void TestCodePages::everyFourByteSequenceDecodesAsTheSystemDoes()
{
    if (!SystemHas("GB18030"))
        QSKIP("this system has no GB18030 converter to compare with");
    for (int b0 = 0x81; b0 <= 0xFE; b0 += 1) {
        for (int b1 = 0x30; b1 <= 0x39; ++b1) {
            // Lead bytes up to 0x84 get every third byte; above that the third byte steps by 25
            // and takes 0x81, 0x9A, 0xB3, 0xCC, 0xE5 and 0xFE.
            for (int b2 = 0x81; b2 <= 0xFE; b2 += (b0 <= 0x84 ? 1 : 25)) {
                for (int b3 = 0x30; b3 <= 0x39; ++b3) {
                    const char sequence[] = {char(b0), char(b1), char(b2), char(b3)};
                    const QByteArray bytes(sequence, 4);
                    // A fresh decoder, so hasError speaks only of this one sequence.
                    QStringDecoder decoder("GB18030");
                    const QString expected = decoder.decode(bytes);
                    bool error = false;
                    const QString actual = rules::codepages::DecodeGb18030(bytes, &error);
                    if (actual != expected || error != decoder.hasError())
                        QFAIL(bytes.toHex(' ').constData());
                }
            }
        }
    }
}

void TestCodePages::anyBytesDecodeAsTheSystemDoes_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::newRow("GB18030") << QByteArray("GB18030");
    // Qt's converter named GBK is the reference for the code page 936 reader.
    QTest::newRow("code page 936") << QByteArray("GBK");
}

// Short runs of the bytes that matter to the readers' states: ASCII,
// digits, leads, trails and the bytes that start nothing.
void TestCodePages::anyBytesDecodeAsTheSystemDoes()
{
    QFETCH(QByteArray, codec);
    if (!SystemHas(codec.constData()))
        QSKIP("this system has no such converter to compare with");
    static const uchar alphabet[] = {0x00, 0x20, 0x30, 0x35, 0x39, 0x3F, 0x40, 0x7E, 0x7F, 0x80,
                                     0x81, 0x84, 0x90, 0xA1, 0xA8, 0xBC, 0xD6, 0xE3, 0xFE, 0xFF};
    // A fixed seed gives the same sequences on every run, so a failure printed in hex can be
    // replayed.
    QRandomGenerator random(936);
    for (int run = 0; run < 200000; ++run) {
        QByteArray bytes;
        // bounded(7) returns 0 to 6, so each run is 1 to 7 bytes long.
        const int length = 1 + random.bounded(7);
        for (int i = 0; i < length; ++i)
            bytes += char(alphabet[random.bounded(int(sizeof alphabet))]);
        QStringDecoder decoder(codec.constData());
        const QString expected = decoder.decode(bytes);
        bool error = false;
        // The code page 936 reader has no error flag, so for the GBK row only the text is
        // compared.
        const QString actual = codec == "GBK" ? rules::codepages::DecodeCp936(bytes)
                                              : rules::codepages::DecodeGb18030(bytes, &error);
        if (actual != expected || (codec == "GB18030" && error != decoder.hasError()))
            QFAIL(bytes.toHex(' ').constData());
    }
}

QTEST_APPLESS_MAIN(TestCodePages)
#include "tst_rules_codepages.moc"
