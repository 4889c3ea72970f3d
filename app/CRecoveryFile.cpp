#include "app/CRecoveryFile.h"

#include "io/SafeReplace.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// More windows than this at once share no slot and keep no copy.
constexpr int kSlots = 32;
// The copy starts with this line and the current file's path, then the text
// in UTF-8.
const QByteArray kMagic = "PENNANT-RECOVERY ";

std::unique_ptr<QLockFile> TryLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// The widget's paragraph and line separators (U+2029, U+2028) become CR LF
// as in the rule text. Their UTF-8 forms stand for nothing else, so the
// bytes are mended in place rather than making a second copy of the text.
void SeparatorsToCrLf(QByteArray &bytes)
{
    char *out = bytes.data();
    const char *in = out;
    const char *const end = in + bytes.size();
    while (in != end) {
        if (end - in >= 3 && in[0] == '\xE2' && in[1] == '\x80' && (in[2] == '\xA8' || in[2] == '\xA9')) {
            *out++ = '\r';
            *out++ = '\n';
            in += 3;
        } else {
            *out++ = *in++;
        }
    }
    bytes.truncate(out - bytes.data());
}

// Lines are encoded one by one, with no joined copy of the whole text:
// each line's bytes are those it has in the whole text's encoding. A raw
// text is let go here, on the writer's thread; lines stay with the
// request, whose chunks the window's thread shares.
QByteArray CopyBytes(RecoveryText &text, const QByteArray &currentFile)
{
    QByteArray bytes = kMagic + currentFile.toPercentEncoding() + '\n';
    if (const auto *lines = std::get_if<CTextLines>(&text)) {
        bool first = true;
        lines->ForEach([&](const QString &line) {
            if (!first)
                bytes += "\r\n";
            first = false;
            bytes += line.toUtf8();
        });
    } else {
        bytes += std::exchange(std::get<QString>(text), QString()).toUtf8();
    }
    SeparatorsToCrLf(bytes);
    return bytes;
}

CRecoveryFile::Leftover Parse(const QByteArray &bytes)
{
    CRecoveryFile::Leftover leftover;
    const qsizetype end = bytes.indexOf('\n');
    if (!bytes.startsWith(kMagic) || end < 0)
        return leftover;
    leftover.found = true;
    leftover.currentFile = QByteArray::fromPercentEncoding(bytes.mid(kMagic.size(), end - kMagic.size()));
    leftover.text = QString::fromUtf8(bytes.mid(end + 1));
    return leftover;
}

} // namespace

CRecoveryFile::CRecoveryFile()
{
    ClaimSlot();
}

CRecoveryFile::~CRecoveryFile() = default;

// On Windows the copies are kept under the local AppData folder, which
// stays on this machine; LOCALAPPDATA names it when set.
QString CRecoveryFile::Folder()
{
#ifdef Q_OS_WIN
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    if (!local.isEmpty())
        return QDir::fromNativeSeparators(local) + u"/Pennant/recovery"_s;
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    const auto kind = QStandardPaths::GenericStateLocation;
#else
    const auto kind = QStandardPaths::GenericDataLocation;
#endif
    return QStandardPaths::writableLocation(kind) + u"/Pennant/recovery"_s;
}

QString CRecoveryFile::SlotPath(int slot, const QString &suffix)
{
    return Folder() + u"/session-%1%2"_s.arg(slot).arg(suffix);
}

void CRecoveryFile::ClaimSlot()
{
    if (!rules::MakePrivateFolder(rules::FileNameBytes(Folder())))
        return;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (QFile::exists(SlotPath(slot, u".txt"_s)))
            continue; // a leftover, or a running window's copy
        if (auto lock = TryLock(SlotPath(slot, u".lock"_s))) {
            m_slot = slot;
            m_lock = std::move(lock);
            return;
        }
    }
}

CRecoveryFile::Leftover CRecoveryFile::FindLeftover()
{
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (slot == m_slot || !QFile::exists(SlotPath(slot, u".txt"_s)))
            continue;
        auto lock = TryLock(SlotPath(slot, u".lock"_s));
        if (!lock)
            continue; // another window is still running
        QFile file(SlotPath(slot, u".txt"_s));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const Leftover leftover = Parse(file.readAll());
        m_leftoverSlot = slot;
        m_leftoverLock = std::move(lock);
        if (leftover.found)
            return leftover;
        ForgetLeftover();
    }
    return {};
}

void CRecoveryFile::ForgetLeftover()
{
    if (m_leftoverSlot == 0)
        return;
    QFile::remove(SlotPath(m_leftoverSlot, u".txt"_s));
    m_leftoverLock.reset();
    m_leftoverSlot = 0;
}

void CRecoveryFile::Write(RecoveryText text, const QByteArray &currentFile)
{
    if (m_slot == 0)
        return;
    m_writer.Ask([this, path = rules::FileNameBytes(SlotPath(m_slot, u".txt"_s)),
                  text = std::move(text), currentFile]() mutable {
        m_writeFailed = !rules::SafeReplace(path, CopyBytes(text, currentFile), nullptr,
                                            rules::Permissions::OwnerOnly());
    });
}

void CRecoveryFile::Remove()
{
    if (m_slot != 0)
        m_writer.Ask([path = SlotPath(m_slot, u".txt"_s)] { QFile::remove(path); });
}
