// A page's display list: the walk and its stepping, where parameters come from, the shadow
// copies, the page media, and the refresh that redraws what changed.

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/vicedraw.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "tests/emulator/engine/elementfixtures.h"
#include "tests/emulator/engine/imagebuilder.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;

namespace {

// Byte views of the variable memory and its shadow. Addresses are in bytes, twice the variable
// number, so variable 0x40 sits at 0x80.
QByteArray shadowBytes(quint32 at, int n) { return QByteArray(reinterpret_cast<const char *>(variableShadow.bytes) + at, n); }
QByteArray memoryBytes(quint32 at, int n) { return QByteArray(reinterpret_cast<const char *>(variableMemory.bytes) + at, n); }
void setMemory(quint32 at, const QByteArray &bytes) { writeVariableBytes(at, bytes.constData(), bytes.size()); }

// Payload builders: a label holds its variable and text length in words in 29 bytes. A number
// holds its data type byte at offset 14 of 18 bytes. An icon holds its owner id at offset 14 of 16
// bytes, 0xFFFF by default.
QByteArray labelPayload(int variable, int textWords) { return words({variable, textWords}, 29); }
QByteArray numberPayload(int variable, int dataType) { return withU8(words({variable}, 18), 14, quint8(dataType)); }
QByteArray iconPayload(int variable, int owner = 0xFFFF) { return withU16(words({variable}, 16), 14, quint16(owner)); }

// Loads page 0 as page switching does.
void loadPage0()
{
    // Touch tables are emptied before the touch elements load, and the display list loads last.
    emptyTouchTables();
    loadTouchElements(0);
    loadDisplayElements(0);
}

}  // namespace

class TestEngineLists : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test records kind calls into kindCalls. cleanup drops the dispatch rows that some
        // tests register themselves.
        installRecorder();
        resetElementLists();
        resetTouchTables();
    }
    void cleanup() { resetElementDispatch(); }

    void variablesLiveOnIntoTheNextImage_data()
    {
        QTest::addColumn<bool>("initialVariables");
        QTest::addColumn<int>("value");  // of variable 0x0010 once the next image runs
        QTest::newRow("without initial variables: the last image's value") << false << 77;
        QTest::newRow("with initial variables: the image's value") << true << 0x0102;
    }
    // An image is loaded as the window loads it: the runtime prepared, then the engine started.
    void variablesLiveOnIntoTheNextImage()
    {
        QFETCH(bool, initialVariables);
        QFETCH(int, value);
        const auto image = [](bool initial) {
            ImageBuilder builder;
            builder.settings.panelWidth = 40;
            builder.settings.panelHeight = 30;
            builder.settings.initVariables = initial;
            // A parameter area in which only variable 0x0010 is set, to bytes 0x01 0x02, which
            // read back as 0x0102. The header word points the engine at this area.
            QByteArray area(0xE000, '\0');
            area[2 * 0x0010] = 0x01;
            area[2 * 0x0010 + 1] = 0x02;
            builder.setWord(pelmora::flash::ParameterAreaStart, builder.append(area));
            return builder.build();
        };
        const auto startImage = [](const QByteArray &bytes) {
            elements::prepareForImage();
            engine.flashImage = bytes;
            return engineStartUp(FrameOutput(), QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        };
        // Variables are reset once only, so whatever the second start keeps must have survived
        // engineStartUp itself.
        resetVariables();  // the program's start
        QVERIFY(startImage(image(false)));
        QCOMPARE(readVariable(0x0010), quint16(0));
        // State left by the first image: two variables, a queued system write and a pending host
        // trigger.
        writeVariable(0x0010, 77);
        writeVariable(0x0011, 5);
        queueSystemWrite(0x7001);
        hostTrigger.pending = 1;
        hostTrigger.value = 3;

        // Without initial variables, 0x0010 keeps 77 and 0x0011 keeps 5. With them, the area's
        // 0x0102 and 0 replace both values, and the shadow agrees either way.
        QVERIFY(startImage(image(initialVariables)));
        QCOMPARE(int(readVariable(0x0010)), value);
        QCOMPARE(int(readShadowVariable(0x0010)), value);
        QCOMPARE(int(readVariable(0x0011)), initialVariables ? 0 : 5);
        // What the last image asked of the engine is not carried over.
        quint16 address = 0;
        QVERIFY(!takeSystemWrite(&address));
        QCOMPARE(int(hostTrigger.pending), 0);
    }

    void encoderStepsByItsLengthAndIconsRedraw()
    {
        // The encoder's u16 length 0x0105 has a low byte of 5: stepping by the length byte
        // would land inside its items.
        QByteArray encoderItems(0x105, '\x03');
        // The list holds a label, an encoder, a plain icon, a flagged icon, a number and a second
        // encoder.
        QByteArray list = displayRecord(1, labelPayload(0x10, 2));
        const int encoderAt = list.size();
        list += encoderRecord(encoderItems);
        list += displayRecord(3, iconPayload(0x20));
        list += displayRecord(3, iconPayload(0x21), 0xFFFF, 1);  // flag bits: drawn once
        list += displayRecord(2, numberPayload(0x30, 1));
        list += encoderRecord(QByteArray(4, '\0'));  // a second encoder is not loaded
        startWithPages({{list, {}, {}}});
        loadPage0();

        // Only the first encoder reaches its kind, at its own offset and with all 0x105 item
        // bytes.
        const QVector<KindCall> encoders = callsOf(QStringLiteral("draw"), 14);
        QCOMPARE(encoders.size(), 1);
        QCOMPARE(encoders[0].listOffset, encoderAt);
        QCOMPARE(encoders[0].payload.size(), 0x105);
        QStringList order;
        for (const KindCall &c : callsOf(QStringLiteral("draw")))
            order << QString::number(c.code) + QLatin1Char('/') + QString::number(c.redrawMode);
        // Each pair is code/redraw mode. The encoder goes before the walk, then the list's records
        // follow in order. A second pass then draws one icon again with mode 1.
        QCOMPARE(order, QStringList({"14/0", "1/0", "3/0", "3/0", "2/0", "3/1"}));
        // With an encoder on the page, the restore copy is made at the page background's size.
        QCOMPARE(engine.layers.restoreLayer.size(), engine.layers.pageBackgroundLayer.size());
        QCOMPARE(elementLists.numberIndex, quint8(0));
    }

    // What is loaded before the list and what again over the restore copy is the kinds' rows'
    // choice: the walk names no kind.
    void loadOrderFollowsTheRows()
    {
        // Static so that the capture-less lambdas below can append to it.
        static QStringList order;
        order.clear();
        resetElementDispatch();
        DisplayKindOps first;
        first.loadsFirst = true;
        first.draw = [](const ElementRecord &e, int) {
            order << QStringLiteral("first at %1").arg(e.listOffset);
            // A kind that loads first marks the page as having an encoder. The second half of the
            // test clears this flag before loading again.
            engine.pageHasEncoder = 1;
        };
        registerDisplayKind(20, first);
        DisplayKindOps plain;
        plain.readsParameters = true;
        // draw gets the record's typeWord and an index counted over this kind's records.
        plain.draw = [](const ElementRecord &e, int i) { order << QStringLiteral("main %1/%2").arg(e.typeWord).arg(i); };
        plain.encoderPageLoad = [](const ElementRecord &e, int i) {
            order << QStringLiteral("again %1/%2").arg(e.typeWord).arg(i);
        };
        registerDisplayKind(21, plain);

        QByteArray list = displayRecord(21, words({0x10}, 4));
        const int firstAt = list.size();
        list += displayRecord(20, QByteArray(3, '\0'));
        list += displayRecord(20, QByteArray(3, '\0'));             // only the list's first loads first
        list += displayRecord(21, words({0x11}, 4), 0xFFFF, 1);     // flag bits: not loaded again
        list += displayRecord(21, words({0x12}, 4));
        startWithPages({{list, {}, {}}});
        engine.layers.pageBackgroundLayer.fill(Qt::red);
        engine.layers.restoreLayer.fill(Qt::blue);
        loadPage0();

        // Only the first kind-20 record loads before the walk, and the other is not drawn at all.
        // The flagged record's typeWord is 277 = 0x0115, flag byte 1 above code 21. The second
        // pass takes the two unflagged kind-21 records, numbered 0 and 1.
        QCOMPARE(order, QStringList({QStringLiteral("first at %1").arg(firstAt), "main 21/0", "main 277/1", "main 21/2",
                                     "again 21/0", "again 21/1"}));
        // The restore layer now holds the page background, red, not its earlier blue.
        QCOMPARE(engine.layers.restoreLayer.pixelColor(0, 0), QColor(Qt::red));

        // Without a kind that loads first, nothing is loaded again.
        order.clear();
        // An empty row replaces kind 20, so nothing loads first and there is no second pass.
        registerDisplayKind(20, DisplayKindOps());
        engine.pageHasEncoder = 0;
        loadPage0();
        QCOMPARE(order, QStringList({"main 21/0", "main 277/1", "main 21/2"}));
    }

    void parametersFromTheVariableMemory()
    {
        // The third argument is a parameter address. With an empty payload, the parameters come
        // from variable memory at byte 2 × 0x1234 = 0x2468: a count byte, then the block.
        startWithPages({{displayRecord(3, QByteArray(), 0x1234), {}, {}}});
        QByteArray block = iconPayload(0x40);
        setMemory(0x2468, QByteArray(1, char(block.size())) + block);
        loadPage0();
        const QVector<KindCall> draws = callsOf(QStringLiteral("draw"), 3);
        QCOMPARE(draws.size(), 1);
        // This draw comes from the memory block and carries flag 1. Its payload starts after the
        // count byte, at 0x2469, and the shadow receives the count and the block alike.
        QCOMPARE(draws[0].flag, 1);
        QCOMPARE(draws[0].payload, memoryBytes(0x2469, block.size()));
        QCOMPARE(shadowBytes(0x2468, block.size() + 1), memoryBytes(0x2468, block.size() + 1));
    }

    void recordsEndWhereTheirLengthSays_data()
    {
        QTest::addColumn<bool>("vice");
        QTest::newRow("display list") << false;
        QTest::newRow("vice list") << true;
    }

    // A record shorter than its kind's layout hands the kind its own bytes only: the
    // fields it lacks read 0, never the next record's bytes.
    void recordsEndWhereTheirLengthSays()
    {
        QFETCH(bool, vice);
        const QByteArray shortIcon = words({0x40, 7, 9});  // writeAddr, x, y: no icon numbers
        const QByteArray next = displayRecord(1, QByteArray(29, '\x5A'));
        const QByteArray list = (vice ? viceRecord(3, 3, shortIcon) : displayRecord(3, shortIcon)) + next;
        const ElementRecord e = vice ? viceElement(list, 0) : displayElement(list, 0);
        // 5 header bytes plus 6 payload bytes make 11.
        QCOMPARE(e.recordSize, 5 + shortIcon.size());
        const QByteArray record(reinterpret_cast<const char *>(e.record), e.recordSize);
        // Reading 16 bytes from the 6-byte payload keeps writeAddr 0x40 and y 9. Bytes 6 to 15
        // read 0 rather than the next record's 0x5A bytes.
        const elements::Payload p = elements::readPayload(0, record, 16);
        QCOMPARE(p.u16(0), quint16(0x40));
        QCOMPARE(p.u16(4), quint16(9));
        for (int k = shortIcon.size(); k < 16; ++k)
            QCOMPARE(int(p.u8(k)), 0);
        QCOMPARE(elements::recordField(e, pelmora::records::icon::firstIcon), 0u);
    }

    void parameterBlocksStayInsideTheMemory_data()
    {
        QTest::addColumn<int>("parameterAddr");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("payloadSize");
        QTest::newRow("last variable: count byte and one payload byte") << 0x70FF << 200 << 1;
        QTest::newRow("first address past the memory") << 0x7100 << 0 << 0;
        QTest::newRow("far past the memory") << 0xFFFE << 0 << 0;
        QTest::newRow("inside: what the count says") << 0x100 << 20 << 20;
    }
    void parameterBlocksStayInsideTheMemory()
    {
        QFETCH(int, parameterAddr);
        QFETCH(int, count);
        QFETCH(int, payloadSize);
        // A number whose parameters lie at the address: its size bits ask for 2^15 bytes.
        startWithPages({{displayRecord(2, QByteArray(), quint16(parameterAddr)), {}, {}}});
        if (count > 0)
            setMemory(2u * quint32(parameterAddr), QByteArray(1, char(count)) + QByteArray(count, '\x0F'));
        loadPage0();
        const QVector<KindCall> draws = callsOf(QStringLiteral("draw"), 2);
        QCOMPARE(draws.size(), 1);
        // Variable 0x70FF sits at bytes 0xE1FE and 0xE1FF, so only the count byte and one payload
        // byte exist, and a count of 200 is cut to 1. From 0x7100 on nothing is read. At 0x100 the
        // full 20 bytes are handed over.
        QCOMPARE(draws[0].payload.size(), payloadSize);
        if (count > 0)
            QCOMPARE(shadowBytes(2u * quint32(parameterAddr), 1), QByteArray(1, char(count)));
        // The refresh compares the same bounded spans.
        refreshPage(0);
        refreshPageAfterWrite(0);
        // The shadow matches after the load, so neither refresh draws again.
        QCOMPARE(callsOf(QStringLiteral("draw"), 2).size(), 1);
    }

    void variableCopiedToTheShadow_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("memory");
        QTest::addColumn<QByteArray>("shadow");
        // Numbers use variable 0x40 (byte 0x80) and texts use 0x50 (byte 0xA0). The label copy
        // stops after the first zero word, so CD never reaches the shadow. The qrcode copy stops
        // at a zero followed by another, so B stays out.
        const QByteArray text("AB\0\0CD", 6);
        QTest::newRow("uchar number: the low byte only")
            << displayRecord(2, numberPayload(0x40, 0)) << 0x80 << QByteArray("\x12\x34", 2) << QByteArray("\0\x34", 2);
        QTest::newRow("32-bit number: four bytes")
            << displayRecord(2, numberPayload(0x40, 2)) << 0x80 << QByteArray("\x12\x34\x56\x78\x9A", 5)
            << QByteArray("\x12\x34\x56\x78\0", 5);
        QTest::newRow("label: up to the two zero bytes")
            << displayRecord(1, labelPayload(0x50, 8)) << 0xA0 << text << QByteArray("AB\0\0\0\0", 6);
        QTest::newRow("label of no words: nothing")
            << displayRecord(1, labelPayload(0x50, 0)) << 0xA0 << text << QByteArray(6, '\0');
        QTest::newRow("qrcode: up to the zero before a zero")
            << displayRecord(7, words({0x50, 8}, 9)) << 0xA0 << QByteArray("A\0\0B", 4) << QByteArray("A\0\0\0", 4);
        // Size bits 1 give pngNumber two bytes, so the third byte stays 0.
        QTest::newRow("pngNumber by its size bits")
            << displayRecord(4, withU8(words({0x40}, 16), 2, 1)) << 0x80 << QByteArray("\x12\x34\x56", 3)
            << QByteArray("\x12\x34\0", 3);
        // The 2^15 bytes asked for are cut at the memory's end, leaving the two bytes from 0xE1FE.
        QTest::newRow("number at the memory's end asking for 2^15 bytes")
            << displayRecord(2, numberPayload(0x70FF, 15)) << 0xE1FE << QByteArray("\x12\x34", 2)
            << QByteArray("\x12\x34", 2);
    }
    void variableCopiedToTheShadow()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, at);
        QFETCH(QByteArray, memory);
        QFETCH(QByteArray, shadow);
        startWithPages({{record, {}, {}}});
        setMemory(quint32(at), memory);
        loadPage0();
        QCOMPARE(shadowBytes(quint32(at), shadow.size()), shadow);
        // Each record produces exactly one kind call.
        QCOMPARE(kindCalls.size(), 1);
    }

    void soundCameraAndVideo()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Video")));
        // Two files match file number 0007 when case and extension are ignored; c0008 does not.
        for (const char *name : {"b0007.mp4", "A0007.avi", "c0008.mp4"}) {
            QFile f(dir.filePath(QStringLiteral("Video/") + QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Video payload: file number 7, corners (10,20) and (109,219), then 0x0403. Width is 109 −
        // 10 + 1 = 100 and height is 219 − 20 + 1 = 200.
        QByteArray video = words({7, 10, 20, 109, 219, 0x0403}, 44);
        // Sound kind 10 with 0x8003. Camera kind 32 with control variable 0x300, corners (1,2) and
        // (10,20), and direction byte 2 at offset 10.
        QByteArray list = displayRecord(10, words({0x8003})) + displayRecord(32, withU8(words({0x300, 1, 2, 10, 20}, 18), 10, 2))
                          + displayRecord(34, video);
        startWithPages({{list, {}, {}}});
        videoRequest.imageFolder = dir.path() + QLatin1Char('/');
        cameraRequest.carriedOver = 1;
        elements::elementRuntime.cameraValue = 1;
        // The camera request is carried over with value 1, so loading sets the control variable to
        // 1.
        loadPage0();

        // The sound number lands in variable 0x700A and is played once with that index.
        QCOMPARE(readVariable(0x700A), quint16(0x8003));
        QCOMPARE(callsOf(QStringLiteral("wav")).size(), 1);
        QCOMPARE(callsOf(QStringLiteral("wav"))[0].index, 0x8003);
        QCOMPARE(readVariable(0x300), quint16(1));
        QCOMPARE(cameraRequest.elementPresent, quint8(1));
        QCOMPARE(cameraRequest.width, 10);
        // 20 − 2 + 1 = 19 rows, beside a width of 10 − 1 + 1 = 10.
        QCOMPARE(cameraRequest.height, 19);
        QCOMPARE(cameraRequest.direction, 2);
        QCOMPARE(videoRequest.fileNumberText, QStringLiteral("0007"));
        // Listed by name ignoring case, the later match wins.
        QCOMPARE(videoRequest.path, dir.path() + QStringLiteral("/Video/b0007.mp4"));
        QCOMPARE(videoRequest.startRequested, quint8(1));
        QCOMPARE(videoRequest.width, 100);
        QCOMPARE(videoRequest.height, 200);
        QCOMPARE(videoRequest.playMode, 3);
        // The file number and the payload's last word are also written to variables 0x7012 and
        // 0x7017.
        QCOMPARE(readVariable(0x7012), quint16(7));
        QCOMPARE(readVariable(0x7017), quint16(0x0403));

        QCOMPARE(cameraRequest.state, 0);
        // The camera was off: the new page's control variable is set to 0.
        elements::elementRuntime.cameraValue = 0;
        writeVariable(0x300, 5);
        loadPage0();
        QCOMPARE(readVariable(0x300), quint16(0));
    }

    void pageWithoutDisplayListReadsItsViceList()
    {
        const QByteArray vice = viceRecord(1, 1, labelPayload(0x10, 2));
        startWithPages({{{}, {}, vice}});
        // Stale bytes that must be dropped when the page has no display list.
        elementLists.displayList = QByteArray(40, '\x01');
        loadDisplayElements(0);
        QCOMPARE(elementLists.viceList, vice);
        QVERIFY(elementLists.displayList.isEmpty());
        QVERIFY(kindCalls.isEmpty());
    }

    void unknownAndUnregisteredKindsAreSkipped()
    {
        // Kind 40 has no row and kind 3's row has no operations, so only the label reaches the
        // recorder.
        QByteArray list = displayRecord(40, QByteArray(7, '\x01')) + displayRecord(3, iconPayload(0x20))
                          + displayRecord(1, labelPayload(0x10, 2));
        startWithPages({{list, {}, {}}});
        resetElementDispatch();
        installRecorder();
        DisplayKindOps none;
        registerDisplayKind(3, none);  // a row without operations
        loadPage0();
        QCOMPARE(kindCalls.size(), 1);
        QCOMPARE(kindCalls[0].code, 1);
    }

    void listsAreReadAtTheirStoredLength()
    {
        // 100 labels of 34 bytes: longer than the module's 3,072-byte list buffer.
        QByteArray list;
        for (int i = 0; i < 100; ++i)
            list += displayRecord(1, labelPayload(0x10 + i, 2));
        // The last record claims more bytes than the list holds: still handled, its payload cut.
        list += displayRecord(3, QByteArray(4, '\x07')).left(7);
        QByteArray fullRecordCut = list;
        // The byte at offset 4 of that record is set to 16, more than the 2 payload bytes left,
        // yet the icon is still drawn with those 2.
        fullRecordCut[fullRecordCut.size() - 3] = char(16);
        startWithPages({{fullRecordCut, {}, {}}});
        loadPage0();
        // All 100 labels, 3,400 bytes, come before the cut icon.
        QCOMPARE(callsOf(QStringLiteral("draw"), 1).size(), 100);
        const QVector<KindCall> icons = callsOf(QStringLiteral("draw"), 3);
        QCOMPARE(icons.size(), 1);
        QCOMPARE(icons[0].payload, QByteArray(2, '\x07'));
    }

    // --- refresh ----------------------------------------------------------------------------

    void numberRedrawnByItsSizeBits_data()
    {
        QTest::addColumn<int>("dataType");
        QTest::addColumn<bool>("redrawn");
        QTest::newRow("ushort") << 1 << true;
        QTest::newRow("uchar") << 0 << false;
    }
    void numberRedrawnByItsSizeBits()
    {
        QFETCH(int, dataType);
        QFETCH(bool, redrawn);
        startWithPages({{displayRecord(2, numberPayload(0x40, dataType)), {}, {}}});
        // Only the high byte changes, from 0x0100 to 0x0200. A uchar number compares the low byte
        // alone, 0x00 both times, so it is not redrawn.
        writeVariable(0x40, 0x0100);
        loadPage0();
        kindCalls.clear();
        writeVariable(0x40, 0x0200);
        refreshPage(0);
        QCOMPARE(callsOf(QStringLiteral("draw"), 2).size(), redrawn ? 1 : 0);
        kindCalls.clear();
        refreshPage(0);  // the shadow caught up
        QCOMPARE(kindCalls.size(), 0);
    }

    void bitIconFollowsItsBitOnly()
    {
        // Bit icon kind 15 on variable 0x40, with bit number 3 at offset 6.
        startWithPages({{displayRecord(15, withU16(withU8(words({0x40}, 14), 6, 3), 12, 0xFFFF)), {}, {}}});
        loadPage0();
        kindCalls.clear();
        // 0x0010 sets bit 4 only. 0x0018 below also sets bit 3, the icon's bit.
        writeVariable(0x40, 0x0010);
        refreshPage(0);
        QCOMPARE(kindCalls.size(), 0);
        writeVariable(0x40, 0x0018);
        refreshPage(0);
        QCOMPARE(callsOf(QStringLiteral("draw"), 15).size(), 1);
    }

    void iconRedrawnWhenItsViceTextChanges()
    {
        // Two vice labels, for owners 7 and 8, with texts at variables 0x60 and 0x70 (bytes 0xC0
        // and 0xE0). The icon's owner is 7.
        const QByteArray vice = viceRecord(7, 1, labelPayload(0x60, 4)) + viceRecord(8, 1, labelPayload(0x70, 4));
        startWithPages({{displayRecord(3, iconPayload(0x20, 7)), {}, vice}});
        loadPage0();
        kindCalls.clear();
        setMemory(0xE0, QByteArray("Hi", 2));  // owner 8's text: not this icon's
        refreshPage(0);
        QCOMPARE(kindCalls.size(), 0);
        setMemory(0xC0, QByteArray("Hi", 2));
        refreshPage(0);
        QCOMPARE(callsOf(QStringLiteral("draw"), 3).size(), 1);
        kindCalls.clear();
        refreshPage(0);  // updateViceShadow took the text
        QCOMPARE(kindCalls.size(), 0);
        // Drawing owner 7's vice elements hands over owner 7's label only.
        drawViceElements(0, 7, 1, 2, 3, 4);
        QCOMPARE(callsOf(QStringLiteral("vice"), 1).size(), 1);
        QCOMPARE(callsOf(QStringLiteral("vice"), 1)[0].owner, quint16(7));
        QCOMPARE(callsOf(QStringLiteral("vice"), 1)[0].payload, labelPayload(0x60, 4));
    }

    void iconWithABlockKeepsTheOwnerOfItsRecord()
    {
        // The block in the variable memory holds the icon's 14 bytes before the owner id.
        const QByteArray vice = viceRecord(7, 1, labelPayload(0x60, 4));
        startWithPages({{displayRecord(3, iconPayload(0x20, 7), 0x100), {}, vice}});
        // Count byte 14, then the icon's first 14 bytes. The block stops before the owner id, yet
        // a change to owner 7's text still redraws the icon.
        setMemory(0x200, QByteArray(1, '\x0E') + iconPayload(0x20).left(14));
        loadPage0();
        kindCalls.clear();
        setMemory(0xC0, QByteArray("Hi", 2));  // owner 7's text
        refreshPage(0);
        QCOMPARE(callsOf(QStringLiteral("draw"), 3).size(), 1);
    }

    void gifRefilledFromItsBlockOnly()
    {
        // Two gifs: the first carries its payload in the list; the second has an empty payload and
        // a block at byte 0x200 with count 8.
        QByteArray list = displayRecord(5, words({0x30}, 55)) + displayRecord(5, QByteArray(), 0x100);
        startWithPages({{list, {}, {}}});
        setMemory(0x200, QByteArray(1, '\x08') + words({0x31, 5, 6, 7}));
        loadPage0();
        kindCalls.clear();
        writeVariable(0x30, 9);  // the gif variables are not compared
        writeVariable(0x31, 9);
        refreshPage(0);
        QCOMPARE(callsOf(QStringLiteral("refill")).size(), 0);
        writeVariable(0x102, 40);  // the host moves the second gif
        refreshPage(0);
        const QVector<KindCall> refills = callsOf(QStringLiteral("refill"), 5);
        QCOMPARE(refills.size(), 1);
        // Only the second gif, index 1, is refilled, with its block as it now reads.
        QCOMPARE(refills[0].index, 1);
        QCOMPARE(refills[0].payload, words({0x31, 5, 40, 7}));
        QCOMPARE(callsOf(QStringLiteral("ownedDisplay")).size(), 4);  // both gifs, both passes
    }

    void draggedSliderIsLeftToTheFinger()
    {
        const QByteArray slider0 = withU16(QByteArray(29, '\0'), 6, 0x50);
        const QByteArray slider1 = withU16(QByteArray(29, '\0'), 6, 0x51);
        // Two sliders in the touch list, on variables 0x50 and 0x51 at offset 6 of each record.
        // The display list holds one label.
        startWithPages({{displayRecord(1, labelPayload(0x10, 2)), touchRecord(0x8004, slider0) + touchRecord(0x8004, slider1), {}}});
        loadPage0();
        QCOMPARE(touchTable(TouchSlider)->count, quint16(2));
        kindCalls.clear();
        // Slider 0 is marked as held. Both variables change, but only slider 1 is redrawn.
        touchTable(TouchSlider)->activeFlag = 1;
        touchTable(TouchSlider)->activeIndex = 0;
        writeVariable(0x50, 3);
        writeVariable(0x51, 3);
        refreshPage(0);
        const QVector<KindCall> draws = callsOf(QStringLiteral("touchDraw"), TouchSlider);
        QCOMPARE(draws.size(), 1);
        QCOMPARE(draws[0].index, 1);
        // The held slider's shadow at byte 0xA0 still takes the new value.
        QCOMPARE(shadowBytes(0xA0, 2), memoryBytes(0xA0, 2));
    }

    void labelTextComparedUpToItsEnd()
    {
        startWithPages({{displayRecord(1, labelPayload(0x10, 4)), {}, {}}});
        loadPage0();
        kindCalls.clear();
        // The label's text starts at byte 0x20 with a zero word, so only that word is compared;
        // bytes at 0x24 lie past it.
        setMemory(0x24, QByteArray("zz", 2));  // behind the empty text's first word
        refreshPage(0);
        QCOMPARE(kindCalls.size(), 0);
        setMemory(0x20, QByteArray("ok", 2));
        refreshPage(0);
        QCOMPARE(callsOf(QStringLiteral("draw"), 1).size(), 1);
    }

    void afterWriteLeavesFlaggedRecordsForTheFullPass()
    {
        QByteArray list = displayRecord(3, iconPayload(0x20)) + displayRecord(3, iconPayload(0x21), 0xFFFF, 1);
        startWithPages({{list, {}, {}}});
        loadPage0();
        kindCalls.clear();
        writeVariable(0x20, 1);
        writeVariable(0x21, 1);
        // The after-write pass draws twice, but it updates the shadow only for the unflagged icon.
        // The flagged icon's shadow waits for the full refresh.
        refreshPageAfterWrite(0);
        QCOMPARE(callsOf(QStringLiteral("draw"), 3).size(), 2);
        QCOMPARE(readShadowVariable(0x20), quint16(1));
        QCOMPARE(readShadowVariable(0x21), quint16(0));
        refreshPage(0);
        QCOMPARE(readShadowVariable(0x21), quint16(1));
    }

    // Random lists and parameter blocks: every walk ends, every span handed to a kind lies in
    // its list or in the variable memory (the recorder copies each payload whole, so a span
    // outside would be read; the sanitizer build checks that).
    void randomListsStayInBounds()
    {
        // A fixed seed, so every run walks the same 300 rounds.
        QRandomGenerator random(2027);
        const auto randomList = [&](int most) {
            QByteArray list(int(random.bounded(most)), '\0');
            for (char &c : list)
                c = char(random.bounded(256));
            // Mostly small codes, so that known kinds appear.
            for (int i = 0; i + 1 < list.size(); i += 1 + int(random.bounded(40))) {
                list[i] = char(random.bounded(20));
                if (random.bounded(2))
                    list[i + 1] = char(0x80);
            }
            return list;
        };
        for (int round = 0; round < 300; ++round) {
            const QByteArray display = randomList(600), touch = randomList(600), vice = randomList(300);
            startWithPages({{display, touch, vice}});
            // Random bytes are scattered over the variable memory, so parameter blocks and counts
            // come out arbitrary.
            for (quint32 i = 0; i < kVariableBytes; i += 1 + random.bounded(64))
                variableMemory.bytes[i] = quint8(random.bounded(256));
            kindCalls.clear();
            loadPage0();
            refreshPage(0);
            refreshPageAfterWrite(0);
            // Vice drawing and change checks are tried for owners 0, 1 and 0xFFFF.
            for (quint16 owner : {quint16(0), quint16(1), quint16(0xFFFF)}) {
                drawViceElements(0, owner, 0, 0, 10, 10);
                viceOwnerVariablesChanged(0, owner);
            }
            for (const KindCall &c : kindCalls) {
                // Every payload length fits in 16 bits. Every draw taken from the list, with flag
                // 0, starts inside the display list.
                QVERIFY(c.payload.size() <= 0xFFFF);
                if (c.what == QLatin1String("draw") && !c.flag)
                    QVERIFY(c.listOffset < display.size());
            }
        }
    }

    void iconWithViceOverAWideIconGrowsTheComposeLayer()
    {
        ImageBuilder builder;
        builder.settings.panelWidth = 800;
        builder.settings.panelHeight = 480;
        // A 900 × 100 icon at two bytes per pixel, wider than the 800-pixel panel, followed by a
        // second descriptor whose last field is 255.
        const quint32 data = builder.append(QByteArray(900 * 100 * 2, '\0'));
        const quint32 table = builder.appendDescriptor(data, 900, 100, 900 * 100 * 2, 0);
        builder.appendDescriptor(0, 0, 0, 0, 255);
        builder.setWord(pelmora::flash::IconPartStart, table);
        builder.setWord(pelmora::flash::IconCount, 2);
        startWithPages(builder, {{{}, {}, viceRecord(3, 1, labelPayload(0x10, 2))}});
        loadPage0();
        // Before the icon, the compose layer matches the panel. Drawing the icon widens the layer
        // to 900 and keeps its height at 480.
        QCOMPARE(engine.layers.composeLayer.size(), QSize(800, 480));
        drawIconWithVice(0, 0, 0, 3, 1);
        QCOMPARE(engine.layers.composeLayer.size(), QSize(900, 480));
        QCOMPARE(callsOf(QStringLiteral("vice"), 1).size(), 1);
        // A missing icon draws nothing, its vice elements neither.
        kindCalls.clear();
        const QImage before = engine.layers.displayLayer.copy();
        drawIconWithVice(1, 10, 10, 3, 0);
        QCOMPARE(kindCalls.size(), 0);
        QCOMPARE(engine.layers.displayLayer, before);
    }
};

QTEST_GUILESS_MAIN(TestEngineLists)
#include "tst_engine_lists.moc"
