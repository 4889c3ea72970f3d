/*
 * Checks the 文件 form: each control's starting state, the parent selector's entries, the exact rule
 * block Add writes for many fill sequences, and how ticking operation types shows or hides the
 * creation-only verdicts and moves the selected verdict. Controls are addressed by ids from
 * rules::control::file, and each Fill is a list of Type, Click, Pick and TypeInCombo steps that
 * m_window->apply runs in order. Expected blocks use "\r\n" line ends throughout.
 */
#include "support/FormTest.h"

#include "formmodel/FormControls.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace c = rules::control::file;

namespace {

// The verdict radios in template order; 报告 is hidden and never selected.
constexpr int kVerdicts[]
    = {c::Deny, c::Allow, c::HideVerdict, c::ReadOnlyVerdict, c::DeleteVerdict, c::RedirectVerdict};
// The verdicts the rows below expect to be visible only while 创建 is the one ticked operation type.
constexpr int kCreationOnlyVerdicts[] = {c::HideVerdict, c::ReadOnlyVerdict, c::DeleteVerdict};

} // namespace

class TestFileForm : public FormTest
{
    Q_OBJECT

public:
    // The caption handed to FormTest names the form these tests run on.
    TestFileForm() : FormTest(u"文件"_s) {}

private Q_SLOTS:
    void initialState_data();
    void initialState();
    void selectorOffersTheProcessEntries();
    void add_data();
    void add();
    void creationOnlyVerdicts_data();
    void creationOnlyVerdicts();

private:
    // Returns the ids in kVerdicts whose state is checked; compared against a one-element list, so
    // both none and several selected fail.
    QList<int> selectedVerdicts() const;
};

void TestFileForm::initialState_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    // A ControlState pairs the shown text or hint with flags; a state built from text alone has no
    // flags set.
    QTest::newRow("caption") << int(c::Caption) << ControlState{u"文件"_s};
    QTest::newRow("parent value shows its hint") << int(c::ParentValue) << ControlState{u"留空则代表任意进程"_s};
    QTest::newRow("level shows its hint") << int(c::Level) << ControlState{u"支持通配符*"_s};
    QTest::newRow("target file shows its hint") << int(c::TargetFile) << ControlState{u"留空则代表任意文件"_s};
    QTest::newRow("shutdown seconds disabled with their hint")
        << int(c::ShutdownSeconds) << ControlState{u"几秒关机"_s, ControlState::Disabled};
    QTest::newRow("restart seconds disabled with their hint")
        << int(c::RestartSeconds) << ControlState{u"几秒重启"_s, ControlState::Disabled};
    QTest::newRow("run path disabled and empty")
        << int(c::RunPath) << ControlState{QString(), ControlState::Disabled};
    QTest::newRow("redirect target enabled and empty") << int(c::RedirectTarget) << ControlState{QString()};
    QTest::newRow("创建 ticked") << int(c::CreateType) << ControlState{u"创建"_s, ControlState::Checked};
    QTest::newRow("打开 unticked") << int(c::OpenType) << ControlState{u"打开"_s};
    QTest::newRow("查询 unticked") << int(c::QueryType) << ControlState{u"查询"_s};
    QTest::newRow("拦截 selected") << int(c::Deny) << ControlState{u"拦截"_s, ControlState::Checked};
    QTest::newRow("报告 hidden") << int(c::Report) << ControlState{u"报告"_s, ControlState::Hidden};
    QTest::newRow("文件隐藏 shown") << int(c::HideVerdict) << ControlState{u"文件隐藏"_s};
    QTest::newRow("文件只读 shown") << int(c::ReadOnlyVerdict) << ControlState{u"文件只读"_s};
    QTest::newRow("文件删除 shown") << int(c::DeleteVerdict) << ControlState{u"文件删除"_s};
    QTest::newRow("重定向 shown") << int(c::RedirectVerdict) << ControlState{u"重定向"_s};
}

void TestFileForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    // Compares the whole state of the control, its text and all flags at once.
    QCOMPARE(m_window->stateOf(id), state);
}

void TestFileForm::selectorOffersTheProcessEntries()
{
    QCOMPARE(m_window->comboEntries(c::ParentSelector),
             (QStringList{u"进程名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"命令行"_s, u"进程特征码"_s,
                          u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s}));
    // The selector starts on its first entry, 进程名, which the defaults row writes as path(*).
    QCOMPARE(m_window->control<QComboBox>(c::ParentSelector)->currentIndex(), 0);
}

void TestFileForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    // With nothing filled in, 创建 alone is ticked and 拦截 selected, giving a single file_new line
    // under an any-process header.
    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("parent, create and write, target, kill the current process")
        << Fill{Type(c::ParentValue, u"cmd.exe"_s), Click(c::WriteType), Type(c::TargetFile, u"C:\\1.txt"_s),
                Click(c::KillCurrentProcess)}
        << u"#path(cmd.exe)\r\n{\r\n"
           u"file_new:path(C:\\1.txt),action(deny&&kfprocess);\r\n"
           u"file_write:path(C:\\1.txt),action(deny&&kfprocess);\r\n}"_s;
    QTest::newRow("open only, redirected to a directory, backup")
        << Fill{Click(c::CreateType), Click(c::OpenType), Click(c::RedirectVerdict),
                Type(c::RedirectTarget, u"D:\\backup\\"_s), Click(c::Backup)}
        << u"#path(*)\r\n{\r\nfile_open:action(file_pathto,D:\\backup\\&&bak);\r\n}"_s;
    QTest::newRow("no operation type ticked gives an empty body")
        << Fill{Click(c::CreateType)} << u"#path(*)\r\n{\r\n}"_s;
    // The clicks come in a different order from the output; lines are always written new, open,
    // read, write, del, query.
    QTest::newRow("all six operation types in their fixed order")
        << Fill{Click(c::QueryType), Click(c::DeleteType),
                Click(c::WriteType), Click(c::ReadType),
                Click(c::OpenType),  Type(c::TargetFile, u"C:\\x.log"_s),
                Click(c::Allow),     Click(c::SuspendCurrentThread)}
        << u"#path(*)\r\n{\r\n"
           u"file_new:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_open:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_read:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_write:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_del:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_query:path(C:\\x.log),action(allow&&sfthread);\r\n}"_s;
    // In the parent value, commas and parentheses become "?"; the target file keeps them as typed.
    QTest::newRow("parent is sanitised, target file is written as typed")
        << Fill{Type(c::ParentValue, u"a,b(c)"_s), Type(c::TargetFile, u"C:\\a(1),b.txt"_s)}
        << u"#path(a?b?c?)\r\n{\r\nfile_new:path(C:\\a(1),b.txt),action(deny);\r\n}"_s;
    // Index 6 is 进程签名名称 in the selector's entry list, written as sign(cn,…); the level follows the
    // header as ">.abc".
    QTest::newRow("parent by signer name with a level of letters")
        << Fill{Pick(c::ParentSelector, 6), Type(c::ParentValue, u"Demo Corp"_s), Type(c::Level, u"abc"_s)}
        << u"#sign(cn,Demo Corp)>.abc\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    // Index 8 is 自定义, whose value is written straight after "#" with the same "?" replacement.
    QTest::newRow("custom parent is written alone")
        << Fill{Pick(c::ParentSelector, 8), Type(c::ParentValue, u"x(1)"_s)}
        << u"#x?1?\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    // Typing into the editable selector over its entry leaves a bare "#" header, dropping the
    // typed parent value.
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(c::ParentValue, u"cmd.exe"_s), TypeInCombo(c::ParentSelector, u"进程"_s)}
        << u"#\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix")
        << Fill{Type(c::Level, u"0"_s)} << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    // A value equal to its control's hint text is treated as empty, exactly as if nothing was
    // typed.
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(c::ParentValue, u"留空则代表任意进程"_s), Type(c::Level, u"支持通配符*"_s),
                Type(c::TargetFile, u"留空则代表任意文件"_s)}
        << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("文件隐藏") << Fill{Click(c::HideVerdict)}
                              << u"#path(*)\r\n{\r\nfile_new:action(file_hide);\r\n}"_s;
    QTest::newRow("文件只读") << Fill{Click(c::ReadOnlyVerdict)}
                              << u"#path(*)\r\n{\r\nfile_new:action(file_readonly);\r\n}"_s;
    QTest::newRow("文件删除") << Fill{Click(c::DeleteVerdict)}
                              << u"#path(*)\r\n{\r\nfile_new:action(file_delete);\r\n}"_s;
    // Ticking 创建 off and on again hides and reshows 文件隐藏, but it stays selected and is written.
    QTest::newRow("文件隐藏 hidden with 创建 and shown again is still written")
        << Fill{Click(c::HideVerdict), Click(c::CreateType), Click(c::CreateType)}
        << u"#path(*)\r\n{\r\nfile_new:action(file_hide);\r\n}"_s;
    // Once another type is ticked, 文件只读 is no longer offered and the form falls back to 拦截 for
    // every line.
    QTest::newRow("ticking another type turns 文件只读 into 拦截")
        << Fill{Click(c::ReadOnlyVerdict), Click(c::ReadType)}
        << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\nfile_read:action(deny);\r\n}"_s;
    QTest::newRow("redirect with an empty target, then the extras")
        << Fill{Click(c::RedirectVerdict), Click(c::Shutdown)}
        << u"#path(*)\r\n{\r\nfile_new:action(file_pathto,&&shutdown);\r\n}"_s;
    QTest::newRow("redirect target is written as typed")
        << Fill{Click(c::RedirectVerdict), Type(c::RedirectTarget, u"D:\\a,b(c).txt"_s)}
        << u"#path(*)\r\n{\r\nfile_new:action(file_pathto,D:\\a,b(c).txt);\r\n}"_s;
    // The extras come out in one fixed order regardless of click order: sfthread, sfprocess,
    // kfthread, kfprocess, restart, run, bak, each joined with "&&" and values after a comma.
    QTest::newRow("every extra action in its fixed order, values as typed")
        << Fill{Click(c::Backup),
                Click(c::Run),
                Type(c::RunPath, u"C:\\run.exe -q"_s),
                Click(c::Restart),
                Type(c::RestartSeconds, u"9"_s),
                Click(c::KillCurrentProcess),
                Click(c::KillCurrentThread),
                Click(c::SuspendCurrentProcess),
                Click(c::SuspendCurrentThread)}
        << u"#path(*)\r\n{\r\nfile_new:action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&restart,9&&run,C:\\run.exe -q&&bak);\r\n}"_s;
    // Shutdown seconds left at their hint text count as empty, so only the bare token is written.
    QTest::newRow("shutdown with its seconds at the hint text writes the bare token")
        << Fill{Click(c::Shutdown)} << u"#path(*)\r\n{\r\nfile_new:action(deny&&shutdown);\r\n}"_s;
    // Run without a path contributes nothing, not even the bare token.
    QTest::newRow("run ticked with an empty path adds nothing")
        << Fill{Click(c::Run)} << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}"_s;
}

void TestFileForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
    // apply reports whether every fill step could be carried out, and Add must succeed without
    // showing any message.
    QVERIFY(m_window->apply(fill));
    QVERIFY(m_window->clickAdd());
    QCOMPARE(m_window->bufferText(), block);
    QVERIFY(m_window->messages().isEmpty());
}

void TestFileForm::creationOnlyVerdicts_data()
{
    QTest::addColumn<Fill>("clicks");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("verdict");

    QTest::newRow("创建 alone at start shows them") << Fill{} << true << int(c::Deny);
    QTest::newRow("ticking 打开 hides them") << Fill{Click(c::OpenType)} << false << int(c::Deny);
    QTest::newRow("ticking 打开 under 文件只读 selects 拦截")
        << Fill{Click(c::ReadOnlyVerdict), Click(c::OpenType)} << false << int(c::Deny);
    QTest::newRow("ticking 删除 under 文件删除 selects 拦截")
        << Fill{Click(c::DeleteVerdict), Click(c::DeleteType)} << false << int(c::Deny);
    QTest::newRow("unticking 打开 again shows them, 拦截 stays")
        << Fill{Click(c::ReadOnlyVerdict), Click(c::OpenType), Click(c::OpenType)} << true << int(c::Deny);
    QTest::newRow("unticking 创建 hides them, 文件隐藏 stays")
        << Fill{Click(c::HideVerdict), Click(c::CreateType)} << false << int(c::HideVerdict);
    QTest::newRow("ticking 查询 after unticking 创建 under 文件隐藏 selects 拦截")
        << Fill{Click(c::HideVerdict), Click(c::CreateType), Click(c::QueryType)} << false << int(c::Deny);
    QTest::newRow("ticking 创建 alone again shows them")
        << Fill{Click(c::CreateType), Click(c::CreateType)} << true << int(c::Deny);
    QTest::newRow("ticking 创建 beside 写入 keeps them hidden")
        << Fill{Click(c::CreateType), Click(c::WriteType), Click(c::CreateType)} << false << int(c::Deny);
    QTest::newRow("unticking 创建 beside 读取 keeps them hidden")
        << Fill{Click(c::ReadType), Click(c::CreateType)} << false << int(c::Deny);
    QTest::newRow("unticking one of two other types keeps them hidden")
        << Fill{Click(c::OpenType), Click(c::ReadType), Click(c::OpenType)} << false << int(c::Deny);
    QTest::newRow("unticking the last other type shows them")
        << Fill{Click(c::OpenType), Click(c::ReadType), Click(c::OpenType), Click(c::ReadType)} << true
        << int(c::Deny);
    QTest::newRow("unticking a type with 创建 unticked keeps them hidden")
        << Fill{Click(c::CreateType), Click(c::OpenType), Click(c::OpenType)} << false << int(c::Deny);
    QTest::newRow("放行 stays selected when a type is ticked")
        << Fill{Click(c::Allow), Click(c::WriteType)} << false << int(c::Allow);
    QTest::newRow("重定向 stays selected when a type is ticked")
        << Fill{Click(c::RedirectVerdict), Click(c::DeleteType)} << false << int(c::RedirectVerdict);
}

void TestFileForm::creationOnlyVerdicts()
{
    QFETCH(Fill, clicks);
    QFETCH(bool, shown);
    QFETCH(int, verdict);
    QVERIFY(m_window->apply(clicks));
    // Each creation-only verdict's visibility must match the row's expectation.
    for (int id : kCreationOnlyVerdicts)
        QCOMPARE(!m_window->control(id)->isHidden(), shown);
    QCOMPARE(selectedVerdicts(), QList<int>{verdict});
    // In every row 重定向 stays visible and its target stays enabled, whatever the types.
    QVERIFY(!m_window->control(c::RedirectVerdict)->isHidden());
    QVERIFY(m_window->control(c::RedirectTarget)->isEnabled());
}

QList<int> TestFileForm::selectedVerdicts() const
{
    QList<int> selected;
    for (int id : kVerdicts) {
        if (m_window->stateOf(id).flags & ControlState::Checked)
            selected.append(id);
    }
    return selected;
}

QTEST_MAIN(TestFileForm)
#include "tst_file.moc"
