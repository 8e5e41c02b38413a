// Equal spacing of page lines and the reference of the alignment commands, on lines of
// several kinds: which widgets a rectangle encloses, the pitch, locked widgets, and what a
// moved line keeps.
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/window/alignment.h"

#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"

using namespace kestrune;
using kestrune::test::floatOfBits;
using kestrune::test::widgetLine;

namespace {

const QString pageHeader = QStringLiteral("Page:Page0001,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);main;");

QString labelLine(int slot, int x, int y, int lockState = 1)
{
    return widgetLine<LabelRecord>("label", label_toCfgLine, slot, x, y, 30, 20, lockState);
}

QRect rectOfLine(const QString &line)
{
    WidgetPlacement p;
    kindOf(line, kindTestOrder()).kind->readPlacement(line, &p);
    return QRect(p.x, p.y, p.w, p.h);
}

QList<int> xs(const QStringList &lines)
{
    QList<int> out;
    for (const QString &line : lines.mid(1))
        out << rectOfLine(line).x();
    return out;
}

}  // namespace

class TestLayoutLines : public QObject
{
    Q_OBJECT

private slots:
    void spacingSetsAnEqualPitch_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("locked");  // 1 where the widget is locked
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("setCount");  // widgets given a new X (also one equal to the old)
        QTest::newRow("three") << QList<int>{10, 40, 100} << QList<int>{0, 0, 0} << QList<int>{10, 55, 100} << 1;
        // Sorted 20, 35, 60, 81: step 61 / 3 = 20, the remainder stays in the last interval.
        QTest::newRow("four unsorted") << QList<int>{60, 20, 81, 35} << QList<int>{0, 0, 0, 0}
                                       << QList<int>{60, 20, 81, 40} << 2;
        // Equal smallest X: the earlier line stays first, the later takes position 1.
        QTest::newRow("equal first") << QList<int>{30, 30, 90} << QList<int>{0, 0, 0} << QList<int>{30, 60, 90} << 1;
        // A locked widget at position 2 of 5 keeps its X; 1 and 3 are placed as if it had moved.
        QTest::newRow("locked in the middle") << QList<int>{20, 25, 26, 70, 100} << QList<int>{0, 0, 1, 0, 0}
                                              << QList<int>{20, 40, 26, 80, 100} << 2;
        QTest::newRow("two change nothing") << QList<int>{20, 90} << QList<int>{0, 0} << QList<int>{20, 90} << 0;
    }
    void spacingSetsAnEqualPitch()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, locked);
        QFETCH(QList<int>, after);
        QFETCH(int, setCount);
        QStringList lines{pageHeader};
        for (int i = 0; i < before.size(); ++i)
            lines << labelLine(i, before.at(i), 50, locked.at(i) ? 2 : 1);
        const QStringList original = lines;
        const QVector<AlignedWidget> moved = spacePageLines(lines, SpaceHorizontally, QRect(5, 5, 200, 100), 1.0f);
        QCOMPARE(xs(lines), after);
        for (int i = 1; i < lines.size(); ++i) {
            // Only X changes: Y, W, H and every other field keep their text.
            const QRect was = rectOfLine(original.at(i)), now = rectOfLine(lines.at(i));
            QCOMPARE(now.y(), was.y());
            QCOMPARE(now.size(), was.size());
            QCOMPARE(lines.at(i).section(',', 3), original.at(i).section(',', 3));
        }
        QCOMPARE(moved.size(), setCount);
    }

    void spacingVerticallyMovesYOnly()
    {
        QStringList lines{pageHeader, labelLine(0, 40, 10), labelLine(1, 41, 30), labelLine(2, 42, 100)};
        spacePageLines(lines, SpaceVertically, QRect(5, 5, 200, 200), 1.0f);
        QCOMPARE(rectOfLine(lines.at(2)), QRect(41, 55, 30, 20));
        QCOMPARE(rectOfLine(lines.at(1)).topLeft(), QPoint(40, 10));
        QCOMPARE(rectOfLine(lines.at(3)).topLeft(), QPoint(42, 100));
    }

    void spacingEnclosesStrictlyInsideTheDesignRectangle_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("enclosed");
        // At 200 %, (21, 21, 200, 100) gives left 10, top 10, right 110, bottom 60.
        QTest::newRow("inside") << 11 << 11 << true;
        QTest::newRow("on the left bound") << 10 << 30 << false;
        QTest::newRow("on the right bound") << 110 << 30 << false;
        QTest::newRow("on the top bound") << 50 << 10 << false;
        QTest::newRow("below") << 50 << 60 << false;
    }
    void spacingEnclosesStrictlyInsideTheDesignRectangle()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, enclosed);
        // Two widgets inside at X 30 and 100: with a third enclosed one something moves,
        // without it two widgets change nothing.
        QStringList lines{pageHeader, labelLine(0, 30, 20), labelLine(1, 100, 20), labelLine(2, x, y)};
        const QStringList before = lines;
        const QVector<AlignedWidget> moved =
            spacePageLines(lines, SpaceHorizontally, QRect(21, 21, 200, 100), floatOfBits(0x40000000u));
        QCOMPARE(!moved.isEmpty(), enclosed);
        QCOMPARE(lines != before, enclosed);
    }

    void spacingTakesEveryKindInOneRowAndSkipsSlotsBeyondTheTable()
    {
        QStringList lines{pageHeader, labelLine(0, 10, 20),
                          widgetLine<NumberRecord>("number", number_toCfgLine, 0, 30, 20, 40, 20),
                          widgetLine<UitimerRecord>("uitimer", uitimer_toCfgLine, 0, 100, 20, 40, 20),
                          labelLine(600, 50, 20), "mystery_1:20,30;"};
        const QStringList before = lines;
        const QVector<AlignedWidget> moved = spacePageLines(lines, SpaceHorizontally, QRect(0, 0, 300, 300), 1.0f);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(rectOfLine(lines.at(2)).x(), 55);
        QCOMPARE(moved.first().place.x, 55);
        QCOMPARE(lines.at(4), before.at(4));
        QCOMPARE(lines.at(5), before.at(5));
        QCOMPARE(rectOfLine(lines.at(3)).x(), 100);
    }

    void referenceComesFromTheWidgetsLine()
    {
        const QStringList lines{pageHeader, labelLine(3, 7, 8), labelLine(31, 70, 80)};
        QRect reference(1, 2, 3, 4);
        QVERIFY(referenceGeometry(lines, "label_3:", &reference));
        QCOMPARE(reference, QRect(7, 8, 30, 20));
        QVERIFY(referenceGeometry(lines, "label_31:", &reference));
        QCOMPARE(reference, QRect(70, 80, 30, 20));
        // No line of that name, and no lines at all: the rectangle stays.
        QVERIFY(!referenceGeometry(lines, "label_4:", &reference));
        QVERIFY(!referenceGeometry(QStringList(), "label_3:", &reference));
        QVERIFY(!referenceGeometry(lines, "Page:", &reference));
        QCOMPARE(reference, QRect(70, 80, 30, 20));
    }

    void alignmentNowMovesKindsWithoutAPlaceField()
    {
        // The timer's line is rewritten through its own reader and writer.
        QStringList lines{widgetLine<UitimerRecord>("uitimer", uitimer_toCfgLine, 0, 50, 50, 40, 20)};
        QRect reference(5, 6, 70, 80);
        alignPageLines(lines, AlignShape, &reference, QRect(0, 0, 400, 400), 1.0f, QSize(800, 480));
        QCOMPARE(rectOfLine(lines.first()), QRect(50, 50, 70, 80));
    }
};

QTEST_MAIN(TestLayoutLines)
#include "tst_layoutlines.moc"
