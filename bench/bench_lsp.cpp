// pennant-lsp as an editor uses it, on a document of 100,000 lines: a
// process that speaks the protocol to the server over pipes and measures,
// as the editor would see them,
// - a one-character change to the diagnostics published for it, in a
//   document with few findings and in one with a finding on every third line, received
//   whole but not read as JSON (the server waits Server::kQuietMilliseconds
//   for typing to stop; the rest is the check and the sending), p50 and p95;
// - completion and hover at places spread over the document, p50 and p95;
// - the server's peak resident memory against the open documents' size in
//   UTF-16.
//
//   bench_lsp [LINES] [ROUNDS]   defaults 100000 and 40

#include "BenchSupport.h"
#include "MessageFramer.h"
#include "Server.h"
#include "rules/AnsiCodec.h"
#include "formmodel/FormVocabulary.h"
#include "rules/RuleChecker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kUri = u"file:///bench/rules.txt"_s;

// The client's side of the pipes: framed JSON out, messages in.
class Client final
{
public:
    bool Start()
    {
        m_server.start(QStringLiteral(PENNANT_LSP), {});
        return m_server.waitForStarted();
    }

    void Send(const QJsonObject &message)
    {
        QJsonObject framed = message;
        framed[u"jsonrpc"_s] = u"2.0"_s;
        m_server.write(lsp::MessageFramer::Frame(QJsonDocument(framed).toJson(QJsonDocument::Compact)));
    }

    void Request(int id, const QString &method, const QJsonObject &params)
    {
        Send({{u"id"_s, id}, {u"method"_s, method}, {u"params"_s, params}});
    }

    void Notify(const QString &method, const QJsonObject &params)
    {
        Send({{u"method"_s, method}, {u"params"_s, params}});
    }

    // The body of the next message that matches, the others let pass;
    // empty when none comes within a minute.
    template<typename Matches>
    QByteArray WaitFor(Matches &&matches)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60'000) {
            while (std::optional<lsp::FramedMessage> message = m_in.Next()) {
                if (matches(message->body))
                    return message->body;
            }
            m_server.waitForReadyRead(100);
            m_in.Feed(m_server.readAllStandardOutput());
        }
        return {};
    }

    QByteArray Answer(int id)
    {
        return WaitFor([id](const QByteArray &body) {
            return QJsonDocument::fromJson(body).object().value(u"id"_s).toInt(-1) == id;
        });
    }

    // Known by its head alone: reading the JSON of tens of thousands of
    // findings is the editor's time, not the server's.
    QByteArray Published(int version)
    {
        const QByteArray method = "\"method\":\"textDocument/publishDiagnostics\"";
        const QByteArray versionField = "\"version\":" + QByteArray::number(version) + ',';
        return WaitFor([&](const QByteArray &body) {
            const QByteArrayView head = QByteArrayView(body).first(qMin<qsizetype>(body.size(), 512));
            return head.contains(method) && head.contains(versionField);
        });
    }

    // VmHWM, the peak resident set, in kB.
    qint64 PeakKilobytes() const
    {
        QFile status(u"/proc/%1/status"_s.arg(m_server.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').front().toLongLong();
        }
        return -1;
    }

    void Stop()
    {
        Request(999999, u"shutdown"_s, {});
        Answer(999999);
        Notify(u"exit"_s, {});
        m_server.closeWriteChannel();
        m_server.waitForFinished();
    }

private:
    QProcess m_server;
    lsp::MessageFramer m_in;
};

QJsonObject Position(qsizetype line, qsizetype character)
{
    return {{u"line"_s, line}, {u"character"_s, character}};
}

QJsonObject At(qsizetype line, qsizetype character)
{
    return {{u"textDocument"_s, QJsonObject{{u"uri"_s, kUri}}}, {u"position"_s, Position(line, character)}};
}

// The generated rules without the lines the checker finds fault on, cut
// after a block's "}" once they reach lineCount lines.
QString CleanRules(qsizetype lineCount)
{
    const QString text = rules::FromGb18030(bench::MakeRuleSet({0, lineCount * 3, 0}).rules);
    std::vector<qsizetype> offsets;
    for (const rules::Diagnostic &found : rules::CheckRules(text, rules::FormVocabulary()))
        offsets.push_back(found.offset);
    QSet<qsizetype> faulty;
    for (const rules::TextPosition &position : rules::ResolvePositions(text, offsets))
        faulty.insert(position.line);
    QStringList kept;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size() && (kept.size() < lineCount || !kept.back().startsWith(u'}')); ++i) {
        if (!faulty.contains(i + 1))
            kept.append(lines[i]);
    }
    return kept.join(u'\n');
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

void Report(const char *what, const std::vector<double> &milliseconds)
{
    std::printf("%-44s p50 %8.1f ms   p95 %8.1f ms   (%zu runs)\n", what, Percentile(milliseconds, 0.5),
                Percentile(milliseconds, 0.95), milliseconds.size());
}

// Types one character at the end of a statement line in the document's
// middle and waits for the findings of that version.
std::vector<double> Typing(Client &client, const QString &uri, const QStringList &lines, int rounds)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const qsizetype line = lines.size() / 2 + round;
        const QJsonObject change{{u"range"_s, QJsonObject{{u"start"_s, Position(line, 0)}, {u"end"_s, Position(line, 0)}}},
                                 {u"text"_s, round % 2 == 0 ? u" "_s : u"\t"_s}};
        QElapsedTimer timer;
        timer.start();
        client.Notify(u"textDocument/didChange"_s,
                      {{u"textDocument"_s, QJsonObject{{u"uri"_s, uri}, {u"version"_s, round + 2}}},
                       {u"contentChanges"_s, QJsonArray{change}}});
        client.Published(round + 2);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

// Opens text as uri and types in it.
void MeasureTyping(Client &client, const QString &uri, const QString &text, int rounds)
{
    QElapsedTimer opening;
    opening.start();
    client.Notify(u"textDocument/didOpen"_s,
                  {{u"textDocument"_s, QJsonObject{{u"uri"_s, uri}, {u"languageId"_s, u"pennant"_s},
                                                   {u"version"_s, 1}, {u"text"_s, text}}}});
    const QJsonObject first = QJsonDocument::fromJson(client.Published(1)).object();
    const QStringList lines = text.split(u'\n');
    std::printf("%s: %lld lines, %lld UTF-16 units (%.1f MB); opened and checked in %.0f ms, %lld findings\n",
                qPrintable(uri), (long long)lines.size(), (long long)text.size(), double(text.size()) * 2 / 1e6,
                double(opening.nsecsElapsed()) / 1e6, (long long)first[u"params"_s][u"diagnostics"_s].toArray().size());
    const std::vector<double> typing = Typing(client, uri, lines, rounds);
    Report("  change -> diagnostics (with the quiet wait)", typing);
    std::vector<double> checking;
    for (double time : typing)
        checking.push_back(time - lsp::Server::kQuietMilliseconds);
    Report("  change -> diagnostics (less the quiet wait)", checking);
}

std::vector<double> Requests(Client &client, const QStringList &lines, const QString &method, int rounds, int &id)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const qsizetype line = (qsizetype(round) * 7919) % lines.size();
        QElapsedTimer timer;
        timer.start();
        client.Request(++id, method, At(line, qMin<qsizetype>(5, lines[line].size())));
        client.Answer(id);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    const qsizetype lineCount = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100'000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 40;
    const QString text = rules::FromGb18030(bench::MakeRuleSet({0, lineCount, 0}).rules);
    const QStringList lines = text.split(u'\n');
    Client client;
    if (!client.Start()) {
        std::fprintf(stderr, "bench_lsp: cannot start %s\n", PENNANT_LSP);
        return 1;
    }
    client.Request(1, u"initialize"_s, {{u"capabilities"_s, QJsonObject()}});
    client.Answer(1);
    // A file the checker finds little in, as most are, and the rule set as
    // generated, with a finding on every third line.
    const QString clean = CleanRules(lineCount);
    MeasureTyping(client, u"file:///bench/clean.txt"_s, clean, rounds);
    MeasureTyping(client, kUri, text, rounds);
    int id = 10;
    Report("completion", Requests(client, lines, u"textDocument/completion"_s, rounds, id));
    Report("hover", Requests(client, lines, u"textDocument/hover"_s, rounds, id));
    const qint64 peak = client.PeakKilobytes();
    const double utf16Bytes = double(clean.size() + text.size()) * 2;
    std::printf("peak resident memory: %.1f MB, %.1f times the UTF-16 size of the two documents open (%.1f MB)\n",
                double(peak) / 1024, double(peak) * 1024 / utf16Bytes, utf16Bytes / 1e6);
    client.Stop();
    return 0;
}
