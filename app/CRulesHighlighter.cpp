#include "app/CRulesHighlighter.h"

#include "app/CRulesEditor.h"
#include "formmodel/FormVocabulary.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>

#include <array>

using namespace Qt::StringLiterals;

namespace {

using rules::HighlightCategory;
using rules::HighlightState;

// Changes up to this many blocks are coloured at once; larger ones (a file
// opened, the whole text organised) as they come on screen.
constexpr int kAtOnce = 64;
// How far back a block on screen looks for a line whose state is known
// before it takes the start of the text's state and lets the idle reading
// put it right.
constexpr int kLookBack = 4000;
// An idle slice stops after this long, well inside a frame.
constexpr qint64 kSliceMs = 8;

// What a block was formatted from, so that it is formatted again only when
// its text, the state before it or the extra formats changed.
class FormatStamp final : public QTextBlockUserData
{
public:
    int revision = -1;
    HighlightState in = -1;
    quint64 generation = 0;
};

QTextCharFormat MakeFormat(const char *colour, bool bold = false, bool italic = false)
{
    QTextCharFormat format;
    format.setForeground(QColor(QString::fromLatin1(colour)));
    if (bold)
        format.setFontWeight(QFont::Bold);
    if (italic)
        format.setFontItalic(true);
    return format;
}

// Every colour reads at a contrast of at least 4.5:1 on white.
const std::array<QTextCharFormat, std::size_t(HighlightCategory::Count)> &Formats()
{
    static const std::array<QTextCharFormat, std::size_t(HighlightCategory::Count)> formats{
        MakeFormat("#4a7a3d", false, true), // comment
        MakeFormat("#7b1fa2", true),        // header
        MakeFormat("#37474f", true),        // brace
        MakeFormat("#0d47a1", true),        // keyword
        MakeFormat("#00695c"),              // function
        MakeFormat("#8b4513"),              // value
        MakeFormat("#c2185b", true),        // verdict
        MakeFormat("#bf360c"),              // extra action
        MakeFormat("#5e35b1"),              // parameter
    };
    return formats;
}

} // namespace

CRulesHighlighter::CRulesHighlighter(CRulesEditor *editor)
    : QObject(editor)
    , m_editor(editor)
    , m_document(editor->document())
    , m_blockCount(m_document->blockCount())
{
    m_reader.setSingleShot(true);
    m_reader.setInterval(0);
    connect(&m_reader, &QTimer::timeout, this, &CRulesHighlighter::ReadSlice);
    connect(m_document, &QTextDocument::contentsChange, this, &CRulesHighlighter::OnContentsChange);
    connect(editor, &CRulesEditor::AboutToPaint, this, &CRulesHighlighter::FormatVisible);
    connect(editor, &QPlainTextEdit::updateRequest, this, &CRulesHighlighter::OnUpdateRequest);
    editor->viewport()->installEventFilter(this);
    MarkToRead(0, m_blockCount - 1, 0);
}

QTextCharFormat CRulesHighlighter::FormatOf(HighlightCategory category)
{
    return Formats()[std::size_t(category)];
}

void CRulesHighlighter::Refresh()
{
    ++m_generation;
    m_lookAtScreen = true;
    m_editor->viewport()->update();
}

// Blocks come on screen as the view scrolls or grows, and when lines
// above them go.
void CRulesHighlighter::OnUpdateRequest(const QRect &rect, int dy)
{
    if (dy != 0 || rect.contains(m_editor->viewport()->rect()))
        m_lookAtScreen = true;
}

bool CRulesHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        m_lookAtScreen = true;
    return QObject::eventFilter(watched, event);
}

void CRulesHighlighter::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    ++m_generation;
    m_lookAtScreen = true;
    if (enabled) {
        MarkToRead(0, m_document->blockCount() - 1, 0);
        m_editor->viewport()->update();
        return;
    }
    m_reader.stop();
    m_readFrom = m_readTo = -1;
    const auto [first, last] = m_editor->VisibleBlocks();
    m_applying = true;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        block.layout()->clearFormats();
        m_document->markContentsDirty(block.position(), block.length());
        if (block == last)
            break;
    }
    m_applying = false;
}

void CRulesHighlighter::OnContentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (m_applying)
        return;
    const int count = m_document->blockCount();
    const int grew = count - m_blockCount;
    m_blockCount = count;
    QTextBlock first = m_document->findBlock(position);
    QTextBlock last = m_document->findBlock(position + added);
    if (!first.isValid())
        first = m_document->lastBlock();
    if (!last.isValid())
        last = m_document->lastBlock();
    const int firstNumber = first.blockNumber();
    const int lastNumber = last.blockNumber();
    Q_EMIT TextEdited(firstNumber, lastNumber, grew);
    if (!m_enabled)
        return;
    m_lookAtScreen |= grew != 0;
    if (lastNumber - firstNumber >= kAtOnce) {
        // A new text may reuse blocks and revisions: format all anew.
        MarkToRead(firstNumber, lastNumber, grew);
        ++m_generation;
        m_lookAtScreen = true;
        return;
    }
    // A small edit is coloured now, with the lines after it while the state
    // it leaves changes, so that the next frame shows it right; only when
    // that goes on too long is the rest left to the idle reading.
    bool settled = false;
    QTextBlock block = first;
    for (int done = 0; block.isValid() && done < 2 * kAtOnce; ++done, block = block.next()) {
        const HighlightState before = block.userState();
        Format(block, StateBefore(block));
        if (done >= lastNumber - firstNumber && block.userState() == before) {
            settled = true;
            break;
        }
    }
    if (m_readFrom >= 0 || (!settled && block.isValid()))
        MarkToRead(firstNumber, lastNumber, grew);
}

void CRulesHighlighter::FormatVisible()
{
    if (!m_enabled || !m_lookAtScreen)
        return;
    m_lookAtScreen = false;
    const auto [first, last] = m_editor->VisibleBlocks();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        FormatIfStale(block);
        if (block == last)
            break;
    }
}

void CRulesHighlighter::FormatIfStale(const QTextBlock &block)
{
    const HighlightState in = StateBefore(block);
    const auto *stamp = static_cast<const FormatStamp *>(block.userData());
    if (stamp && stamp->revision == block.revision() && stamp->in == in && stamp->generation == m_generation)
        return;
    Format(block, in);
}

void CRulesHighlighter::Format(const QTextBlock &block, HighlightState in)
{
    m_spans.clear();
    const HighlightState out = rules::HighlightLine(block.text(), rules::FormVocabulary(), in, m_spans);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(qsizetype(m_spans.size()));
    for (const rules::HighlightSpan &span : m_spans)
        ranges.append({int(span.offset), int(span.length), FormatOf(span.category)});
    if (m_extra)
        m_extra(block.blockNumber(), block.length() - 1, ranges);
    auto *stamp = static_cast<FormatStamp *>(block.userData());
    if (!stamp) {
        stamp = new FormatStamp;
        QTextBlock(block).setUserData(stamp);
    }
    stamp->revision = block.revision();
    stamp->in = in;
    stamp->generation = m_generation;
    m_applying = true;
    QTextBlock(block).setUserState(out);
    block.layout()->setFormats(ranges);
    m_document->markContentsDirty(block.position(), block.length());
    m_applying = false;
}

HighlightState CRulesHighlighter::StateBefore(const QTextBlock &block)
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return 0;
    if (previous.userState() < 0)
        ReadStatesUpTo(previous);
    return previous.userState();
}

// Reads the states of the lines before target that were never read, from
// the nearest one that was.
void CRulesHighlighter::ReadStatesUpTo(const QTextBlock &target)
{
    QTextBlock start = target;
    for (int back = 0; back < kLookBack && start.previous().isValid() && start.previous().userState() < 0; ++back)
        start = start.previous();
    HighlightState state = start.previous().isValid() ? qMax(0, start.previous().userState()) : 0;
    for (QTextBlock block = start;; block = block.next()) {
        m_spans.clear();
        state = rules::HighlightLine(block.text(), rules::FormVocabulary(), state, m_spans);
        block.setUserState(state);
        if (block == target)
            break;
    }
}

void CRulesHighlighter::MarkToRead(int first, int last, int added)
{
    if (m_readFrom < 0) {
        m_readFrom = first;
        m_readTo = last;
    } else {
        if (m_readTo > first)
            m_readTo += added;
        m_readFrom = qMin(m_readFrom, first);
        m_readTo = qMax(m_readTo, last);
    }
    m_readTo = qMin(m_readTo, m_document->blockCount() - 1);
    m_readFrom = qMin(m_readFrom, m_readTo);
    m_reader.start();
}

// One line's state; false once the reading has caught up.
bool CRulesHighlighter::ReadOne(QTextBlock &block, int &number)
{
    const QTextBlock previous = block.previous();
    const HighlightState in = previous.isValid() ? qMax(0, previous.userState()) : 0;
    m_spans.clear();
    const HighlightState out = rules::HighlightLine(block.text(), rules::FormVocabulary(), in, m_spans);
    if (out == block.userState() && number > m_readTo)
        return false;
    m_statesChanged |= out != block.userState();
    block.setUserState(out);
    block = block.next();
    ++number;
    return block.isValid();
}

void CRulesHighlighter::ReadSlice()
{
    if (m_readFrom < 0 || !m_enabled)
        return;
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = m_document->findBlockByNumber(m_readFrom);
    int number = m_readFrom;
    bool more = block.isValid();
    while (more && clock.elapsed() < kSliceMs) {
        for (int i = 0; more && i < 256; ++i)
            more = ReadOne(block, number);
    }
    m_readFrom = more ? number : -1;
    if (more)
        m_reader.start();
    RepaintIfStatesChanged();
}

// The lines on screen may have been formatted from a state read since.
void CRulesHighlighter::RepaintIfStatesChanged()
{
    if (m_statesChanged) {
        m_lookAtScreen = true;
        m_editor->viewport()->update();
    }
    m_statesChanged = false;
}

void CRulesHighlighter::FinishReading()
{
    if (m_readFrom < 0)
        return;
    QTextBlock block = m_document->findBlockByNumber(m_readFrom);
    int number = m_readFrom;
    while (block.isValid() && ReadOne(block, number)) {
    }
    m_readFrom = -1;
    m_reader.stop();
    RepaintIfStatesChanged();
}
