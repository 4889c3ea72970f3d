/*
 * Builds the find bar, a find row and a replace row that can be hidden, over a CBufferSearch on
 * the rules editor. Typing or ticking an option sets the pattern again, which restarts the count.
 * When the count is done, the count label is updated and marking is queued. Marking runs on a
 * single-shot timer with no delay, so a burst of scrolls, resizes and counts marks the visible
 * lines once. Finds and replaces report through Result, and closing the bar drops the pattern.
 */
#include "app/CFindBar.h"

#include "app/CRulesEditor.h"
#include "res/Strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Matches stand out from the text around them but not from the selection,
// which is drawn over them.
const QColor kMatchColour(255, 226, 120);

QLineEdit *MakeEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setClearButtonEnabled(true);
    return edit;
}

QLabel *MakeLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    return label;
}

} // namespace

CFindBar::CFindBar(CRulesEditor *editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_search(editor)
    , m_findText(MakeEdit(u"findText"_s))
    , m_replaceText(MakeEdit(u"replaceText"_s))
    , m_matchCase(AddOption(res::find::MatchCase, u"matchCase"_s))
    , m_wholeWord(AddOption(res::find::WholeWord, u"wholeWord"_s))
    , m_regularExpression(AddOption(res::find::RegularExpression, u"regularExpression"_s))
    , m_replaceRow(new QWidget)
    , m_replaceLabel(new QLabel(res::find::ReplaceLabel))
    , m_notice(MakeLabel(u"findNotice"_s))
    , m_count(MakeLabel(u"matchCount"_s))
{
    setObjectName(u"findBar"_s);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(res::find::FindLabel), 0, 0);
    grid->addWidget(m_findText, 0, 1);
    auto *findButtons = new QHBoxLayout;
    findButtons->addWidget(AddButton(res::find::Previous, u"findPrevious"_s));
    findButtons->addWidget(AddButton(res::find::Next, u"findNext"_s));
    for (QCheckBox *option : {m_matchCase, m_wholeWord, m_regularExpression})
        findButtons->addWidget(option);
    findButtons->addWidget(AddButton(res::find::Close, u"closeFind"_s));
    grid->addLayout(findButtons, 0, 2);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replaceText, 1, 1);
    auto *replaceButtons = new QHBoxLayout(m_replaceRow);
    replaceButtons->setContentsMargins(0, 0, 0, 0);
    replaceButtons->addWidget(AddButton(res::find::Replace, u"replaceOne"_s));
    replaceButtons->addWidget(AddButton(res::find::ReplaceAll, u"replaceAll"_s));
    auto *secondRow = new QHBoxLayout;
    secondRow->addWidget(m_replaceRow);
    secondRow->addStretch(1);
    secondRow->addWidget(m_notice);
    secondRow->addSpacing(12);
    secondRow->addWidget(m_count);
    grid->addLayout(secondRow, 1, 2);
    grid->setColumnStretch(1, 1);
    // Each start before the timer fires restarts it, so a burst of starts gives one MarkMatches.
    m_marking.setSingleShot(true);
    m_marking.setInterval(0);
    Connect();
    // Starts hidden, so UsePattern sets no pattern until Open.
    hide();
}

void CFindBar::Connect()
{
    // The buttons are found by the names AddButton gives them. AddButton parents them to the bar,
    // so findChild reaches them.
    connect(findChild<QPushButton *>(u"findPrevious"_s), &QPushButton::clicked, this,
            &CFindBar::FindPrevious);
    connect(findChild<QPushButton *>(u"findNext"_s), &QPushButton::clicked, this,
            &CFindBar::FindNext);
    connect(findChild<QPushButton *>(u"closeFind"_s), &QPushButton::clicked, this, &CFindBar::Close);
    connect(findChild<QPushButton *>(u"replaceOne"_s), &QPushButton::clicked, this,
            &CFindBar::ReplaceOne);
    connect(findChild<QPushButton *>(u"replaceAll"_s), &QPushButton::clicked, this,
            &CFindBar::ReplaceEvery);
    connect(m_findText, &QLineEdit::returnPressed, this, &CFindBar::FindNext);
    connect(m_replaceText, &QLineEdit::returnPressed, this, &CFindBar::ReplaceOne);
    connect(m_findText, &QLineEdit::textChanged, this, &CFindBar::UsePattern);
    for (QCheckBox *option : {m_matchCase, m_wholeWord, m_regularExpression})
        connect(option, &QCheckBox::toggled, this, &CFindBar::UsePattern);
    connect(&m_search, &CBufferSearch::Counted, this, &CFindBar::ShowCount);
    // A finished count marks again, since the text may have changed under the old marks.
    connect(&m_search, &CBufferSearch::Counted, &m_marking, qOverload<>(&QTimer::start));
    // A new selection may be a different match number.
    connect(m_editor, &QPlainTextEdit::selectionChanged, this, &CFindBar::ShowCount);
    // Only the lines in view are marked: scrolling and a taller view bring
    // others in.
    connect(m_editor->verticalScrollBar(), &QScrollBar::valueChanged, &m_marking, qOverload<>(&QTimer::start));
    // Resizes of the viewport reach the bar through eventFilter.
    m_editor->viewport()->installEventFilter(this);
    connect(&m_marking, &QTimer::timeout, this, &CFindBar::MarkMatches);
}

QCheckBox *CFindBar::AddOption(const QString &caption, const QString &name)
{
    auto *option = new QCheckBox(caption);
    option->setObjectName(name);
    return option;
}

QPushButton *CFindBar::AddButton(const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void CFindBar::Open(bool withReplace)
{
    const QString selected = m_editor->textCursor().selectedText();
    // Only a selection within one line fills the find field, since matches never cross lines; a
    // selection's line breaks come as ParagraphSeparator.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_findText->setText(selected);
    m_replaceRow->setVisible(withReplace);
    m_replaceText->setVisible(withReplace);
    m_replaceLabel->setVisible(withReplace);
    show();
    // After show, because UsePattern searches only while the bar is visible; setText above ran it
    // while the bar was still hidden.
    UsePattern();
    m_findText->setFocus(Qt::ShortcutFocusReason);
    // Selected, so that typing replaces the old text.
    m_findText->selectAll();
}

// The bar looks for what it shows as soon as it shows it; closed, it looks
// for nothing, so that edits cost no counting.
void CFindBar::UsePattern()
{
    CBufferSearch::Options options;
    options.matchCase = m_matchCase->isChecked();
    options.wholeWord = m_wholeWord->isChecked();
    options.regularExpression = m_regularExpression->isChecked();
    // Hidden, the bar sets an empty text, so it has no pattern and edits start no recount.
    m_patternError = m_search.SetPattern(!isHidden() ? m_findText->text() : QString(), options);
    m_notice->clear();
    ShowCount();
    m_marking.start();
}

void CFindBar::ShowCount()
{
    // Checks in order: a bad pattern, nothing to show while there is no pattern or the count is
    // running, then none found, too many, which match of how many, or just how many.
    const CBufferSearch::Count &count = m_search.LastCount();
    if (!m_patternError.isEmpty())
        m_count->setText(res::find::BadPattern.arg(m_patternError));
    else if (!m_search.HasPattern() || !count.done)
        m_count->clear();
    else if (count.matches == 0)
        m_count->setText(res::find::NotFound.arg(m_findText->text()));
    else if (count.overflow)
        m_count->setText(res::find::TooManyMatches.arg(CBufferSearch::kMostCounted));
    else if (const int current = m_search.CurrentMatch(); current > 0)
        m_count->setText(res::find::MatchOf.arg(current).arg(count.matches));
    else
        m_count->setText(res::find::Matches.arg(count.matches));
}

void CFindBar::MarkMatches()
{
    QList<QTextEdit::ExtraSelection> marks;
    // Only the blocks from first to last in view are marked, so the cost follows the height of the
    // view, not the size of the buffer.
    const auto [first, last] = m_editor->VisibleBlocks();
    for (QTextBlock block = first; m_search.HasPattern() && block.isValid(); block = block.next()) {
        for (const QRegularExpressionMatch &match : m_search.MatchesIn(block)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(m_editor->document());
            mark.cursor.setPosition(block.position() + int(match.capturedStart()));
            mark.cursor.setPosition(block.position() + int(match.capturedEnd()), QTextCursor::KeepAnchor);
            mark.format.setBackground(kMatchColour);
            marks.append(mark);
        }
        if (block == last)
            break;
    }
    // Replaces the whole find layer, so marks on lines scrolled away are dropped.
    m_editor->SetLayer(CRulesEditor::Layer::FindMatches, marks);
}

bool CFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        m_marking.start();
    return QWidget::eventFilter(watched, event);
}

void CFindBar::Search(bool backwards)
{
    // A bad pattern is reported and leaves no pattern, so nothing is searched.
    if (!m_patternError.isEmpty())
        Q_EMIT Result(res::find::BadPattern.arg(m_patternError));
    if (!m_search.HasPattern())
        return;
    ShowOutcome(m_search.Find(backwards), backwards);
}

void CFindBar::ShowOutcome(CBufferSearch::Outcome outcome, bool backwards)
{
    if (!outcome.wrapped)
        m_notice->clear();
    else
        m_notice->setText(backwards ? res::find::WrappedToEnd : res::find::WrappedToStart);
    if (outcome.found)
        Q_EMIT Result(res::find::FoundAt.arg(m_editor->CaretLine()));
    else
        Q_EMIT Result(res::find::NotFound.arg(m_findText->text()));
}

void CFindBar::FindNext()
{
    Search(false);
}

void CFindBar::FindPrevious()
{
    Search(true);
}

void CFindBar::ReplaceOne()
{
    if (!m_search.HasPattern())
        return;
    // A replace always goes on forwards.
    ShowOutcome(m_search.ReplaceNext(m_replaceText->text()), false);
}

void CFindBar::ReplaceEvery()
{
    // With no pattern, ReplaceAll returns 0, and that is what is reported.
    const int count = m_search.ReplaceAll(m_replaceText->text());
    Q_EMIT Result(res::find::Replaced.arg(count));
}

void CFindBar::Close()
{
    // Hidden first, so UsePattern clears the pattern, the count and the marks.
    hide();
    UsePattern();
    m_editor->setFocus(Qt::OtherFocusReason);
    Q_EMIT Closed();
}

void CFindBar::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the bar and gives the focus back to the editor.
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}
