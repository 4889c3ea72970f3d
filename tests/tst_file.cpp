#include "support/FormTest.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The verdict radios in template order; 报告 is hidden and never selected.
constexpr int kVerdicts[] = {1129, 1130, 1031, 1032, 1033, 1034};
constexpr int kCreationOnlyVerdicts[] = {1031, 1032, 1033};

} // namespace

class TestFileForm : public FormTest
{
    Q_OBJECT

public:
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
    QList<int> selectedVerdicts() const;
};

void TestFileForm::initialState_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<ControlState>("state");

    QTest::newRow("caption") << 1125 << ControlState{u"文件"_s};
    QTest::newRow("parent value shows its hint") << 1126 << ControlState{u"留空则代表任意进程"_s};
    QTest::newRow("level shows its hint") << 1127 << ControlState{u"支持通配符*"_s};
    QTest::newRow("target file shows its hint") << 1128 << ControlState{u"留空则代表任意文件"_s};
    QTest::newRow("shutdown seconds disabled with their hint")
        << 1137 << ControlState{u"几秒关机"_s, ControlState::Disabled};
    QTest::newRow("restart seconds disabled with their hint")
        << 1139 << ControlState{u"几秒重启"_s, ControlState::Disabled};
    QTest::newRow("run path disabled and empty") << 1141 << ControlState{QString(), ControlState::Disabled};
    QTest::newRow("redirect target enabled and empty") << 1145 << ControlState{QString()};
    QTest::newRow("创建 ticked") << 1279 << ControlState{u"创建"_s, ControlState::Checked};
    QTest::newRow("打开 unticked") << 1280 << ControlState{u"打开"_s};
    QTest::newRow("查询 unticked") << 1285 << ControlState{u"查询"_s};
    QTest::newRow("拦截 selected") << 1129 << ControlState{u"拦截"_s, ControlState::Checked};
    QTest::newRow("报告 hidden") << 1131 << ControlState{u"报告"_s, ControlState::Hidden};
    QTest::newRow("文件隐藏 shown") << 1031 << ControlState{u"文件隐藏"_s};
    QTest::newRow("文件只读 shown") << 1032 << ControlState{u"文件只读"_s};
    QTest::newRow("文件删除 shown") << 1033 << ControlState{u"文件删除"_s};
    QTest::newRow("重定向 shown") << 1034 << ControlState{u"重定向"_s};
}

void TestFileForm::initialState()
{
    QFETCH(int, id);
    QFETCH(ControlState, state);
    QCOMPARE(m_window->stateOf(id), state);
}

void TestFileForm::selectorOffersTheProcessEntries()
{
    QCOMPARE(m_window->comboEntries(1124),
             (QStringList{u"进程名"_s, u"MD5"_s, u"大小"_s, u"时间戳"_s, u"命令行"_s, u"进程特征码"_s,
                          u"进程签名名称"_s, u"进程签名序列号"_s, u"自定义"_s}));
    QCOMPARE(m_window->control<QComboBox>(1124)->currentIndex(), 0);
}

void TestFileForm::add_data()
{
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("block");

    QTest::newRow("defaults") << Fill{} << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("parent, create and write, target, kill the current process")
        << Fill{Type(1126, u"cmd.exe"_s), Click(1282), Type(1128, u"C:\\1.txt"_s), Click(1135)}
        << u"#path(cmd.exe)\r\n{\r\n"
           u"file_new:path(C:\\1.txt),action(deny&&kfprocess);\r\n"
           u"file_write:path(C:\\1.txt),action(deny&&kfprocess);\r\n}"_s;
    QTest::newRow("open only, redirected to a directory, backup")
        << Fill{Click(1279), Click(1280), Click(1034), Type(1145, u"D:\\backup\\"_s), Click(1142)}
        << u"#path(*)\r\n{\r\nfile_open:action(file_pathto,D:\\backup\\&&bak);\r\n}"_s;
    QTest::newRow("no operation type ticked gives an empty body")
        << Fill{Click(1279)} << u"#path(*)\r\n{\r\n}"_s;
    QTest::newRow("all six operation types in their fixed order")
        << Fill{Click(1285), Click(1283), Click(1282), Click(1281), Click(1280), Type(1128, u"C:\\x.log"_s),
                Click(1130), Click(1132)}
        << u"#path(*)\r\n{\r\n"
           u"file_new:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_open:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_read:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_write:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_del:path(C:\\x.log),action(allow&&sfthread);\r\n"
           u"file_query:path(C:\\x.log),action(allow&&sfthread);\r\n}"_s;
    QTest::newRow("parent is sanitised, target file is written as typed")
        << Fill{Type(1126, u"a,b(c)"_s), Type(1128, u"C:\\a(1),b.txt"_s)}
        << u"#path(a?b?c?)\r\n{\r\nfile_new:path(C:\\a(1),b.txt),action(deny);\r\n}"_s;
    QTest::newRow("parent by signer name with a level of letters")
        << Fill{Pick(1124, 6), Type(1126, u"Demo Corp"_s), Type(1127, u"abc"_s)}
        << u"#sign(cn,Demo Corp)>.abc\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("custom parent is written alone")
        << Fill{Pick(1124, 8), Type(1126, u"x(1)"_s)} << u"#x?1?\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("parent selector typed over writes no parent condition")
        << Fill{Type(1126, u"cmd.exe"_s), TypeInCombo(1124, u"进程"_s)} << u"#\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("level 0 writes no suffix") << Fill{Type(1127, u"0"_s)}
                                              << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("values typed as their hint texts count as empty")
        << Fill{Type(1126, u"留空则代表任意进程"_s), Type(1127, u"支持通配符*"_s), Type(1128, u"留空则代表任意文件"_s)}
        << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}"_s;
    QTest::newRow("文件隐藏") << Fill{Click(1031)} << u"#path(*)\r\n{\r\nfile_new:action(file_hide);\r\n}"_s;
    QTest::newRow("文件只读") << Fill{Click(1032)} << u"#path(*)\r\n{\r\nfile_new:action(file_readonly);\r\n}"_s;
    QTest::newRow("文件删除") << Fill{Click(1033)} << u"#path(*)\r\n{\r\nfile_new:action(file_delete);\r\n}"_s;
    QTest::newRow("文件隐藏 hidden with 创建 and shown again is still written")
        << Fill{Click(1031), Click(1279), Click(1279)} << u"#path(*)\r\n{\r\nfile_new:action(file_hide);\r\n}"_s;
    QTest::newRow("ticking another type turns 文件只读 into 拦截")
        << Fill{Click(1032), Click(1281)}
        << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\nfile_read:action(deny);\r\n}"_s;
    QTest::newRow("redirect with an empty target, then the extras")
        << Fill{Click(1034), Click(1136)} << u"#path(*)\r\n{\r\nfile_new:action(file_pathto,&&shutdown);\r\n}"_s;
    QTest::newRow("redirect target is written as typed")
        << Fill{Click(1034), Type(1145, u"D:\\a,b(c).txt"_s)}
        << u"#path(*)\r\n{\r\nfile_new:action(file_pathto,D:\\a,b(c).txt);\r\n}"_s;
    QTest::newRow("every extra action in its fixed order, values as typed")
        << Fill{Click(1142), Click(1140), Type(1141, u"C:\\run.exe -q"_s), Click(1138), Type(1139, u"9"_s),
                Click(1135), Click(1134), Click(1133), Click(1132)}
        << u"#path(*)\r\n{\r\nfile_new:action(deny&&sfthread&&sfprocess&&kfthread&&kfprocess&&restart,9&&run,C:\\run.exe -q&&bak);\r\n}"_s;
    QTest::newRow("shutdown with its seconds at the hint text writes the bare token")
        << Fill{Click(1136)} << u"#path(*)\r\n{\r\nfile_new:action(deny&&shutdown);\r\n}"_s;
    QTest::newRow("run ticked with an empty path adds nothing")
        << Fill{Click(1140)} << u"#path(*)\r\n{\r\nfile_new:action(deny);\r\n}"_s;
}

void TestFileForm::add()
{
    QFETCH(Fill, fill);
    QFETCH(QString, block);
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

    QTest::newRow("创建 alone at start shows them") << Fill{} << true << 1129;
    QTest::newRow("ticking 打开 hides them") << Fill{Click(1280)} << false << 1129;
    QTest::newRow("ticking 打开 under 文件只读 selects 拦截") << Fill{Click(1032), Click(1280)} << false << 1129;
    QTest::newRow("ticking 删除 under 文件删除 selects 拦截") << Fill{Click(1033), Click(1283)} << false << 1129;
    QTest::newRow("unticking 打开 again shows them, 拦截 stays")
        << Fill{Click(1032), Click(1280), Click(1280)} << true << 1129;
    QTest::newRow("unticking 创建 hides them, 文件隐藏 stays") << Fill{Click(1031), Click(1279)} << false << 1031;
    QTest::newRow("ticking 查询 after unticking 创建 under 文件隐藏 selects 拦截") << Fill{Click(1031), Click(1279), Click(1285)} << false << 1129;
    QTest::newRow("ticking 创建 alone again shows them") << Fill{Click(1279), Click(1279)} << true << 1129;
    QTest::newRow("ticking 创建 beside 写入 keeps them hidden")
        << Fill{Click(1279), Click(1282), Click(1279)} << false << 1129;
    QTest::newRow("unticking 创建 beside 读取 keeps them hidden") << Fill{Click(1281), Click(1279)} << false << 1129;
    QTest::newRow("unticking one of two other types keeps them hidden")
        << Fill{Click(1280), Click(1281), Click(1280)} << false << 1129;
    QTest::newRow("unticking the last other type shows them")
        << Fill{Click(1280), Click(1281), Click(1280), Click(1281)} << true << 1129;
    QTest::newRow("unticking a type with 创建 unticked keeps them hidden")
        << Fill{Click(1279), Click(1280), Click(1280)} << false << 1129;
    QTest::newRow("放行 stays selected when a type is ticked") << Fill{Click(1130), Click(1282)} << false << 1130;
    QTest::newRow("重定向 stays selected when a type is ticked") << Fill{Click(1034), Click(1283)} << false << 1034;
}

void TestFileForm::creationOnlyVerdicts()
{
    QFETCH(Fill, clicks);
    QFETCH(bool, shown);
    QFETCH(int, verdict);
    QVERIFY(m_window->apply(clicks));
    for (int id : kCreationOnlyVerdicts)
        QCOMPARE(!m_window->control(id)->isHidden(), shown);
    QCOMPARE(selectedVerdicts(), QList<int>{verdict});
    QVERIFY(!m_window->control(1034)->isHidden());
    QVERIFY(m_window->control(1145)->isEnabled());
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
