/*
 * Builds the rule reference window: a search row, with a field and a count label, above a browser
 * that shows the entries as Markdown. Each edit of the field runs Filter, which counts the
 * matching entries and redraws the browser. The constructor runs it once with an empty text, so
 * the window opens on every entry with the introduction above them.
 */
#include "app/CReferenceDlg.h"

#include "formmodel/RuleReference.h"
#include "res/Strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

qsizetype CountMentioning(const QString &text)
{
    const auto &entries = rules::RuleReference();
    return std::count_if(entries.begin(), entries.end(),
                         [&](const rules::ReferenceEntry &entry) { return rules::EntryMentions(entry, text); });
}

} // namespace

CReferenceDlg::CReferenceDlg(QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_search(new QLineEdit(this))
    , m_found(new QLabel(this))
    , m_text(new QTextBrowser(this))
{
    setObjectName(u"CReferenceDlg"_s);
    setWindowTitle(res::reference::Title);
    m_search->setObjectName(u"referenceSearch"_s);
    m_search->setPlaceholderText(res::reference::SearchHint);
    m_search->setClearButtonEnabled(true);
    m_found->setObjectName(u"referenceFound"_s);
    m_text->setObjectName(u"referenceText"_s);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_found);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_text, 1);
    connect(m_search, &QLineEdit::textChanged, this, &CReferenceDlg::Filter);
    // The window is sized in the editor font's own units, about 90 average characters wide and 40
    // lines tall, so it follows the font rather than fixed pixels.
    resize(fontMetrics().averageCharWidth() * 90, fontMetrics().height() * 40);
    Filter({});
}

void CReferenceDlg::Present()
{
    // raise and activateWindow bring a window that is already open in front of the main window;
    // selectAll lets the next keystroke replace the last search.
    show();
    raise();
    activateWindow();
    m_search->setFocus();
    m_search->selectAll();
}

void CReferenceDlg::Filter(const QString &typed)
{
    const QString text = typed.trimmed();
    // A blank search counts every entry rather than asking each one; typing "  x " counts the
    // entries that mention "x".
    const qsizetype found = text.isEmpty() ? qsizetype(rules::RuleReference().size()) : CountMentioning(text);
    // With no match the label names what was searched for; otherwise it gives the count.
    m_found->setText(found == 0 ? res::reference::NotFound.arg(text) : res::reference::Found.arg(found));
    // The introduction heads the text only when nothing is searched for.
    const QString intro = text.isEmpty() ? rules::ReferenceIntroduction() + u'\n' : QString();
    m_text->setMarkdown(intro + rules::EntriesMarkdown(text));
}
