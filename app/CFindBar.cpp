#include "app/CFindBar.h"

#include "app/CRulesEditor.h"
#include "res/Strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *MakeEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setClearButtonEnabled(true);
    return edit;
}

} // namespace

CFindBar::CFindBar(CRulesEditor *editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_findText(MakeEdit(u"findText"_s))
    , m_replaceText(MakeEdit(u"replaceText"_s))
    , m_matchCase(new QCheckBox(res::find::MatchCase))
    , m_replaceRow(new QWidget)
    , m_replaceLabel(new QLabel(res::find::ReplaceLabel))
{
    setObjectName(u"findBar"_s);
    m_matchCase->setObjectName(u"matchCase"_s);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(res::find::FindLabel), 0, 0);
    grid->addWidget(m_findText, 0, 1);
    auto *findButtons = new QHBoxLayout;
    findButtons->addWidget(AddButton(res::find::Previous, u"findPrevious"_s));
    findButtons->addWidget(AddButton(res::find::Next, u"findNext"_s));
    findButtons->addWidget(m_matchCase);
    findButtons->addWidget(AddButton(res::find::Close, u"closeFind"_s));
    grid->addLayout(findButtons, 0, 2);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replaceText, 1, 1);
    auto *replaceButtons = new QHBoxLayout(m_replaceRow);
    replaceButtons->setContentsMargins(0, 0, 0, 0);
    replaceButtons->addWidget(AddButton(res::find::Replace, u"replaceOne"_s));
    replaceButtons->addWidget(AddButton(res::find::ReplaceAll, u"replaceAll"_s));
    replaceButtons->addStretch(1);
    grid->addWidget(m_replaceRow, 1, 2);
    grid->setColumnStretch(1, 1);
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
    hide();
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
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_findText->setText(selected);
    m_replaceRow->setVisible(withReplace);
    m_replaceText->setVisible(withReplace);
    m_replaceLabel->setVisible(withReplace);
    show();
    m_findText->setFocus(Qt::ShortcutFocusReason);
    m_findText->selectAll();
}

QTextDocument::FindFlags CFindBar::Flags() const
{
    QTextDocument::FindFlags flags;
    flags.setFlag(QTextDocument::FindCaseSensitively, m_matchCase->isChecked());
    return flags;
}

void CFindBar::Search(QTextDocument::FindFlags flags)
{
    const QString text = m_findText->text();
    if (text.isEmpty())
        return;
    if (!m_editor->Find(text, flags))
        Q_EMIT Result(res::find::NotFound.arg(text));
    else
        Q_EMIT Result(res::find::FoundAt.arg(m_editor->CaretLine()));
}

void CFindBar::FindNext()
{
    Search(Flags());
}

void CFindBar::FindPrevious()
{
    Search(Flags() | QTextDocument::FindBackward);
}

void CFindBar::ReplaceOne()
{
    const QString text = m_findText->text();
    if (text.isEmpty())
        return;
    if (!m_editor->ReplaceNext(text, m_replaceText->text(), Flags()))
        Q_EMIT Result(res::find::NotFound.arg(text));
}

void CFindBar::ReplaceEvery()
{
    const int count = m_editor->ReplaceAll(m_findText->text(), m_replaceText->text(), Flags());
    Q_EMIT Result(res::find::Replaced.arg(count));
}

void CFindBar::Close()
{
    hide();
    m_editor->setFocus(Qt::OtherFocusReason);
    Q_EMIT Closed();
}

void CFindBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}
