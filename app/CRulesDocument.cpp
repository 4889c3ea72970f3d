#include "app/Settings.h"
#include "app/CRulesDocument.h"

#include "app/MemoryBudget.h"
#include "res/Strings.h"
#include "rules/AnsiCodec.h"
#include "io/SafeReplace.h"
#include "io/TextFileReading.h"
#include "ui/Clipboard.h"
#include "ui/TextViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRecentFileCount = 8;
constexpr std::chrono::seconds kRecoveryInterval{30};

const QString kRulesFile = u"rules.txt"_s;

// 保存 ends the file with one line feed after the text; reading takes it
// away again, so that opening and saving gives back the same bytes.
QString WithoutSavedLineFeed(QString text)
{
    if (text.endsWith(u'\n') && !text.endsWith(u"\r\n"_s))
        text.chop(1);
    return text;
}

// "153.0 MB", as the size of a file is said in messages.
QString DataSize(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Why a file was not opened, in the words of the box that says so; empty
// when it was read.
QString Refusal(const QString &path, const rules::TextFile &file, qint64 most)
{
    const QString shown = Shown(path);
    switch (file.problem) {
    case rules::ReadProblem::None: break;
    case rules::ReadProblem::Missing: return res::message::OpenMissing.arg(shown);
    case rules::ReadProblem::Folder: return res::message::OpenFolder.arg(shown);
    case rules::ReadProblem::NotRegular: return res::message::OpenNotRegular.arg(shown);
    case rules::ReadProblem::TooLarge:
        return res::message::OpenTooLarge.arg(shown, DataSize(file.size), DataSize(most));
    case rules::ReadProblem::NotReadable: return res::message::OpenUnreadable.arg(shown, file.systemError);
    case rules::ReadProblem::BadBytes: return res::message::OpenBadBytes.arg(shown).arg(file.badOffset);
    }
    return QString();
}

} // namespace

CRulesDocument::CRulesDocument(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
    , m_recoveryTimer(this)
{
    m_recoveryTimer.setObjectName(u"recoveryTimer"_s);
    m_recoveryTimer.setInterval(kRecoveryInterval);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &CRulesDocument::OnRecoveryTimer);
}

CRulesDocument::~CRulesDocument() = default;

void CRulesDocument::Attach(QPlainTextEdit *edit, LineSource lines)
{
    m_buffer.Attach(edit);
    m_lines = std::move(lines);
    connect(TextDocument(), &QTextDocument::contentsChange, this, [this] { ++m_textChanges; });
    connect(TextDocument(), &QTextDocument::modificationChanged, this, &CRulesDocument::TitleChanged);
    m_recoveryTimer.start();
}

QTextDocument *CRulesDocument::TextDocument() const
{
    return m_buffer.Edit()->document();
}

ui::Answer CRulesDocument::Ask(const QString &text, ui::Buttons buttons, const QString &detail)
{
    return ui::CMessageBox::Show(m_owner, text, res::message::Title, buttons, detail);
}

bool CRulesDocument::HasUnsavedChanges() const
{
    return m_file.HasCurrent() ? TextDocument()->isModified() : m_buffer.IsModified();
}

bool CRulesDocument::MayDiscardChanges()
{
    if (!HasUnsavedChanges())
        return true;
    switch (Ask(res::message::ConfirmClose, ui::Buttons::SaveDiscardCancel)) {
    case ui::Answer::Save: return SaveTo(m_file.HasCurrent() ? m_file.Current() : kRulesFile);
    case ui::Answer::Discard: return true;
    default: return false;
    }
}

// The name is kept as the bytes given, so that a name that is not valid text
// opens, and saves go back to the same file.
bool CRulesDocument::OpenNamed(const QByteArray &name, Missing missing)
{
    return Open(m_file.PathOfName(name), missing);
}

bool CRulesDocument::Open(const QString &path, Missing missing)
{
    if (!MayDiscardChanges())
        return false;
    const qint64 most = MostBytesToOpen();
    const rules::TextFile file = rules::ReadTextFile(m_file.NameBytes(path), rules::InputKind::RegularFile, most);
    if (file.problem == rules::ReadProblem::Missing && missing == Missing::Create) {
        StartNewFile(path);
        return true;
    }
    if (const QString refusal = Refusal(path, file, most); !refusal.isEmpty()) {
        Ask(refusal, ui::Buttons::Ok);
        return false;
    }
    Load(WithoutSavedLineFeed(file.text), path);
    m_file.RememberRead(path, file.bytes);
    RememberRecentFile();
    Q_EMIT Status(res::status::Opened.arg(Shown(path), rules::EncodingName(file.encoding)));
    return true;
}

// The text starts again with an undo history of its own; path becomes the
// current file (none when empty).
void CRulesDocument::Load(const QString &text, const QString &path)
{
    Q_EMIT Loaded();
    m_buffer.Load(text);
    if (path.isEmpty())
        m_file.ClearCurrent();
    else
        m_file.SetCurrent(path);
    Q_EMIT TitleChanged();
}

// As editors do for a name given that is not there yet: the buffer stands
// for it, and the first save creates it.
void CRulesDocument::StartNewFile(const QString &path)
{
    Load(QString(), path);
    Q_EMIT Status(res::status::NewFile.arg(Shown(path)));
}

void CRulesDocument::New()
{
    if (!MayDiscardChanges())
        return;
    Load(QString(), QString());
    KeepRecoveryCopy();
    Q_EMIT Status(res::status::NewBuffer);
}

bool CRulesDocument::Save()
{
    if (m_file.HasCurrent())
        return SaveTo(m_file.Current());
    if (!SaveTo(kRulesFile))
        return false;
    ui::OpenTextViewer(kRulesFile);
    return true;
}

QString CRulesDocument::SuggestedSavePath() const
{
    return m_file.HasCurrent() ? m_file.Current() : kRulesFile;
}

bool CRulesDocument::SaveAs(const QString &path)
{
    if (!SaveTo(path))
        return false;
    m_file.SetCurrent(path);
    RememberRecentFile();
    Q_EMIT TitleChanged();
    return true;
}

// Writes the buffer in the ANSI code page after asking about characters it
// cannot hold; reports a failure in a box and every outcome on the status
// line.
bool CRulesDocument::SaveTo(const QString &path)
{
    rules::AnsiText encoded = m_buffer.AnsiText();
    const rules::AnsiLoss &loss = encoded.loss;
    if (loss.count > 0) {
        const QString question =
            res::message::LossySave.arg(loss.firstLine).arg(loss.firstCharacter).arg(loss.count);
        if (Ask(question, ui::Buttons::YesNo) != ui::Answer::Yes)
            return false;
    }
    encoded.bytes.append('\n');
    const CRulesFile::WriteResult written = m_file.Write(path, encoded.bytes);
    if (!written.ok) {
        Q_EMIT Status(res::status::SaveFailed.arg(written.error));
        Ask(res::message::SaveFailed, ui::Buttons::Ok, written.error);
        return false;
    }
    m_buffer.MarkSaved();
    KeepRecoveryCopy();
    QString status = res::status::Saved.arg(QDir::toNativeSeparators(written.path));
    if (!written.backupPath.isEmpty())
        status += u"；"_s + res::status::BackedUp.arg(QDir::toNativeSeparators(written.backupPath));
    Q_EMIT Status(status);
    return true;
}

void CRulesDocument::MarkCopied()
{
    // Copied rules count as saved only where the copy outlives the program.
    if (!m_file.HasCurrent() && ui::ClipboardOutlivesProgram())
        m_buffer.MarkSaved();
}

// The names are kept as the system's bytes, percent-encoded, so that a name
// that is not valid text opens its very file again. However long a list
// someone else left there, only the first few are read.
QList<QByteArray> CRulesDocument::RecentFileNames()
{
    const QSettings settings = PennantSettings();
    QList<QByteArray> names;
    const QStringList stored = settings.value(u"recentFileNames"_s).toStringList();
    for (const QString &name : stored.mid(0, kRecentFileCount))
        names.append(QByteArray::fromPercentEncoding(name.toLatin1()));
    if (!settings.contains(u"recentFileNames"_s)) {
        // Lists written before names were kept as bytes hold them as text.
        for (const QString &path : settings.value(u"recentFiles"_s).toStringList().mid(0, kRecentFileCount))
            names.append(rules::FileNameBytes(path));
    }
    return names;
}

// Puts the current file first in the recent files.
void CRulesDocument::RememberRecentFile()
{
    const QByteArray current = m_file.CurrentName();
    QList<QByteArray> names = RecentFileNames();
    names.removeAll(current);
    names.prepend(current);
    QStringList stored;
    for (const QByteArray &name : names.mid(0, kRecentFileCount))
        stored.append(QString::fromLatin1(name.toPercentEncoding()));
    PennantSettings().setValue(u"recentFileNames"_s, stored);
}

void CRulesDocument::OfferRecovery()
{
    const CRecoveryFile::Leftover leftover = m_recovery.FindLeftover();
    if (!leftover.found)
        return;
    if (Ask(res::message::OfferRecovery, ui::Buttons::RestoreDiscard) == ui::Answer::Restore) {
        Load(leftover.text, leftover.currentFile.isEmpty() ? QString() : m_file.PathOfName(leftover.currentFile));
        TextDocument()->setModified(true);
        Q_EMIT Status(res::status::Recovered);
        KeepRecoveryCopy();
        // The restored work's own copy is on disk before the one it came
        // from goes.
        m_recovery.Finish();
    }
    m_recovery.ForgetLeftover();
}

// The copy is written again only when the text or its file changed since
// the last one (or the last write failed): even in the background, writing
// a large buffer takes the machine's time.
void CRulesDocument::KeepRecoveryCopy()
{
    if (!HasUnsavedChanges()) {
        m_recovery.Remove();
        m_recoveredChanges = -1;
        return;
    }
    const bool copied = m_textChanges == m_recoveredChanges && m_file.Current() == m_recoveredFile;
    if (!m_recovery.CanWrite() || (copied && !m_recovery.WriteFailed()))
        return;
    m_recovery.Write(TextToRecover(), m_file.CurrentName());
    m_recoveredChanges = m_textChanges;
    m_recoveredFile = m_file.Current();
}

void CRulesDocument::OnRecoveryTimer()
{
    KeepRecoveryCopy();
    if (HasUnsavedChanges() && (!m_recovery.CanWrite() || m_recovery.WriteFailed()))
        SayRecoveryCopiesFail();
}

// Said once: the analyst then knows to save often, and a box every 30
// seconds would only stand in the way.
void CRulesDocument::SayRecoveryCopiesFail()
{
    if (m_saidRecoveryCopiesFail)
        return;
    m_saidRecoveryCopiesFail = true;
    const QString folder = QDir::toNativeSeparators(CRecoveryFile::Folder());
    Q_EMIT Status(res::status::RecoveryCopiesFail.arg(folder));
    Ask(res::message::RecoveryCopiesFail.arg(folder), ui::Buttons::Ok);
}

void CRulesDocument::KeepUnsavedWorkForRecovery()
{
    KeepRecoveryCopy();
    m_recovery.Finish();
}

void CRulesDocument::Close()
{
    m_recoveryTimer.stop();
    m_recovery.Remove();
    m_recovery.Finish();
}

// The live check's copy of the lines costs next to nothing to take; the
// document's raw text, taken when the check is off, costs a pass over the
// text, and the rest of the work is left to the writer's thread.
RecoveryText CRulesDocument::TextToRecover()
{
    if (m_lines) {
        if (std::optional<CTextLines> lines = m_lines())
            return std::move(*lines);
    }
    return TextDocument()->toRawText();
}
