/*
 * Checks the kind registry and its canvas slot tables. The tests cover that kindTable holds each
 * kind once and kindByPrefix finds it, each kind's capacity, restore error text and touch class,
 * and the test, add and load orders. They also cover how kindOf matches a line's start against an
 * order, and how slot tables are forgotten, deleted or searched for a free slot. init deletes the
 * canvas widgets before each test, so widgets stored in the shared slot tables by one test are
 * gone before the next.
 */
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kinds.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QtTest>

using namespace kestrune;

namespace {

// A null entry stands for the page header and is shown as "Page:", so orders compare as plain
// string lists.
QStringList prefixesOf(const KindOrder &order)
{
    QStringList names;
    for (const KindDescriptor *kind : order)
        names << (kind ? QString::fromLatin1(kind->prefix) : QStringLiteral("Page:"));
    return names;
}

}  // namespace

class TestKinds : public QObject
{
    Q_OBJECT

private slots:
    void init() { deleteCanvasWidgets(); }

    void tableHoldsEveryKindOnce()
    {
        // The set of prefixes catches a duplicate, and the lookup round trip catches a prefix that
        // kindByPrefix resolves to another kind.
        QSet<QString> prefixes;
        for (const KindDescriptor *kind : kindTable()) {
            QVERIFY(kind);
            prefixes.insert(QString::fromLatin1(kind->prefix));
            QCOMPARE(kindByPrefix(QString::fromLatin1(kind->prefix)), kind);
        }
        QCOMPARE(prefixes.size(), kindCount);
    }

    void capacitiesAndErrorTexts_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<bool>("touch");
        // touch is true exactly for the kinds whose element class is ElementClass::Touch.
        QTest::newRow("label") << "label" << 512 << "Error label index:" << false;
        QTest::newRow("number") << "number" << 512 << "Error Number index:" << false;
        QTest::newRow("pngNumber") << "pngNumber" << 512 << "Error edit index:" << false;
        QTest::newRow("textroll") << "textroll" << 32 << "Error Textroll index:" << false;
        QTest::newRow("RTC") << "RTC" << 16 << "Error edit index:" << false;
        QTest::newRow("uitimer") << "uitimer" << 8 << "Error edit index:" << false;
        QTest::newRow("qrcode") << "qrcode" << 16 << "Error edit index:" << false;
        QTest::newRow("icon") << "icon" << 128 << "Error edit index:" << false;
        QTest::newRow("bitIcon") << "bitIcon" << 128 << "Error edit index:" << false;
        QTest::newRow("gif") << "gif" << 32 << "Error gif index:" << false;
        QTest::newRow("Clock") << "Clock" << 8 << "Error edit index:" << false;
        // needle has an empty restore error text.
        QTest::newRow("needle") << "needle" << 16 << "" << false;
        QTest::newRow("progress") << "progress" << 32 << "Error Progress index:" << false;
        QTest::newRow("rProgress") << "rProgress" << 32 << "Error RProg index:" << false;
        QTest::newRow("curve") << "curve" << 12 << "Error edit index:" << false;
        QTest::newRow("video") << "video" << 1 << "Error Video index:" << false;
        QTest::newRow("button") << "button" << 128 << "Error button index:" << true;
        QTest::newRow("varAdj") << "varAdj" << 256 << "Error varAdj index:" << true;
        QTest::newRow("slider") << "slider" << 32 << "Error Slider index:" << true;
        QTest::newRow("rtouch") << "rtouch" << 32 << "Error RTouch index:" << true;
        QTest::newRow("popbox") << "popbox" << 64 << "Error PopBox index:" << true;
        QTest::newRow("batVar") << "batVar" << 128 << "Error BatchVar index:" << true;
        QTest::newRow("slmenu") << "slmenu" << 64 << "Error SlMenu index:" << true;
        // slidemenuPro holds a single widget and shares slmenu's error text.
        QTest::newRow("slidemenuPro") << "slidemenuPro" << 1 << "Error SlMenu index:" << true;
        QTest::newRow("keypad") << "keypad" << 128 << "Error keypad index:" << true;
        QTest::newRow("kbkey") << "kbkey" << 200 << "Error KBKey index:" << true;
        QTest::newRow("enkeyB") << "enkeyB" << 128 << "Error EN_KB index:" << true;
        QTest::newRow("cnkeyB") << "cnkeyB" << 128 << "Error CN_KB index:" << true;
        QTest::newRow("encoder") << "encoder" << 8 << "Error Encoder index:" << false;
        QTest::newRow("autoVar") << "autoVar" << 64 << "Error AutoVar index:" << false;
        QTest::newRow("camera") << "camera" << 4 << "Error Camera index:" << false;
        QTest::newRow("wav") << "wav" << 32 << "Error edit index:" << false;
    }

    void capacitiesAndErrorTexts()
    {
        QFETCH(QString, prefix);
        QFETCH(int, capacity);
        QFETCH(QString, errorText);
        QFETCH(bool, touch);
        const KindDescriptor *kind = kindByPrefix(prefix);
        QVERIFY(kind);
        QCOMPARE(kind->capacity, capacity);
        QCOMPARE(QString::fromLatin1(kind->restoreErrorText), errorText);
        QCOMPARE(kind->elementClass == ElementClass::Touch, touch);
        // Both the widget table and the selection flags of each kind are sized to its capacity, so
        // slots run from 0 to capacity - 1.
        QCOMPARE(canvasSlotsOf(*kind).widgets.size(), capacity);
        QCOMPARE(canvasSlotsOf(*kind).selectedFlags.size(), capacity);
    }

    void ordersAsData()
    {
        // The test order lists every kind, with "Page:" marking where the page header test runs,
        // between needle and button.
        QCOMPARE(prefixesOf(kindTestOrder()),
                 QStringList({"label", "number", "icon", "bitIcon", "gif", "RTC", "uitimer", "qrcode", "Clock",
                              "textroll", "pngNumber", "wav", "progress", "rProgress", "curve", "camera", "video",
                              "autoVar", "needle", "Page:", "button", "varAdj", "slider", "keypad", "kbkey", "slmenu",
                              "slidemenuPro", "rtouch", "enkeyB", "cnkeyB", "batVar", "popbox", "encoder"}));
        const QStringList add = {"label", "number", "button", "icon", "bitIcon", "gif", "varAdj", "slider", "RTC",
                                 "uitimer", "qrcode", "Clock", "keypad", "kbkey", "textroll", "pngNumber", "wav",
                                 "slmenu", "slidemenuPro", "rtouch", "progress", "rProgress", "enkeyB", "cnkeyB",
                                 "batVar", "curve", "popbox", "encoder", "camera", "video", "autoVar", "needle"};
        // The first kindCount entries of the add order are the kinds, and a null entry ends it.
        QCOMPARE(prefixesOf(addKindOrder()).mid(0, kindCount), add);
        QCOMPARE(addKindOrder().back(), nullptr);
        // The load order is the add order with uitimer (index 9) moved to just after encoder;
        // nothing else changes.
        QStringList load = add;
        load.removeAt(9);
        load.insert(load.indexOf("encoder") + 1, "uitimer");
        QCOMPARE(prefixesOf(loadKindOrder()).mid(0, kindCount), load);
        QCOMPARE(loadKindOrder().back(), nullptr);
    }

    void kindOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inTestOrder");  // prefix, "Page:" or empty
        QTest::addColumn<QString>("inLoadOrder");
        // A match is a prefix at the very start of the text, case sensitive, and no '_' is needed
        // after it: "labelXY_3" still matches label, while " label_1" and "Label_1" match nothing.
        QTest::newRow("label line") << "label_3:0x0010,20;" << "label" << "label";
        QTest::newRow("canvas name begins like a label") << "label_Show" << "label" << "label";
        QTest::newRow("only the start counts") << "labelXY_3" << "label" << "label";
        QTest::newRow("case differs") << "Label_1" << "" << "";
        QTest::newRow("leading blank") << " label_1" << "" << "";
        // Only the test order has a header entry, so "Page:" is reported there and the load order
        // finds nothing.
        QTest::newRow("page header") << "Page:0001,0,0;" << "Page:" << "";
        QTest::newRow("Page without colon") << "Page0001" << "" << "";
        QTest::newRow("cross-page menu before menu") << "slidemenuPro_0:1;" << "slidemenuPro" << "slidemenuPro";
        QTest::newRow("rProgress") << "rProgress_2:1;" << "rProgress" << "rProgress";
        QTest::newRow("uitimer") << "uitimer_7:1;" << "uitimer" << "uitimer";
        QTest::newRow("empty") << "" << "" << "";
    }

    void kindOfText()
    {
        QFETCH(QString, text);
        QFETCH(QString, inTestOrder);
        QFETCH(QString, inLoadOrder);
        const KindMatch test = kindOf(text, kindTestOrder());
        // A header match is named "Page:", a kind match by its prefix, and no match by an empty
        // string.
        const QString testName = test.pageHeader ? QStringLiteral("Page:")
                                                 : test.kind ? QString::fromLatin1(test.kind->prefix) : QString();
        QCOMPARE(testName, inTestOrder);
        const KindMatch load = kindOf(text, loadKindOrder());
        // The load order has no header entry, so pageHeader is never set for it.
        QVERIFY(!load.pageHeader);
        QCOMPARE(load.kind ? QString::fromLatin1(load.kind->prefix) : QString(), inLoadOrder);
    }

    void deleteAndResetCanvasSlots()
    {
        QLabel canvas;
        const KindDescriptor &label = *kindByPrefix("label");
        const KindDescriptor &menuPro = *kindByPrefix("slidemenuPro");
        QPointer<QLabel> a = new QLabel(&canvas);
        QPointer<QLabel> icon = new QLabel(&canvas);
        // The slot tables are written directly; with slot 0 filled, slot 1 is the first free one.
        canvasSlotsOf(label).widgets[0] = a.data();
        canvasSlotsOf(menuPro).iconLabels[0] = icon.data();
        QVERIFY(setSelectedFlag(label, 0, 1));
        // Slot 512 is one past the label kind's 512 slots, so the flag is not set.
        QVERIFY(!setSelectedFlag(label, 512, 1));  // outside the table
        QCOMPARE(freeSlot(label), 1);

        // resetCanvasSlots clears the pointers and flags but leaves the widgets alive, still owned
        // by the canvas.
        resetCanvasSlots();
        QVERIFY(a);  // forgotten, not deleted
        QCOMPARE(freeSlot(label), 0);
        QCOMPARE(selectedFlag(label, 0), quint8(0));

        canvasSlotsOf(label).widgets[5] = a.data();
        setSelectedFlag(label, 7, 1);
        // deleteCanvasWidgets deletes the widgets in the slots, slidemenuPro's icon labels
        // included, and clears the pointers and flags; each QPointer turns null when its widget is
        // deleted.
        deleteCanvasWidgets();
        QVERIFY(!a);
        QVERIFY(!icon);
        QCOMPARE(canvasWidgetAt(label, 5), nullptr);
        QCOMPARE(selectedFlag(label, 7), quint8(0));
        QCOMPARE(freeSlot(label), 0);
    }

    // video has capacity 1, so one widget fills its table and freeSlot returns -1 until the widget
    // is deleted.
    void freeSlotOfFullTable()
    {
        QLabel canvas;
        const KindDescriptor &video = *kindByPrefix("video");
        canvasSlotsOf(video).widgets[0] = new QLabel(&canvas);
        QCOMPARE(freeSlot(video), -1);
        deleteCanvasWidgets();
        QCOMPARE(freeSlot(video), 0);
    }
};

QTEST_MAIN(TestKinds)
#include "tst_kinds.moc"
