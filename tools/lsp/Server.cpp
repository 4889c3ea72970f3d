/*
 * Runs the language server. Bytes go through the framer, and Handle sorts each framed body into a
 * request or a notification. Tables map each method to a member that reads params, works on the
 * open documents and returns a result or throws RequestError. Requests are refused before
 * initialize and after shutdown, and notifications other than exit are dropped before initialize.
 * Each open document has a single-shot timer that DidChange restarts, so findings are published
 * once edits pause for kQuietMilliseconds. Exit clears the documents and emits exitRequested,
 * after which no message is handled.
 */
#include "Server.h"

#include "Features.h"
#include "Protocol.h"
#include "io/Version.h"
#include "rules/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <new>

using namespace Qt::StringLiterals;

namespace lsp {

// Held in m_documents by unique_ptr, since the QTimer inside can be neither copied nor moved.
struct Server::OpenDocument
{
    OpenDocument(QString text, int version) : document(std::move(text), version) {}

    TextDocument document;
    QTimer quiet; // runs from a change until the text has stayed as it is
    // The findings last published and the version they were found in, for
    // hover to explain the code of a finding under the mouse.
    std::vector<rules::Diagnostic> published;
    // -1 until the first publish; hover compares it with the document's version.
    int publishedVersion = -1;
};

namespace {

// TextDocumentSyncKind.Incremental and MessageType.Warning.
constexpr int kIncremental = 2;
constexpr int kWarning = 2;

// Sent in initialize's answer; utf-16 positions count code units as QString indexes do.
QJsonObject Capabilities()
{
    return {
        {u"positionEncoding"_s, u"utf-16"_s},
        {u"textDocumentSync"_s,
         QJsonObject{{u"openClose"_s, true}, {u"change"_s, kIncremental}, {u"save"_s, true}}},
        {u"completionProvider"_s,
         QJsonObject{{u"triggerCharacters"_s, QJsonArray{u":"_s, u"("_s, u","_s, u"#"_s}}}},
        {u"hoverProvider"_s, true},
        {u"codeActionProvider"_s, QJsonObject{{u"codeActionKinds"_s, QJsonArray{u"quickfix"_s}}}},
        {u"documentFormattingProvider"_s, true},
        {u"documentSymbolProvider"_s, true},
        {u"foldingRangeProvider"_s, true},
        {u"semanticTokensProvider"_s,
         QJsonObject{{u"legend"_s, SemanticTokensLegend()}, {u"full"_s, true}, {u"range"_s, true}}},
    };
}

} // namespace

Server::Server(Writer writer, QObject *parent)
    : QObject(parent)
    , m_write(std::move(writer))
{
}

Server::~Server() = default;

const QHash<QString, Server::Request> &Server::Requests()
{
    // Built on the first call; the member pointers are called on this by Answer and
    // HandleNotification.
    static const QHash<QString, Request> requests = {
        {u"initialize"_s, &Server::Initialize},
        {u"shutdown"_s, &Server::Shutdown},
        {u"textDocument/hover"_s, &Server::Hover},
        {u"textDocument/completion"_s, &Server::Completion},
        {u"textDocument/codeAction"_s, &Server::CodeAction},
        {u"textDocument/formatting"_s, &Server::Formatting},
        {u"textDocument/documentSymbol"_s, &Server::DocumentSymbol},
        {u"textDocument/foldingRange"_s, &Server::FoldingRange},
        {u"textDocument/semanticTokens/full"_s, &Server::SemanticTokensFull},
        {u"textDocument/semanticTokens/range"_s, &Server::SemanticTokensRange},
    };
    return requests;
}

const QHash<QString, Server::Notification> &Server::Notifications()
{
    static const QHash<QString, Notification> notifications = {
        {u"initialized"_s, &Server::Initialized},
        {u"exit"_s, &Server::ExitNotification},
        {u"textDocument/didOpen"_s, &Server::DidOpen},
        {u"textDocument/didChange"_s, &Server::DidChange},
        {u"textDocument/didSave"_s, &Server::DidSave},
        {u"textDocument/didClose"_s, &Server::DidClose},
    };
    return notifications;
}

// Feed may hold only part of a message, so the loop drains every complete one; once exit has run
// it stops, leaving later bytes unread.
void Server::Receive(QByteArrayView bytes)
{
    m_framer.Feed(bytes);
    while (!m_exited) {
        const std::optional<FramedMessage> message = m_framer.Next();
        if (!message)
            return;
        // A framing error has no id to answer, so it goes back as ParseError with a null id.
        if (message->error.isEmpty())
            Handle(message->body);
        else
            RespondError(QJsonValue::Null, error::ParseError, message->error);
    }
}

void Server::EndOfInput()
{
    if (m_exited)
        return;
    // Bytes that end without a complete message become one ParseError before the server exits as
    // if exit came, with code 1 unless shutdown came before.
    if (const std::optional<FramedMessage> rest = m_framer.Finish())
        RespondError(QJsonValue::Null, error::ParseError, rest->error);
    Exit();
}

// A message with a method and an id is a request, one with a method alone a
// notification; a response to the server (it sends no request) is let be.
void Server::Handle(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return RespondError(QJsonValue::Null, error::ParseError, parseError.errorString());
    // A non-object document gives an empty object here; the next check rejects it.
    const QJsonObject message = json.object();
    const QJsonValue id = message.value(u"id"_s);
    const QJsonValue method = message.value(u"method"_s);
    // JSON-RPC ids are numbers or strings; a present id of any other kind makes the message
    // invalid.
    const bool idValid = id.isDouble() || id.isString();
    if (!json.isObject() || !method.isString() || (!id.isUndefined() && !idValid)) {
        // An object with a valid id and no method is a response, dropped without reply.
        if (json.isObject() && method.isUndefined() && idValid)
            return;
        // The error carries the id when one could be read, else null.
        return RespondError(idValid ? id : QJsonValue(QJsonValue::Null), error::InvalidRequest,
                            u"not a JSON-RPC request or notification"_s);
    }
    if (id.isUndefined())
        HandleNotification(method.toString(), message.value(u"params"_s));
    else
        HandleRequest(id, method.toString(), message.value(u"params"_s));
}

void Server::HandleRequest(const QJsonValue &id, const QString &method, const QJsonValue &params)
{
    // Before initialize only initialize is answered; after shutdown every request, a second
    // shutdown included, is refused.
    if (!m_initialized && method != u"initialize"_s)
        return RespondError(id, error::ServerNotInitialized, u"the server is not initialized yet"_s);
    if (m_shutDown)
        return RespondError(id, error::InvalidRequest, u"the server is shutting down"_s);
    // Params that are not an object become an empty object, so a handler finds its keys missing
    // and throws InvalidParams.
    try {
        Respond(id, Answer(method, params.toObject()));
    } catch (const RequestError &failure) {
        RespondError(id, failure.code, failure.message);
    } catch (const std::bad_alloc &) {
        RespondError(id, error::InternalError, u"out of memory"_s);
    }
}

QJsonValue Server::Answer(const QString &method, const QJsonObject &params)
{
    const Request request = Requests().value(method);
    // An unknown method gives a null member pointer.
    if (!request)
        throw RequestError{error::MethodNotFound, u"unknown method "_s + method};
    return (this->*request)(params);
}

// A notification has no answer: one that cannot be carried out is said in
// the client's log.
void Server::HandleNotification(const QString &method, const QJsonValue &params)
{
    const Notification notification = Notifications().value(method);
    // Unknown notifications, and any but exit before initialize, are dropped silently.
    if (!notification || (!m_initialized && method != u"exit"_s))
        return;
    try {
        (this->*notification)(params.toObject());
    } catch (const RequestError &failure) {
        // Type 1 is MessageType.Error.
        Notify(u"window/logMessage"_s,
               QJsonObject{{u"type"_s, 1}, {u"message"_s, method + u": "_s + failure.message}});
    } catch (const std::bad_alloc &) {
        Notify(u"window/logMessage"_s, QJsonObject{{u"type"_s, 1}, {u"message"_s, method + u": out of memory"_s}});
    }
}

void Server::Respond(const QJsonValue &id, const QJsonValue &result)
{
    Send({{u"jsonrpc"_s, u"2.0"_s}, {u"id"_s, id}, {u"result"_s, result}});
}

void Server::RespondError(const QJsonValue &id, int code, const QString &message)
{
    Send({{u"jsonrpc"_s, u"2.0"_s},
          {u"id"_s, id},
          {u"error"_s, QJsonObject{{u"code"_s, code}, {u"message"_s, message}}}});
}

void Server::Notify(const QString &method, const QJsonValue &params)
{
    Send({{u"jsonrpc"_s, u"2.0"_s}, {u"method"_s, method}, {u"params"_s, params}});
}

void Server::Send(const QJsonObject &message)
{
    // Compact JSON, then framed with its header before the writer sees it.
    m_write(MessageFramer::Frame(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void Server::Exit()
{
    m_exited = true;
    // Destroying the documents destroys their timers, so no publish follows an exit.
    m_documents.clear();
    // The code is 0 only when shutdown came first.
    Q_EMIT exitRequested(m_shutDown ? 0 : 1);
}

QJsonValue Server::Initialize(const QJsonObject &params)
{
    if (m_initialized)
        throw RequestError{error::InvalidRequest, u"initialize came twice"_s};
    m_initialized = true;
    const QJsonValue client = params.value(u"capabilities"_s);
    // Missing keys along the path yield an undefined value whose toBool is false, so a silent
    // client gets no snippets.
    m_snippets = client[u"textDocument"_s][u"completion"_s][u"completionItem"_s][u"snippetSupport"_s].toBool();
    return QJsonObject{
        {u"capabilities"_s, Capabilities()},
        {u"serverInfo"_s, QJsonObject{{u"name"_s, u"pennant-lsp"_s}, {u"version"_s, QStringLiteral(PENNANT_VERSION)}}},
    };
}

QJsonValue Server::Shutdown(const QJsonObject &)
{
    m_shutDown = true;
    // Pending checks are cancelled; Publish also refuses once m_shutDown is set.
    for (auto &[uri, open] : m_documents)
        open->quiet.stop();
    return QJsonValue::Null;
}

void Server::Initialized(const QJsonObject &) {}

void Server::ExitNotification(const QJsonObject &)
{
    Exit();
}

Server::OpenDocument &Server::DocumentIn(const QJsonObject &params)
{
    // A missing textDocument, a missing uri or one not open throws InvalidParams, so handlers
    // never see an unopened document.
    const QString uri = StringIn(ObjectIn(params, u"textDocument"_s), u"uri"_s);
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        ThrowInvalidParams(u"no open document "_s + uri);
    return *found->second;
}

void Server::DidOpen(const QJsonObject &params)
{
    const QJsonObject item = ObjectIn(params, u"textDocument"_s);
    const QString uri = StringIn(item, u"uri"_s);
    // Opening a uri already open replaces its entry, timer and findings included.
    auto open = std::make_unique<OpenDocument>(StringIn(item, u"text"_s), IntegerIn(item, u"version"_s));
    open->quiet.setSingleShot(true);
    open->quiet.setInterval(kQuietMilliseconds);
    // The lambda holds the uri, not the entry, and looks it up again; the timer dies with its
    // entry, taking the connection with it.
    connect(&open->quiet, &QTimer::timeout, this, [this, uri] { Publish(uri); });
    m_documents[uri] = std::move(open);
    // A newly opened document is checked at once, not after the quiet interval.
    Publish(uri);
}

// The changes apply one after the other, each to the text the one before
// it left. A change that names a place outside the text stops the rest:
// the client's text and ours no longer agree.
void Server::DidChange(const QJsonObject &params)
{
    OpenDocument &open = DocumentIn(params);
    // Every change in this notification is stamped with the one version read here.
    const int version = IntegerIn(ObjectIn(params, u"textDocument"_s), u"version"_s);
    const QJsonValue changes = params.value(u"contentChanges"_s);
    if (!changes.isArray())
        ThrowInvalidParams(u"contentChanges is not an array"_s);
    // A throw midway leaves the earlier changes applied and the timer not restarted.
    for (const QJsonValue &change : changes.toArray()) {
        if (!change.isObject())
            ThrowInvalidParams(u"a change is not an object"_s);
        ApplyChange(open, change.toObject(), version);
    }
    // Restarted on each change, so a burst of edits is checked once, 200 ms after the last.
    if (!m_shutDown)
        open.quiet.start();
}

void Server::ApplyChange(OpenDocument &open, const QJsonObject &change, int version)
{
    const QString text = StringIn(change, u"text"_s);
    // A change without a range replaces the whole text.
    if (!change.contains(u"range"_s))
        return open.document.SetText(text, version);
    const QJsonObject range = ObjectIn(change, u"range"_s);
    const qsizetype from = OffsetIn(open.document, range, u"start"_s);
    const qsizetype to = OffsetIn(open.document, range, u"end"_s);
    // A range such as start (2,5) to end (2,3) is refused.
    if (to < from)
        ThrowInvalidParams(u"a change's range ends before it starts"_s);
    open.document.Replace(from, to, text, version);
}

void Server::DidSave(const QJsonObject &params)
{
    OpenDocument &open = DocumentIn(params);
    // A save that carries text replaces it but keeps the version.
    if (const QJsonValue text = params.value(u"text"_s); text.isString())
        open.document.SetText(text.toString(), open.document.Version());
    // Saving publishes at once instead of waiting for the timer.
    Publish(StringIn(ObjectIn(params, u"textDocument"_s), u"uri"_s));
}

// A closed document's findings go with it.
void Server::DidClose(const QJsonObject &params)
{
    // Checked first, so an unknown uri throws before anything is erased or sent.
    DocumentIn(params);
    const QString uri = StringIn(ObjectIn(params, u"textDocument"_s), u"uri"_s);
    m_documents.erase(uri);
    // An empty list clears what the client shows for this uri.
    Notify(u"textDocument/publishDiagnostics"_s, QJsonObject{{u"uri"_s, uri}, {u"diagnostics"_s, QJsonArray()}});
}

// The findings go out as JSON text: a document may have tens of thousands,
// and QJsonObjects would take longer than the check.
void Server::Publish(const QString &uri)
{
    const auto found = m_documents.find(uri);
    // A timer firing after close or shutdown publishes nothing.
    if (found == m_documents.end() || m_shutDown)
        return;
    OpenDocument &open = *found->second;
    // Stopped so that a pending timer does not check the same text again.
    open.quiet.stop();
    const Findings findings(open.document);
    // Findings are kept for hover only when findings.SameText() holds; otherwise none are kept.
    open.published = findings.SameText() ? findings.Found() : std::vector<rules::Diagnostic>();
    open.publishedVersion = open.document.Version();
    // The uri goes through rules::JsonString and findings.JsonArray() is spliced in as text, with
    // both closing braces added by hand.
    const QByteArray params = "{\"uri\":" + rules::JsonString(uri) + ",\"version\":"
        + QByteArray::number(open.document.Version()) + ",\"diagnostics\":" + findings.JsonArray() + '}';
    const QByteArray head = R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":)";
    // Written straight to the writer, bypassing Send and its QJsonObject.
    m_write(MessageFramer::Frame(head + params + '}'));
}

void Server::ShowMessage(int type, const QString &message)
{
    Notify(u"window/showMessage"_s, QJsonObject{{u"type"_s, type}, {u"message"_s, message}});
}

QJsonValue Server::Hover(const QJsonObject &params)
{
    const OpenDocument &open = DocumentIn(params);
    const qsizetype offset = OffsetIn(open.document, params, u"position"_s);
    // Hover gets findings only if they were published for the current version; after an edit,
    // until the timer fires, it gets none.
    const bool current = open.publishedVersion == open.document.Version();
    return lsp::Hover(open.document, offset, current ? open.published : std::vector<rules::Diagnostic>());
}

QJsonValue Server::Completion(const QJsonObject &params)
{
    const TextDocument &document = DocumentIn(params).document;
    // m_snippets was set from the client's capabilities in initialize.
    return lsp::Completion(document, OffsetIn(document, params, u"position"_s), m_snippets);
}

QJsonValue Server::CodeAction(const QJsonObject &params)
{
    const OpenDocument &open = DocumentIn(params);
    const QJsonObject range = ObjectIn(params, u"range"_s);
    const qsizetype from = OffsetIn(open.document, range, u"start"_s);
    const qsizetype to = OffsetIn(open.document, range, u"end"_s);
    return QuickFixes(open.document, StringIn(ObjectIn(params, u"textDocument"_s), u"uri"_s), from, to);
}

QJsonValue Server::Formatting(const QJsonObject &params)
{
    const Formatted formatted = Format(DocumentIn(params).document);
    // A refusal is shown as a warning, while the edits are still returned.
    if (!formatted.refusal.isEmpty())
        ShowMessage(kWarning, formatted.refusal);
    return formatted.edits;
}

QJsonValue Server::DocumentSymbol(const QJsonObject &params)
{
    return DocumentSymbols(DocumentIn(params).document);
}

QJsonValue Server::FoldingRange(const QJsonObject &params)
{
    return FoldingRanges(DocumentIn(params).document);
}

QJsonValue Server::SemanticTokensFull(const QJsonObject &params)
{
    const TextDocument &document = DocumentIn(params).document;
    return SemanticTokens(document, 0, document.LineCount() - 1);
}

QJsonValue Server::SemanticTokensRange(const QJsonObject &params)
{
    const TextDocument &document = DocumentIn(params).document;
    const QJsonObject range = ObjectIn(params, u"range"_s);
    const qsizetype from = OffsetIn(document, range, u"start"_s);
    const qsizetype to = OffsetIn(document, range, u"end"_s);
    return SemanticTokens(document, document.PositionOf(from).line, document.PositionOf(to).line);
}

} // namespace lsp
