/*
 * Tests the helpers that edit, check and restore a page's widget lines. Lines are matched to kinds
 * through a KindOrder, and each kind keeps a table of canvas labels addressed by slot.
 * checkWidgetNames, replaceWidgetLine and removeWidgetLine edit a QStringList in place, keyed on
 * the text before a line's first colon. restorePageWidgets and restoreCanvasWidget parse each
 * line, create a QLabel on the canvas, scale it by the zoom and write it into its kind's slot
 * table. That table is shared across tests, so init empties it before each one.
 */
#include "designer/project/storagelog.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/pagelinehelpers.h"

#include <QLabel>
#include <QtTest>

using namespace kestrune;

namespace {

// Stand-in kinds whose lines read "name:x,y,w,h;". They exercise the dispatch and the
// canvas machinery the way the real kinds will use it.
bool readSimplePlacement(const QString &line, WidgetPlacement *placement)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    placement->name = line.left(colon);
    placement->slot = slotNumberOf(placement->name);
    QString fields = line.mid(colon + 1);
    // chop(0) leaves a line without a semicolon untouched, so one expression covers both endings.
    fields.chop(fields.endsWith(QLatin1Char(';')) ? 1 : 0);
    const QStringList parts = fields.split(QLatin1Char(','));
    if (parts.size() < 4)
        return false;
    placement->x = parts[0].toInt();
    placement->y = parts[1].toInt();
    placement->w = parts[2].toInt();
    placement->h = parts[3].toInt();
    return true;
}

// Ignores the line and gives a 4 by 4 green image. Restored box labels take this size times the
// zoom, not the w and h from their line.
QImage greenPreview(const QString &)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    return image;
}

// Its table holds 4 slots, and the test reads this back as boxKind.capacity. The error text is the
// prefix that restoreCanvasWidget puts in front of an out-of-range slot number.
constexpr KindDescriptor boxKind = makeKind("box", ElementClass::Display, 4, "Error box index:")
    .withRecord(readSimplePlacement, nullptr, nullptr, nullptr, nullptr)
    .withPreview(greenPreview)
    .withRestorePicture(alwaysPreviewRule());
// Each line restored through this kind logs "Draw traced" once. Its table holds 2 slots.
constexpr KindDescriptor tracedKind = makeKind("traced", ElementClass::Touch, 2, "Error traced index:")
    .withTrace("Draw traced")
    .withRecord(readSimplePlacement, nullptr, nullptr, nullptr, nullptr);
// Tested before "traced" although the lines of both begin alike: the order decides.
constexpr KindDescriptor tracedLongKind = makeKind("tracedLong", ElementClass::Touch, 2, "Error long index:")
    .withRecord(readSimplePlacement, nullptr, nullptr, nullptr, nullptr);

// The {} initialiser value-initialises the entries that are not set here. The three kinds are
// tried in the order of the indices given.
KindOrder standInOrder()
{
    KindOrder order{};
    order[0] = &tracedLongKind;
    order[1] = &boxKind;
    order[2] = &tracedKind;
    return order;
}

}  // namespace

class TestPageLines : public QObject
{
    Q_OBJECT

private slots:
    // Clears the shared slot tables, so labels from one test never answer canvasWidgetAt in the
    // next.
    void init() { deleteCanvasWidgets(); }

    // In each row, the log names the line that was kept, not the one dropped. For example, both
    // later label_1 lines log "label_1:a;". A capitalised name is invalid, and lines too short to
    // hold a name pass untouched.
    void checkWidgetNamesDropsInvalidAndRepeated_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("logged");
        QTest::addColumn<bool>("changed");
        QTest::newRow("clean page") << QStringList{"Page:1;", "label_1:a;", "label_10:b;"}
                                    << QStringList{"Page:1;", "label_1:a;", "label_10:b;"} << QStringList{} << false;
        QTest::newRow("three lines of one name")
            << QStringList{"Page:1;", "label_1:a;", "label_1:b;", "number_0:c;", "label_1:d;"}
            << QStringList{"Page:1;", "label_1:a;", "number_0:c;"}
            << QStringList{"Repeated widget name:label_1:a;", "Repeated widget name:label_1:a;"} << true;
        QTest::newRow("invalid name") << QStringList{"Page:1;", "Label_1:a;", "label_2:b;"}
                                      << QStringList{"Page:1;", "label_2:b;"}
                                      << QStringList{"Invalid widget name:Label_1:a;"} << true;
        QTest::newRow("short names stay") << QStringList{"", "ab:x;", "zz"} << QStringList{"", "ab:x;", "zz"}
                                          << QStringList{} << false;
        QTest::newRow("second header is a repeat") << QStringList{"Page:1;", "Page:2;"} << QStringList{"Page:1;"}
                                                   << QStringList{"Repeated widget name:Page:1;"} << true;
    }

    // The return value says whether any line was dropped, and the list is edited in place.
    void checkWidgetNamesDropsInvalidAndRepeated()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, logged);
        QFETCH(bool, changed);
        StringListLog log;
        QCOMPARE(checkWidgetNames(lines, log), changed);
        QCOMPARE(lines, kept);
        QCOMPARE(log.lines, logged);
    }

    // Names match only when followed by a colon, so label_1 never hits label_10. Only the first
    // match is replaced or removed. An absent name changes nothing and appends nothing.
    void replaceAndRemoveByNameWithColon()
    {
        QStringList lines{"Page:1;", "label_10:ten;", "label_1:one;", "label_1:again;"};
        replaceWidgetLine(lines, "label_1", "label_1:new;");
        QCOMPARE(lines, QStringList({"Page:1;", "label_10:ten;", "label_1:new;", "label_1:again;"}));
        replaceWidgetLine(lines, "label_2", "label_2:x;");
        QCOMPARE(lines.size(), 4);
        removeWidgetLine(lines, "label_1:");
        QCOMPARE(lines, QStringList({"Page:1;", "label_10:ten;", "label_1:again;"}));
        removeWidgetLine(lines, "number_0:");
        QCOMPARE(lines.size(), 3);
    }

    // Each of these names has no lock record: the canvas label, an empty name, a page header, an
    // unknown prefix and a camera. Each must read as unlocked.
    void lockStateWithoutRecords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("canvas") << "label_Show";
        QTest::newRow("empty") << "";
        QTest::newRow("page header") << "Page:0001";
        QTest::newRow("no kind") << "frame_3";
        QTest::newRow("camera") << "camera_0";
    }

    void lockStateWithoutRecords()
    {
        QFETCH(QString, name);
        QVERIFY(!isWidgetLocked(name));
    }

    // Neither a line of an unknown kind nor a name with no line may change the list.
    void storeLineOfNoKindChangesNothing()
    {
        QStringList lines{"Page:1;", "mystery_0:a;"};
        storeWidgetLine("mystery_0", lines);
        storeWidgetLine("nothing_0", lines);
        QCOMPARE(lines, QStringList({"Page:1;", "mystery_0:a;"}));
    }

    // At zoom 2.0 the box at 10,20 lands at 20,40. traced_0's 4 by 4 becomes 8 by 8, which is
    // under 10, so it is drawn 25. Box_1 matches no kind, and box_9 exceeds the box table of 4.
    // tracedLong logs nothing because its kind has no trace text.
    void restoreInOrderWithTracesAndCapacity()
    {
        QLabel canvas;
        StringListLog log;
        const QStringList lines{"Page:0001,0,0;",  "box_0:10,20,30,40;",  "traced_1:0,0,50,50;",
                                "box_9:1,1,20,20;", "Box_1:0,0,20,20;",  "traced_0:5,5,4,4;",
                                "tracedLong_0:0,0,20,20;"};
        QStringList pageLines = lines;
        restorePageWidgets(pageLines, &canvas, 2.0f, "background-color: rgba(255, 255, 160, 96);", log,
                           standInOrder());

        QCOMPARE(pageLines, lines);  // nothing dropped, the line beyond capacity included
        // The skipped box_9 adds no line here: only the two traced lines write to this log.
        QCOMPARE(log.lines, QStringList({"Draw traced", "Draw traced"}));

        QLabel *box = canvasWidgetAt(boxKind, 0);
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("box_0"));
        QCOMPARE(box->parent(), &canvas);
        // The preview at its own size (4 x 4) times the zoom, and the label takes its size.
        QCOMPARE(box->geometry(), QRect(20, 40, 8, 8));
        QVERIFY(!box->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(box->pixmap(Qt::ReturnByValue).size(), QSize(8, 8));
        QCOMPARE(box->styleSheet(), QStringLiteral("background-color: rgba(255, 255, 160, 96);"));

        // box_9 lies beyond the table of four: not shown, no slot written.
        for (int slot = 1; slot < boxKind.capacity; ++slot)
            QCOMPARE(canvasWidgetAt(boxKind, slot), nullptr);
        QCOMPARE(canvas.findChildren<QLabel *>("box_9").size(), 0);
        QCOMPARE(canvas.findChildren<QLabel *>("Box_1").size(), 0);

        // A side below 10 canvas pixels is drawn 25.
        QCOMPARE(canvasWidgetAt(tracedKind, 0)->geometry(), QRect(10, 10, 25, 25));
        QVERIFY(canvasWidgetAt(tracedKind, 1));
        QVERIFY(canvasWidgetAt(tracedLongKind, 0));

        // Later lines lie above earlier ones.
        const QObjectList children = canvas.children();
        QVERIFY(children.indexOf(box) < children.indexOf(canvasWidgetAt(tracedKind, 0)));
    }

    // An out-of-range slot returns the kind's error text followed by the slot number, for example
    // 600. A successful restore returns an empty string.
    void restoreErrorTextNamesTheSlot()
    {
        QLabel canvas;
        QCOMPARE(restoreCanvasWidget(boxKind, "box_600:0,0,20,20;", &canvas, 1.0f, QString()),
                 QStringLiteral("Error box index:600"));
        QCOMPARE(restoreCanvasWidget(boxKind, "box_3:0,0,20,20;", &canvas, 1.0f, QString()), QString());
        // A second line for an occupied slot leaves the first label in place.
        QLabel *first = canvasWidgetAt(boxKind, 3);
        QCOMPARE(restoreCanvasWidget(boxKind, "box_3:5,5,20,20;", &canvas, 1.0f, QString()), QString());
        QCOMPARE(canvasWidgetAt(boxKind, 3), first);
        QCOMPARE(canvas.findChildren<QLabel *>().size(), 1);
    }

    // With no order argument the real kinds are used. autoVar_600 is beyond its table, so only two
    // labels appear. The curve line alone contributes the trace text.
    void realKindsRestoreTheirLabelsInTheirTables()
    {
        QLabel canvas;
        StringListLog log;
        QStringList lines{"Page:0001;", "autoVar_0:0x0010,20,100,40,80,24;", "curve_1:1;", "autoVar_600:1;"};
        restorePageWidgets(lines, &canvas, 1.0f, QString(), log);
        // Each line that fits its kind's table gets its label; a slot beyond the table gets
        // none; every line stays.
        QStringList names;
        for (const QLabel *label : canvas.findChildren<QLabel *>())
            names << label->objectName();
        names.sort();
        QCOMPARE(names, QStringList({"autoVar_0", "curve_1"}));
        QCOMPARE(log.lines, QStringList({"Draw curve"}));
        QCOMPARE(lines.size(), 4);
    }
};

QTEST_MAIN(TestPageLines)
#include "tst_pagelines.moc"
