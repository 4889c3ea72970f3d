#pragma once

#include "app/CPennantDlg.h"
#include "ui/CMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>


// One thing the analyst does to a control of the visible form.
struct Step
{
    enum Op { Type, Clear, Click, Pick, TypeInCombo };
    Op op;
    int id;
    QString text;
    int index = -1;
};

// Types text into an edit, replacing what it holds (hint texts included).
inline Step Type(int id, const QString &text) { return {Step::Type, id, text}; }
// Empties an edit and leaves it, so that a hint text comes back.
inline Step Clear(int id) { return {Step::Clear, id, QString()}; }
// Clicks a check box, radio button or push button.
inline Step Click(int id) { return {Step::Click, id, QString()}; }
// Picks entry index from a combo box's list.
inline Step Pick(int id, int index) { return {Step::Pick, id, QString(), index}; }
// Types over the edit field of a combo box.
inline Step TypeInCombo(int id, const QString &text) { return {Step::TypeInCombo, id, text}; }

using Fill = QList<Step>;
Q_DECLARE_METATYPE(Fill)

// What the analyst sees of a control: its text (an edit's content, a label's
// or button's caption) and whether it is disabled, hidden or ticked.
struct ControlState
{
    enum Flag { Plain = 0, Disabled = 1, Hidden = 2, Checked = 4 };
    QString text;
    int flags = Plain;

    bool operator==(const ControlState &) const = default;
};
Q_DECLARE_METATYPE(ControlState)
char *toString(const ControlState &state);

// A recorded message box.
struct Message
{
    QString title;
    QString text;
    ui::Buttons buttons;
    const QWidget *owner = nullptr;
    QString detail;
};

// The real main window, shown offscreen, driven through its controls like an
// analyst would. Message boxes and the text viewer are recorded instead of
// shown; box answers come from answerNext (an unanswered question gets the
// answer Enter would give: 否, 取消, 恢复), file dialogs' and the
// line-number box's from answerNextPrompt. The actions return false once a
// check of theirs has failed; wrap them in QVERIFY so the test stops there.
// The window keeps its settings and recovery files in the fixture's own home
// folder; give the folder of an earlier fixture to start the program again
// there, and the answers to the questions asked at start.
class MainWindowFixture final
{
public:
    explicit MainWindowFixture(const QString &home = QString(),
                               const QList<ui::Answer> &startAnswers = {});
    ~MainWindowFixture();

    QString home() const { return m_home; }

    CPennantDlg &window() { return *m_window; }

    // Opens the item's folder and clicks the navigation item.
    [[nodiscard]] bool show(const QString &itemCaption);
    [[nodiscard]] bool clickFolder(const QString &folderCaption);
    ui::CDialog *visibleForm() const;
    // A control of the visible form, or of the main window for ids it owns.
    QWidget *control(int id) const;
    template<typename T> T *control(int id) const { return qobject_cast<T *>(control(id)); }

    ControlState stateOf(int id) const;
    QStringList comboEntries(int id) const;

    [[nodiscard]] bool apply(const Fill &fill);
    [[nodiscard]] bool apply(const Step &step);
    [[nodiscard]] bool clickAdd();
    [[nodiscard]] bool click(int id);
    void typeText(QWidget *target, const QString &text);
    // Focuses the control and presses key in the part of it that has focus.
    [[nodiscard]] bool pressKey(int id, Qt::Key key);

    QString bufferText() const;
    [[nodiscard]] bool typeIntoBuffer(const QString &text);

    void answerNext(ui::Answer answer) { m_answers.append(answer); }
    void answerNextPrompt(const QString &answer) { m_promptAnswers.append(answer); }
    const QList<Message> &messages() const { return m_messages; }
    QStringList messageTexts() const;
    const QStringList &openedFiles() const { return m_opened; }

private:
    [[nodiscard]] bool focus(QWidget *widget);
    [[nodiscard]] bool pick(int id, int index);

    std::unique_ptr<QTemporaryDir> m_ownHome;
    QString m_home;
    std::unique_ptr<CPennantDlg> m_window;
    QStringList m_promptAnswers;
    QList<ui::Answer> m_answers;
    QList<Message> m_messages;
    QStringList m_opened;
};

// Verifies that no window is left open by a test.
bool NoStrayWindows();

// The navigation bar's items in order across folders, each with the class of
// the form it shows.
const QList<std::pair<QString, QString>> &NavigationOrder();

// A fresh, empty working folder for one test, where 保存 writes rules.txt;
// the old working folder comes back when it goes.
class WorkingFolder final
{
public:
    WorkingFolder();
    ~WorkingFolder();
    Q_DISABLE_COPY_MOVE(WorkingFolder)

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_old;
};

// A file's bytes, or "<missing>" when it cannot be read.
QByteArray ReadFile(const QString &path);
bool WriteFile(const QString &path, const QByteArray &bytes);
