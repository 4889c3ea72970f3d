#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// The copy of unsaved work that a crash or a kill leaves behind. Every
// running window owns one numbered slot in the user's state folder, held by
// a lock file; a slot whose copy is there but whose lock nobody holds any
// more belongs to a program that did not exit cleanly, and the next start
// offers it back.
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
        QString currentFile; // the file the work belonged to, if any
    };
    // The first copy left by a program that ended without cleaning up. Its
    // slot stays claimed until ForgetLeftover.
    Leftover FindLeftover();
    void ForgetLeftover();

    bool Write(const QString &text, const QString &currentFile);
    void Remove();

    static QString Folder();

private:
    static QString SlotPath(int slot, const QString &suffix);
    void ClaimSlot();

    int m_slot = 0;
    std::unique_ptr<QLockFile> m_lock;
    int m_leftoverSlot = 0;
    std::unique_ptr<QLockFile> m_leftoverLock;
};
