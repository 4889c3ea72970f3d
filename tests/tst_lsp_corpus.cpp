#include "MessageFramer.h"
#include "rules/TextDecoding.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray Framed(const QJsonObject &message)
{
    return lsp::MessageFramer::Frame(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// The session an editor has with the server to see a file's findings.
QByteArray OpenAndLeave(const QString &text)
{
    const QJsonObject document{{u"uri"_s, u"file:///corpus.txt"_s}, {u"languageId"_s, u"pennant"_s},
                               {u"version"_s, 1}, {u"text"_s, text}};
    return Framed({{u"jsonrpc"_s, u"2.0"_s}, {u"id"_s, 1}, {u"method"_s, u"initialize"_s},
                   {u"params"_s, QJsonObject{{u"capabilities"_s, QJsonObject()}}}})
        + Framed({{u"jsonrpc"_s, u"2.0"_s}, {u"method"_s, u"initialized"_s}, {u"params"_s, QJsonObject()}})
        + Framed({{u"jsonrpc"_s, u"2.0"_s}, {u"method"_s, u"textDocument/didOpen"_s},
                  {u"params"_s, QJsonObject{{u"textDocument"_s, document}}}})
        + Framed({{u"jsonrpc"_s, u"2.0"_s}, {u"id"_s, 2}, {u"method"_s, u"shutdown"_s}})
        + Framed({{u"jsonrpc"_s, u"2.0"_s}, {u"method"_s, u"exit"_s}});
}

QJsonArray PublishedDiagnostics(const QByteArray &output)
{
    lsp::MessageFramer framer;
    framer.Feed(output);
    while (std::optional<lsp::FramedMessage> message = framer.Next()) {
        const QJsonObject json = QJsonDocument::fromJson(message->body).object();
        if (json.value(u"method"_s) == u"textDocument/publishDiagnostics"_s)
            return json[u"params"_s][u"diagnostics"_s].toArray();
    }
    return {};
}

// pennant-check counts columns from 1 in code points; the protocol from 0
// in UTF-16 units.
int Utf16Column(const QStringList &lines, int line, int column)
{
    const QString &text = lines.value(line - 1);
    qsizetype at = 0;
    for (int counted = 1; counted < column && at < text.size(); ++counted)
        at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    return int(at);
}

// A finding of pennant-check as the protocol gives it.
QJsonObject AsPublished(const QJsonObject &finding, const QStringList &lines)
{
    const int line = finding[u"line"_s].toInt();
    const int endLine = finding[u"endLine"_s].toInt();
    const QJsonObject start{{u"line"_s, line - 1},
                            {u"character"_s, Utf16Column(lines, line, finding[u"column"_s].toInt())}};
    const QJsonObject end{{u"line"_s, endLine - 1},
                          {u"character"_s, Utf16Column(lines, endLine, finding[u"endColumn"_s].toInt())}};
    return {{u"range"_s, QJsonObject{{u"start"_s, start}, {u"end"_s, end}}},
            {u"severity"_s, finding[u"severity"_s] == u"error"_s ? 1 : 2},
            {u"code"_s, finding[u"code"_s]},
            {u"source"_s, u"pennant"_s},
            {u"message"_s, finding[u"message"_s]}};
}

} // namespace

// What an editor shows for a file is what pennant-check says of it.
class TestLspCorpus final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsCheck_data();
    void sameAsCheck();
};

void TestLspCorpus::sameAsCheck_data()
{
    QTest::addColumn<QString>("file");
    const QDir corpus(QStringLiteral(PENNANT_CORPUS));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << corpus.filePath(file);
}

void TestLspCorpus::sameAsCheck()
{
    QFETCH(QString, file);
    const Finished check = RunProgram(QStringLiteral(PENNANT_CHECK), {u"--format=json"_s, file});
    QVERIFY2(check.exitCode == 0 || check.exitCode == 1, check.standardError.constData());
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const rules::DecodedText decoded = rules::DecodeText(input.readAll());
    QVERIFY(decoded.ok);
    const QStringList lines = decoded.text.split(u'\n');
    QJsonArray expected;
    for (const QJsonValue &finding : QJsonDocument::fromJson(check.standardOutput).array())
        expected.append(AsPublished(finding.toObject(), lines));

    const Finished server = RunProgram(QStringLiteral(PENNANT_LSP), {}, OpenAndLeave(decoded.text));
    QCOMPARE(server.exitCode, 0);
    const QJsonArray published = PublishedDiagnostics(server.standardOutput);
    QCOMPARE(published.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(published[i].toObject(), expected[i].toObject());
}

QTEST_GUILESS_MAIN(TestLspCorpus)
#include "tst_lsp_corpus.moc"
