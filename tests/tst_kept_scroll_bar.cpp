#include "support/MainWindowFixture.h"

#include "app/CRulesEditor.h"

#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What Qt's own scroll bar draws in the state of bar.
QImage StockPicture(const QScrollBar *bar)
{
    QScrollBar stock(bar->orientation(), bar->parentWidget());
    stock.resize(bar->size());
    stock.setRange(bar->minimum(), bar->maximum());
    stock.setPageStep(bar->pageStep());
    stock.setSingleStep(bar->singleStep());
    stock.setValue(bar->value());
    return stock.grab().toImage();
}

} // namespace

// The buffer's scroll bars (CKeptScrollBar) draw from a kept picture of
// Qt's own drawing.
class TestKeptScrollBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void scrollBarsDrawLikeQtsOwn();

private:
    CRulesEditor *editor() const { return m_window->window().findChild<CRulesEditor *>(u"1002"_s); }

    std::unique_ptr<MainWindowFixture> m_window;
};

void TestKeptScrollBar::init()
{
    m_window = std::make_unique<MainWindowFixture>();
}

void TestKeptScrollBar::cleanup()
{
    m_window.reset();
    QVERIFY(NoStrayWindows());
}

// The buffer's scroll bars draw what Qt's own draw, after an Add at the end
// of a long text as well as after a move that takes the handle elsewhere.
void TestKeptScrollBar::scrollBarsDrawLikeQtsOwn()
{
    editor()->setPlainText(u"pcl:path(a.exe),action(deny);\n"_s.repeated(5000) + QString(400, u'x'));
    QScrollBar *vertical = editor()->verticalScrollBar();
    QScrollBar *horizontal = editor()->horizontalScrollBar();
    for (int add = 0; add < 2; ++add)
        QVERIFY(m_window->clickAdd());
    QTRY_VERIFY(vertical->isVisible() && horizontal->isVisible());
    QCOMPARE(vertical->grab().toImage(), StockPicture(vertical));
    QCOMPARE(horizontal->grab().toImage(), StockPicture(horizontal));
    vertical->setValue(0);
    horizontal->setValue(horizontal->maximum());
    QCOMPARE(vertical->grab().toImage(), StockPicture(vertical));
    QCOMPARE(horizontal->grab().toImage(), StockPicture(horizontal));
}

QTEST_MAIN(TestKeptScrollBar)
#include "tst_kept_scroll_bar.moc"
