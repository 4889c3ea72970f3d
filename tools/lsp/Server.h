#pragma once

#include "MessageFramer.h"
#include "TextDocument.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

// The language server: reads framed JSON-RPC messages, keeps the open
// documents and answers from the rule language's own reader, checker,
// organiser and the forms' reading. Everything runs on the thread that owns
// it; what it sends goes to the writer, framed.
namespace lsp {

class Server final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Server)

public:
    using Writer = std::function<void(const QByteArray &)>;

    explicit Server(Writer writer, QObject *parent = nullptr);
    ~Server() override;

    void Receive(QByteArrayView bytes);
    // The input ended: as "exit", after what was still framed.
    void EndOfInput();

    // How long the text must stay unchanged before a changed document is
    // checked again.
    static constexpr int kQuietMilliseconds = 200;

Q_SIGNALS:
    // "exit" came, or the input ended: 0 after "shutdown", 1 otherwise.
    void exitRequested(int code);

private:
    struct OpenDocument;
    using Request = QJsonValue (Server::*)(const QJsonObject &params);
    using Notification = void (Server::*)(const QJsonObject &params);

    void Handle(const QByteArray &body);
    void HandleRequest(const QJsonValue &id, const QString &method, const QJsonValue &params);
    void HandleNotification(const QString &method, const QJsonValue &params);
    QJsonValue Answer(const QString &method, const QJsonObject &params);
    void Respond(const QJsonValue &id, const QJsonValue &result);
    void RespondError(const QJsonValue &id, int code, const QString &message);
    void Notify(const QString &method, const QJsonValue &params);
    void Send(const QJsonObject &message);
    void Exit();

    QJsonValue Initialize(const QJsonObject &params);
    QJsonValue Shutdown(const QJsonObject &params);
    QJsonValue Hover(const QJsonObject &params);
    QJsonValue Completion(const QJsonObject &params);
    QJsonValue CodeAction(const QJsonObject &params);
    QJsonValue Formatting(const QJsonObject &params);
    QJsonValue DocumentSymbol(const QJsonObject &params);
    QJsonValue FoldingRange(const QJsonObject &params);
    QJsonValue SemanticTokensFull(const QJsonObject &params);
    QJsonValue SemanticTokensRange(const QJsonObject &params);

    void Initialized(const QJsonObject &params);
    void ExitNotification(const QJsonObject &params);
    void DidOpen(const QJsonObject &params);
    void DidChange(const QJsonObject &params);
    void DidSave(const QJsonObject &params);
    void DidClose(const QJsonObject &params);

    OpenDocument &DocumentIn(const QJsonObject &params);
    void ApplyChange(OpenDocument &open, const QJsonObject &change, int version);
    void Publish(const QString &uri);
    void ShowMessage(int type, const QString &message);

    static const QHash<QString, Request> &Requests();
    static const QHash<QString, Notification> &Notifications();

    Writer m_write;
    MessageFramer m_framer;
    std::map<QString, std::unique_ptr<OpenDocument>> m_documents;
    bool m_initialized = false;
    bool m_shutDown = false;
    bool m_exited = false;
    bool m_snippets = false; // the client takes completion snippets
};

} // namespace lsp
