#pragma once

#include "app/CRecoveryWriter.h"
#include "app/CTextLines.h"

#include <QLockFile>
#include <QString>

#include <atomic>
#include <memory>
#include <variant>

// The buffer's text as the window hands it over for a copy: its lines as
// the live check keeps them (a copy costs a thousand pointers), or the
// document's raw text, with the widget's own paragraph and line separators.
using RecoveryText = std::variant<CTextLines, QString>;

// The copy of unsaved work that a crash or a kill leaves behind. Every
// running window owns one numbered slot in the user's state folder, held by
// a lock file; a slot whose copy is there but whose lock nobody holds any
// more belongs to a program that did not exit cleanly, and the next start
// offers it back. The copy is written and removed on a thread of its own,
// in the order asked; the lock stays with the window's thread.
class CRecoveryFile final
{
public:
    CRecoveryFile();
    ~CRecoveryFile();
    Q_DISABLE_COPY_MOVE(CRecoveryFile)

    struct Leftover
    {
        bool found = false;
        QString text;
        QByteArray currentFile; // the file the work belonged to, if any, as the system names it
    };
    // The first copy left by a program that ended without cleaning up. Its
    // slot stays claimed until ForgetLeftover.
    Leftover FindLeftover();
    void ForgetLeftover();

    // The copy is written with CR LF between lines, in UTF-8, after a line
    // naming the current file by the system's bytes, percent-encoded: a
    // name that is not valid text still names the very file.
    void Write(RecoveryText text, const QByteArray &currentFile);
    void Remove();
    // Waits until the copy is written or removed as last asked.
    void Finish() { m_writer.Finish(); }
    bool CanWrite() const { return m_slot != 0; }
    // Whether the last write carried out failed, and wants doing again.
    bool WriteFailed() const { return m_writeFailed; }

    static QString Folder();

private:
    static QString SlotPath(int slot, const QString &suffix);
    void ClaimSlot();

    int m_slot = 0;
    std::unique_ptr<QLockFile> m_lock;
    int m_leftoverSlot = 0;
    std::unique_ptr<QLockFile> m_leftoverLock;
    std::atomic<bool> m_writeFailed{false};
    // Last, so that its thread ends before the rest goes.
    CRecoveryWriter m_writer;
};
