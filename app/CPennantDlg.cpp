#include "app/Settings.h"
#include "app/CPennantDlg.h"

#include "app/CAboutDlg.h"
#include "app/CDividers.h"
#include "app/CFindBar.h"
#include "app/CLiveProblems.h"
#include "app/CProblemsPanel.h"
#include "app/COpenInForm.h"
#include "app/CQuickFixes.h"
#include "app/CReferenceDlg.h"
#include "app/CRuleCompleter.h"
#include "app/CRuleHover.h"
#include "app/CRulesDocument.h"
#include "app/CRulesEditor.h"
#include "app/CRulesHighlighter.h"
#include "app/Navigation.h"
#include "forms/CRuleForm.h"
#include "res/Strings.h"
#include "formmodel/FormVocabulary.h"
#include "rules/IncompleteText.h"
#include "rules/Organiser.h"
#include "rules/RuleChecker.h"
#include "ui/CaptionStyle.h"
#include "ui/Prompts.h"
#include "io/SafeReplace.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QtMath>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

enum Control {
    OutBar = 1000,
    RulesBuffer = 1002,
    FormPlaceholder = 1003,
    Organise = 1050,
    Save = 1051,
    Copy = 1053,
    BottomBanner = 1006,
    TopBanner = 1005,
};

// Controls that keep their size and move with the buffer's bottom right
// corner as the window grows.
constexpr int kButtons[] = {Organise, Save, Copy};
// The least the rules buffer shows when the screen is too small for the
// window's usual size.
constexpr int kFewestBufferLines = 5;
// The least a divider leaves the buffer.
constexpr int kFewestDraggedLines = 2;
// The window opens tall enough for this many lines over the problems list,
// where the screen has room, and the list leaves the buffer as many.
constexpr int kUsualBufferLines = 15;
constexpr int kUsualListRows = 6;


QFont MakeCaptionFont()
{
    QFont font;
    font.setFamilies({u"微软雅黑"_s, u"Microsoft YaHei"_s, u"WenQuanYi Micro Hei"_s,
                      u"Noto Sans CJK SC"_s, u"Droid Sans Fallback"_s, u"sans-serif"_s});
    font.setPointSizeF(11.0);
    return font;
}

const QColor kAccentColour(4, 110, 247);

// The lines named in the question before incomplete text is dropped: the
// first few, so that it stays one short line.
constexpr std::size_t kNamedLines = 3;

QString LineList(const std::vector<rules::TextPosition> &positions)
{
    QStringList lines;
    for (const rules::TextPosition &position : positions) {
        const QString line = QString::number(position.line);
        if (!lines.isEmpty() && lines.last() == line)
            continue;
        if (std::size_t(lines.size()) == kNamedLines)
            return lines.join(res::message::LineSeparator) + res::message::MoreLines;
        lines.append(line);
    }
    return lines.join(res::message::LineSeparator);
}

// What 整理规则 asks before it drops rule text that is not complete, or
// nothing when there is none.
QString DropQuestion(const QString &text)
{
    const std::vector<rules::IncompletePiece> pieces = rules::FindIncompleteText(text);
    if (pieces.empty())
        return {};
    return res::message::DropIncompleteText.arg(pieces.size()).arg(LineList(rules::StartPositions(text, pieces)));
}

} // namespace

CPennantDlg::CPennantDlg()
    : ui::CDialog(102)
    , m_icon(u":/pictures/105.png"_s)
    , m_document(new CRulesDocument(this))
{
    setObjectName(u"CPennantDlg"_s);
}

// The panes hide with the window, after its own parts have gone.
CPennantDlg::~CPennantDlg()
{
    if (m_dividers)
        disconnect(m_dividers, nullptr, this, nullptr);
}

void CPennantDlg::Create()
{
    CDialog::Create(nullptr);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setAcceptDrops(true);
    PlaceWindow();
    // Offered once the window is up.
    QTimer::singleShot(0, m_document, &CRulesDocument::OfferRecovery);
}

QString CPennantDlg::RulesText() const
{
    return m_document->Text();
}

void CPennantDlg::KeepUnsavedWorkForRecovery()
{
    m_document->KeepUnsavedWorkForRecovery();
}

// "-" is a file here, not standard input.
void CPennantDlg::OpenFileFromCommandLine(const QByteArray &path)
{
    m_document->OpenNamed(path == "-" ? QByteArray("./-") : path, CRulesDocument::Missing::Create);
}

void CPennantDlg::DoDataExchange()
{
    ReplaceControl(OutBar, &m_outBar);
    CreateEditor();
}

void CPennantDlg::CreateEditor()
{
    m_editor = new CRulesEditor(this);
    ReplaceControl(RulesBuffer, m_editor);
    m_highlighter = new CRulesHighlighter(m_editor);
    m_problems = new CLiveProblems(m_editor, m_highlighter);
    m_document->Attach(m_editor, [this] { return m_problems->Lines(); });
    connect(m_document, &CRulesDocument::Status, this, &CPennantDlg::ShowStatus);
    connect(m_document, &CRulesDocument::TitleChanged, this, &CPennantDlg::UpdateTitle);
    // What the last command did stands until the text is edited.
    connect(m_highlighter, &CRulesHighlighter::TextEdited, this, [this] { ShowStatus(QString()); });
    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this,
            &CPennantDlg::ShowCaretPosition);
    m_opening = new COpenInForm(
        m_editor, [this](const rules::FormDeclaration &form, int mode) { return ShowFormFor(form, mode); }, this);
    connect(m_opening, &COpenInForm::Status, this, &CPennantDlg::ShowStatus);
    connect(m_document, &CRulesDocument::Loaded, m_opening, &COpenInForm::End);
    connect(m_editor, &CRulesEditor::LineNumberDoubleClicked, m_opening, &COpenInForm::Open);
    connect(m_editor, &CRulesEditor::ContextMenuOpening, this, &CPennantDlg::AddOpenInForm);
    m_completer = new CRuleCompleter(m_editor);
    new CRuleHover(m_editor, m_problems);
    m_fixes = new CQuickFixes(m_editor);
    connect(m_fixes, &CQuickFixes::Status, this, &CPennantDlg::ShowStatus);
    connect(m_editor, &CRulesEditor::ContextMenuOpening, m_fixes, &CQuickFixes::AddToMenu);
}

// The list belongs to the buffer, which takes the keys while it is open.
void CPennantDlg::OnComplete()
{
    m_editor->setFocus(Qt::ShortcutFocusReason);
    if (!m_completer->Complete())
        ShowStatus(res::status::NoCompletion);
}

// The entry opens the statement where the menu was asked for.
void CPennantDlg::AddOpenInForm(QMenu *menu, const QPoint &position)
{
    menu->addSeparator();
    QAction *open = menu->addAction(res::menu::OpenInForm, this, [this, position] {
        m_editor->setTextCursor(m_editor->cursorForPosition(position));
        m_opening->Open();
    });
    open->setShortcut(QKeySequence(u"Ctrl+E"_s));
}

bool CPennantDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_findBar = new CFindBar(m_editor, this);
    connect(m_findBar, &CFindBar::Result, this, &CPennantDlg::ShowStatus);
    connect(m_findBar, &CFindBar::Closed, this, &CPennantDlg::LayOut);
    m_problemsPanel = new CProblemsPanel(m_problems, this);
    m_problemsPanel->hide();
    m_dividers = new CDividers(this);
    connect(m_dividers, &CDividers::Placed, this, &CPennantDlg::PlaceOverPanes);
    connect(m_problems, &CLiveProblems::Changed, this, &CPennantDlg::ShowProblemCounts);
    connect(m_problems, &CLiveProblems::Visited, this, &CPennantDlg::ShowStatus);
    CreateStatusLine();
    CreateMenuBar();
    AddAboutToSystemMenu();
    setWindowIcon(m_icon);
    setWindowTitle(res::MainWindowTitle);
    ui::SetCaptionStyle(MakeCaptionFont(), kAccentColour);
    LoadIcons();
    m_outBar.SetImageList(&m_largeIcons, ui::COutBarCtrl::LargeIcons);
    m_outBar.SetImageList(&m_smallIcons, ui::COutBarCtrl::SmallIcons);
    FillOutBar();
    m_outBar.SetOwner(this);
    m_outBar.SetSelFolder(0);
    m_outBar.SetTextColor(Qt::black);
    m_outBar.SetBackColor(Qt::white);
    ComputeFormArea();
    RememberLayout();
    RestoreView();
    m_outBar.SelectItem(0, 0);
    AddNavigationKeys();
    OnClicked(Organise, [this] { OnOrganise(); });
    OnClicked(Save, [this] { OnSave(); });
    OnClicked(Copy, [this] { OnCopy(); });
    GetDlgItem(Organise)->setToolTip(res::tip::Organise);
    GetDlgItem(Copy)->setToolTip(res::tip::Copy);
    GetDlgItem(Save)->setToolTip(res::tip::Save);
    return true;
}

// One form per class named in the navigation; items that name the same form
// share it. A form is built the first time it is asked for, so the window
// starts with the one form it shows.
CRuleForm *CPennantDlg::FormOf(QStringView className)
{
    for (const std::unique_ptr<CRuleForm> &form : m_forms) {
        if (form->objectName() == className)
            return form.get();
    }
    const auto items = NavigationItems();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [className](const NavigationItem &i) { return i.form == className; });
    const rules::FormDeclaration *declaration = rules::FindFormDeclaration(className);
    Q_ASSERT_X(item != items.end() && declaration, "FormOf", "a form without navigation item or declaration");
    if (item == items.end() || !declaration)
        return nullptr;
    std::unique_ptr<CRuleForm> form(item->make(*declaration));
    form->Create(this);
    connect(form.get(), &CRuleForm::ruleAdded, this, &CPennantDlg::AppendRuleText);
    m_forms.push_back(std::move(form));
    return m_forms.back().get();
}

// A picture that cannot be loaded ends the loading: the items whose pictures
// come later show none.
void CPennantDlg::LoadIcons()
{
    for (int id : FormIcons()) {
        const QIcon icon(u":/pictures/%1.png"_s.arg(id));
        if (icon.availableSizes().isEmpty())
            return;
        m_smallIcons.Add(icon);
        m_largeIcons.Add(icon);
    }
}

// Consecutive items of the same folder fill one folder; a folder's data is
// its index, an item's data its index among the navigation items, by which
// a click names it. An item's position only orders it.
void CPennantDlg::FillOutBar()
{
    const std::span<const NavigationItem> items = NavigationItems();
    QStringView folder;
    int index = -1;
    int position = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const NavigationItem &item = items[i];
        if (item.folder != folder) {
            folder = item.folder;
            index = m_outBar.AddFolder(folder.toString(), index + 1);
            position = 0;
        }
        m_outBar.InsertItem(index, ++position, item.caption.toString(), ImageIndexOf(item.icon), int(i));
    }
}

// The form stands where the placeholder stands, as wide as the rules
// buffer, and ends where the buffer begins.
void CPennantDlg::ComputeFormArea()
{
    const QRect placeholder = GetDlgItem(FormPlaceholder)->geometry();
    const QRect bar = GetDlgItem(OutBar)->geometry();
    const QRect buffer = GetDlgItem(RulesBuffer)->geometry();
    const int height = qMin(buffer.top() - bar.top(), buffer.top() - placeholder.top());
    m_formArea = QRect(placeholder.topLeft(), QSize(buffer.width(), height));
    m_formSize = m_formArea.size();
}

void CPennantDlg::ShowForm(ui::CDialog *form)
{
    for (const std::unique_ptr<CRuleForm> &other : m_forms) {
        if (other.get() != form)
            other->hide();
    }
    m_shownForm = form;
    form->setGeometry(m_formArea);
    form->show();
}

long CPennantDlg::OnOutBarNotify(int code, const ui::OutBarNotification &record)
{
    const std::span<const NavigationItem> items = NavigationItems();
    if (code != ui::COutBarCtrl::ItemClicked || record.data < 0 || std::size_t(record.data) >= items.size())
        return 1;
    const NavigationItem &item = items[record.data];
    // Whatever opens a form brings the form area back.
    m_hideFormArea->setChecked(false);
    CRuleForm *form = FormOf(item.form);
    if (item.mode >= 0)
        form->SetMode(item.mode);
    ShowForm(form);
    m_opening->FormShown(form, item.mode);
    return 1;
}

bool CPennantDlg::PreTranslateMessage(QKeyEvent *event)
{
    // Escape never closes the window; Enter goes to the focused control.
    return event->key() == Qt::Key_Escape;
}

CRuleForm *CPennantDlg::ShowFormFor(const rules::FormDeclaration &declaration, int mode)
{
    NavigationPlace place;
    if (!NavigationItemOf(declaration.className, mode, &place))
        return nullptr;
    m_outBar.SelectItem(place.folder, place.item);
    return FormOf(declaration.className);
}

// A form's Add holding statements opened from the buffer writes them back
// in place; any other Add appends.
void CPennantDlg::AppendRuleText(const QString &block)
{
    const auto *form = qobject_cast<const CRuleForm *>(sender());
    if (m_opening->Update(form, block))
        return;
    const qsizetype repeated = m_problems->Index().RepeatedAt(block);
    m_document->Append(block);
    const QString notes = AddNotes(form, block, repeated);
    if (!notes.isEmpty())
        ShowStatus(notes);
}

namespace {

// A block that blocks or kills for every process is said at once, not only
// when the live check underlines it.
bool ReachesEveryProcess(const QString &block)
{
    const std::vector<rules::Diagnostic> found = rules::CheckRules(block, rules::FormVocabulary());
    return std::any_of(found.begin(), found.end(), [](const rules::Diagnostic &diagnostic) {
        return diagnostic.code == rules::DiagnosticCode::CatchAll;
    });
}

} // namespace

QString CPennantDlg::AddNotes(const CRuleForm *form, const QString &block, qsizetype repeated) const
{
    QStringList notes;
    if (repeated > 0)
        notes.append(res::status::Duplicate.arg(repeated));
    if (form) {
        for (const QString &label : form->DroppedSelectorLabels())
            notes.append(res::status::TypedOver.arg(label));
    }
    if (ReachesEveryProcess(block))
        notes.append(res::status::EveryProcess);
    return notes.join(res::status::NoteSeparator);
}

void CPennantDlg::OnCopy()
{
    const QString text = m_document->Text();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    if (clipboard->text() != text)
        return;
    m_document->MarkCopied();
    ShowStatus(res::status::Copied);
    MessageBox(res::message::Copied, res::message::Title);
}

void CPennantDlg::OnSave()
{
    m_document->Save();
}

void CPennantDlg::OnSaveAs()
{
    const QString path = ui::AskSavePath(this, res::menu::SaveAsTitle, res::menu::FileFilter,
                                         m_document->SuggestedSavePath());
    if (!path.isEmpty())
        m_document->SaveAs(path);
}

void CPennantDlg::OnOrganise()
{
    const QString text = m_document->Text();
    const rules::OrganiseResult result = rules::Organise(text);
    if (result.outcome == rules::OrganiseOutcome::Organised) {
        if (result.droppedText && !MayDropIncompleteText(text))
            return;
        m_document->Replace(result.text);
    }
    MessageBox(rules::OrganiseMessage(result.outcome), res::message::Title);
}

// Comments and blank space go without a word; rule text that is not
// complete goes only once the analyst knows where it stands.
bool CPennantDlg::MayDropIncompleteText(const QString &text)
{
    const QString question = DropQuestion(text);
    return question.isEmpty() || MessageBox(question, res::message::Title, ui::Buttons::YesNo) == ui::Answer::Yes;
}

// One reference window, kept when closed so that it opens where it was
// with its search.
void CPennantDlg::OnReference()
{
    if (!m_reference)
        m_reference = new CReferenceDlg(this);
    m_reference->Present();
}

void CPennantDlg::OnAbout()
{
    CAboutDlg about;
    about.DoModal(this);
}

#ifndef Q_OS_WIN
// Only Windows has a system menu to extend (CPennantDlg_win.cpp); elsewhere
// the About entry stands in the window's context menu.
void CPennantDlg::AddAboutToSystemMenu() {}
#endif

void CPennantDlg::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(res::AboutMenuEntry, this, &CPennantDlg::OnAbout);
    menu.exec(event->globalPos());
}

void CPennantDlg::closeEvent(QCloseEvent *event)
{
    if (!m_document->MayDiscardChanges()) {
        event->ignore();
        return;
    }
    SaveWindowPlace();
    m_document->Close();
    event->accept();
}

// The menu bar stands above the template's layout, which moves down by its
// height.
void CPennantDlg::CreateMenuBar()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(u"menuBar"_s);
    FillFileMenu(m_menuBar->addMenu(res::menu::File));
    FillEditMenu(m_menuBar->addMenu(res::menu::Edit));
    FillViewMenu(m_menuBar->addMenu(res::menu::View));
    QMenu *help = m_menuBar->addMenu(res::menu::Help);
    QAction *reference = help->addAction(res::menu::Reference, QKeySequence(u"F1"_s), this,
                                         &CPennantDlg::OnReference);
    reference->setObjectName(u"ruleReference"_s);
    help->addAction(res::menu::About, this, &CPennantDlg::OnAbout);
    const int height = m_menuBar->sizeHint().height();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != m_menuBar)
            child->move(child->pos() + QPoint(0, height));
    }
    m_menuBar->setGeometry(0, 0, width(), height);
}

void CPennantDlg::FillFileMenu(QMenu *menu)
{
    menu->addAction(res::menu::New, QKeySequence(u"Ctrl+N"_s), this, &CPennantDlg::OnNew);
    menu->addAction(res::menu::Open, QKeySequence(u"Ctrl+O"_s), this, &CPennantDlg::OnOpen);
    menu->addAction(res::menu::Save, QKeySequence(u"Ctrl+S"_s), this, &CPennantDlg::OnSave);
    menu->addAction(res::menu::SaveAs, QKeySequence(u"Ctrl+Shift+S"_s), this,
                    &CPennantDlg::OnSaveAs);
    m_recentMenu = menu->addMenu(res::menu::RecentFiles);
    m_recentMenu->setObjectName(u"recentFiles"_s);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &CPennantDlg::FillRecentFiles);
    menu->addSeparator();
    menu->addAction(res::menu::Organise, QKeySequence(u"Ctrl+Shift+O"_s), this,
                    &CPennantDlg::OnOrganise);
    menu->addAction(res::menu::Copy, QKeySequence(u"Ctrl+Shift+C"_s), this, &CPennantDlg::OnCopy);
    menu->addSeparator();
    menu->addAction(res::menu::Exit, QKeySequence(u"Ctrl+Q"_s), this, &QWidget::close);
}

void CPennantDlg::FillEditMenu(QMenu *menu)
{
    const QList<QAction *> &editing = m_editor->EditActions();
    menu->addActions(editing.first(2));
    menu->addSeparator();
    menu->addActions(editing.sliced(2));
    connect(menu, &QMenu::aboutToShow, m_editor, &CRulesEditor::UpdateEditActions);
    menu->addSeparator();
    menu->addAction(res::menu::Find, QKeySequence(u"Ctrl+F"_s), this, [this] { OnFind(false); });
    menu->addAction(res::menu::Replace, QKeySequence(u"Ctrl+H"_s), this, [this] { OnFind(true); });
    menu->addAction(res::menu::FindNext, QKeySequence(u"F3"_s), m_findBar, &CFindBar::FindNext);
    menu->addAction(res::menu::FindPrevious, QKeySequence(u"Shift+F3"_s), m_findBar,
                    &CFindBar::FindPrevious);
    menu->addAction(res::menu::GoToLine, QKeySequence(u"Ctrl+G"_s), this, &CPennantDlg::OnGoToLine);
    menu->addAction(res::menu::ToggleComment, QKeySequence(u"Ctrl+/"_s), m_editor,
                    &CRulesEditor::ToggleComment);
    menu->addAction(res::menu::Complete, QKeySequence(u"Ctrl+Space"_s), this, &CPennantDlg::OnComplete);
    menu->addAction(res::menu::QuickFix, QKeySequence(u"Ctrl+."_s), m_fixes, &CQuickFixes::FixAtCaret);
    menu->addSeparator();
    menu->addAction(res::menu::AddRule, QKeySequence(u"Ctrl+Return"_s), this,
                    &CPennantDlg::PressAdd);
    menu->addAction(res::menu::OpenInForm, QKeySequence(u"Ctrl+E"_s), m_opening, &COpenInForm::Open);
}

void CPennantDlg::FillViewMenu(QMenu *menu)
{
    QAction *list = AddViewAction(menu, res::menu::ProblemsList, u"showProblems"_s, {QKeySequence(u"Ctrl+Shift+M"_s)});
    list->setCheckable(true);
    connect(list, &QAction::toggled, this, &CPennantDlg::ShowProblemsList);
    connect(AddViewAction(menu, res::menu::NextProblem, u"nextProblem"_s, {QKeySequence(u"F8"_s)}),
            &QAction::triggered, this, [this] { GoToProblem(false); });
    connect(AddViewAction(menu, res::menu::PreviousProblem, u"previousProblem"_s, {QKeySequence(u"Shift+F8"_s)}),
            &QAction::triggered, this, [this] { GoToProblem(true); });
    menu->addSeparator();
    AddZoomActions(menu);
    menu->addSeparator();
    QAction *wrap = AddViewAction(menu, res::menu::WordWrap, u"wordWrap"_s);
    wrap->setCheckable(true);
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        m_editor->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        PennantSettings().setValue(u"view/wordWrap"_s, on);
    });
    m_hideFormArea = AddViewAction(menu, res::menu::HideFormArea, u"hideFormArea"_s, {QKeySequence(u"Ctrl+Shift+H"_s)});
    m_hideFormArea->setCheckable(true);
    connect(m_hideFormArea, &QAction::toggled, this, [this](bool hidden) { ShowFormArea(!hidden); });
}

// The menu shows each command's first key; the others work as well.
QAction *CPennantDlg::AddViewAction(QMenu *menu, const QString &caption, const QString &name,
                                    const QList<QKeySequence> &keys)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcuts(keys);
    return action;
}

// Ctrl++ as well as Ctrl+=, which needs no Shift on most keyboards.
void CPennantDlg::AddZoomActions(QMenu *menu)
{
    connect(AddViewAction(menu, res::menu::ZoomIn, u"zoomIn"_s,
                          {QKeySequence(u"Ctrl+="_s), QKeySequence(u"Ctrl++"_s)}),
            &QAction::triggered, this, [this] { m_editor->SetZoom(m_editor->Zoom() + 1); });
    connect(AddViewAction(menu, res::menu::ZoomOut, u"zoomOut"_s, {QKeySequence(u"Ctrl+-"_s)}),
            &QAction::triggered, this, [this] { m_editor->SetZoom(m_editor->Zoom() - 1); });
    connect(AddViewAction(menu, res::menu::ZoomReset, u"zoomReset"_s, {QKeySequence(u"Ctrl+0"_s)}),
            &QAction::triggered, this, [this] { m_editor->SetZoom(0); });
}

// The buffer's font size and line wrapping, as they were last left.
void CPennantDlg::RestoreView()
{
    const QSettings settings = PennantSettings();
    m_editor->SetZoom(settings.value(u"view/zoom"_s, 0).toInt());
    connect(m_editor, &CRulesEditor::ZoomChanged, this,
            [](int zoom) { PennantSettings().setValue(u"view/zoom"_s, zoom); });
    findChild<QAction *>(u"wordWrap"_s)->setChecked(settings.value(u"view/wordWrap"_s, false).toBool());
}

void CPennantDlg::ShowProblemsList(bool shown)
{
    m_problemsPanel->setVisible(shown);
    m_dividers->ShowPane(CDividers::ProblemsList, shown);
}

// Hidden, the navigation bar and the form area leave the whole window to
// the buffer.
void CPennantDlg::ShowFormArea(bool shown)
{
    for (int id : {int(OutBar), int(TopBanner)})
        GetDlgItem(id)->setVisible(shown);
    if (m_shownForm)
        m_shownForm->setVisible(shown);
    m_dividers->ShowPane(CDividers::FormArea, shown);
    LayOut();
}

void CPennantDlg::GoToProblem(bool backwards)
{
    if (!m_problems->GoToNext(backwards))
        ShowStatus(res::problems::None);
}

void CPennantDlg::SetLiveLanguage(bool on)
{
    m_highlighter->SetEnabled(on);
    m_problems->SetEnabled(on);
    m_problemCounts->setVisible(on);
}

void CPennantDlg::FillRecentFiles()
{
    m_recentMenu->clear();
    const QList<QByteArray> names = CRulesDocument::RecentFileNames();
    for (const QByteArray &name : names) {
        m_recentMenu->addAction(QDir::toNativeSeparators(rules::FileNameText(name)), this,
                                [this, name] { m_document->OpenNamed(name); });
    }
    m_recentMenu->setEnabled(!names.isEmpty());
}

void CPennantDlg::CreateStatusLine()
{
    m_statusLine = new QWidget(this);
    m_statusLine->setObjectName(u"statusLine"_s);
    auto *row = new QHBoxLayout(m_statusLine);
    row->setContentsMargins(0, 0, 0, 0);
    m_statusMessage = new QLabel(m_statusLine);
    m_statusMessage->setObjectName(u"statusMessage"_s);
    m_statusMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_statusMessage->setMinimumWidth(0);
    m_statusMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_caretPosition = new QLabel(m_statusLine);
    m_caretPosition->setObjectName(u"caretPosition"_s);
    m_problemCounts = new QLabel(m_statusLine);
    m_problemCounts->setObjectName(u"problemCounts"_s);
    row->addWidget(m_statusMessage, 1);
    row->addWidget(m_problemCounts);
    row->addSpacing(12);
    row->addWidget(m_caretPosition);
    ShowProblemCounts();
    ShowCaretPosition();
}

void CPennantDlg::ShowStatus(const QString &text)
{
    m_statusMessage->setText(text);
    m_statusMessage->setToolTip(text);
}

void CPennantDlg::ShowProblemCounts()
{
    m_problemCounts->setText(res::problems::Counts.arg(m_problems->ErrorCount()).arg(m_problems->WarningCount()));
}

void CPennantDlg::ShowCaretPosition()
{
    m_caretPosition->setText(res::status::Caret.arg(m_editor->CaretLine()).arg(m_editor->CaretColumn()));
}

void CPennantDlg::UpdateTitle()
{
    if (!m_document->HasCurrentFile()) {
        setWindowTitle(res::MainWindowTitle);
        return;
    }
    setWindowTitle(QFileInfo(m_document->CurrentFile()).fileName() + u"[*] - "_s + res::MainWindowTitle);
    setWindowModified(m_editor->document()->isModified());
}

void CPennantDlg::RememberLayout()
{
    m_baseSize = ClientSize() + QSize(0, m_menuBar->height());
    for (int id : {int(OutBar), int(RulesBuffer), int(FormPlaceholder), int(TopBanner), int(BottomBanner),
                   int(Organise), int(Save), int(Copy)})
        m_baseGeometry.insert(id, GetDlgItem(id)->geometry());
    for (int id : {int(TopBanner), int(BottomBanner)})
        m_bannerPictures.insert(id, static_cast<QLabel *>(GetDlgItem(id))->pixmap());
    // The buffer may give up all but a few lines to fit a small screen.
    const QRect buffer = m_baseGeometry.value(RulesBuffer);
    const int fewest = m_editor->fontMetrics().lineSpacing() * kFewestBufferLines
                       + m_editor->frameWidth() * 2 + 20;
    const int spare = qMax(0, buffer.height() - fewest);
    const QRect screen = this->screen()->availableGeometry();
    const int frame = 40; // title bar and borders, which the window system adds
    const int tallest = screen.height() - frame;
    const int least = qMin(m_baseSize.height(), qMax(m_baseSize.height() - spare, tallest));
    setMinimumSize(m_baseSize.width(), least);
    const int usual = m_baseSize.height() + qMax(0, BufferHeight(kUsualBufferLines) + m_dividers->handleWidth()
                                                        + ListHeight(kUsualListRows) - buffer.height());
    resize(m_baseSize.width(), qMax(least, qMin(usual, tallest)));
    LayOut();
    ArrangePanes();
}

// The form area as the template has it; the buffer no smaller than a few
// lines; the problems list, when it first opens, a handful of rows high
// where the window has room for them.
void CPennantDlg::ArrangePanes()
{
    const int handle = m_dividers->handleWidth();
    m_dividers->Stand(CDividers::FormArea)->setMaximumHeight(m_formSize.height() - handle);
    m_dividers->Stand(CDividers::Buffer)->setMinimumHeight(BufferHeight(kFewestDraggedLines));
    m_dividers->Stand(CDividers::ProblemsList)->setMinimumHeight(ListHeight(1));
    const int buffer = m_dividers->height() - m_formSize.height();
    const int list = qBound(ListHeight(1), buffer - BufferHeight(kUsualBufferLines) - handle, ListHeight(kUsualListRows));
    m_dividers->SetHeights({m_formSize.height() - handle, list});
}

// How high the buffer is with lines in view (and no horizontal scroll bar).
int CPennantDlg::BufferHeight(int lines) const
{
    const int margins = qCeil(m_editor->document()->documentMargin() * 2) + m_editor->frameWidth() * 2;
    return m_editor->fontMetrics().lineSpacing() * lines + margins;
}

int CPennantDlg::ListHeight(int rows) const
{
    return m_problemsPanel->verticalHeader()->defaultSectionSize() * rows
           + m_problemsPanel->horizontalHeader()->sizeHint().height() + m_problemsPanel->frameWidth() * 2;
}

void CPennantDlg::resizeEvent(QResizeEvent *event)
{
    CDialog::resizeEvent(event);
    if (!m_baseSize.isEmpty())
        LayOut();
}

// Extra width and height go to the buffer (and the navigation bar's height);
// the form area stays, the buttons and the bottom banner follow the
// buffer's bottom edge, the find bar and the status line stand under it.
void CPennantDlg::LayOut()
{
    const QSize grow = size() - m_baseSize;
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->height());
    GetDlgItem(OutBar)->setGeometry(m_baseGeometry.value(OutBar).adjusted(0, 0, 0, grow.height()));
    WidenBanner(TopBanner, m_baseGeometry.value(TopBanner).adjusted(0, 0, grow.width(), 0));
    WidenBanner(BottomBanner, m_baseGeometry.value(BottomBanner)
                                  .translated(0, grow.height())
                                  .adjusted(0, 0, grow.width(), 0));
    for (int id : kButtons)
        GetDlgItem(id)->setGeometry(m_baseGeometry.value(id).translated(grow.width(), grow.height()));
    QRect panes = m_baseGeometry.value(RulesBuffer).adjusted(0, 0, grow.width(), grow.height());
    if (m_hideFormArea->isChecked())
        panes.setTopLeft(QPoint(m_baseGeometry.value(OutBar).left(), m_menuBar->height() + 2));
    else
        panes.setTop(m_baseGeometry.value(FormPlaceholder).top());
    if (m_findBar->isVisible()) {
        const int height = m_findBar->sizeHint().height();
        m_findBar->setGeometry(panes.left(), panes.bottom() - height + 1, panes.width(), height);
        panes.setBottom(panes.bottom() - height);
    }
    m_dividers->setGeometry(panes);
    // The panes take their places now, even in a window not yet shown.
    m_dividers->refresh();
    PlaceOverPanes();
    const QRect organise = GetDlgItem(Organise)->geometry();
    m_statusLine->setGeometry(panes.left() + 2, organise.top(),
                              organise.left() - panes.left() - 10, organise.height());
}

void CPennantDlg::PlaceOverPanes()
{
    m_editor->setGeometry(m_dividers->PaneRect(CDividers::Buffer));
    m_problemsPanel->setGeometry(m_dividers->PaneRect(CDividers::ProblemsList));
    const QRect pane = m_dividers->PaneRect(CDividers::FormArea);
    m_formArea = QRect(pane.topLeft(), QSize(m_formSize.width(), qMin(m_formSize.height(), pane.height())));
    if (m_shownForm)
        m_shownForm->setGeometry(m_formArea);
}

// A banner grows with the window: its picture stands at the left and its
// last column of pixels goes on across the rest.
void CPennantDlg::WidenBanner(int id, const QRect &place)
{
    auto *banner = static_cast<QLabel *>(GetDlgItem(id));
    const QPixmap picture = m_bannerPictures.value(id);
    banner->setGeometry(place);
    const qreal ratio = picture.devicePixelRatio();
    const int width = qRound(place.width() * ratio);
    if (picture.isNull() || width <= picture.width()) {
        banner->setPixmap(picture);
        return;
    }
    QPixmap wide(width, picture.height());
    wide.fill(Qt::transparent);
    QPainter painter(&wide);
    painter.drawPixmap(0, 0, picture);
    painter.drawPixmap(QRect(picture.width(), 0, width - picture.width(), picture.height()),
                       picture, QRect(picture.width() - 1, 0, 1, picture.height()));
    painter.end();
    wide.setDevicePixelRatio(ratio);
    banner->setPixmap(wide);
}

// Where the window stood when it last closed, if that still fits on a
// screen; otherwise centred on the screen that holds the mouse pointer.
void CPennantDlg::PlaceWindow()
{
    QSettings settings = PennantSettings();
    RestoreDividers(settings.value(u"window/dividers"_s).toList());
    const QRect last = settings.value(u"window/geometry"_s).toRect();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (last.isValid() && last.width() >= minimumWidth() && last.height() >= minimumHeight()
            && screen->availableGeometry().contains(last)) {
            setGeometry(last);
            if (settings.value(u"window/maximised"_s).toBool())
                setWindowState(windowState() | Qt::WindowMaximized);
            return;
        }
    }
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect place(QPoint(), size());
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
}

void CPennantDlg::SaveWindowPlace()
{
    QSettings settings = PennantSettings();
    settings.setValue(u"window/geometry"_s, normalGeometry());
    settings.setValue(u"window/maximised"_s, isMaximized());
    QVariantList heights;
    for (int height : m_dividers->Heights())
        heights.append(height);
    settings.setValue(u"window/dividers"_s, heights);
}

void CPennantDlg::RestoreDividers(const QVariantList &heights)
{
    QList<int> kept;
    for (const QVariant &height : heights)
        kept.append(height.toInt());
    m_dividers->SetHeights(kept);
}

void CPennantDlg::OnNew()
{
    m_document->New();
}

void CPennantDlg::OnOpen()
{
    const QString path = ui::AskOpenPath(this, res::menu::OpenTitle, res::menu::FileFilter);
    if (!path.isEmpty())
        OpenFile(path);
}

bool CPennantDlg::OpenFile(const QString &path)
{
    return m_document->Open(path);
}

void CPennantDlg::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile())
        event->acceptProposedAction();
}

void CPennantDlg::dropEvent(QDropEvent *event)
{
    const QString path = event->mimeData()->urls().value(0).toLocalFile();
    event->acceptProposedAction();
    OpenFile(path);
}

void CPennantDlg::OnFind(bool withReplace)
{
    m_findBar->Open(withReplace);
    LayOut();
}

void CPennantDlg::OnGoToLine()
{
    const int line = ui::AskLineNumber(this, res::menu::GoToLineTitle,
                                       res::menu::GoToLineLabel.arg(m_editor->blockCount()),
                                       m_editor->CaretLine(), m_editor->blockCount());
    if (line > 0)
        m_editor->GoToLine(line);
}

// Ctrl+1 … Ctrl+6 open a folder at its first item; Ctrl+PgDn and Ctrl+PgUp
// go to the next and the previous item across folders.
void CPennantDlg::AddNavigationKeys()
{
    const auto addKey = [this](QKeySequence keys, auto slot) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    for (int folder = 0; folder < m_outBar.GetFolderCount() && folder < 9; ++folder) {
        addKey(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + folder)),
               [this, folder] { m_outBar.SelectItem(folder, 0); });
    }
    addKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { m_outBar.SelectNextItem(1); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { m_outBar.SelectNextItem(-1); });
}

// The visible form's Add button, as if clicked.
void CPennantDlg::PressAdd()
{
    for (const std::unique_ptr<CRuleForm> &form : m_forms) {
        if (form->isVisible())
            form->PressAdd();
    }
}
