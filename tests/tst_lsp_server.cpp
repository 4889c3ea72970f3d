#include "MessageFramer.h"
#include "Server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kUri = u"file:///rules.txt"_s;

QJsonObject Message(const QString &method, const QJsonValue &params,
                    const QJsonValue &id = QJsonValue::Undefined)
{
    QJsonObject message{{u"jsonrpc"_s, u"2.0"_s}, {u"method"_s, method}};
    if (!params.isUndefined())
        message[u"params"_s] = params;
    if (!id.isUndefined())
        message[u"id"_s] = id;
    return message;
}

QByteArray Framed(const QJsonObject &message)
{
    return lsp::MessageFramer::Frame(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QJsonObject Document(const QString &uri = kUri)
{
    return {{u"uri"_s, uri}};
}

QJsonObject At(int line, int character)
{
    return {{u"line"_s, line}, {u"character"_s, character}};
}

// A server in the test's own thread, with what it sends framed back into
// messages.
class Session final
{
public:
    Session()
        : m_server([this](const QByteArray &bytes) { m_out.Feed(bytes); })
        , m_exits(&m_server, &lsp::Server::exitRequested)
    {
    }

    void Send(const QJsonObject &message) { m_server.Receive(Framed(message)); }
    void SendBytes(const QByteArray &bytes) { m_server.Receive(bytes); }
    void EndInput() { m_server.EndOfInput(); }

    void Initialize()
    {
        Send(Message(u"initialize"_s, QJsonObject{{u"capabilities"_s, QJsonObject()}}, 0));
        Send(Message(u"initialized"_s, QJsonObject()));
        Take();
    }

    void Open(const QString &text, const QString &uri = kUri)
    {
        Send(Message(u"textDocument/didOpen"_s,
                     QJsonObject{{u"textDocument"_s, QJsonObject{{u"uri"_s, uri}, {u"languageId"_s, u"pennant"_s},
                                                                  {u"version"_s, 1}, {u"text"_s, text}}}}));
    }

    // Everything sent since the last call.
    QList<QJsonObject> Take()
    {
        QList<QJsonObject> messages;
        while (std::optional<lsp::FramedMessage> message = m_out.Next())
            messages.append(QJsonDocument::fromJson(message->body).object());
        return messages;
    }

    QList<QJsonObject> Published()
    {
        QList<QJsonObject> published;
        for (const QJsonObject &message : Take()) {
            if (message.value(u"method"_s) == u"textDocument/publishDiagnostics"_s)
                published.append(message.value(u"params"_s).toObject());
        }
        return published;
    }

    QList<int> Exits() const
    {
        QList<int> codes;
        for (const QList<QVariant> &arguments : m_exits)
            codes.append(arguments.front().toInt());
        return codes;
    }

private:
    lsp::MessageFramer m_out;
    lsp::Server m_server;
    QSignalSpy m_exits;
};

QStringList Codes(const QJsonObject &published)
{
    QStringList codes;
    for (const QJsonValue &diagnostic : published.value(u"diagnostics"_s).toArray())
        codes.append(diagnostic[u"code"_s].toString());
    return codes;
}

const QString kClean = u"#path(x.exe)\n{\npcl:action(deny);\n}\n"_s;

} // namespace

class TestServer final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refuses_data();
    void refuses();
    void unknownNotificationHasNoAnswer();
    void exitCode_data();
    void exitCode();
    void publishesAtOnceOnOpenAndSave();
    void publishesOnceAfterQuietChanges();
    void incrementalChanges_data();
    void incrementalChanges();
    void badChangeLeavesTheTextAsItWas();
    void documentsApart();
    void hoverOnAFindingSaysWhatItsCodeMeans_data();
    void hoverOnAFindingSaysWhatItsCodeMeans();
};

void TestServer::refuses_data()
{
    QTest::addColumn<bool>("initialize");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    const QJsonObject hover{{u"textDocument"_s, Document()}, {u"position"_s, At(0, 0)}};
    QTest::newRow("request before initialize") << false << Framed(Message(u"textDocument/hover"_s, hover, 1))
                                               << -32002;
    QTest::newRow("unknown request") << true << Framed(Message(u"pennant/none"_s, QJsonObject(), 1)) << -32601;
    QTest::newRow("malformed JSON") << true << lsp::MessageFramer::Frame("{\"id\":1,") << -32700;
    QTest::newRow("missing Content-Length") << true << "Content-Type: x\r\n\r\n{}"_ba << -32700;
    QTest::newRow("not an object") << true << lsp::MessageFramer::Frame("[1,2]") << -32600;
    QTest::newRow("params not an object") << true << Framed(Message(u"textDocument/hover"_s, 3, 1)) << -32602;
    QTest::newRow("position past the last line")
        << true
        << Framed(Message(u"textDocument/hover"_s,
                          QJsonObject{{u"textDocument"_s, Document()}, {u"position"_s, At(9, 0)}}, 1))
        << -32602;
    QTest::newRow("negative position")
        << true
        << Framed(Message(u"textDocument/hover"_s,
                          QJsonObject{{u"textDocument"_s, Document()}, {u"position"_s, At(0, -1)}}, 1))
        << -32602;
    QTest::newRow("document not open")
        << true
        << Framed(Message(u"textDocument/hover"_s,
                          QJsonObject{{u"textDocument"_s, Document(u"file:///other"_s)}, {u"position"_s, At(0, 0)}},
                          1))
        << -32602;
    QTest::newRow("initialize twice") << true << Framed(Message(u"initialize"_s, QJsonObject(), 1)) << -32600;
    QTest::newRow("after shutdown")
        << true << Framed(Message(u"shutdown"_s, QJsonValue::Undefined, 7)) + Framed(Message(u"textDocument/hover"_s, hover, 1))
        << -32600;
}

// Each mistake gets its own error; the server answers what comes after it.
void TestServer::refuses()
{
    QFETCH(bool, initialize);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    Session session;
    if (initialize) {
        session.Initialize();
        session.Open(kClean);
        session.Take();
    }
    session.SendBytes(bytes);
    QList<QJsonObject> answers = session.Take();
    answers.removeIf([](const QJsonObject &answer) { return answer.value(u"id"_s) == 7; });
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.front()[u"error"_s][u"code"_s].toInt(), code);
    if (code == -32700 || bytes.endsWith("[1,2]"))
        QVERIFY(answers.front()[u"id"_s].isNull());
    else
        QCOMPARE(answers.front()[u"id"_s].toInt(), 1);
    session.Send(Message(u"textDocument/hover"_s,
                         QJsonObject{{u"textDocument"_s, Document()}, {u"position"_s, At(0, 0)}}, 2));
    const QList<QJsonObject> after = session.Take();
    QCOMPARE(after.size(), 1);
    QCOMPARE(after.front()[u"id"_s].toInt(), 2);
}

void TestServer::unknownNotificationHasNoAnswer()
{
    Session session;
    session.Initialize();
    session.Send(Message(u"pennant/nothing"_s, QJsonObject()));
    session.Send(Message(u"$/cancelRequest"_s, QJsonObject{{u"id"_s, 4}}));
    const QList<QJsonObject> answers = session.Take();
    QVERIFY2(answers.isEmpty(), QJsonDocument(answers.value(0)).toJson().constData());
}

void TestServer::exitCode_data()
{
    QTest::addColumn<bool>("shutdown");
    QTest::addColumn<bool>("exitNotification");
    QTest::addColumn<int>("code");
    QTest::newRow("shutdown, then exit") << true << true << 0;
    QTest::newRow("exit without shutdown") << false << true << 1;
    QTest::newRow("shutdown, then the input ends") << true << false << 0;
    QTest::newRow("the input ends") << false << false << 1;
}

void TestServer::exitCode()
{
    QFETCH(bool, shutdown);
    QFETCH(bool, exitNotification);
    QFETCH(int, code);
    Session session;
    session.Initialize();
    if (shutdown)
        session.Send(Message(u"shutdown"_s, QJsonValue::Null, 1));
    if (exitNotification)
        session.Send(Message(u"exit"_s, QJsonValue::Undefined));
    session.EndInput();
    QCOMPARE(session.Exits(), QList<int>{code});
}

void TestServer::publishesAtOnceOnOpenAndSave()
{
    Session session;
    session.Initialize();
    session.Open(u"#path(x.exe)\n{\npcl:action(deny);\npcl:action(deny);\n}\n"_s);
    QList<QJsonObject> published = session.Published();
    QCOMPARE(published.size(), 1);
    QCOMPARE(Codes(published.front()), QStringList{u"duplicate"_s});
    QCOMPARE(published.front()[u"version"_s].toInt(), 1);
    session.Send(Message(u"textDocument/didSave"_s,
                         QJsonObject{{u"textDocument"_s, Document()}, {u"text"_s, kClean}}));
    published = session.Published();
    QCOMPARE(published.size(), 1);
    QCOMPARE(Codes(published.front()), QStringList());
}

// Typing checks nothing until the text stays as it is; the check then
// speaks of the newest text only.
void TestServer::publishesOnceAfterQuietChanges()
{
    Session session;
    session.Initialize();
    session.Open(kClean);
    session.Take();
    for (int version = 2; version <= 4; ++version) {
        const QJsonObject change{{u"range"_s, QJsonObject{{u"start"_s, At(2, 0)}, {u"end"_s, At(2, 0)}}},
                                 {u"text"_s, u"pcl:action(deny);\n"_s}};
        session.Send(Message(u"textDocument/didChange"_s,
                             QJsonObject{{u"textDocument"_s, QJsonObject{{u"uri"_s, kUri}, {u"version"_s, version}}},
                                         {u"contentChanges"_s, QJsonArray{change}}}));
        QTest::qWait(lsp::Server::kQuietMilliseconds / 4);
    }
    QCOMPARE(session.Published(), QList<QJsonObject>());
    QList<QJsonObject> published;
    QTRY_VERIFY_WITH_TIMEOUT(!(published += session.Published()).isEmpty(), 2000);
    QTest::qWait(lsp::Server::kQuietMilliseconds * 2);
    published += session.Published();
    QCOMPARE(published.size(), 1);
    QCOMPARE(published.front()[u"version"_s].toInt(), 4);
    QCOMPARE(Codes(published.front()), QStringList(3, u"duplicate"_s));
}

void TestServer::incrementalChanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonArray>("changes");
    QTest::addColumn<QString>("diagnostics"); // code@line:start-end, joined by " "

    auto change = [](int line, int from, int toLine, int to, const QString &text) {
        return QJsonObject{{u"range"_s, QJsonObject{{u"start"_s, At(line, from)}, {u"end"_s, At(toLine, to)}}},
                           {u"text"_s, text}};
    };
    QTest::newRow("each change on the text the one before left")
        << kClean << QJsonArray{change(2, 11, 2, 15, u"allow"_s), change(2, 0, 2, 0, u"pcl:action(deny);\n"_s)}
        << u"conflict@3:0-18"_s;
    QTest::newRow("column past the line's end appends to the line")
        << kClean << QJsonArray{change(2, 99, 2, 99, u" pcl:action(deny);"_s)} << u"duplicate@2:18-35"_s;
    QTest::newRow("columns in UTF-16 after an astral character")
        << u"#path(😀)\n{\npcl:action(deny);\n}\n"_s << QJsonArray{change(0, 8, 0, 8, u"a😀"_s)}
        << u"not-encodable@0:6-8 not-encodable@0:9-11"_s;
    QTest::newRow("whole text") << kClean << QJsonArray{QJsonObject{{u"text"_s, u"#path(x.exe)\n{\n}"_s}}}
                                << u"empty-block@0:0-12"_s;
}

QString Described(const QJsonObject &published)
{
    QStringList described;
    for (const QJsonValue &diagnostic : published.value(u"diagnostics"_s).toArray()) {
        const QJsonObject start = diagnostic[u"range"_s][u"start"_s].toObject();
        const QJsonObject end = diagnostic[u"range"_s][u"end"_s].toObject();
        described.append(u"%1@%2:%3-%4"_s.arg(diagnostic[u"code"_s].toString())
                             .arg(start[u"line"_s].toInt())
                             .arg(start[u"character"_s].toInt())
                             .arg(end[u"character"_s].toInt()));
    }
    return described.join(u' ');
}

void TestServer::incrementalChanges()
{
    QFETCH(QString, text);
    QFETCH(QJsonArray, changes);
    QFETCH(QString, diagnostics);
    Session session;
    session.Initialize();
    session.Open(text);
    session.Take();
    session.Send(Message(u"textDocument/didChange"_s,
                         QJsonObject{{u"textDocument"_s, QJsonObject{{u"uri"_s, kUri}, {u"version"_s, 2}}},
                                     {u"contentChanges"_s, changes}}));
    session.Send(Message(u"textDocument/didSave"_s, QJsonObject{{u"textDocument"_s, Document()}}));
    const QList<QJsonObject> published = session.Published();
    QCOMPARE(published.size(), 1);
    QCOMPARE(Described(published.front()), diagnostics);
}

// A change past the last line cannot be placed: the server says so in the
// client's log and keeps the text it had.
void TestServer::badChangeLeavesTheTextAsItWas()
{
    Session session;
    session.Initialize();
    session.Open(kClean);
    session.Take();
    const QJsonObject change{{u"range"_s, QJsonObject{{u"start"_s, At(40, 0)}, {u"end"_s, At(40, 0)}}},
                             {u"text"_s, u"x"_s}};
    session.Send(Message(u"textDocument/didChange"_s,
                         QJsonObject{{u"textDocument"_s, QJsonObject{{u"uri"_s, kUri}, {u"version"_s, 2}}},
                                     {u"contentChanges"_s, QJsonArray{change}}}));
    const QList<QJsonObject> logged = session.Take();
    QCOMPARE(logged.size(), 1);
    QCOMPARE(logged.front()[u"method"_s].toString(), u"window/logMessage"_s);
    session.Send(Message(u"textDocument/didSave"_s, QJsonObject{{u"textDocument"_s, Document()}}));
    QCOMPARE(Described(session.Published().front()), QString());
}

void TestServer::documentsApart()
{
    Session session;
    session.Initialize();
    session.Open(kClean, u"file:///a"_s);
    session.Open(u"#path(x.exe)\n{\n}\n"_s, u"file:///b"_s);
    session.Send(Message(u"textDocument/didClose"_s, QJsonObject{{u"textDocument"_s, Document(u"file:///a"_s)}}));
    const QList<QJsonObject> published = session.Published();
    QCOMPARE(published.size(), 3);
    QCOMPARE(published[1][u"uri"_s].toString(), u"file:///b"_s);
    QCOMPARE(Codes(published[1]), QStringList{u"empty-block"_s});
    QCOMPARE(published[2][u"uri"_s].toString(), u"file:///a"_s);
    QCOMPARE(Codes(published[2]), QStringList());
}

void TestServer::hoverOnAFindingSaysWhatItsCodeMeans_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("help");
    QTest::newRow("on the statement without its ;") << 3 << u"**missing-semicolon** 语句缺少结尾的“;”"_s;
    QTest::newRow("on a statement with no finding") << 2 << QString();
}

// The finding's code explained, above what the statement means; nothing of
// it where there is no finding.
void TestServer::hoverOnAFindingSaysWhatItsCodeMeans()
{
    QFETCH(int, line);
    QFETCH(QString, help);
    Session session;
    session.Initialize();
    session.Open(u"#path(x.exe)\n{\npol:action(deny);\npcl:action(deny)\n}\n"_s);
    session.Take();
    session.Send(Message(u"textDocument/hover"_s,
                         QJsonObject{{u"textDocument"_s, Document()}, {u"position"_s, At(line, 0)}}, 5));
    const QList<QJsonObject> answers = session.Take();
    QCOMPARE(answers.size(), 1);
    const QString text = answers.front()[u"result"_s][u"contents"_s][u"value"_s].toString();
    QVERIFY2(text.contains(u"**"_s), qPrintable(text)); // what the statement means
    if (help.isEmpty())
        QVERIFY2(!text.contains(u"missing-semicolon"_s), qPrintable(text));
    else
        QVERIFY2(text.startsWith(help), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestServer)
#include "tst_lsp_server.moc"
