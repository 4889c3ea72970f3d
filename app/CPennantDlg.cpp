#include "app/CPennantDlg.h"

#include "app/CAboutDlg.h"
#include "res/Strings.h"
#include "rules/AnsiCodec.h"
#include "rules/Organiser.h"
#include "rules/SafeReplace.h"
#include "ui/CaptionStyle.h"
#include "ui/TextViewer.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

enum Control {
    OutBar = 1000,
    RulesBuffer = 1002,
    FormPlaceholder = 1003,
    Organise = 1050,
    Save = 1051,
    Copy = 1053,
};

// The form pictures: the position is the image index in both lists.
constexpr int kFormIcons[] = {204, 205, 206, 207, 208, 210, 209, 157,
                              158, 143, 142, 141, 146, 148, 145, 156};

struct NavigationItem
{
    QStringView caption;
    int position;
    int image;
};

struct NavigationFolder
{
    QStringView caption;
    std::initializer_list<NavigationItem> items;
};

const NavigationFolder kFolders[] = {
    {u"进程", {{u"创建进程", 1, 0}, {u"打开进程", 2, 1}, {u"销毁进程", 3, 2},
               {u"查杀进程", 4, 3}, {u"启动进程", 5, 4}}},
    {u"模块", {{u"动态库", 1, 5}, {u"驱动", 2, 6}}},
    {u"文件", {{u"文件", 1, 7}}},
    {u"注册表", {{u"注册表", 1, 8}}},
    {u"网络", {{u"数据连接", 1, 9}, {u"HTTP", 2, 10}, {u"DNS", 3, 11}}},
    {u"其它", {{u"回调检测", 1, 12}, {u"远程线程", 3, 14}, {u"窗口", 4, 15}}},
};

const QString kRulesFile = u"rules.txt"_s;

QFont MakeCaptionFont()
{
    QFont font;
    font.setFamilies({u"微软雅黑"_s, u"Microsoft YaHei"_s, u"WenQuanYi Micro Hei"_s,
                      u"Noto Sans CJK SC"_s, u"Droid Sans Fallback"_s, u"sans-serif"_s});
    font.setPointSizeF(11.0);
    return font;
}

const QColor kAccentColour(4, 110, 247);

} // namespace

CPennantDlg::CPennantDlg()
    : ui::CDialog(102)
    , m_icon(u":/pictures/105.png"_s)
{
    setObjectName(u"CPennantDlg"_s);
}

CPennantDlg::~CPennantDlg() = default;

void CPennantDlg::Create()
{
    CDialog::Create(nullptr);
    setFixedSize(ClientSize());
    move(0, 0);
}

void CPennantDlg::OpenFileFromCommandLine(const QByteArray &path)
{
    m_commandLineFile = path;
}

void CPennantDlg::DoDataExchange()
{
    ReplaceControl(OutBar, &m_outBar);
    m_buffer.Attach(qobject_cast<QPlainTextEdit *>(GetDlgItem(RulesBuffer)));
}

bool CPennantDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddAboutToSystemMenu();
    setWindowIcon(m_icon);
    setWindowTitle(res::MainWindowTitle);
    ui::SetCaptionStyle(MakeCaptionFont(), kAccentColour);
    CreateForms();
    LoadIcons();
    m_outBar.SetImageList(&m_largeIcons, ui::COutBarCtrl::LargeIcons);
    m_outBar.SetImageList(&m_smallIcons, ui::COutBarCtrl::SmallIcons);
    FillOutBar();
    m_outBar.SetOwner(this);
    m_outBar.SetSelFolder(0);
    m_outBar.SetTextColor(Qt::black);
    m_outBar.SetBackColor(Qt::white);
    ComputeFormArea();
    ShowForm(&m_createProcess);
    OnClicked(Organise, [this] { OnOrganise(); });
    OnClicked(Save, [this] { OnSave(); });
    OnClicked(Copy, [this] { OnCopy(); });
    return true;
}

std::array<ui::CDialog *, 14> CPennantDlg::Forms()
{
    return {&m_createProcess, &m_openProcess, &m_destroyProcess, &m_killProcess, &m_startProcess,
            &m_mod, &m_sys, &m_file, &m_reg, &m_net, &m_httpDns, &m_callbackCheck,
            &m_remoteThread, &m_win};
}

void CPennantDlg::CreateForms()
{
    for (ui::CDialog *form : Forms())
        form->Create(this);
}

// A picture that cannot be loaded ends the loading: the items whose pictures
// come later show none.
void CPennantDlg::LoadIcons()
{
    for (int id : kFormIcons) {
        const QIcon icon(u":/pictures/%1.png"_s.arg(id));
        if (icon.availableSizes().isEmpty())
            return;
        m_smallIcons.Add(icon);
        m_largeIcons.Add(icon);
    }
}

void CPennantDlg::FillOutBar()
{
    int data = 0;
    for (const NavigationFolder &folder : kFolders) {
        const int index = m_outBar.AddFolder(folder.caption.toString(), data++);
        for (const NavigationItem &item : folder.items)
            m_outBar.InsertItem(index, item.position, item.caption.toString(), item.image, 0);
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
}

void CPennantDlg::ShowForm(ui::CDialog *form)
{
    for (ui::CDialog *other : Forms()) {
        if (other != form)
            other->hide();
    }
    form->setGeometry(m_formArea);
    form->show();
}

long CPennantDlg::OnOutBarNotify(int code, const ui::OutBarNotification &record)
{
    if (code != ui::COutBarCtrl::ItemClicked)
        return 1;
    struct Target
    {
        QStringView caption;
        ui::CDialog *form;
        QStringView mode;
    };
    const Target targets[] = {
        {u"创建进程", &m_createProcess, {}}, {u"打开进程", &m_openProcess, {}},
        {u"销毁进程", &m_destroyProcess, {}}, {u"查杀进程", &m_killProcess, {}},
        {u"启动进程", &m_startProcess, {}},  {u"动态库", &m_mod, {}},
        {u"驱动", &m_sys, {}},               {u"文件", &m_file, {}},
        {u"注册表", &m_reg, {}},             {u"数据连接", &m_net, {}},
        {u"HTTP", &m_httpDns, u"HTTP"},      {u"DNS", &m_httpDns, u"DNS"},
        {u"回调检测", &m_callbackCheck, {}}, {u"远程线程", &m_remoteThread, {}},
        {u"窗口", &m_win, {}},
    };
    for (const Target &target : targets) {
        if (!record.text.startsWith(target.caption))
            continue;
        if (!target.mode.isEmpty())
            m_httpDns.SetMode(target.mode.toString());
        ShowForm(target.form);
        break;
    }
    return 1;
}

bool CPennantDlg::PreTranslateMessage(QKeyEvent *event)
{
    // Escape never closes the window; Enter goes to the focused control.
    return event->key() == Qt::Key_Escape;
}

void CPennantDlg::AppendRuleText(const QString &block)
{
    m_buffer.Append(block);
}

void CPennantDlg::OnCopy()
{
    const QString text = m_buffer.Text();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    if (clipboard->text() != text)
        return;
    m_buffer.MarkSaved();
    MessageBox(res::message::Copied, res::message::Title);
}

void CPennantDlg::OnSave()
{
    const rules::AnsiText encoded = rules::EncodeAnsi(m_buffer.Text());
    const rules::AnsiLoss &loss = encoded.loss;
    if (loss.count > 0) {
        const QString question = res::message::LossySave.arg(loss.firstLine)
                                     .arg(loss.firstCharacter)
                                     .arg(loss.count);
        if (MessageBox(question, res::message::Title, ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
    }
    if (!rules::SafeReplace(rules::FileNameBytes(kRulesFile), encoded.bytes + '\n')) {
        MessageBox(res::message::SaveFailed, res::message::Title);
        return;
    }
    m_buffer.MarkSaved();
    ui::OpenTextViewer(kRulesFile);
}

void CPennantDlg::OnOrganise()
{
    const rules::OrganiseResult result = rules::Organise(m_buffer.Text());
    if (result.outcome == rules::OrganiseOutcome::Organised)
        m_buffer.Replace(result.text);
    MessageBox(rules::OrganiseMessage(result.outcome), res::message::Title);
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
    if (m_buffer.IsModified()
        && MessageBox(res::message::ConfirmClose, res::message::Title, ui::Buttons::YesNo)
               != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}
