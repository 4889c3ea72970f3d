#include "app/CTextLines.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

// The chunked line copy against a plain list of lines, through seeded runs
// of the edits the editor makes: lines set, lines inserted and removed in
// runs small and large, near the start, in the middle and at the end.
class TestTextLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsAPlainList_data();
    void followsAPlainList();
};

namespace {

QString Joined(const std::vector<QString> &lines)
{
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? u"|"_s : QString()) + lines[i];
    return text;
}

// Where an edit falls: anywhere, or within a few lines of the end, where
// an Add puts its lines.
int Place(QRandomGenerator &random, int size, bool nearEnd)
{
    if (size == 0)
        return 0;
    return nearEnd ? size - int(random.bounded(std::min(size, 8))) - 1 : int(random.bounded(size));
}

} // namespace

void TestTextLines::followsAPlainList_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("largest");
    QTest::addColumn<bool>("nearEnd");

    QTest::newRow("small runs anywhere") << 1u << 4 << false;
    QTest::newRow("runs larger than a chunk anywhere") << 2u << 3000 << false;
    QTest::newRow("small runs at the end") << 3u << 4 << true;
    QTest::newRow("large runs at the end") << 4u << 3000 << true;
}

void TestTextLines::followsAPlainList()
{
    QFETCH(quint32, seed);
    QFETCH(int, largest);
    QFETCH(bool, nearEnd);
    QRandomGenerator random(seed);
    CTextLines lines;
    std::vector<QString> model;
    lines.Insert(0, 1);
    model.emplace_back();
    for (int step = 0; step < 2000; ++step) {
        const int size = int(model.size());
        const int at = Place(random, size, nearEnd);
        switch (random.bounded(4)) {
        case 0: {
            const int count = 1 + int(random.bounded(largest));
            lines.Insert(at, count);
            model.insert(model.begin() + at, std::size_t(count), QString());
            break;
        }
        case 1: {
            const int count = std::min(1 + int(random.bounded(largest)), size - at);
            lines.Remove(at, count);
            model.erase(model.begin() + at, model.begin() + at + count);
            break;
        }
        default:
            if (size > 0) {
                const QString text = QString::number(step);
                lines.Set(at, text);
                model[std::size_t(at)] = text;
            }
        }
        QCOMPARE(lines.Size(), int(model.size()));
    }
    std::vector<qsizetype> starts;
    QCOMPARE(lines.Join(u"|", starts), Joined(model));
    QCOMPARE(starts.size(), model.size());
}

QTEST_APPLESS_MAIN(TestTextLines)
#include "tst_text_lines.moc"
