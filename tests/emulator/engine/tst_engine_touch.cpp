// The touch element tables of a page and the sliding page drag.

#include "emulator/elements/registration.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/sliding.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/swiperecord.h"
#include "tests/emulator/engine/elementfixtures.h"
#include "tests/emulator/engine/imagebuilder.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;

namespace {

// Reads a little-endian 16-bit value from record bytes, low byte first: the bytes 0x1F, 0x01 at
// that offset give 0x011F.
quint16 at16(const quint8 *r, int at) { return quint16(r[at] | (r[at + 1] << 8)); }

// What the page operations were asked.
QVector<quint16> switchedTo;
QVector<quint16> renderedOffscreen;
// Each entry holds the bytes the engine sent to the host with the first three bytes of the frame
// left off, so tests compare only what follows them.
QVector<QByteArray> reports;
int framesEmitted = 0;

// Clears every record and installs page operations that only record their calls. The off-screen
// render fills the display layer green for page 1 and red for any other page, so a test can see
// where a rendered neighbour was copied into the slide strip. init calls this, so each test starts
// with empty records.
void installPageOps()
{
    switchedTo.clear();
    renderedOffscreen.clear();
    reports.clear();
    framesEmitted = 0;
    PageOps ops;
    ops.switchPageIfValid = [](quint16 page) { switchedTo.append(page); };
    ops.renderPageOffscreen = [](quint16 page) {
        renderedOffscreen.append(page);
        engine.layers.displayLayer.fill(page == 1 ? Qt::green : Qt::red);
    };
    ops.emitFrame = [] { ++framesEmitted; };
    ops.sendToHost = [](const quint8 *frame, int length) {
        reports.append(QByteArray(reinterpret_cast<const char *>(frame) + 3, length));
    };
    setPageOps(ops);
}

// Corners go in as words; the icon goes at payload offset 10 and the owner at offset 16, both
// defaulting to 0xFFFF.
QByteArray buttonPayload(int x1, int y1, int x2, int y2, int icon = 0xFFFF, int owner = 0xFFFF)
{
    return withU16(withU16(words({x1, y1, x2, y2}, 18), 10, quint16(icon)), 16, quint16(owner));
}

// Words are the address, the corners (0, 0) to (109, 50) and the margins 2 and 3. With the popup
// at (100, 50) the corners become (100, 50) and (209, 100); the usable width is 109 - 2 - 3 = 104
// pixels.
QByteArray slmenuPayload(int address, int minimum, int maximum, int step)
{
    QByteArray p = words({address, 0, 0, 109, 50, 2, 3}, 25);
    p = withU8(p, 14, 1);  // horizontal
    p = withU16(p, 19, quint16(minimum));
    p = withU16(p, 21, quint16(maximum));
    return withU16(p, 23, quint16(step));
}

// A 42-byte zero payload with the write address at offset 0, the limits at 15 and 17, the start
// and final angles at 19 and 21, and 0xFFFF at offset 40.
QByteArray rtouchPayload(int address, int minimum, int maximum, int start, int final)
{
    QByteArray p = withU16(QByteArray(42, '\0'), 0, quint16(address));
    p = withU16(p, 15, quint16(minimum));
    p = withU16(p, 17, quint16(maximum));
    p = withU16(p, 19, quint16(start));
    p = withU16(p, 21, quint16(final));
    return withU16(p, 40, 0xFFFF);
}

// Empties the tables before the load. A page without a touch list leaves the old tables in place,
// so without the empty call records from an earlier page would stay.
void loadTouchPage(const QByteArray &touch, const QByteArray &vice = QByteArray())
{
    startWithPages({{{}, touch, vice}});
    emptyTouchTables();
    loadTouchElements(0);
}

}  // namespace

class TestEngineTouch : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from empty call records, element lists, touch tables and drag state, so
    // counts such as the 32 sliders or the release frames are never carried over from an earlier
    // test.
    void init()
    {
        installRecorder();
        installPageOps();
        resetElementLists();
        resetTouchTables();
        resetSlideDrag();
    }
    // onlyTheRegisteredKindReacts empties the element dispatch table, so it is reset after every
    // test to keep the next test on the normal registrations.
    void cleanup() { resetElementDispatch(); }

    void buttonTypeWords_data()
    {
        QTest::addColumn<int>("typeWord");
        QTest::addColumn<int>("nibble");
        QTest::newRow("report option") << 0xC001 << 0;
        QTest::newRow("flag nibble") << 0x8101 << 1;
    }
    // Byte 0 of the record holds bits 8 to 11 of the type word: 0xC001 gives 0 and 0x8101 gives 1.
    // The type word lands at offset 2, the corners at offsets 6 to 12 (x1 = 1, y2 = 4) and the
    // owner at offset 22.
    void buttonTypeWords()
    {
        QFETCH(int, typeWord);
        QFETCH(int, nibble);
        loadTouchPage(touchRecord(quint16(typeWord), buttonPayload(1, 2, 3, 4, 0xFFFF, 9)));
        const TouchTable &t = *touchTable(TouchButton);
        QCOMPARE(t.count, quint16(1));
        const quint8 *r = t.record(0);
        QCOMPARE(int(r[0]), nibble);
        QCOMPARE(int(at16(r, 2)), typeWord);
        QCOMPARE(int(r[4]), 18);
        QCOMPARE(at16(r, 6), quint16(1));
        QCOMPARE(at16(r, 12), quint16(4));
        QCOMPARE(at16(r, 22), quint16(9));
    }

    void popupPositionMovesTouchAreas_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("fields");  // record offset, expected u16 ...
        // With the popup at (100, 50), the button corners (10, 10, 60, 40) become (110, 60, 160,
        // 90). An x1 of 0xFFFF marks a button without an area, so none of its corners move.
        QTest::newRow("button") << touchRecord(0x8001, buttonPayload(10, 10, 60, 40)) << int(TouchButton)
                                << QList<int>{6, 110, 8, 60, 10, 160, 12, 90};
        QTest::newRow("button without area") << touchRecord(0x8001, buttonPayload(0xFFFF, 10, 60, 40))
                                             << int(TouchButton) << QList<int>{6, 0xFFFF, 8, 10, 10, 60};
        // The end x (record 18, from p8-9) below the start x is raised to it.
        QTest::newRow("slider points, always")
            << touchRecord(0x8004, words({5, 6, 7, 8, 0, 0, 0, 0, 9}, 29)) << int(TouchSlider)
            << QList<int>{12, 105, 14, 56, 18, 105, 20, 50};
        QTest::newRow("slmenu corners, always") << touchRecord(0x8006, slmenuPayload(0x10, 0, 100, 10))
                                                << int(TouchSlmenu) << QList<int>{6, 100, 8, 50, 10, 209, 12, 100};
    }
    // The popup window is open at (100, 50) before the load, so every touch area is shifted by
    // that position as its record is built.
    void popupPositionMovesTouchAreas()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, code);
        QFETCH(QList<int>, fields);
        startWithPages({{{}, record, {}}});
        engine.popupWindow.open = 1;
        engine.popupWindow.x = 100;
        engine.popupWindow.y = 50;
        loadTouchElements(0);
        const quint8 *r = touchTable(code)->record(0);
        QCOMPARE(touchTable(code)->count, quint16(1));
        // Fields are read as pairs of record offset and expected value; a trailing odd entry is
        // ignored.
        for (int i = 0; i + 1 < fields.size(); i += 2)
            QCOMPARE(int(at16(r, fields[i])), fields[i + 1]);
    }

    void slmenuClampAndOffset_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("variable");
        QTest::addColumn<int>("offset");
        // Horizontal roller 0..109 with margins 2 and 3: 104 usable pixels per step.
        QTest::newRow("above the maximum") << 500 << 0 << 10 << 100 << 10 * 104;
        QTest::newRow("between") << 35 << 0 << 10 << 35 << 3 * 104;
        QTest::newRow("at the minimum") << 20 << 20 << 10 << 20 << 0;
        QTest::newRow("below the minimum") << 5 << 20 << 10 << 20 << 0;
        QTest::newRow("step 0") << 35 << 0 << 0 << 35 << 0;
    }
    // The variable is written before the load, so the load clamps it in variable memory and stores
    // the pixel offset at record offset 32. Each kind is prepared and drawn once.
    void slmenuClampAndOffset()
    {
        QFETCH(int, value);
        QFETCH(int, minimum);
        QFETCH(int, step);
        QFETCH(int, variable);
        QFETCH(int, offset);
        startWithPages({{{}, touchRecord(0x8006, slmenuPayload(0x10, minimum, 100, step)), {}}});
        writeVariable(0x10, quint16(value));
        emptyTouchTables();
        loadTouchElements(0);
        QCOMPARE(int(readVariable(0x10)), variable);
        QCOMPARE(int(at16(touchTable(TouchSlmenu)->record(0), 32)), offset);
        QCOMPARE(callsOf(QStringLiteral("prepare"), TouchSlmenu).size(), 1);
        QCOMPARE(callsOf(QStringLiteral("touchDraw"), TouchSlmenu).size(), 1);
    }

    void rtouchStartAngle_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("angle");
        // Limits -10..10, angles 0..400.
        QTest::newRow("at the maximum: capped at 359") << 10 << 359;
        QTest::newRow("middle") << 0 << 200;
        QTest::newRow("between") << 5 << 300;
        QTest::newRow("negative value: signed, between the limits") << 0xFFFB << 100;
    }
    void rtouchStartAngle()
    {
        QFETCH(int, value);
        QFETCH(int, angle);
        startWithPages({{{}, touchRecord(0x8007, rtouchPayload(0x20, -10, 10, 0, 400)), {}}});
        writeVariable(0x20, quint16(value));
        emptyTouchTables();
        loadTouchElements(0);
        const QVector<KindCall> drawn = callsOf(QStringLiteral("angle"), TouchRtouch);
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(drawn[0].index, angle);
        QCOMPARE(callsOf(QStringLiteral("prepare"), TouchRtouch).size(), 1);
        // Arguments are the value, the limits, the start and final angles, and the mode; a value
        // at the minimum gives the start angle 7.
        QCOMPARE(int(rtouchAngle(-10, -10, 10, 7, 400, RtouchAngleFor::PageLoad)), 7);
        // The refresh keeps a final angle past 359.
        QCOMPARE(int(rtouchAngle(10, -10, 10, 7, 400, RtouchAngleFor::PageLoad)), 359);
        QCOMPARE(int(rtouchAngle(10, -10, 10, 7, 400, RtouchAngleFor::Refresh)), 400);
    }

    // Records past a table's capacity are dropped and the first ones are kept in order. Of 40
    // sliders the 32nd, i = 31, holds 0x100 + 31 = 0x11F at offset 26; of 260 adjusters the 256th
    // holds 0x1FF at offset 14.
    void tablesHoldTheDesignersCapacity()
    {
        QByteArray list;
        for (int i = 0; i < 40; ++i)
            list += touchRecord(0x8004, words({i, 0, 0, 0x100 + i}, 29));
        loadTouchPage(list);
        QCOMPARE(touchTable(TouchSlider)->count, quint16(32));
        QCOMPARE(callsOf(QStringLiteral("touchDraw"), TouchSlider).size(), 32);
        QCOMPARE(at16(touchTable(TouchSlider)->record(31), 26), quint16(0x11F));
        // varAdj: the designer allows 256 a page.
        QByteArray adjusters;
        for (int i = 0; i < 260; ++i)
            adjusters += touchRecord(0x8003, words({i, 0, 0, 0, 0x100 + i}, 24));
        loadTouchPage(adjusters);
        QCOMPARE(touchTable(TouchVarAdj)->count, quint16(256));
        QCOMPARE(at16(touchTable(TouchVarAdj)->record(255), 14), quint16(0x1FF));
    }

    // A kind's table, load and refresh come from its own registration: with the dispatch
    // table emptied and one kind registered, only that kind's records are taken and drawn.
    void onlyTheRegisteredKindReacts_data()
    {
        QTest::addColumn<int>("registered");
        QTest::newRow("slider alone") << int(TouchSlider);
        QTest::newRow("slmenu alone") << int(TouchSlmenu);
        QTest::newRow("none") << 0;
    }
    // Kind call records are cleared after registration, so only calls made by this load and
    // refresh are counted.
    void onlyTheRegisteredKindReacts()
    {
        QFETCH(int, registered);
        const QByteArray list = touchRecord(0x8004, words({0x10, 0, 0, 0x10}, 29))
                                + touchRecord(0x8006, slmenuPayload(0x20, 0, 100, 1));
        startWithPages({{{}, list, {}}});
        resetElementDispatch();
        if (registered == TouchSlider)
            elements::registerSlider();
        else if (registered == TouchSlmenu)
            elements::registerSlmenu();
        kindCalls.clear();
        // Starts from the registered kind's own operations when there are any, then swaps in a
        // draw that only records a touchDraw call.
        TouchKindOps ops = touchKindOps(registered) ? *touchKindOps(registered) : TouchKindOps();
        ops.draw = [](int index) {
            KindCall c;
            c.what = QStringLiteral("touchDraw");
            c.index = index;
            kindCalls.append(c);
        };
        if (registered)
            registerTouchKind(registered, ops);
        // The tables are reset and emptied after the dispatch table changes, so the load builds
        // them under the new registrations only.
        resetTouchTables();
        emptyTouchTables();
        loadTouchElements(0);
        for (int code : {int(TouchSlider), int(TouchSlmenu)})
            QCOMPARE(touchTable(code)->count, quint16(code == registered ? 1 : 0));
        QCOMPARE(kindCalls.size(), registered ? 1 : 0);

        // Both write variables change: only the registered kind draws again.
        kindCalls.clear();
        writeVariable(0x10, 7);
        writeVariable(0x20, 9);
        refreshPage(0);
        QCOMPARE(kindCalls.size(), registered ? 1 : 0);
        kindCalls.clear();
        refreshPage(0);
        QCOMPARE(kindCalls.size(), 0);  // the shadow took the new values
    }

    // Payload byte 10 with bit 0x80 set places the limits 0xFFF0 and 0x0010 at record offsets 24
    // and 22; without that bit they go to 28 and 26, and the other pair stays 0. The eight word
    // pairs of the batVar record at payload offsets 14 + 4k and 16 + 4k are split into two arrays
    // at record offsets 20 + 2k and 36 + 2k.
    void varAdjLimitSlotsAndBatVarPairs()
    {
        QByteArray signedAdj = withU8(words({1, 2, 3, 4, 0x30}, 24), 10, 0x81);
        signedAdj = withU16(withU16(signedAdj, 15, 0xFFF0), 17, 0x0010);
        QByteArray unsignedAdj = withU8(signedAdj, 10, 0x01);
        QByteArray batVar = words({1, 2, 3, 4, 0xFFFF}, 48);
        for (int k = 0; k < 8; ++k)
            batVar = withU16(withU16(batVar, 14 + 4 * k, quint16(0x200 + k)), 16 + 4 * k, quint16(k * 3));
        batVar = withU16(batVar, 46, 0x0042);
        loadTouchPage(touchRecord(0x8003, signedAdj) + touchRecord(0x8003, unsignedAdj) + touchRecord(0x800B, batVar));
        const TouchTable &adj = *touchTable(TouchVarAdj);
        QCOMPARE(adj.count, quint16(2));
        QCOMPARE(at16(adj.record(0), 24), quint16(0xFFF0));
        QCOMPARE(at16(adj.record(0), 22), quint16(0x0010));
        QCOMPARE(at16(adj.record(0), 28), quint16(0));
        QCOMPARE(at16(adj.record(1), 28), quint16(0xFFF0));
        QCOMPARE(at16(adj.record(1), 26), quint16(0x0010));
        QCOMPARE(at16(adj.record(1), 24), quint16(0));
        const quint8 *b = touchTable(TouchBatVar)->record(0);
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(at16(b, 20 + 2 * k), quint16(0x200 + k));
            QCOMPARE(at16(b, 36 + 2 * k), quint16(k * 3));
        }
        // The word at payload offset 46 ends up at record offset 52.
        QCOMPARE(at16(b, 52), quint16(0x42));
    }

    // The record is written for rotation 1 and loaded with screenRotation 1, and each link comes
    // back under the direction it was written for. An unset direction reads 0xFFFF.
    void pageSwipeMappedByMeaning()
    {
        pelmora::PageSwipe swipe;
        swipe.right.page = 5;
        swipe.right.returnValue = 0x12;
        swipe.top.page = 3;
        uchar bytes[pelmora::swiperecord::kMaxSize];
        const int size = pelmora::writeSwipeRecord(bytes, swipe, 1);
        startWithPages({{{}, QByteArray(reinterpret_cast<const char *>(bytes), size), {}}});
        engine.screenRotation = 1;
        emptyTouchTables();
        loadTouchElements(0);
        const PageSwipeRecord &s = touchTables.pageSwipe;
        QCOMPARE(s.present, quint8(1));
        QCOMPARE(s.links.right.page, quint16(5));
        QCOMPARE(s.links.right.returnValue, quint16(0x12));
        QCOMPARE(s.links.top.page, quint16(3));
        QCOMPARE(s.links.left.page, quint16(0xFFFF));
    }

    // Page 1 is current and a popup is open before page 0 loads. The load makes page 0 current
    // with its own picture 0x1234, closes the popup and renders only the existing neighbour off
    // screen. The button record after the swipe record is still loaded.
    void slidingPageRendersItsNeighbours()
    {
        // A left swipe leads to page 1: it stands right of this page in the strip.
        pelmora::PageSwipe swipe;
        swipe.sliding = true;
        swipe.left.page = 1;
        swipe.left.returnValue = 0x21;
        swipe.slideTop = 4;
        swipe.slideBottom = 40;
        uchar bytes[pelmora::swiperecord::kMaxSize];
        const int size = pelmora::writeSwipeRecord(bytes, swipe, 0);
        const QByteArray touch = QByteArray(reinterpret_cast<const char *>(bytes), size)
                                 + touchRecord(0x8001, buttonPayload(1, 2, 3, 4));
        ImageBuilder builder;
        const quint32 pictures = builder.appendDescriptor(0x1234, 64, 48, 0, 255);
        builder.appendDescriptor(0, 0, 0, 0, 255);
        builder.setWord(pelmora::flash::PicturePartStart, pictures);
        startWithPages(builder, {{{}, touch, {}}, {{}, {}, {}}});
        engine.currentPage = 1;
        engine.popupWindow.open = 1;
        emptyTouchTables();
        loadTouchElements(0);

        const SlidingPageRecord &s = touchTables.slidingPage;
        QCOMPARE(s.present, quint8(1));
        QCOMPARE(s.rightPage, quint16(1));
        QCOMPARE(s.rightReturnValue, quint16(0x21));
        QCOMPARE(s.leftPage, quint16(0xFFFF));
        QCOMPARE(s.areaTop, quint16(4));
        QCOMPARE(s.areaBottom, quint16(40));
        QCOMPARE(renderedOffscreen, QVector<quint16>({1}));
        const int w = engine.screenWidth;
        // The strip holds three screens side by side; the right neighbour is copied into the
        // third, so column 2W + 3 is green and the left slot stays unfilled.
        QCOMPARE(engine.layers.slideStripLayer.pixel(2 * w + 3, 3), QColor(Qt::green).rgb());
        QVERIFY(engine.layers.slideStripLayer.pixel(3, 3) != QColor(Qt::green).rgb());
        QCOMPARE(engine.currentPage, quint16(0));
        QCOMPARE(engine.currentPagePicture.address, quint32(0x1234));
        QCOMPARE(engine.popupWindow.open, quint8(0));
        QCOMPARE(touchTable(TouchButton)->count, quint16(1));
    }

    // Pictures 0x100, 0x200 and 0x300 belong to pages 0, 1 and 2. The keys name press pages
    // 0xFFFF, 1 and 2. With EnkeyB open, the load shows 0x200, page 1's picture, while the current
    // page stays 0.
    void kbkeyPressPageOfTheFirstKeyOnly()
    {
        ImageBuilder builder;
        const quint32 pictures = builder.appendDescriptor(0x100, 64, 48, 10, 0);
        builder.appendDescriptor(0x200, 64, 48, 10, 0);
        builder.appendDescriptor(0x300, 64, 48, 10, 0);
        builder.setWord(pelmora::flash::PicturePartStart, pictures);
        const QByteArray keys = touchRecord(0x8005, words({0, 0, 9, 9, 0x41, 0xFFFF}))
                                + touchRecord(0x8005, words({0, 0, 9, 9, 0x42, 1}))
                                + touchRecord(0x8005, words({0, 0, 9, 9, 0x43, 2}));
        startWithPages(builder, {{{}, keys, {}}, {}, {}});
        touchTable(TouchEnkeyB)->open = 1;
        loadTouchElements(0);
        QCOMPARE(touchTable(TouchKbkey)->count, quint16(3));
        QCOMPARE(engine.currentPagePicture.address, quint32(0x200));
        QCOMPARE(engine.currentPage, quint16(0));
        // With the keypad open nothing changes.
        engine.currentPagePicture.address = 0;
        touchTable(TouchKeypad)->open = 1;
        loadTouchElements(0);
        QCOMPARE(engine.currentPagePicture.address, quint32(0));
    }

    // The press page is bounded by the page part's count (directory word 3), not by the page
    // count of page switching (word 9); the picture table holds four pictures either way.
    void kbkeyPressPageBoundedByWordThree_data()
    {
        QTest::addColumn<int>("pageWord");
        QTest::addColumn<int>("pictureWord");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shown");
        QTest::newRow("below both") << 2 << 4 << 1 << true;
        QTest::newRow("at word 3, below word 9") << 2 << 4 << 2 << false;
        QTest::newRow("past word 3, below word 9") << 2 << 4 << 3 << false;
        QTest::newRow("below word 3, at word 9") << 4 << 2 << 2 << true;
        QTest::newRow("below word 3, past word 9") << 4 << 2 << 3 << true;
        QTest::newRow("at both") << 4 << 4 << 4 << false;
    }
    // The shown picture address is 0x100 * (page + 1), so page 3 shows 0x400. Page 2 with page
    // count 2 shows nothing, whatever the picture count.
    void kbkeyPressPageBoundedByWordThree()
    {
        QFETCH(int, pageWord);
        QFETCH(int, pictureWord);
        QFETCH(int, page);
        QFETCH(bool, shown);
        ImageBuilder builder;
        const quint32 pictures = builder.appendDescriptor(0x100, 64, 48, 10, 0);
        for (quint32 address : {0x200u, 0x300u, 0x400u, 0x500u})
            builder.appendDescriptor(address, 64, 48, 10, 0);
        builder.setWord(pelmora::flash::PicturePartStart, pictures);
        const QByteArray keys = touchRecord(0x8005, words({0, 0, 9, 9, 0x41, page}));
        QByteArray image = imageWithPages(builder, {{{}, keys, {}}, {}, {}, {}});
        setDirectoryWord(image, pelmora::flash::PageCount, quint32(pageWord));
        setDirectoryWord(image, pelmora::flash::PictureCount, quint32(pictureWord));
        startWithImage(image);
        engine.currentPagePicture.address = 0;
        touchTable(TouchEnkeyB)->open = 1;
        loadTouchElements(0);
        QCOMPARE(touchTable(TouchKbkey)->count, quint16(1));
        QCOMPARE(engine.currentPagePicture.address, shown ? quint32(0x100 * (page + 1)) : quint32(0));
        QCOMPARE(engine.currentPage, quint16(0));
    }

    // The second page is loaded without emptying the tables; its vice list is taken, but the
    // button from the first page stays because the page has no touch list.
    void pageWithoutTouchListKeepsTheTables()
    {
        loadTouchPage(touchRecord(0x8001, buttonPayload(1, 2, 3, 4)));
        const QByteArray vice = viceRecord(1, 1, words({1, 2}, 29));
        startWithPages({{{}, {}, vice}});
        loadTouchElements(0);
        QCOMPARE(touchTable(TouchButton)->count, quint16(1));
        QCOMPARE(elementLists.viceList, vice);
    }

    // --- sliding page drag ------------------------------------------------------------------

    void dragStartsBeyond25Pixels_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<bool>("drags");
        QTest::newRow("25 right") << 25 << false;
        QTest::newRow("25 left") << -25 << false;
        QTest::newRow("26 right") << 26 << true;
        QTest::newRow("26 left") << -26 << true;
    }
    // The first call is the press at 100. A move of exactly 25 pixels either way does not start a
    // drag, but 26 does. A started drag sets touchBusy and clears the button state that was set to
    // 1 before it.
    void dragStartsBeyond25Pixels()
    {
        QFETCH(int, move);
        QFETCH(bool, drags);
        startSlidingPage(1, 2);
        touchTable(TouchButton)->state = 1;
        slidePage_drag(true, 100);
        slidePage_drag(true, quint16(100 + move));
        QCOMPARE(slideDrag.dragActive, quint8(drags ? 1 : 0));
        QCOMPARE(touchTables.touchBusy, quint8(drags ? 1 : 0));
        QCOMPARE(touchTable(TouchButton)->state, quint8(drags ? 0 : 1));
    }

    void releaseSwitchesOrSnapsBack_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("switchedPage");  // -1: snapped back
        // W = 64: right beyond W + 19 = 83, left below 44.
        QTest::newRow("at W + 3W/10") << 83 << -1;
        QTest::newRow("one further") << 84 << 2;
        QTest::newRow("at 7W/10") << 44 << -1;
        QTest::newRow("one less") << 43 << 1;
    }
    // After the release, the drag, busy flag and last touch x are cleared and the window returns
    // to W, whether the page switched or snapped back.
    void releaseSwitchesOrSnapsBack()
    {
        QFETCH(int, position);
        QFETCH(int, switchedPage);
        startSlidingPage(1, 2);
        dragTo(position);
        QCOMPARE(int(slideDrag.slidePosition), position);
        // The drawn position is rounded down to a multiple of 4: 83 draws at 80 and 43 at 40.
        QCOMPARE(int(slideDrag.drawnPosition), position & ~3);
        slidePage_drag(false, 0);
        // Position 84 passes W + 19 = 83 and switches to the right page 2; 43 is below 44 and
        // switches to the left page 1.
        QCOMPARE(switchedTo, switchedPage < 0 ? QVector<quint16>() : QVector<quint16>({quint16(switchedPage)}));
        QVERIFY(framesEmitted > 0);
        QCOMPARE(slideDrag.dragActive, quint8(0));
        QCOMPARE(touchTables.touchBusy, quint8(0));
        QCOMPARE(slideDrag.lastTouchX, quint16(0));
        QCOMPARE(int(slideDrag.slidePosition), int(engine.screenWidth));
    }

    // The right strip slot is filled red before the drag, so the red edge marks where the strip
    // window starts.
    void dragShowsTheStripWindow()
    {
        startSlidingPage(1, 2);
        const int w = engine.screenWidth;
        fillImageRect(engine.layers.slideStripLayer, 2 * w, 0, w, engine.screenHeight, 0xFFFF0000);
        dragTo(84);
        // Screen column x shows strip column 84 + x; the right page begins at x = 2W - 84.
        QCOMPARE(engine.layers.displayLayer.pixel(2 * w - 84, 10), 0xFFFF0000u);
        // One column further left still shows the middle slot.
        QVERIFY(engine.layers.displayLayer.pixel(2 * w - 85, 10) != 0xFFFF0000u);
        // Outside the slide band the screen stays.
        QVERIFY(engine.layers.displayLayer.pixel(2 * w - 84, 2) != 0xFFFF0000u);
    }

    void noNeighbourHoldsThePage_data()
    {
        QTest::addColumn<int>("leftPage");
        QTest::addColumn<int>("rightPage");
        QTest::addColumn<int>("position");
        QTest::newRow("no right page, finger moves left") << 1 << 0xFFFF << 100;
        QTest::newRow("no left page, finger moves right") << 0xFFFF << 2 << 10;
    }
    // With no neighbour on the side the finger moves away from, the window stays at W. Releasing
    // there switches nothing and emits no frame.
    void noNeighbourHoldsThePage()
    {
        QFETCH(int, leftPage);
        QFETCH(int, rightPage);
        QFETCH(int, position);
        startSlidingPage(quint16(leftPage), quint16(rightPage));
        dragTo(position);
        QCOMPARE(int(slideDrag.slidePosition), int(engine.screenWidth));
        slidePage_drag(false, 0);
        QVERIFY(switchedTo.isEmpty());
        QCOMPARE(framesEmitted, 0);  // released where the page stands: nothing more drawn
    }

    // The press at 400 and the move to 300 start the drag. The move to 10 would push the window
    // 290 pixels right, but it stops at the strip's right end, 2W = 128.
    void windowStaysInsideTheStrip()
    {
        startSlidingPage(1, 2);
        slidePage_drag(true, 400);
        slidePage_drag(true, 300);
        slidePage_drag(true, 10);  // 290 pixels left: more than a screen
        QCOMPARE(int(slideDrag.slidePosition), 2 * engine.screenWidth);
    }

    void releaseReportsToTheHost()
    {
        startSlidingPage(1, 2);
        // Type word 0xC00C and return value 0x1234 are set before the drag. The release past the
        // switch point sends one report, with the return value as its last two bytes, high byte
        // first.
        touchTables.slidingPage.typeWord = 0xC00C;
        touchTables.slidingPage.rightReturnValue = 0x1234;
        dragTo(100);
        slidePage_drag(false, 0);
        QCOMPARE(reports, QVector<QByteArray>({QByteArray("\x41\xFF\xFF\x12\x34", 5)}));
        QCOMPARE(switchedTo, QVector<quint16>({2}));
    }

private:
    // One empty page with a sliding record written directly rather than loaded. The slide band
    // runs from row 4 to the screen height, so rows 0 to 3 never move.
    void startSlidingPage(quint16 leftPage, quint16 rightPage)
    {
        startWithPages({{{}, {}, {}}});
        SlidingPageRecord &s = touchTables.slidingPage;
        s.present = 1;
        s.typeWord = 0x800C;
        s.leftPage = leftPage;
        s.rightPage = rightPage;
        s.areaTop = 4;
        s.areaBottom = quint16(engine.screenHeight);
    }
    // Presses, starts a drag and moves so that the window stands at position.
    void dragTo(int position)
    {
        slidePage_drag(true, 300);
        slidePage_drag(true, 200);
        slidePage_drag(true, quint16(200 - (position - engine.screenWidth)));
    }
};

QTEST_GUILESS_MAIN(TestEngineTouch)
#include "tst_engine_touch.moc"
