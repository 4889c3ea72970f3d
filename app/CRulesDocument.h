#pragma once

#include "app/CRecoveryFile.h"
#include "app/CRulesBuffer.h"
#include "app/CRulesFile.h"
#include "ui/CMessageBox.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QTextDocument;

// The rules the window edits: their text (the QTextDocument the editor
// shows), the file they stand for, the copy of unsaved work kept for
// recovery, and the recent files. It reads, writes and restores; it asks
// what only the analyst can decide (unsaved changes, characters GBK cannot
// hold, restoring a copy) in boxes owned by the window, and says what each
// command did through Status. The window holds the actions and menus that
// call it; the editor is a view of its text.
class CRulesDocument final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRulesDocument)

public:
    // owner: the window whose boxes ask the questions.
    explicit CRulesDocument(QWidget *owner);
    ~CRulesDocument() override;

    // The editor whose document holds the text, and where the buffer's lines
    // can be had at next to no cost (the live check's copy), for the
    // recovery copy.
    using LineSource = std::function<std::optional<CTextLines>()>;
    void Attach(QPlainTextEdit *edit, LineSource lines);
    QTextDocument *TextDocument() const;

    // The text, with CR LF between lines.
    QString Text() const { return m_buffer.Text(); }
    bool IsEmpty() const { return m_buffer.IsEmpty(); }
    // Appends a rule block as one step that Ctrl+Z undoes.
    void Append(const QString &block) { m_buffer.Append(block); }
    // Replaces the whole text as one step that Ctrl+Z undoes.
    void Replace(const QString &text) { m_buffer.Replace(text); }

    bool HasCurrentFile() const { return m_file.HasCurrent(); }
    // The current file's absolute path, or empty.
    QString CurrentFile() const { return m_file.Current(); }
    bool HasUnsavedChanges() const;

    // What to do with a file named that is not there.
    enum class Missing { Refuse, Create };
    // Opens a file after asking about unsaved changes; false when it was not
    // opened (a refusal is said in a box).
    bool Open(const QString &path, Missing missing = Missing::Refuse);
    // The same for a name given as the system's bytes (the command line,
    // the recent files), which need not be valid text.
    bool OpenNamed(const QByteArray &name, Missing missing = Missing::Refuse);
    // An empty buffer with no current file, after asking about unsaved
    // changes.
    void New();
    // Writes the current file, or rules.txt in the working folder, which is
    // then opened in the desktop's text viewer.
    bool Save();
    // Writes to path, which becomes the current file.
    bool SaveAs(const QString &path);
    // The path Save As suggests.
    QString SuggestedSavePath() const;
    // Asks about unsaved changes: true when the analyst saved them or let
    // them go.
    bool MayDiscardChanges();
    // The text is on the clipboard; where that outlives the program and
    // there is no current file, it counts as saved.
    void MarkCopied();

    // The first 8 names of the recent files, as the system's bytes.
    static QList<QByteArray> RecentFileNames();

    // Offers back the work a crashed or killed run left.
    void OfferRecovery();
    // Writes the copy of unsaved work now and waits until it is on disk,
    // for a program about to end without closing its window.
    void KeepUnsavedWorkForRecovery();
    // The window closes for good: no copy is left behind.
    void Close();

Q_SIGNALS:
    // What a command did, for the status line.
    void Status(const QString &text);
    // The current file changed, or whether the text differs from it.
    void TitleChanged();
    // The whole text was put in place (Open, 新建, a restored copy): what
    // stood on the old text (an update in a form) is over.
    void Loaded();

private:
    void Load(const QString &text, const QString &path);
    void StartNewFile(const QString &path);
    bool SaveTo(const QString &path);
    void RememberRecentFile();
    void KeepRecoveryCopy();
    void OnRecoveryTimer();
    void SayRecoveryCopiesFail();
    RecoveryText TextToRecover();
    ui::Answer Ask(const QString &text, ui::Buttons buttons, const QString &detail = QString());

    QWidget *m_owner;
    CRulesBuffer m_buffer;
    CRulesFile m_file;
    LineSource m_lines;
    CRecoveryFile m_recovery;
    QTimer m_recoveryTimer;
    qint64 m_textChanges = 0;       // every change to the text counts
    qint64 m_recoveredChanges = -1; // the count the recovery copy was taken at
    QString m_recoveredFile;
    bool m_saidRecoveryCopiesFail = false;
};
