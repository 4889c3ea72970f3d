// Fuzzes the language server's framing and dispatch: the bytes an editor
// could send, after an initialize, go to the server as they come and then
// the input ends. Besides not crashing, leaking, hanging or tripping a
// sanitizer:
// - everything the server sends is one framed message after another;
// - each is a JSON-RPC 2.0 object: a response with an id (or null after a
//   parse error) and a result or an error, or a notification with a method;
// - the server asks to exit exactly once, at the end of input at the latest.

#include "MessageFramer.h"
#include "Server.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QByteArray kInitialize = lsp::MessageFramer::Frame(
    R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":)"
    R"({"textDocument":{"completion":{"completionItem":{"snippetSupport":true}}}}}})");

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "lsp_fuzz: %s\n", what);
    std::abort();
}

void CheckMessage(const QByteArray &body)
{
    const QJsonDocument json = QJsonDocument::fromJson(body);
    if (!json.isObject())
        Fail("the server sent something that is not a JSON object");
    const QJsonObject message = json.object();
    if (message.value(QStringLiteral("jsonrpc")) != QStringLiteral("2.0"))
        Fail("the server sent a message without jsonrpc 2.0");
    const bool response = message.contains(QStringLiteral("id"));
    const bool answered = message.contains(QStringLiteral("result")) != message.contains(QStringLiteral("error"));
    if (response ? !answered : !message.value(QStringLiteral("method")).isString())
        Fail("the server sent neither a whole response nor a notification");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Timers need an application; their events never run here.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    lsp::MessageFramer sent;
    int exits = 0;
    lsp::Server server([&sent](const QByteArray &bytes) { sent.Feed(bytes); });
    QObject::connect(&server, &lsp::Server::exitRequested, [&exits](int) { ++exits; });
    server.Receive(kInitialize);
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    // Two reads, cut where the first byte says, as a pipe may cut them.
    const qsizetype cut = size > 0 ? qsizetype(data[0]) * qsizetype(size) / 256 : 0;
    server.Receive(input.first(cut));
    server.Receive(input.sliced(cut));
    server.EndOfInput();
    if (exits != 1)
        Fail("the server did not ask to exit exactly once");
    while (std::optional<lsp::FramedMessage> message = sent.Next()) {
        if (!message->error.isEmpty())
            Fail("the server sent bytes that are not a framed message");
        CheckMessage(message->body);
    }
    if (sent.Finish())
        Fail("the server's last message is cut short");
    return 0;
}
