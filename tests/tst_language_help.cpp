#include "support/MainWindowFixture.h"

#include "app/CRulesEditor.h"
#include "formmodel/FormControls.h"
#include "formmodel/FormDeclaration.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;
namespace control = rules::control;

// The rule language explained where it is used: the reference under 帮助
// and the forms' tooltips.
class TestLanguageHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void referenceOpensWithF1AndSearches_data();
    void referenceOpensWithF1AndSearches();
    void everyControlHasATooltip();
    void tooltipSaysWhatItWrites_data();
    void tooltipSaysWhatItWrites();
    void mainWindowButtonsHaveTooltips();
};

void TestLanguageHelp::cleanup()
{
    QVERIFY(NoStrayWindows());
}

void TestLanguageHelp::referenceOpensWithF1AndSearches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("found");
    QTest::newRow("nothing typed shows every word") << QString() << u"calc(md5,…)"_s << QString() << u"92 个词"_s;
    QTest::newRow("a keyword") << u"file_query"_s << u"file_query:"_s << u"calc(md5,…)"_s << u"1 个词"_s;
    QTest::newRow("a control's caption") << u"备份"_s << u"&&bak"_s << u"&&rerun"_s << u"1 个词"_s;
    QTest::newRow("nothing matches") << u"xyzzy"_s << QString() << u"pcl:"_s << u"没有找到“xyzzy”"_s;
}

// F1 opens the reference in front of the window, its search field ready.
void TestLanguageHelp::referenceOpensWithF1AndSearches()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, hidden);
    QFETCH(QString, found);
    MainWindowFixture window;
    window.window().activateWindow();
    QTest::keyClick(window.window().findChild<CRulesEditor *>(), Qt::Key_F1);
    auto *reference = window.window().findChild<QWidget *>(u"CReferenceDlg"_s);
    QVERIFY(reference);
    QTRY_VERIFY(reference->isVisible());
    auto *search = reference->findChild<QLineEdit *>(u"referenceSearch"_s);
    QTRY_VERIFY(search->hasFocus());
    search->insert(typed); // as typed, in any script
    const QString text = reference->findChild<QTextBrowser *>(u"referenceText"_s)->toPlainText();
    QVERIFY2(text.contains(shown), qPrintable(text.left(400)));
    if (!hidden.isEmpty())
        QVERIFY2(!text.contains(hidden), qPrintable(text.left(400)));
    QCOMPARE(reference->findChild<QLabel *>(u"referenceFound"_s)->text(), found);
    reference->grab();
}

// Every control of every form that the analyst works says what it writes.
void TestLanguageHelp::everyControlHasATooltip()
{
    MainWindowFixture window;
    for (const auto &[item, form] : NavigationOrder()) {
        QVERIFY(window.show(item));
        const int caption = rules::FindFormDeclaration(form)->captionId;
        for (QWidget *widget : window.visibleForm()->findChildren<QWidget *>()) {
            bool numeric = false;
            const int id = widget->objectName().toInt(&numeric);
            const bool statics = qobject_cast<QLabel *>(widget) || qobject_cast<QGroupBox *>(widget);
            if (!numeric || id <= 0 || !widget->isVisible() || (statics && id != caption))
                continue;
            QVERIFY2(!widget->toolTip().isEmpty(), qPrintable(form + u' ' + widget->objectName()));
        }
    }
}

void TestLanguageHelp::tooltipSaysWhatItWrites_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tip");
    namespace cp = control::createProcess;
    QTest::newRow("target selector")
        << u"创建进程"_s << int(cp::TargetValue)
        << u"目标进程：按所选写入条件 进程名 path(…),、MD5 calc(md5,…),、大小 fsize(…),、时间戳 timestamp(…),、"
           u"命令行 cmdline(…),、进程特征码 calc(hash,…),、进程签名名称 sign(cn,…),、进程签名序列号 sign(sn,…),、"
           u"自定义 原样写入；留空则不写。值中的“,”“(”“)”会换成“?”"_s;
    QTest::newRow("parent row")
        << u"创建进程"_s << int(cp::ParentSelector)
        << u"父进程：规则块的作用域，按所选写入 进程名 #path(…)、MD5 #calc(md5,…)、大小 #fsize(…)、"
           u"时间戳 #timestamp(…)、命令行 #cmdline(…)、进程特征码 #calc(hash,…)、进程签名名称 #sign(cn,…)、"
           u"进程签名序列号 #sign(sn,…)、自定义 原样写入；留空则写 #path(*)，规则对所有进程生效"_s;
    QTest::newRow("level") << u"创建进程"_s << int(cp::Level)
                           << u"写入 >.N：作用域也包括父进程往下的这几代子进程，可用通配符 *；留空或 0 则不写"_s;
    QTest::newRow("extra action") << u"创建进程"_s << int(cp::Backup) << u"写入 &&bak：同时备份"_s;
    QTest::newRow("stronger verdict") << u"创建进程"_s << int(cp::ForceKill)
                                      << u"与“拦截”一起写入 action(deny,kill)：拦截并强杀"_s;
    QTest::newRow("seconds of an extra action")
        << u"创建进程"_s << int(cp::ShutdownSeconds) << u"写在 &&shutdown 之后：同时关机，逗号后可写几秒后关机；留空则不写"_s;
    QTest::newRow("operation type") << u"文件"_s << int(control::file::CreateType)
                                    << u"写入 file_new: 规则：创建文件时"_s;
    QTest::newRow("value with a starting text")
        << u"数据连接"_s << int(control::net::SourcePort)
        << u"写入 srcport(…)：源端口或端口范围，如 1024-65535；保持 0-65535 则不写"_s;
    QTest::newRow("parameter") << u"启动进程"_s << int(control::startProcess::Time)
                               << u"写入 time(…)：启动时间段，如 08:00-18:30；保持 00:00-23:59 则不写"_s;
    QTest::newRow("window verdict") << u"窗口"_s << int(control::win::Close) << u"写入 action(close)：关闭窗口"_s;
    QTest::newRow("mode value") << u"DNS"_s << int(control::httpDns::Value)
                                << u"HTTP 时写入 url(…)：访问的 URL 地址；DNS 时写入 dns(…)：解析的域名；留空则不写"_s;
    QTest::newRow("add") << u"创建进程"_s << int(cp::Add) << u"把表单写出的规则块（pcl:）添加到下方规则的末尾"_s;
}

void TestLanguageHelp::tooltipSaysWhatItWrites()
{
    QFETCH(QString, item);
    QFETCH(int, id);
    QFETCH(QString, tip);
    MainWindowFixture window;
    QVERIFY(window.show(item));
    QCOMPARE(window.control(id)->toolTip(), tip);
}

void TestLanguageHelp::mainWindowButtonsHaveTooltips()
{
    MainWindowFixture window;
    QVERIFY(window.control(1050)->toolTip().startsWith(u"整理规则（Ctrl+Shift+O）"_s));
    QVERIFY(window.control(1053)->toolTip().startsWith(u"复制（Ctrl+Shift+C）"_s));
    QVERIFY(window.control(1051)->toolTip().startsWith(u"保存（Ctrl+S）"_s));
}

QTEST_MAIN(TestLanguageHelp)
#include "tst_language_help.moc"
