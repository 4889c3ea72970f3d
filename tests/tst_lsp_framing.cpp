#include "MessageFramer.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a stream of bytes frames into: a body, or "error" for each framing
// error reported.
QStringList FramedFrom(const QList<QByteArray> &reads, bool finish)
{
    lsp::MessageFramer framer;
    QStringList framed;
    auto take = [&framed](const std::optional<lsp::FramedMessage> &message) {
        if (message)
            framed.append(message->error.isEmpty() ? QString::fromUtf8(message->body) : u"error"_s);
    };
    for (const QByteArray &read : reads) {
        framer.Feed(read);
        while (std::optional<lsp::FramedMessage> message = framer.Next())
            take(message);
    }
    if (finish)
        take(framer.Finish());
    return framed;
}

QList<QByteArray> ByteByByte(const QByteArray &bytes)
{
    QList<QByteArray> reads;
    for (char c : bytes)
        reads.append(QByteArray(1, c));
    return reads;
}

const QByteArray kFirst = "Content-Length: 7\r\n\r\n{\"a\":1}"_ba;
const QByteArray kSecond = "Content-Length: 7\r\n\r\n{\"b\":2}"_ba;

} // namespace

class TestFraming final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frames_data();
    void frames();
    void longBodyArrivesInPieces();
    void inputEnds_data();
    void inputEnds();
};

void TestFraming::frames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("framed");

    const QStringList both = {u"{\"a\":1}"_s, u"{\"b\":2}"_s};
    QTest::newRow("two messages in one read") << kFirst + kSecond << both;
    QTest::newRow("content type before the length")
        << "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\nContent-Length: 7\r\n\r\n{\"a\":1}"_ba + kSecond
        << both;
    QTest::newRow("header name in any case") << "content-LENGTH:7\r\n\r\n{\"a\":1}"_ba + kSecond << both;
    QTest::newRow("bytes before a header are one error")
        << "garbage\r\nmore garbage"_ba + kFirst << QStringList{u"error"_s, u"{\"a\":1}"_s};
    QTest::newRow("blank lines between messages are no error") << kFirst + "\r\n\r\n"_ba + kSecond << both;
    QTest::newRow("header without a length")
        << "Content-Type: x\r\n\r\n{}"_ba + kSecond << QStringList{u"error"_s, u"{\"b\":2}"_s};
    QTest::newRow("length that is no number")
        << "Content-Length: 1e3\r\n\r\n{}"_ba + kSecond << QStringList{u"error"_s, u"{\"b\":2}"_s};
    QTest::newRow("negative length")
        << "Content-Length: -7\r\n\r\n{\"a\":1}"_ba + kSecond << QStringList{u"error"_s, u"{\"b\":2}"_s};
    QTest::newRow("length past any document")
        << "Content-Length: 99999999999\r\n\r\n{}"_ba + kSecond << QStringList{u"error"_s, u"{\"b\":2}"_s};
    // The cut body is the server's to refuse as JSON; its rest is skipped.
    QTest::newRow("length too short")
        << "Content-Length: 4\r\n\r\n{\"a\":1}"_ba + kSecond << QStringList{u"{\"a\""_s, u"{\"b\":2}"_s};
    QTest::newRow("length too long before the next message")
        << "Content-Length: 70\r\n\r\n{\"a\":1}"_ba + kSecond << QStringList{u"error"_s, u"{\"b\":2}"_s};
    QTest::newRow("length too long before a line break")
        << "Content-Length: 70\r\n\r\n{\"a\":\r\n"_ba + kSecond << QStringList{u"error"_s, u"{\"b\":2}"_s};
}

void TestFraming::frames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, framed);
    QCOMPARE(FramedFrom({bytes}, false), framed);
    QCOMPARE(FramedFrom(ByteByByte(bytes), false), framed);
}

// A document of megabytes comes in many reads; it is one message, and
// searching it for a header that would cut it never starts over.
void TestFraming::longBodyArrivesInPieces()
{
    const QByteArray text = QByteArray(4 << 20, 'x');
    const QByteArray body = "{\"text\":\"Content-Length: 1\\n" + text + "\"}";
    const QByteArray bytes = lsp::MessageFramer::Frame(body) + kSecond;
    QList<QByteArray> reads;
    for (qsizetype at = 0; at < bytes.size(); at += 65536)
        reads.append(bytes.mid(at, 65536));
    QElapsedTimer timer;
    timer.start();
    const QStringList framed = FramedFrom(reads, true);
    QCOMPARE(framed.size(), 2);
    QCOMPARE(framed.front().toUtf8(), body);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(u"%1 ms"_s.arg(timer.elapsed())));
}

void TestFraming::inputEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("framed");

    QTest::newRow("after a message") << kFirst + "\r\n"_ba << QStringList{u"{\"a\":1}"_s};
    QTest::newRow("inside a header") << kFirst + "Content-Len"_ba << QStringList{u"{\"a\":1}"_s, u"error"_s};
    QTest::newRow("inside a body") << kFirst + "Content-Length: 9\r\n\r\n{\"b\""_ba
                                   << QStringList{u"{\"a\":1}"_s, u"error"_s};
    QTest::newRow("after bytes already reported") << "garbage"_ba + QByteArray(100, 'x')
                                                   << QStringList{u"error"_s};
}

// The bytes left when the input ends are one error, or none when they
// were reported already or are blanks.
void TestFraming::inputEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, framed);
    QCOMPARE(FramedFrom({bytes}, true), framed);
}

QTEST_GUILESS_MAIN(TestFraming)
#include "tst_lsp_framing.moc"
