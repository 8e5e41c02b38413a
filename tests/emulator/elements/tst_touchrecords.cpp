// The touch kinds compiled by the designer and loaded by the emulator: each field of the touch
// element lands where the emulator's touch record of the kind keeps it, at the rotations and
// in the passes that move it.
#include "tests/emulator/elements/kindrecordsfixture.h"

#include "designer/kinds/cnkeyb/cnkeyb.h"
#include "designer/kinds/enkeyb/enkeyb.h"
#include "designer/kinds/keypad/keypad.h"
#include "emulator/elements/touchkinds/rtouch.h"
#include "emulator/elements/touchkinds/slmenu.h"

// init runs before each slot. Each slot compiles a designer line, checks the touch element's
// payload through the shared field list, then has the emulator fill its record and checks where
// each value lands.
class TestTouchRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void slmenuTouchRecord_data();
    void slmenuTouchRecord();
    void touchRecord_data();
    void touchRecord();
    void adjusterTouchRecord_data();
    void adjusterTouchRecord();
    void rtouchTouchRecord_data();
    void rtouchTouchRecord();
    void keyboardTouchRecord_data();
    void keyboardTouchRecord();
};

// Each test function starts from a newly started element image, so kinds registered by one row
// start again from a fresh image.
void TestTouchRecords::init()
{
    vimbrel::test::ElementImageParts parts;
    vimbrel::test::startElements(vimbrel::test::buildElementImage(parts));
}

// Gives one value's place in an emulator record: a byte offset and a width in bytes. The tests
// read it low byte first.
struct TouchRecordField {
    const char *name;
    int offset;
    int width;
};
// slmenu's record holds the write address at byte 4, ahead of the rectangle at 6. minValue comes
// after maxValue, at 28 against 26.
const TouchRecordField slmenuRecordFields[] = {
    {"writeAddr", 4, 2}, {"left", 6, 2},       {"top", 8, 2},         {"right", 10, 2},    {"bottom", 12, 2},
    {"L1", 14, 2},       {"L2", 16, 2},        {"direction", 18, 1},  {"foreground", 20, 2},
    {"background", 22, 2}, {"maxValue", 26, 2}, {"minValue", 28, 2}, {"adjStep", 30, 2},
};

void TestTouchRecords::slmenuTouchRecord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<int>("clamped");  // the variable after the emulator clamps 500 into the range
    SlmenuRecord r;
    r.objectName = QStringLiteral("slmenu_2");
    r.writeAddr = 0x0123;
    // slmenu's right and bottom are x + w and y + h, not the last pixel: 120 + 80 = 200 and 40 +
    // 200 = 240.
    r.x = 120; r.y = 40; r.w = 80; r.h = 200;
    r.L1 = 20; r.L2 = 25;
    r.foreground = QStringLiteral("0012_up.png");
    r.background = QStringLiteral("0013_down.png");
    r.minValue = 5; r.maxValue = 50; r.adjStep = 5; r.defaultValue = 7;
    const Values upright{{"writeAddr", 0x0123}, {"left", 120}, {"top", 40}, {"right", 200}, {"bottom", 240},
                         {"L1", 20}, {"L2", 25}, {"direction", 0x80}, {"foreground", 12}, {"background", 13},
                         {"minValue", 5}, {"maxValue", 50}, {"adjStep", 5}};
    QTest::newRow("vertical, upright") << lineOf(slmenu_toCfgLine, r) << 0 << upright << 50;
    Values turned = upright;
    // The page is turned with its width now 480. So left = 480 - bottom = 240, right = 480 - top =
    // 440, top is the old left 120, and bottom is the old right 200.
    turned["left"] = 240; turned["top"] = 120; turned["right"] = 440; turned["bottom"] = 200;
    // Only the direction's low bit differs between rotation 0 (0x80) and rotation 1 (0x81).
    turned["direction"] = 0x81;
    QTest::newRow("vertical, rotation 1") << lineOf(slmenu_toCfgLine, r) << 1 << turned << 50;
    // A horizontal loop is direction 0x01. maxValue 600 lets the 500 written later stand, where 50
    // would clamp it to 50.
    r.direction = QStringLiteral("Horizontal-Loop");
    r.maxValue = 600;
    Values loop = upright;
    loop["direction"] = 0x01;
    loop["maxValue"] = 600;
    QTest::newRow("horizontal loop, upright") << lineOf(slmenu_toCfgLine, r) << 0 << loop << 500;
}

// The designer's element through the shared field list, and the emulator's record of it:
// each field lands where the emulator's slmenu reads it, and the emulator clamps the
// variable into the compiled range.
void TestTouchRecords::slmenuTouchRecord()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(Values, expected);
    QFETCH(int, clamped);
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    // Rotations 1 and 3 turn the page, so its picture width and height are swapped before
    // compiling.
    if (rotation == 1 || rotation == 3)
        std::swap(c.pagePictureWidth, c.pagePictureHeight);
    c.screenRotation = rotation;
    const QByteArray element = compiled(slmenu_compilePage, line, c);
    // slmenu's payload has a fixed length; the element is the touch header followed by it.
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + rec::slmenu::layout.payloadLength);
    // The element's first byte is the touch kind code.
    QCOMPARE(int(uchar(element.at(0))), int(vimbrel::TouchSlmenu));
    const QByteArray payload = element.mid(pelmora::elements::kTouchHeaderSize);
    const auto *p = reinterpret_cast<const uchar *>(payload.constData());
    for (int i = 0; i < rec::slmenu::layout.fieldCount; ++i) {
        const rec::Field &f = rec::slmenu::layout.fields[i];
        QCOMPARE(rec::getField(p, payload.size(), f), expected[QLatin1String(f.name)].toUInt());
    }

    // Only slmenu is registered here, which is all touchKindOps is asked for below.
    vimbrel::elements::registerSlmenu();
    const vimbrel::TouchKindOps *ops = vimbrel::touchKindOps(vimbrel::TouchSlmenu);
    QVERIFY(ops && ops->fill);
    // The record is zero-filled to the size slmenu's ops give, and fill writes the fields from the
    // payload into it.
    std::vector<quint8> record(size_t(ops->recordSize), 0);
    ops->fill(p, record.data(), false);
    for (const TouchRecordField &f : slmenuRecordFields) {
        const quint32 value = f.width == 1 ? record[size_t(f.offset)]
                                           : quint32(record[size_t(f.offset)] | (record[size_t(f.offset) + 1] << 8));
        QCOMPARE(value, expected[QLatin1String(f.name)].toUInt());
    }
    // In the first two rows 500 is past maxValue 50, so the clamp writes 50. In the loop row, with
    // maxValue 600, 500 stays.
    vimbrel::writeVariable(0x0123, 500);
    vimbrel::elements::slmenuClampAndOffset(record.data());
    QCOMPARE(int(vimbrel::readVariable(0x0123)), clamped);
}

// The picture keys: each field of the kind's list, written by the designer, lands where
// the emulator's touch record of the kind keeps it (the record's fields start at byte 6;
// batVar keeps its addresses and its values in two runs of eight words).
void TestTouchRecords::touchRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Values>("expected");
    {
        ButtonRecord r;
        r.objectName = QStringLiteral("button_5");
        r.x = 100; r.y = 50; r.w = 80; r.h = 40;
        r.returnValue = 0x0020;
        r.unpressedIcon = QStringLiteral("0012_up.png");
        r.pressedIcon = QStringLiteral("0013_down.png");
        r.pageGoto = QStringLiteral("Page3");
        r.overlay = 0x0004;
        // right is 100 + 80 - 1 = 179 and bottom is 50 + 40 - 1 = 89. Page3 comes out as pageGoto
        // 3.
        const Values v{{"left", 100}, {"top", 50}, {"right", 179}, {"bottom", 89}, {"returnValue", 0x20},
                       {"unpressedIcon", 12}, {"pressedIcon", 13}, {"pageGoto", 3}, {"overlay", 4}};
        QTest::newRow("button") << "button" << lineOf(button_toCfgLine, r) << v;
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0005;
        // Under host control left becomes 0xFFFF and top carries the trigger value 5; every other
        // value stays the same.
        Values host = v;
        host["left"] = 0xFFFF;
        host["top"] = 5;
        QTest::newRow("button fired by the host") << "button" << lineOf(button_toCfgLine, r) << host;
    }
    {
        BatVarRecord r;
        r.objectName = QStringLiteral("batVar_2");
        r.x = 10; r.y = 20; r.w = 30; r.h = 40;
        r.unpressedIcon = QStringLiteral("0001_a.png");
        r.pageGoto = QStringLiteral("Page7");
        // pressedIcon and overlay are not set, and they come out as 0xFFFF.
        Values v{{"left", 10}, {"top", 20}, {"right", 39}, {"bottom", 59}, {"unpressedIcon", 1},
                 {"pressedIcon", 0xFFFF}, {"pageGoto", 7}, {"overlay", 0xFFFF}};
        for (int i = 0; i < 8; ++i) {
            r.writeAddr[size_t(i)] = quint16(0x0300 + i);
            r.writeAddr_value[size_t(i)] = quint16(0x9000 + i);
            v.insert(QStringLiteral("writeAddr[%1]").arg(i), 0x0300 + i);
            v.insert(QStringLiteral("writeValue[%1]").arg(i), 0x9000 + i);
        }
        QTest::newRow("batVar") << "batVar" << lineOf(batVar_toCfgLine, r) << v;
    }
    {
        PopboxRecord r;
        r.objectName = QStringLiteral("popbox_1");
        r.x = 10; r.y = 20; r.w = 80; r.h = 40;
        r.returnValue = 0x0033;
        r.pressedIcon = QStringLiteral("0044_b.png");
        r.box_X = 50; r.box_Y = 40;
        r.clearLastPopupBox = QStringLiteral("Enable");
        // No page list: the box has the design size, which an upright box keeps in place.
        const Values v{{"left", 10}, {"top", 20}, {"right", 90}, {"bottom", 60}, {"returnValue", 0x33},
                       {"unpressedIcon", 0xFFFF}, {"pressedIcon", 44}, {"pageGoto", 0xFFFF}, {"boxX", 50},
                       {"boxY", 40}, {"options", 2}};
        // Unlike button, popbox's right and bottom are x + w and y + h: 10 + 80 = 90 and 20 + 40 =
        // 60. options is 2 with clearLastPopupBox Enabled, and the missing icon and page come out
        // as 0xFFFF.
        QTest::newRow("popbox") << "popbox" << lineOf(popbox_toCfgLine, r) << v;
    }
}

void TestTouchRecords::touchRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(Values, expected);
    // Ties each tested kind to its layout, its compile function and the touch code its element
    // must start with.
    struct TouchKind {
        const rec::Layout *layout;
        Compile page;
        int code;
    };
    const QMap<QString, TouchKind> touchKinds{
        {"button", {&rec::button::layout, button_compilePage, vimbrel::TouchButton}},
        {"batVar", {&rec::batVar::layout, batVar_compilePage, vimbrel::TouchBatVar}},
        {"popbox", {&rec::popbox::layout, popbox_compilePage, vimbrel::TouchPopbox}},
    };
    const TouchKind &k = touchKinds[kind];
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    const QByteArray element = compiled(k.page, line, c);
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + k.layout->payloadLength);
    QCOMPARE(int(uchar(element.at(0))), k.code);
    // Byte 2 of the header holds the payload length, which must equal the layout's.
    QCOMPARE(int(uchar(element.at(2))), k.layout->payloadLength);
    const auto *payload = reinterpret_cast<const uchar *>(element.constData()) + pelmora::elements::kTouchHeaderSize;

    vimbrel::elements::registerKinds();
    const vimbrel::TouchKindOps *ops = vimbrel::touchKindOps(k.code);
    QVERIFY(ops && ops->fill && ops->recordSize > 0);
    // The record is filled with 0xEE, so a byte the fill never writes cannot pass for a zero
    // field.
    std::vector<quint8> record(size_t(ops->recordSize), 0xEE);
    ops->fill(payload, record.data(), false);
    // Reads a record word low byte first.
    const auto recordWord = [&](int at) { return uint(record[size_t(at)] | (record[size_t(at) + 1] << 8)); };

    QStringList listed;
    for (int i = 0; i < k.layout->fieldCount; ++i) {
        const rec::Field &f = k.layout->fields[i];
        for (int n = 0; n < f.count; ++n) {
            const QString name = valueName(f, n);
            listed << name;
            QVERIFY2(expected.contains(name), qPrintable(name + QStringLiteral(" has no expected value")));
            const uint value = expected[name].toUInt();
            QCOMPARE(rec::getField(payload, k.layout->payloadLength, f, n), value);
            // Record places follow the payload, shifted by the record's 6 header bytes: payload
            // offset 0 is record byte 6. An indexed value moves by n times its stride.
            int at = 6 + f.offset + n * f.stride;
            // batVar keeps its addresses at 20 + 2n, its values at 36 + 2n and overlay at 52, so
            // writeAddr[3] is read at record byte 26.
            if (k.layout == &rec::batVar::layout) {
                if (f.offset == rec::batVar::writeAddr.offset)
                    at = 20 + 2 * n;
                else if (f.offset == rec::batVar::writeValue.offset)
                    at = 36 + 2 * n;
                else if (f.offset == rec::batVar::overlay.offset)
                    at = 52;
            }
            QCOMPARE(f.width == 1 ? uint(record[size_t(at)]) : recordWord(at), value);
        }
    }
    listed.sort();
    QStringList keys = expected.keys();
    keys.sort();
    QCOMPARE(listed, keys);
}

// Where the emulator's varAdj and slider records keep each field of their touch elements;
// a varAdj of a signed type keeps its limits in other places.
const TouchRecordField varAdjRecordFields[] = {
    {"left", 6, 2},       {"top", 8, 2},         {"right", 10, 2},          {"bottom", 12, 2},
    {"writeAddr", 14, 2}, {"dataType", 16, 1},   {"direction", 17, 1},      {"wrap", 18, 1},
    {"adjStep", 20, 2},   {"maxValue", 28, 2},   {"minValue", 26, 2},       {"unpressedIcon", 32, 2},
    {"pressedIcon", 34, 2}, {"repeat", 30, 1},
};
// A signed varAdj keeps minValue at 22 and maxValue at 24 instead of 26 and 28. Every other place
// matches the unsigned table.
const TouchRecordField signedVarAdjRecordFields[] = {
    {"left", 6, 2},       {"top", 8, 2},         {"right", 10, 2},          {"bottom", 12, 2},
    {"writeAddr", 14, 2}, {"dataType", 16, 1},   {"direction", 17, 1},      {"wrap", 18, 1},
    {"adjStep", 20, 2},   {"maxValue", 24, 2},   {"minValue", 22, 2},       {"unpressedIcon", 32, 2},
    {"pressedIcon", 34, 2}, {"repeat", 30, 1},
};
// slider's record starts with x, y and background. minValue at 40 comes before maxValue at 42, and
// bytes 31 to 39 are not checked.
const TouchRecordField sliderRecordFields[] = {
    {"x", 6, 2},           {"y", 8, 2},            {"background", 10, 2},  {"barX", 12, 2},
    {"barY", 14, 2},       {"barIcon", 16, 2},     {"touchLeft", 18, 2},   {"touchTop", 20, 2},
    {"touchRight", 22, 2}, {"touchBottom", 24, 2}, {"writeAddr", 26, 2},   {"slideButton", 28, 2},
    {"direction", 30, 1},  {"minValue", 40, 2},    {"maxValue", 42, 2},
};

void TestTouchRecords::adjusterTouchRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Values>("expected");
    // The element's whole first word, compared exactly in adjusterTouchRecord.
    QTest::addColumn<int>("typeWord");
    {
        VarAdjRecord r;
        r.objectName = QStringLiteral("varAdj_5");
        r.writeAddr = 0x0123;
        r.x = 100; r.y = 50; r.w = 80; r.h = 40;
        r.adjStep = 7;
        r.minValue = 10;
        r.maxValue = 2000;
        r.dataType = QStringLiteral("ushort");
        r.gradation = QStringLiteral("-");
        r.cyclicalCounting = QStringLiteral("Stop");
        r.longPress = QStringLiteral("Repeat");
        r.unpressedIcon = QStringLiteral("0012_up.png");
        r.pressedIcon = QStringLiteral("0013_down.png");
        r.reportToHost = QStringLiteral("Enable");
        // Gradation "-" comes out as direction 0, Stop as wrap 0, Repeat as repeat 1 and ushort as
        // dataType 0x01. right is 100 + 80 - 1 = 179.
        const Values v{{"left", 100}, {"top", 50}, {"right", 179}, {"bottom", 89}, {"writeAddr", 0x0123},
                       {"dataType", 0x01}, {"direction", 0}, {"wrap", 0}, {"adjStep", 7}, {"maxValue", 2000},
                       {"minValue", 10}, {"unpressedIcon", 12}, {"pressedIcon", 13}, {"repeat", 1}};
        QTest::newRow("varAdj unsigned") << "varAdj" << lineOf(varAdj_toCfgLine, r) << v << 0xC003;
        // The signed row changes the type, the limits, host control and reporting. As for button,
        // the trigger puts 0xFFFF in left and 5 in top, and the type word drops from 0xC003 to
        // 0x8003.
        r.dataType = QStringLiteral("short");
        r.minValue = -300;
        r.maxValue = 300;
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0005;
        r.reportToHost = QStringLiteral("Disable");
        Values host = v;
        host["left"] = 0xFFFF;
        host["top"] = 5;
        host["dataType"] = 0x81;
        host["minValue"] = 0xFED4;  // -300 in 16 bits
        host["maxValue"] = 300;
        QTest::newRow("varAdj signed, host-triggered") << "varAdj" << lineOf(varAdj_toCfgLine, r) << host << 0x8003;
    }
    {
        SliderRecord r;
        r.objectName = QStringLiteral("slider_2");
        r.writeAddr = 0x0040;
        r.x = 20; r.y = 30; r.w = 200; r.h = 40;
        r.touch_X = 5; r.touch_Y = 6; r.touch_W = 150; r.touch_H = 20;
        r.minValue = -10;
        r.maxValue = 90;
        r.bar_X = 2; r.bar_Y = 3;  // the bar starts before the touch range (the emulator raises x1 to it)
        r.barIcon = QStringLiteral("0001_bar.png");
        r.slideButton = QStringLiteral("0002_knob.png");
        r.background = QStringLiteral("0003_bg.png");
        r.direction = QStringLiteral("R_to_L");
        // The touch box is 20 + 5 = 25 and 30 + 6 = 36 at its corner, with 25 + 150 - 1 = 174 and
        // 36 + 20 - 1 = 55 at its far edge. The bar is 20 + 2 = 22 and 30 + 3 = 33. R_to_L is 1
        // and -10 is 0xFFF6.
        const Values v{{"barX", 22}, {"barY", 33}, {"barIcon", 1}, {"writeAddr", 0x0040}, {"touchLeft", 25},
                       {"touchTop", 36}, {"touchRight", 174}, {"touchBottom", 55}, {"slideButton", 2},
                       {"direction", 1}, {"maxValue", 90}, {"minValue", 0xFFF6}, {"x", 20}, {"y", 30},
                       {"background", 3}};
        QTest::newRow("slider") << "slider" << lineOf(slider_toCfgLine, r) << v << 0x8004;
    }
}

// The touch element the designer writes holds every field of the kind's list, and the
// emulator's touch table, loading it as a page's touch list does, takes each into its record.
void TestTouchRecords::adjusterTouchRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(Values, expected);
    // Only slider and varAdj are tested here; every other name takes the varAdj path.
    const bool slider = kind == QLatin1String("slider");
    const rec::Layout &layout = slider ? rec::slider::layout : rec::varAdj::layout;
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    const QByteArray element = compiled(slider ? slider_compilePage : varAdj_compilePage, line, c);
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + layout.payloadLength);
    const auto *bytes = reinterpret_cast<const uchar *>(element.constData());
    // QTEST compares the first word with the row's typeWord column.
    QTEST(int(pelmora::elements::getU16(bytes)), "typeWord");
    QCOMPARE(int(bytes[2]), layout.payloadLength);
    const uchar *p = bytes + pelmora::elements::kTouchHeaderSize;
    for (int i = 0; i < layout.fieldCount; ++i) {
        const rec::Field &f = layout.fields[i];
        QVERIFY2(expected.contains(QLatin1String(f.name)), f.name);
        QCOMPARE(rec::getField(p, layout.payloadLength, f), expected.value(QLatin1String(f.name)).toUInt());
    }
    // Each field's name was found in the table, and equal counts leave no extra key.
    QCOMPARE(expected.size(), layout.fieldCount);

    // The element is passed on as a touch-list item with type word, length and payload, the form a
    // page's touch list hands to the table.
    vimbrel::TouchListItem item;
    item.typeWord = pelmora::elements::getU16(bytes);
    item.length = bytes[2];
    std::memcpy(item.payload, p, size_t(layout.payloadLength));
    ve::registerKinds();
    // The tables are reset after registration, so the table found below can hold only this one
    // item.
    vimbrel::resetTouchTables();
    vimbrel::addTouchTableRecord(item, false);
    const vimbrel::TouchTable *table = vimbrel::touchTable(vimbrel::touchItemCode(item));
    QVERIFY(table);
    QCOMPARE(int(table->count), 1);
    const quint8 *r = table->record(0);
    // In these rows bit 0x80 of dataType marks the signed type (0x81 for short against 0x01 for
    // ushort). It picks the table with the limits at 22 and 24.
    const bool signedLimits = (expected.value("dataType").toInt() & 0x80) != 0;
    const TouchRecordField *places = slider ? sliderRecordFields
                                     : signedLimits ? signedVarAdjRecordFields : varAdjRecordFields;
    // Both varAdj tables have fourteen entries, so one count serves either, and it must equal the
    // layout's field count.
    const int count = slider ? int(std::size(sliderRecordFields)) : int(std::size(varAdjRecordFields));
    QCOMPARE(count, layout.fieldCount);
    for (int i = 0; i < count; ++i) {
        const TouchRecordField &f = places[i];
        const quint32 value = f.width == 1 ? r[f.offset] : quint32(r[f.offset] | (r[f.offset + 1] << 8));
        QCOMPARE(value, expected.value(QLatin1String(f.name)).toUInt());
    }
}

// Where the emulator's rtouch record (short header) keeps each field of the touch element.
const TouchRecordField rtouchRecordFields[] = {
    {"writeAddr", 4, 2},      {"x", 6, 2},           {"y", 8, 2},           {"foreground", 10, 2},
    {"background", 12, 2},    {"slideButton", 14, 2}, {"slide_R", 16, 2},   {"touch_R", 18, 1},
    {"minValue", 20, 2},      {"maxValue", 22, 2},   {"startAngle", 24, 2}, {"finalAngle", 26, 2},
    {"numberX", 28, 2},       {"numberY", 30, 2},    {"integerDigits", 32, 1}, {"decimalDigits", 33, 1},
    {"alignment", 34, 1},     {"fontID", 35, 1},     {"fontColor", 36, 3},  {"firstIcon", 40, 2},
    {"lastIcon", 42, 2},      {"numberMode", 44, 1}, {"touch", 66, 1},      {"overlay", 68, 2},
};

void TestTouchRecords::rtouchTouchRecord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("typeWord");
    QTest::addColumn<Values>("expected");
    RtouchRecord r;
    r.objectName = QStringLiteral("rtouch_4");
    r.writeAddr = 0x0123;
    r.x = 100; r.y = 50; r.w = 120; r.h = 110;
    r.foreground = QStringLiteral("0012_ring.png");
    r.background = QStringLiteral("0013_bg.png");
    r.slideButton = QStringLiteral("0014_btn.png");
    // touch_R 300 is kept in one byte and comes back as 300 - 256 = 44.
    r.slide_R = 40; r.touch_R = 300;
    r.minValue = -20; r.maxValue = 80; r.defaultValue = 30;
    r.startAngle = 45; r.finalAngle = 315;
    r.promptNum_x = 60; r.promptNum_y = 55;
    r.integerDigit = 2; r.decimalDigit = 1;
    r.alignment = QStringLiteral("Middle");
    r.fontID = 3;
    r.fontColor = 0x123456;
    r.firstIcon = QStringLiteral("0020_0.png");
    r.lastIcon = QStringLiteral("0029_9.png");
    r.digitDisplayMode = QStringLiteral("IconNum");
    r.reportToHost = QStringLiteral("Enable");
    r.overlay = 0x0006;
    // The number's place is relative to the widget: 100 + 60 = 160 and 50 + 55 = 105. minValue -20
    // is 0xFFEC, and defaultValue is not a field; it sets the initial variable instead.
    const Values upright{{"writeAddr", 0x0123}, {"x", 100}, {"y", 50}, {"foreground", 12}, {"background", 13},
                         {"slideButton", 14}, {"slide_R", 40}, {"touch_R", 44}, {"minValue", 0xFFEC},
                         {"maxValue", 80}, {"startAngle", 45}, {"finalAngle", 315}, {"numberX", 160},
                         {"numberY", 105}, {"integerDigits", 2}, {"decimalDigits", 1}, {"alignment", 1},
                         {"fontID", 3}, {"fontColor", 0x123456}, {"firstIcon", 20}, {"lastIcon", 29},
                         {"numberMode", 2}, {"touch", 1}, {"overlay", 6}};
    // Upright with no page pass, the type word is 0xC007.
    QTest::newRow("upright page") << lineOf(rtouch_toCfgLine, r) << 0 << 0 << 0xC007 << upright;
    // Cross-page pass at rotation 1: the page-pass bit, the corner still in the page frame.
    Values turned = upright;
    // With the page width now 480: x = 480 - y - h = 320, y is the old x 100, numberX = 480 - 105
    // = 375, and numberY is the old numberX 160.
    turned["x"] = 480 - 50 - 110;
    turned["y"] = 100;
    turned["numberX"] = 480 - 105;
    turned["numberY"] = 160;
    QTest::newRow("rotation 1, cross-page pass") << lineOf(rtouch_toCfgLine, r) << 1 << 1 << 0xC107 << turned;
}

// The designer's element through the shared field list and the emulator's record of it:
// each field lands where the emulator's rtouch reads it, and the emulator turns the
// variable into the ring's angle from the compiled range.
void TestTouchRecords::rtouchTouchRecord()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, pass);
    QFETCH(int, typeWord);
    QFETCH(Values, expected);
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    if (rotation == 1 || rotation == 3)
        std::swap(c.pagePictureWidth, c.pagePictureHeight);
    c.screenRotation = rotation;
    // The page-pass flag and a 300 by 200 vice page are set, but the row's coordinates stay in the
    // 480-wide page frame.
    c.pagePassFlag = pass;
    c.vicePageWidth = 300;
    c.vicePageHeight = 200;
    const QByteArray element = compiled(rtouch_compilePage, line, c);
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + rec::rtouch::layout.payloadLength);
    const auto *e = reinterpret_cast<const uchar *>(element.constData());
    QCOMPARE(int(pelmora::elements::getU16(e)), typeWord);
    QCOMPARE(int(e[0]), int(vimbrel::TouchRtouch));
    const uchar *p = e + pelmora::elements::kTouchHeaderSize;
    QStringList listed;
    for (int i = 0; i < rec::rtouch::layout.fieldCount; ++i) {
        const rec::Field &f = rec::rtouch::layout.fields[i];
        listed << QLatin1String(f.name);
        QCOMPARE(rec::getField(p, rec::rtouch::layout.payloadLength, f), expected[QLatin1String(f.name)].toUInt());
    }
    listed.sort();
    QStringList keys = expected.keys();
    keys.sort();
    QCOMPARE(listed, keys);

    vimbrel::elements::registerRtouch();
    const vimbrel::TouchKindOps *ops = vimbrel::touchKindOps(vimbrel::TouchRtouch);
    QVERIFY(ops && ops->fill);
    std::vector<quint8> record(size_t(ops->recordSize), 0);
    ops->fill(p, record.data(), false);
    for (const TouchRecordField &f : rtouchRecordFields) {
        quint32 value = 0;
        // Up to three bytes are read low byte first, which covers the 3-byte fontColor at 36.
        for (int b = 0; b < f.width; ++b)
            value |= quint32(record[size_t(f.offset + b)]) << (8 * b);
        QCOMPARE(value, expected[QLatin1String(f.name)].toUInt());
    }
    // -20..80 over 45..315 degrees: 30 is half way, 180 degrees.
    vimbrel::writeVariable(0x0123, 30);
    QCOMPARE(int(vimbrel::elements::rtouchRecordAngle(record.data(), vimbrel::RtouchAngleFor::Refresh)), 180);
    // -40 lies below minValue -20, and the angle stays at the start angle 45.
    vimbrel::writeVariable(0x0123, quint16(-40));
    QCOMPARE(int(vimbrel::elements::rtouchRecordAngle(record.data(), vimbrel::RtouchAngleFor::Refresh)), 45);
    // The initial value is the designer's defaultValue.
    QCOMPARE(int(uchar(area.bytes.at(2 * 0x0123))), 0);
    // The word at 0x0123 sits at byte 2 * 0x0123, high byte first: 0, then 30.
    QCOMPARE(int(uchar(area.bytes.at(2 * 0x0123 + 1))), 30);
}


// Where the emulator's keypad, enkeyB and cnkeyB records keep each field of their touch
// elements (the keypad keeps its lower limit before its upper one).
const TouchRecordField keypadRecordFields[] = {
    {"left", 6, 2},          {"top", 8, 2},          {"right", 10, 2},       {"bottom", 12, 2},
    {"writeAddr", 14, 2},    {"dataType", 16, 1},    {"integerDigit", 17, 1}, {"decimalDigit", 18, 1},
    {"keypadX", 20, 2},      {"keypadY", 22, 2},     {"inputX", 24, 2},      {"inputY", 26, 2},
    {"fontID", 28, 1},       {"fontWidth", 29, 1},   {"cursorColour", 31, 1}, {"pageID", 32, 2},
    {"inputLimit", 34, 1},   {"inputMax", 40, 4},    {"inputMin", 36, 4},    {"alignment", 44, 1},
    {"fontColor", 48, 3},
};
// enkeyB keeps cursorColour at 22 ahead of the 3-byte fontColor at 24. The table lists places in
// the kind's field order, since keyboardTouchRecord pairs place i with field i.
const TouchRecordField enkeyBRecordFields[] = {
    {"left", 6, 2},        {"top", 8, 2},         {"right", 10, 2},      {"bottom", 12, 2},
    {"writeAddr", 14, 2},  {"wordLength", 16, 2}, {"inputMode", 18, 1},  {"fontID", 19, 1},
    {"fontWidth", 20, 1},  {"fontHeight", 21, 1}, {"cursorColour", 22, 1}, {"fontColor", 24, 3},
    {"entryX", 28, 2},     {"entryY", 30, 2},     {"pageID", 32, 2},     {"keyboardX", 34, 2},
    {"keyboardY", 36, 2},  {"displayFormat", 38, 1},
};
// The table follows the kind's list order, not the record order: the pinyin font at 36 to 38 is
// listed before cursorColour at 22. keyboardTouchRecord pairs place i with field i by name.
const TouchRecordField cnkeyBRecordFields[] = {
    {"left", 6, 2},           {"top", 8, 2},            {"right", 10, 2},          {"bottom", 12, 2},
    {"writeAddr", 14, 2},     {"wordLength", 16, 2},    {"displayMode", 18, 1},    {"textFont", 19, 1},
    {"textWidth", 20, 1},     {"textHeight", 21, 1},    {"pinyinFont", 36, 1},     {"pinyinWidth", 37, 1},
    {"pinyinHeight", 38, 1},  {"cursorColour", 22, 1},  {"inputTextColor", 24, 3}, {"inputTextX", 28, 2},
    {"inputTextY", 30, 2},    {"hintColor", 32, 3},     {"pinyinHintX", 40, 2},    {"pinyinHintY", 42, 2},
    {"charHintX", 44, 2},     {"charHintY", 46, 2},     {"textSpacing", 48, 1},    {"pageID", 50, 2},
    {"keyboardX", 52, 2},     {"keyboardY", 54, 2},
};

void TestTouchRecords::keyboardTouchRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<Values>("expected");
    {
        KeypadRecord r;
        r.objectName = QStringLiteral("keypad_1");
        r.x = 100; r.y = 50; r.w = 80; r.h = 30;
        r.writeAddr = 0x0040;
        r.dataType = QStringLiteral("int");
        r.integerDigit = 5; r.decimalDigit = 2;
        r.kpad_X = 10; r.kpad_Y = 20;
        // The font file 03_Font.bin comes out as fontID 3, Page4 as pageID 4, White as
        // cursorColour 1 and Middle as alignment 1. inputMin -250 is checked as its 32-bit two's
        // complement.
        r.fontID = QStringLiteral("03_Font.bin");
        r.fontWidth = 12;
        r.cursorColor = QStringLiteral("White");
        r.pageID = QStringLiteral("Page4");
        r.inputLimit = QStringLiteral("true");
        r.input_Max = 99999; r.input_Min = -250;
        r.alignment = QStringLiteral("Middle");
        r.fontColor = 0x123456;
        // No page list: the keypad page has the design size (800 x 480).
        const Values upright{{"left", 100}, {"top", 50}, {"right", 179}, {"bottom", 79}, {"writeAddr", 0x40},
                             {"dataType", 0x82}, {"integerDigit", 5}, {"decimalDigit", 2}, {"keypadX", 10},
                             {"keypadY", 20}, {"inputX", 20}, {"inputY", 10}, {"fontID", 3}, {"fontWidth", 12},
                             {"cursorColour", 1}, {"pageID", 4}, {"inputLimit", 1}, {"inputMax", 99999},
                             {"inputMin", uint(-250)}, {"alignment", 1}, {"fontColor", 0x123456}};
        QTest::newRow("keypad") << "keypad" << lineOf(keypad_toCfgLine, r) << 0 << upright;
        Values turned = upright;
        // Turned without swapping the 800 by 480 picture: left = 800 - bottom - 1 = 720, right =
        // 800 - top - 1 = 749, top is the old left 100, and bottom is the old right 179.
        turned["left"] = 720; turned["top"] = 100; turned["right"] = 749; turned["bottom"] = 179;
        turned["keypadX"] = 300; turned["keypadY"] = 10;  // 800 - 20 - 480, 10
        turned["inputX"] = 470; turned["inputY"] = 20;
        QTest::newRow("keypad, rotation 1") << "keypad" << lineOf(keypad_toCfgLine, r) << 1 << turned;
    }
    {
        EnkeyBRecord r;
        r.objectName = QStringLiteral("enkeyB_1");
        r.x = 40; r.y = 60; r.w = 120; r.h = 30;
        r.writeAddr = 0x0100; r.wordLength = 8;
        r.inputMode = QStringLiteral("Modify");
        r.fontID = QStringLiteral("02_Font.bin");
        r.fontWidth = 8; r.fontHeight = 16;
        r.cursorColor = QStringLiteral("Black");
        r.fontColor = 0x00FF00;
        r.entryBox_X = 5; r.entryBox_Y = 6;
        r.pageID = QStringLiteral("2");
        r.keyboard_X = 7; r.keyboard_Y = 9;
        // Modify comes out as inputMode 1, Star as displayFormat 1 and Black as cursorColour 0.
        // pageID "2" is a plain number.
        r.displayFormat = QStringLiteral("Star");
        const Values v{{"left", 40}, {"top", 60}, {"right", 159}, {"bottom", 89}, {"writeAddr", 0x100},
                       {"wordLength", 8}, {"inputMode", 1}, {"fontID", 2}, {"fontWidth", 8}, {"fontHeight", 16},
                       {"cursorColour", 0}, {"fontColor", 0x00FF00}, {"entryX", 5}, {"entryY", 6}, {"pageID", 2},
                       {"keyboardX", 7}, {"keyboardY", 9}, {"displayFormat", 1}};
        QTest::newRow("enkeyB") << "enkeyB" << lineOf(enkeyB_toCfgLine, r) << 0 << v;
    }
    {
        CnkeyBRecord r;
        r.objectName = QStringLiteral("cnkeyB_1");
        r.x = 100; r.y = 50; r.w = 200; r.h = 40;
        r.writeAddr = 0x0200; r.wordLength = 12;
        r.displayMode = QStringLiteral("Modify");
        r.textFont = QStringLiteral("01_Font.bin");
        r.textWidth = 12; r.textHeight = 24;
        r.pinyinFont = QStringLiteral("02_Font.bin");
        r.pinyinWidth = 8; r.pinyinHeight = 16;
        r.cursorColor = QStringLiteral("Black");
        r.inputTextColor = 0x112233; r.hintColor = 0x445566;
        r.inputText_X = 10; r.inputText_Y = 20;
        r.textSpacing = 4;
        r.pageID = QStringLiteral("3");
        r.keyboard_X = 30; r.keyboard_Y = 40;
        // The pinyin and character hint positions are not set on the record; their expected values
        // come from the compile. pinyinHintX and charHintX match inputText_X 10.
        const Values v{{"left", 100}, {"top", 50}, {"right", 299}, {"bottom", 89}, {"writeAddr", 0x200},
                       {"wordLength", 12}, {"displayMode", 1}, {"textFont", 1}, {"textWidth", 12},
                       {"textHeight", 24}, {"pinyinFont", 2}, {"pinyinWidth", 8}, {"pinyinHeight", 16},
                       {"cursorColour", 0}, {"inputTextColor", 0x112233}, {"inputTextX", 10}, {"inputTextY", 20},
                       {"hintColor", 0x445566}, {"pinyinHintX", 10}, {"pinyinHintY", 24}, {"charHintX", 10},
                       {"charHintY", 48}, {"textSpacing", 4}, {"pageID", 3}, {"keyboardX", 30}, {"keyboardY", 40}};
        QTest::newRow("cnkeyB") << "cnkeyB" << lineOf(cnkeyB_toCfgLine, r) << 0 << v;
    }
}

void TestTouchRecords::keyboardTouchRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(Values, expected);
    struct KeyboardKind {
        const rec::Layout *layout;
        Compile page;
        int code;
        const TouchRecordField *places;
        int placeCount;
    };
    const QMap<QString, KeyboardKind> kinds{
        {"keypad", {&rec::keypad::layout, keypad_compilePage, vimbrel::TouchKeypad, keypadRecordFields,
                    int(std::size(keypadRecordFields))}},
        {"enkeyB", {&rec::enkeyB::layout, enkeyB_compilePage, vimbrel::TouchEnkeyB, enkeyBRecordFields,
                    int(std::size(enkeyBRecordFields))}},
        {"cnkeyB", {&rec::cnkeyB::layout, cnkeyB_compilePage, vimbrel::TouchCnkeyB, cnkeyBRecordFields,
                    int(std::size(cnkeyBRecordFields))}},
    };
    const KeyboardKind &k = kinds[kind];
    // Each table must hold one place per field, and the names are compared pair by pair in the
    // loop.
    QCOMPARE(k.placeCount, k.layout->fieldCount);
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    // Unlike slmenu and rtouch, the picture size is not swapped for rotation here.
    c.screenRotation = rotation;
    const QByteArray element = compiled(k.page, line, c);
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + k.layout->payloadLength);
    QCOMPARE(int(uchar(element.at(0))), k.code);
    const auto *payload = reinterpret_cast<const uchar *>(element.constData()) + pelmora::elements::kTouchHeaderSize;

    vimbrel::elements::registerKinds();
    const vimbrel::TouchKindOps *ops = vimbrel::touchKindOps(k.code);
    QVERIFY(ops && ops->fill && ops->recordSize > 0);
    // The 0xEE fill makes any place the fill skips fail the compare, not read as zero.
    std::vector<quint8> record(size_t(ops->recordSize), 0xEE);
    ops->fill(payload, record.data(), false);
    for (int i = 0; i < k.layout->fieldCount; ++i) {
        const rec::Field &f = k.layout->fields[i];
        const TouchRecordField &place = k.places[i];
        QCOMPARE(QLatin1String(place.name), QLatin1String(f.name));
        QVERIFY2(expected.contains(QLatin1String(f.name)), f.name);
        const uint value = expected.value(QLatin1String(f.name)).toUInt();
        QCOMPARE(rec::getField(payload, k.layout->payloadLength, f), value);
        // Each place must lie inside the record the kind's ops declare, or the read below would
        // leave it.
        QVERIFY(place.offset + place.width <= ops->recordSize);
        uint kept = 0;
        for (int b = 0; b < place.width; ++b)
            kept |= uint(record[size_t(place.offset + b)]) << (8 * b);
        QCOMPARE(kept, value);
    }
    // Each field was found in the table, so an equal count leaves no extra key.
    QCOMPARE(expected.size(), k.layout->fieldCount);
}

QTEST_GUILESS_MAIN(TestTouchRecords)
#include "tst_touchrecords.moc"
