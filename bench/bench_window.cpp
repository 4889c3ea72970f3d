// The window's own commands on large buffers, each against the floor it
// should come close to, measured by turns in one run: the real CPennantDlg,
// its buttons clicked, its message boxes answered through the test hook.
//
//   bench_window [--runs N] [--only save,copy,organise,open,stall,growth,add,keystroke,completion,startup,organiser] [--plain]
//
// --plain turns the buffer's colouring and live problems off in every
// window, for the figures as they were before them.
//
// The commands run on the platform Qt picks (offscreen unless
// QT_QPA_PLATFORM says otherwise). Start-up is measured offscreen, and on
// X as well when DISPLAY is set, as under `xvfb-run -a bench_window`.
//
//   bench_window --first-frame-window         (internal) start the program,
//   bench_window --first-frame-bare W H F P   or a bare window, and end at
//                                             the first frame

#include "BenchSupport.h"

#include "app/CPennantApp.h"
#include "app/CLiveProblems.h"
#include "app/CPennantDlg.h"
#include "app/CRulesBuffer.h"
#include "app/CRulesHighlighter.h"
#include "rules/AnsiCodec.h"
#include "ui/CMessageBox.h"
#include "ui/TextViewer.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;
using bench::Comparison;
using bench::Cost;

namespace {

enum Button { OrganiseButton = 1050, SaveButton = 1051, CopyButton = 1053 };
const QString kAddCaption = u"添加 ↓"_s;
const QString kLabelText = u"整理规则"_s;
// The growth table's key for a plain edit given 整理规则's text.
const QString kPlainEdit = u"plain edit"_s;

QString OrganiserProgram()
{
    return QString::fromUtf8(PENNANT_ORGANISE);
}

struct Size
{
    const char *name;
    bench::RuleSetSize limits;
};

const Size k100kLines{"100k lines", {0, 100'000, 0}};
const Size k1MLines{"1M lines", {0, 1'000'000, 0}};
const Size k10MB{"10 MB", {0, 0, 10'000'000}};
const Size k50MB{"50 MB", {0, 0, 50'000'000}};
const Size k64MB{"64 MB", {0, 0, 64'000'000}};
// Keys typed in one measured run: one alone is too short to time steadily.
constexpr int kKeystrokes = 10;

// A copy of text in memory of its own. A text widget given a string keeps
// sharing it, and its first edit then copies the whole text, a cost that
// a text read from a file or typed does not have.
QString Unshared(const QString &text)
{
    return QString(text.constData(), text.size());
}

// Posted repaints and layouts are part of what a command costs the user.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void WaitExposed(QWidget *widget)
{
    QElapsedTimer timer;
    timer.start();
    while (!(widget->windowHandle() && widget->windowHandle()->isExposed())
           && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Settle();
}

// The application, timing each event it hands out from the event loop: the
// longest is the longest the window stopped answering while it went on
// with work of its own.
class TimedApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ > 0 || !m_timing) {
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        const double took = double(timer.nsecsElapsed()) / 1e6;
        if (took > 16 && qEnvironmentVariableIsSet("BENCH_SLOW_EVENTS"))
            std::fprintf(stderr, "slow event: %.1f ms, type %d to %s in %s\n", took, int(event->type()),
                         receiver->metaObject()->className(),
                         receiver->parent() ? receiver->parent()->metaObject()->className() : "-");
        if (IsBackgroundWork(receiver))
            m_longest = std::max(m_longest, took);
        --m_depth;
        return handled;
    }

    // The colouring's and the check's own events and timers; the window's
    // other timers (the recovery copy) are not theirs.
    static bool IsBackgroundWork(const QObject *receiver)
    {
        for (const QObject *object : {receiver, static_cast<const QObject *>(receiver->parent())}) {
            if (qobject_cast<const CLiveProblems *>(object) || qobject_cast<const CRulesHighlighter *>(object))
                return true;
        }
        return false;
    }

    // Starts timing; the longest event since, in milliseconds.
    void StartTiming()
    {
        m_timing = true;
        m_longest = 0;
    }
    double StopTiming()
    {
        m_timing = false;
        return m_longest;
    }

private:
    int m_depth = 0;
    bool m_timing = false;
    double m_longest = 0;
};

TimedApplication *App()
{
    return static_cast<TimedApplication *>(QCoreApplication::instance());
}

// Counts the paints of one widget.
// Counts a paint once it is done.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { ++count; }, Qt::QueuedConnection);
        return false;
    }
};

// The real main window, shown, driven by its buttons.
class Window final
{
public:
    Window()
    {
        m_dialog.Create();
        if (s_plain)
            m_dialog.SetLiveLanguage(false);
        m_dialog.show();
        WaitExposed(&m_dialog);
    }

    // Windows made from now on colour and check the buffer, or not.
    static inline bool s_plain = false;

    QPlainTextEdit *Buffer() const
    {
        return m_dialog.findChild<QPlainTextEdit *>(u"1002"_s, Qt::FindDirectChildrenOnly);
    }
    QString Text() const { return m_dialog.RulesText(); }
    const CPennantDlg &Dialog() const { return m_dialog; }

    // Fresh text with no undo history, as if typed long ago: coloured and
    // checked by the time a command runs on it. The document gets a copy
    // of its own, as it has after typing or opening a file, not one it
    // shares with the harness.
    void SetText(const QString &text)
    {
        Buffer()->setPlainText(Unshared(text));
        Settle();
        FinishBackground();
    }

    void Click(int id)
    {
        auto *button = m_dialog.findChild<QPushButton *>(QString::number(id),
                                                         Qt::FindDirectChildrenOnly);
        button->click();
        Settle();
    }

    void Open(const QString &path) { m_dialog.OpenFile(path); }

    void SetLiveLanguage(bool on) { m_dialog.SetLiveLanguage(on); }
    bool Busy() const
    {
        return m_dialog.findChild<CRulesHighlighter *>()->IsReading()
            || m_dialog.findChild<CLiveProblems *>()->IsBusy();
    }
    // Lets the colouring and the check finish in the background, as the
    // event loop runs them; the longest event on the way, in milliseconds.
    double FinishBackground()
    {
        App()->StartTiming();
        while (Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Settle();
        return App()->StopTiming();
    }

    // Presses "x" in the buffer count times, each time until its next frame
    // is drawn.
    void Type(int count, PaintCounter &paints)
    {
        for (int i = 0; i < count; ++i) {
            const int before = paints.count;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, u"x"_s);
            QCoreApplication::sendEvent(Buffer(), &press);
            QCoreApplication::sendEvent(Buffer(), &release);
            while (paints.count == before)
                QCoreApplication::processEvents();
        }
    }

    // Presses a key in the buffer and lets the event loop run until paints
    // has counted one more paint.
    void Press(Qt::Key key, const QString &text, PaintCounter &paints)
    {
        const int before = paints.count;
        Press(key, text);
        while (paints.count == before)
            QCoreApplication::processEvents();
    }
    void Press(Qt::Key key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(Buffer(), &press);
        QCoreApplication::sendEvent(Buffer(), &release);
    }

    void ClickAdd()
    {
        for (auto *form : m_dialog.findChildren<ui::CDialog *>(Qt::FindDirectChildrenOnly)) {
            if (!form->isVisible())
                continue;
            for (QPushButton *button : form->findChildren<QPushButton *>()) {
                if (button->text() == kAddCaption)
                    button->click();
            }
        }
        Settle();
    }

private:
    CPennantDlg m_dialog;
};

// A plain edit of the rules buffer's size, shown on its own: what any
// program pays to show a text.
class BareEdit final
{
public:
    explicit BareEdit(QSize size)
    {
        m_buffer.Attach(&m_edit);
        m_edit.resize(size);
        m_edit.show();
        WaitExposed(&m_edit);
    }
    void SetText(const QString &text)
    {
        m_edit.setPlainText(text);
        Settle();
    }
    // Adds block at the end and brings it into view, and replaces the whole
    // text as one undoable step, through the window's own buffer code.
    void Append(const QString &block)
    {
        m_buffer.Append(block);
        Settle();
    }
    void Replace(const QString &text)
    {
        m_buffer.Replace(text);
        Settle();
    }

private:
    QPlainTextEdit m_edit;
    CRulesBuffer m_buffer;
};

// The results, printed as Markdown tables as they come.
class Report final
{
public:
    void TimeHeader(const char *title)
    {
        std::printf("\n### %s\n\n| what | ours ms cpu / wall | floor ms cpu / wall "
                    "| ratio cpu / wall | goal |\n|---|---|---|---|---|\n",
                    title);
    }
    void Time(const QString &what, const Comparison &c, const char *goal)
    {
        std::printf("| %s | %.1f / %.1f | %.1f / %.1f | %.2f / %.2f | %s |%s\n", qPrintable(what),
                    c.ours.cpu * 1e3, c.ours.wall * 1e3, c.floor.cpu * 1e3, c.floor.wall * 1e3,
                    c.CpuRatio(), c.WallRatio(), goal,
                    c.ours.ok && c.floor.ok ? "" : " (a run failed)");
        std::fflush(stdout);
    }
    void MemoryHeader(const char *title)
    {
        std::printf("\n### %s\n\n| what | ours MB | floor MB | ratio | goal |\n"
                    "|---|---|---|---|---|\n",
                    title);
    }
    void Memory(const QString &what, double ours, double floor, const char *goal)
    {
        std::printf("| %s | %.1f | %.1f | %.2f | %s |\n", qPrintable(what), ours, floor,
                    ours / floor, goal);
        std::fflush(stdout);
    }
    static void Warn(const QString &text)
    {
        std::printf("\n> warning: %s\n\n", qPrintable(text));
        std::fflush(stdout);
    }
};

QString Describe(const Size &size, const bench::RuleSet &set)
{
    return u"%1 (%2 lines, %3 MB)"_s.arg(QLatin1StringView(size.name))
        .arg(set.lineCount)
        .arg(double(set.rules.size()) / 1e6, 0, 'f', 1);
}

class Harness final
{
public:
    explicit Harness(int runs) : m_runs(runs) {}

    void Save();
    void Copy();
    void OrganiseInWindow();
    void Open();
    void Stall();
    void Linearity();
    void AddToBuffer();
    void Keystroke();
    void CompletionList();
    void Explanation(Window &window, const QTextBlock &line);
    void StartUp();
    void Organiser();

private:
    Comparison SaveOnce(const Size &size);
    Comparison CopyOnce(const Size &size);
    Comparison OrganiseOnce(const Size &size);
    void StartUpOn(const QString &platform, QSize windowSize, const QFont &font);

    QString Path(const QString &name) const { return m_folder.filePath(name); }

    int m_runs;
    QTemporaryDir m_folder;
    Report m_report;
    void Keep(const QString &command, const Size &size, const Comparison &c)
    {
        m_costs[{command, QLatin1StringView(size.name)}] = c;
    }

    // Each command's costs and its floor's per size, for the growth table.
    std::map<std::pair<QString, QString>, Comparison> m_costs;
};

Comparison Harness::SaveOnce(const Size &size)
{
    const bench::RuleSet set = bench::MakeRuleSet(size.limits);
    Window window;
    window.SetText(rules::FromGb18030(set.rules));
    const QString utf8 = Path(u"save.utf8"_s);
    const QString iconvOut = Path(u"save.gbk"_s);
    bench::WriteFile(utf8, window.Text().toUtf8());
    const Comparison c = bench::Interleave(
        m_runs, [&] { return bench::Measure([&] { window.Click(SaveButton); }); },
        [&] {
            return bench::RunProcess({u"iconv"_s, u"-f"_s, u"UTF-8"_s, u"-t"_s, u"GBK"_s, utf8},
                                     iconvOut);
        });
    if (bench::ReadFile(Path(u"rules.txt"_s)) != bench::ReadFile(iconvOut) + '\n')
        Report::Warn(u"rules.txt differs from iconv's text"_s);
    m_report.Time(u"保存 "_s + Describe(size, set), c, "≤ 2");
    Keep(u"保存"_s, size, c);
    return c;
}

Comparison Harness::CopyOnce(const Size &size)
{
    const bench::RuleSet set = bench::MakeRuleSet(size.limits);
    Window window;
    window.SetText(rules::FromGb18030(set.rules));
    QClipboard *clipboard = QGuiApplication::clipboard();
    const Comparison c = bench::Interleave(
        m_runs, [&] { return bench::Measure([&] { window.Click(CopyButton); }); },
        [&] {
            return bench::Measure([&] { clipboard->setText(window.Buffer()->toPlainText()); });
        });
    m_report.Time(u"复制 "_s + Describe(size, set), c, "≤ 1.3");
    Keep(u"复制"_s, size, c);
    return c;
}

void Harness::Save()
{
    QDir::setCurrent(m_folder.path());
    m_report.TimeHeader("保存 against iconv -f UTF-8 -t GBK, file written on both sides");
    for (const Size &size : {k10MB, k50MB, k100kLines, k1MLines})
        SaveOnce(size);
}

void Harness::Copy()
{
    m_report.TimeHeader("复制 against toPlainText() + QClipboard::setText");
    for (const Size &size : {k10MB, k100kLines, k1MLines})
        CopyOnce(size);
}

// The floor runs the organiser's own program on the same text and puts its
// result into a plain edit, decoding included.
Comparison Harness::OrganiseOnce(const Size &size)
{
    const bench::RuleSet set = bench::MakeRuleSet(size.limits);
    const QString text = rules::FromGb18030(set.rules);
    const QString input = Path(u"organise.rules"_s);
    const QString output = Path(u"organise.out"_s);
    bench::WriteFile(input, set.rules);
    Window window;
    BareEdit bare(window.Buffer()->size());
    const Comparison c = bench::Interleave(
        m_runs,
        [&] {
            window.SetText(text);
            return bench::Measure([&] { window.Click(OrganiseButton); });
        },
        [&] {
            bare.SetText({});
            bench::Cost organiser;
            bench::Cost cost = bench::Measure([&] {
                organiser = bench::RunProcess({OrganiserProgram(), input}, output);
                bare.SetText(rules::FromGb18030(bench::ReadFile(output)));
            });
            // The organiser's processor time is its own process's, not ours.
            cost.cpu += organiser.cpu;
            cost.ok = organiser.ok;
            return cost;
        });
    if (rules::ToGb18030(window.Text()) + '\n' != bench::ReadFile(output))
        Report::Warn(u"整理规则 and pennant-organise disagree"_s);
    m_report.Time(u"整理规则 "_s + Describe(size, set), c, "≤ 1.5");
    Keep(u"整理规则"_s, size, c);
    // What the text widget alone pays for the same result: replacing its
    // text as one undoable step, and setting it into an empty edit.
    const QString organised = rules::FromGb18030(bench::ReadFile(output));
    BareEdit replaced(window.Buffer()->size());
    const Comparison plain = bench::Interleave(
        m_runs,
        [&] {
            replaced.SetText(Unshared(text));
            return bench::Measure([&] { replaced.Replace(organised); });
        },
        [&] {
            bare.SetText({});
            return bench::Measure([&] { bare.SetText(organised); });
        });
    Keep(kPlainEdit, size, plain);
    return c;
}

void Harness::OrganiseInWindow()
{
    m_report.TimeHeader("整理规则 against pennant-organise + setPlainText into a plain edit");
    for (const Size &size : {k100kLines, k1MLines})
        OrganiseOnce(size);
}

// Opening into an empty buffer against reading the same file, decoding it
// and showing it in a plain edit of the buffer's size.
void Harness::Open()
{
    m_report.TimeHeader("Open against reading + decoding + setPlainText into a plain edit");
    const bench::RuleSet set = bench::MakeRuleSet(k64MB.limits);
    const QString path = Path(u"open.rules"_s);
    bench::WriteFile(path, set.rules);
    Window window;
    BareEdit bare(window.Buffer()->size());
    const Comparison c = bench::Interleave(
        m_runs,
        [&] {
            window.SetText({});
            return bench::Measure([&] {
                window.Open(path);
                Settle();
            });
        },
        [&] {
            bare.SetText({});
            return bench::Measure([&] { bare.SetText(rules::FromGb18030(bench::ReadFile(path))); });
        });
    if (rules::ToGb18030(window.Text()) != set.rules)
        Report::Warn(u"the opened text differs from the file"_s);
    m_report.Time(u"打开 "_s + Describe(k64MB, set), c, "≤ 2");
    window.SetText({});
    window.Open(path);
    Settle();
    QElapsedTimer background;
    background.start();
    const double longest = window.FinishBackground();
    std::printf("\nAfter the open, colouring and checking the whole text took %.1f s in the background; "
                "the longest the window stopped answering meanwhile: %.1f ms (goal ≤ 16).\n",
                double(background.elapsed()) / 1e3, longest);
}

// Beats while the event loop runs; the longest time between two beats (or
// from the start to the first) is the longest the window stopped
// answering.
class Heartbeat final
{
public:
    Heartbeat()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Beat(); });
    }
    void Start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double Stop()
    {
        Beat();
        m_timer.stop();
        return m_longest;
    }

private:
    void Beat()
    {
        const double now = double(m_clock.nsecsElapsed()) / 1e6;
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = 0;
    double m_longest = 0;
};

// How long the window stops answering while 整理规则 and Open put a whole new
// text of 1M lines in place, next to the command's own time: everything
// from the click until its work is done and the event loop has run again.
void Harness::Stall()
{
    std::printf("\n### The longest the window stops answering while a command replaces 1M lines\n\n"
                "| command | longest stall ms | command ms | goal |\n|---|---|---|---|\n");
    const bench::RuleSet set = bench::MakeRuleSet(k1MLines.limits);
    const QString text = rules::FromGb18030(set.rules);
    const QString path = Path(u"stall.rules"_s);
    bench::WriteFile(path, set.rules);
    Window window;
    Heartbeat heartbeat;
    const auto measure = [&](const char *what, const std::function<void()> &prepare,
                             const std::function<void()> &command) {
        for (int run = 0; run < m_runs; ++run) {
            prepare();
            QElapsedTimer total;
            heartbeat.Start();
            total.start();
            command();
            Settle();
            const double took = double(total.nsecsElapsed()) / 1e6;
            const double stall = heartbeat.Stop();
            std::printf("| %s, run %d | %.0f | %.0f | ≤ 50 |\n", what, run + 1, stall, took);
            std::fflush(stdout);
        }
    };
    measure("整理规则", [&] { window.SetText(text); }, [&] { window.Click(OrganiseButton); });
    measure("打开", [&] { window.SetText({}); }, [&] { window.Open(path); });
}

// One key typed at the end of a 1M-line buffer, from the press to the
// next frame, with colouring and live problems on against both off; the
// check that follows runs in the background, and its longest slice on the
// window's thread is reported.
void Harness::Keystroke()
{
    const bench::RuleSet set = bench::MakeRuleSet(k1MLines.limits);
    const QString text = rules::FromGb18030(set.rules);
    Window on;
    Window off;
    on.SetLiveLanguage(true);
    off.SetLiveLanguage(false);

    for (Window *window : {&on, &off}) {
        window->SetText(text);
        window->Buffer()->moveCursor(QTextCursor::End);
        window->Buffer()->setFocus();
        Settle();
        window->FinishBackground();
    }
    PaintCounter onPaints(on.Buffer()->viewport());
    PaintCounter offPaints(off.Buffer()->viewport());
    double longest = 0;
    const Comparison c = bench::Interleave(
        m_runs * 7,
        [&] {
            const Cost cost = bench::Measure([&] { on.Type(kKeystrokes, onPaints); });
            longest = std::max(longest, on.FinishBackground());
            return cost;
        },
        [&] {
            const Cost cost = bench::Measure([&] { off.Type(kKeystrokes, offPaints); });
            off.FinishBackground();
            return cost;
        });
    m_report.TimeHeader("A keystroke at the end of a 1M-line buffer, colouring and live problems on against off");
    m_report.Time(u"%1 key presses, each to its next frame, %2 lines"_s.arg(kKeystrokes).arg(set.lineCount), c,
                  "≤ 1.5");
    std::printf("\nLongest the window stopped answering while the check after a keystroke ran: %.1f ms "
                "(goal ≤ 16).\n",
                longest);
}

// ":" typed after a keyword in the middle of a 1M-line buffer, from the
// press to the completion list drawn, against a plain key typed there to
// its next frame. The list reads the block around the caret, not the text.
void Harness::CompletionList()
{
    const bench::RuleSet set = bench::MakeRuleSet(k1MLines.limits);
    Window window;
    window.SetText(rules::FromGb18030(set.rules));
    QPlainTextEdit *buffer = window.Buffer();
    QTextBlock block = buffer->document()->findBlockByNumber(int(set.lineCount / 2));
    while (block.isValid() && block.text() != u"{"_s)
        block = block.next();
    QTextCursor caret(block);
    caret.movePosition(QTextCursor::EndOfBlock);
    caret.insertText(u"\npcl"_s);
    buffer->setTextCursor(caret);
    buffer->setFocus();
    Settle();
    window.FinishBackground();
    PaintCounter bufferPaints(buffer->viewport());
    const auto takeBack = [&] {
        window.Press(Qt::Key_Backspace, QString(), bufferPaints);
        window.Press(Qt::Key_Escape, QString());
        window.FinishBackground();
    };
    QElapsedTimer first;
    first.start();
    window.Press(Qt::Key_Colon, u":"_s, bufferPaints);
    auto *list = window.Dialog().findChild<QTreeWidget *>(u"completions"_s);
    if (!list || !list->isVisible()) {
        Report::Warn(u"\":\" opened no completion list"_s);
        return;
    }
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    takeBack();
    PaintCounter listPaints(list->viewport());
    const Comparison c = bench::Interleave(
        m_runs * 3,
        [&] {
            const Cost cost = bench::Measure([&] { window.Press(Qt::Key_Colon, u":"_s, listPaints); });
            takeBack();
            return cost;
        },
        [&] {
            const Cost cost = bench::Measure([&] { window.Press(Qt::Key_X, u"x"_s, bufferPaints); });
            window.Press(Qt::Key_Backspace, QString(), bufferPaints);
            window.FinishBackground();
            return cost;
        });
    m_report.TimeHeader("The completion list in the middle of a 1M-line buffer against a plain key there");
    m_report.Time(u"\":\" after a keyword to the list drawn, against \"x\" to its frame, %1 lines"_s.arg(set.lineCount),
                  c, "≤ 16 ms wall");
    std::printf("\nThe first list, its widget made: %.1f ms; the median from the key to the list drawn: "
                "%.1f ms (goal ≤ 16).\n",
                firstMs, c.ours.wall * 1e3);
    Explanation(window, caret.block().next());
}

// The tooltip over the statement at the start of line, from the mouse's
// pause to the tooltip shown.
void Harness::Explanation(Window &window, const QTextBlock &line)
{
    QPlainTextEdit *buffer = window.Buffer();
    QTextCursor word(line);
    word.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    const QPoint point = buffer->cursorRect(word).center();
    std::vector<double> took;
    for (int run = 0; run < m_runs * 3; ++run) {
        QToolTip::hideText();
        Settle();
        QHelpEvent help(QEvent::ToolTip, point, buffer->viewport()->mapToGlobal(point));
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::sendEvent(buffer->viewport(), &help);
        if (!QToolTip::isVisible()) {
            Report::Warn(u"no tooltip over the statement"_s);
            return;
        }
        took.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    QToolTip::hideText();
    std::printf("The tooltip over a statement there, from the mouse's pause to the tooltip shown: median %.1f ms "
                "(goal ≤ 16).\n",
                bench::Median(took));
}

void Harness::Linearity()
{
    m_report.TimeHeader("Growth: each command on 1M lines against the same on 100k lines");
    for (const QString &command : {u"保存"_s, u"复制"_s, u"整理规则"_s}) {
        const auto large = m_costs.find({command, QLatin1StringView(k1MLines.name)});
        const auto small = m_costs.find({command, QLatin1StringView(k100kLines.name)});
        if (large == m_costs.end() || small == m_costs.end())
            continue;
        m_report.Time(command + u" 1M lines / 100k lines"_s, {large->second.ours, small->second.ours}, "≤ 12");
        m_report.Time(command + u"'s floor, 1M lines / 100k lines"_s,
                      {large->second.floor, small->second.floor}, "(for reference)");
    }
    const auto large = m_costs.find({kPlainEdit, QLatin1StringView(k1MLines.name)});
    const auto small = m_costs.find({kPlainEdit, QLatin1StringView(k100kLines.name)});
    if (large == m_costs.end() || small == m_costs.end())
        return;
    m_report.Time(u"plain edit, 整理规则's text replaced as one undo step, 1M lines / 100k lines"_s,
                  {large->second.ours, small->second.ours}, "(for reference)");
    m_report.Time(u"plain edit, setPlainText of 整理规则's text, 1M lines / 100k lines"_s,
                  {large->second.floor, small->second.floor}, "(for reference)");
}

// Medians of many Adds, since one takes milliseconds; the paints are
// counted on the buffer's viewport.
void Harness::AddToBuffer()
{
    const bench::RuleSet set = bench::MakeRuleSet(k1MLines.limits);
    Window empty;
    Window full;
    full.SetText(rules::FromGb18030(set.rules));
    empty.ClickAdd();
    full.ClickAdd();
    full.FinishBackground();
    empty.FinishBackground();
    PaintCounter emptyPaints(empty.Buffer()->viewport());
    PaintCounter fullPaints(full.Buffer()->viewport());
    int emptyPaintsDuringAdds = 0;
    const int runs = m_runs * 7;
    const Comparison c = bench::Interleave(
        runs, [&] { return bench::Measure([&] { full.ClickAdd(); }); },
        [&] {
            empty.Buffer()->clear();
            Settle();
            const int before = emptyPaints.count;
            const Cost cost = bench::Measure([&] { empty.ClickAdd(); });
            emptyPaintsDuringAdds += emptyPaints.count - before;
            return cost;
        });
    m_report.TimeHeader("An Add into a 1M-line buffer against an Add into an empty one");
    m_report.Time(u"Add, %1 lines, %2 paints per Add against %3"_s.arg(set.lineCount)
                      .arg(double(fullPaints.count) / runs)
                      .arg(double(emptyPaintsDuringAdds) / runs),
                  c, "≤ 1.5");

    // The same append into a plain edit shows what the text widget itself
    // pays for a long text: its tree of blocks and the scroll to the end.
    const QString block = empty.Text();
    BareEdit bareEmpty(empty.Buffer()->size());
    BareEdit bareFull(full.Buffer()->size());
    bareFull.SetText(rules::FromGb18030(set.rules));
    const Comparison bare = bench::Interleave(
        runs, [&] { return bench::Measure([&] { bareFull.Append(block); }); },
        [&] {
            bareEmpty.SetText({});
            return bench::Measure([&] { bareEmpty.Append(block); });
        });
    m_report.Time(u"for reference: the same block appended to a plain edit, %1 lines against empty"_s
                      .arg(set.lineCount),
                  bare, "-");
}

void Harness::StartUpOn(const QString &platform, QSize windowSize, const QFont &font)
{
    const QString self = QCoreApplication::applicationFilePath();
    // A first start: the windows measured before leave recovery copies of
    // their long buffers in this run's folders, which a program started
    // there would read back.
    const QTemporaryDir home;
    QStringList environment{u"QT_QPA_PLATFORM="_s + platform};
    for (const QString &variable : {u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_STATE_HOME"_s})
        environment.append(variable + u'=' + home.filePath(variable));
    const QStringList bare{self,
                           u"--first-frame-bare"_s,
                           QString::number(windowSize.width()),
                           QString::number(windowSize.height()),
                           font.families().join(u','),
                           QString::number(font.pointSizeF())};
    const Comparison c = bench::Interleave(
        std::max(m_runs * 3, 9),
        [&] { return bench::RunProcess({self, u"--first-frame-window"_s}, u"/dev/null"_s, environment); },
        [&] { return bench::RunProcess(bare, u"/dev/null"_s, environment); });
    m_report.Time(u"start-up to first frame, "_s + platform, c, "≤ 1.5");
    m_report.Memory(u"peak memory at first frame, "_s + platform, c.ours.peakMegabytes,
                    c.floor.peakMegabytes, "≤ 1.3");
}

void Harness::StartUp()
{
    QSize size;
    QFont font;
    {
        Window window;
        size = window.Dialog().size();
        font = window.Dialog().font();
    }
    QStringList platforms{u"offscreen"_s};
    if (qEnvironmentVariableIsSet("DISPLAY"))
        platforms.append(u"xcb"_s);
    for (const QString &platform : platforms) {
        m_report.TimeHeader(qPrintable(u"Start-up against a bare window with one Chinese label, "_s
                                       + platform + u", whole process against whole process"_s));
        StartUpOn(platform, size, font);
    }
}

// Both whole processes, reading their file and writing to /dev/null. The
// organiser's memory is counted above what it takes to start and read
// nothing.
void Harness::Organiser()
{
    const bench::RuleSet set = bench::MakeRuleSet({1'000'000, 0, 0});
    const QString rules = Path(u"organiser.rules"_s);
    const QString lines = Path(u"organiser.lines"_s);
    const QString nothing = Path(u"organiser.empty"_s);
    bench::WriteFile(rules, set.rules);
    bench::WriteFile(lines, set.statementLines);
    bench::WriteFile(nothing, {});
    const Comparison c = bench::Interleave(
        m_runs, [&] { return bench::RunProcess({OrganiserProgram(), rules}); },
        [&] {
            return bench::RunProcess({u"sort"_s, u"-f"_s, u"-u"_s, lines}, u"/dev/null"_s,
                                     {u"LC_ALL=C"_s});
        });
    const Cost idle = bench::RunProcess({OrganiserProgram(), nothing});
    const double input = double(set.rules.size()) / (1024 * 1024);
    m_report.TimeHeader("pennant-organise against LC_ALL=C sort -f -u, 1M statements");
    m_report.Time(u"time, %1 MB of rules"_s.arg(double(set.rules.size()) / 1e6, 0, 'f', 1),
                  {c.ours, c.floor}, "≤ 1.1");
    m_report.MemoryHeader("pennant-organise peak memory, 1M statements");
    m_report.Memory(u"above start-up, against the input"_s, c.ours.peakMegabytes - idle.peakMegabytes,
                    input, "≤ 2.5");
    m_report.Memory(u"whole process, against sort -f -u"_s, c.ours.peakMegabytes,
                    c.floor.peakMegabytes, "");
}

// Ends the process once the first frame of a window has been drawn: the
// paint and its flush run in one go, and the timer fires after both.
class FirstFrame final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

// As main() starts the program.
int FirstFrameOfWindow(int argc, char **argv)
{
    CPennantApp app(argc, argv);
    FirstFrame watch;
    app.installEventFilter(&watch);
    return app.InitInstance();
}

int FirstFrameOfBareWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(std::atoi(argv[2]), std::atoi(argv[3]));
    QFont font;
    font.setFamilies(QString::fromUtf8(argv[4]).split(u','));
    font.setPointSizeF(std::atof(argv[5]));
    window.setFont(font);
    QLabel label(kLabelText, &window);
    label.move(12, 12);
    FirstFrame watch;
    app.installEventFilter(&watch);
    window.show();
    return app.exec();
}

struct Options
{
    int runs = 3;
    QStringList only;
    bool plain = false;
};

Options ParseOptions(const QStringList &arguments)
{
    Options options;
    options.plain = arguments.contains(u"--plain"_s);
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"--runs"_s)
            options.runs = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == u"--only"_s)
            options.only = arguments[++i].split(u',');
    }
    return options;
}

void AnswerMessagesUnseen()
{
    ui::CMessageBox::SetTestHook([](const ui::ShownMessage &message) {
        return message.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    });
    ui::SetTextViewerHook([](const QString &) {});
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--first-frame-window") == 0)
        return FirstFrameOfWindow(argc, argv);
    if (argc >= 6 && std::strcmp(argv[1], "--first-frame-bare") == 0)
        return FirstFrameOfBareWindow(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows measured, and the programs started for the start-up
    // figures, keep settings and recovery copies in a folder of this run's
    // own: a copy left by an earlier run that was stopped would be offered
    // back at start-up, and the user's own are none of the harness's business.
    const QTemporaryDir home;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(variable, QFile::encodeName(home.path() + u'/' + QLatin1StringView(variable)));
    // The program's own memory settings, without its settings and state
    // folders.
    CPennantApp::KeepLargeBlocksForReuse();
    TimedApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    AnswerMessagesUnseen();
    Window::s_plain = options.plain;
    Harness harness(options.runs);
    const std::pair<QString, std::function<void()>> sections[] = {
        {u"save"_s, [&] { harness.Save(); }},
        {u"copy"_s, [&] { harness.Copy(); }},
        {u"organise"_s, [&] { harness.OrganiseInWindow(); }},
        {u"open"_s, [&] { harness.Open(); }},
        {u"stall"_s, [&] { harness.Stall(); }},
        {u"growth"_s, [&] { harness.Linearity(); }},
        {u"add"_s, [&] { harness.AddToBuffer(); }},
        {u"keystroke"_s, [&] { harness.Keystroke(); }},
        {u"completion"_s, [&] { harness.CompletionList(); }},
        {u"startup"_s, [&] { harness.StartUp(); }},
        {u"organiser"_s, [&] { harness.Organiser(); }},
    };
    std::printf("Medians of %d runs by turns; processor time is the steadier ratio on a shared "
                "machine.\n",
                options.runs);
    for (const auto &[name, run] : sections) {
        if (options.only.isEmpty() || options.only.contains(name))
            run();
    }
    return 0;
}
