#pragma once

#include "ui/CDialog.h"
#include "ui/CImageList.h"
#include "ui/COutBarCtrl.h"

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QVariant>

#include <memory>
#include <vector>

class CDividers;
class CFindBar;
class CRulesDocument;
class COpenInForm;
class CRuleForm;
class CLiveProblems;
class CQuickFixes;
class CReferenceDlg;
class CRuleCompleter;
class CProblemsPanel;
class CRulesHighlighter;
class CRulesEditor;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace rules {
struct FormDeclaration;
}

// The main window: the menu bar, the navigation bar, the form area where one
// rule form stands at a time, and the rules buffer with its commands, its
// find bar and its status line. Extra size goes to the buffer.
class CPennantDlg final : public ui::CDialog, public ui::IOutBarNotify
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPennantDlg)

public:
    CPennantDlg();
    ~CPennantDlg() override;

    // Builds the window and its forms; the window is not shown yet.
    void Create();

    // The file named on the command line, as the system's bytes: opened as
    // Open opens it.
    void OpenFileFromCommandLine(const QByteArray &path);

    // Appends a finished rule block to the rules buffer.
    void AppendRuleText(const QString &block);
    long OnOutBarNotify(int code, const ui::OutBarNotification &record) override;
    bool PreTranslateMessage(QKeyEvent *event) override;

    QRect FormArea() const { return m_formArea; }
    QString RulesText() const;

    // Opens a rules file into the buffer (asking first about unsaved
    // changes) and makes it the current file; false when it was not opened.
    bool OpenFile(const QString &path);

    // Writes the copy of unsaved work now and waits until it is on disk,
    // for a program about to end without closing its window.
    void KeepUnsavedWorkForRecovery();

    // Colouring and live problems on (as the window starts) or off.
    void SetLiveLanguage(bool on);

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
#endif
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The form of that class, built the first time it is asked for.
    CRuleForm *FormOf(QStringView className);
    // Shows the form of the declaration in mode through the navigation.
    CRuleForm *ShowFormFor(const rules::FormDeclaration &declaration, int mode);
    void AddOpenInForm(QMenu *menu, const QPoint &position);
    void OnComplete();
    // What the status line says after form's Add appended a block: the
    // header line of the rules it repeats (0 for none), a condition its
    // typed-over selectors dropped.
    QString AddNotes(const CRuleForm *form, const QString &block, qsizetype repeated) const;
    void LoadIcons();
    void FillOutBar();
    void ComputeFormArea();
    void ShowForm(ui::CDialog *form);

    void CreateEditor();
    void CreateMenuBar();
    void FillFileMenu(QMenu *menu);
    void FillEditMenu(QMenu *menu);
    void FillViewMenu(QMenu *menu);
    QAction *AddViewAction(QMenu *menu, const QString &caption, const QString &name,
                           const QList<QKeySequence> &keys = {});
    void AddZoomActions(QMenu *menu);
    void ShowProblemsList(bool shown);
    void ShowFormArea(bool shown);
    void RestoreView();
    void ShowProblemCounts();
    void GoToProblem(bool backwards);
    void FillRecentFiles();
    void CreateStatusLine();
    void RememberLayout();
    void LayOut();
    void ArrangePanes();
    int BufferHeight(int lines) const;
    int ListHeight(int rows) const;
    void RestoreDividers(const QVariantList &heights);
    // The form, the buffer and the problems list stand over their panes.
    void PlaceOverPanes();
    void PlaceWindow();
    void SaveWindowPlace();
    void ShowStatus(const QString &text);
    void ShowCaretPosition();
    void UpdateTitle();

    void AddAboutToSystemMenu();
    void OnReference();
    void OnAbout();
    void OnCopy();
    void OnSave();
    void OnSaveAs();
    void OnOpen();
    void OnNew();
    void OnOrganise();
    bool MayDropIncompleteText(const QString &text);
    void OnFind(bool withReplace);
    void OnGoToLine();
    void PressAdd();
    void AddNavigationKeys();
    void WidenBanner(int id, const QRect &place);

    // Children of the window, created from the navigation. They go before
    // the window closes, so that an edit with focus loses it as it is
    // destroyed rather than while the window hides.
    std::vector<std::unique_ptr<CRuleForm>> m_forms;
    ui::CImageList m_largeIcons{QSize(32, 32)};
    ui::CImageList m_smallIcons{QSize(16, 16)};
    ui::COutBarCtrl m_outBar;
    QIcon m_icon;
    QRect m_formArea;
    QSize m_formSize; // the form area's size when nothing takes from it
    ui::CDialog *m_shownForm = nullptr;
    CDividers *m_dividers = nullptr;
    QAction *m_hideFormArea = nullptr;
    CRulesEditor *m_editor = nullptr;
    CRulesHighlighter *m_highlighter = nullptr;
    CLiveProblems *m_problems = nullptr;
    CProblemsPanel *m_problemsPanel = nullptr;
    QLabel *m_problemCounts = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QMenu *m_recentMenu = nullptr;
    CFindBar *m_findBar = nullptr;
    COpenInForm *m_opening = nullptr;
    CRuleCompleter *m_completer = nullptr;
    CQuickFixes *m_fixes = nullptr;
    CReferenceDlg *m_reference = nullptr;
    QWidget *m_statusLine = nullptr;
    QLabel *m_statusMessage = nullptr;
    QLabel *m_caretPosition = nullptr;
    QSize m_baseSize;
    QHash<int, QRect> m_baseGeometry; // control id -> its place at the base size
    QHash<int, QPixmap> m_bannerPictures; // control id -> its picture as loaded
    // The rules themselves: their text, file, recovery copy.
    CRulesDocument *m_document;
};
