// Each built kind compiled by the designer and read back by the emulator: the widget line's
// values come back from the element record through the emulator's reader of the kind's
// shared field list, and from the parameter block (read as mode 1) for the fields the block
// holds. Every field of the kind's list is checked against the line as well.
#include "tests/emulator/elements/kindrecordsfixture.h"
#include "tests/emulator/engine/elementfixtures.h"

// QtTest calls init before each slot below, and each _data slot feeds its rows to the slot with
// the same stem. viceRecord and parameterBlock reuse the rows of pageRecord, so a row added there
// is checked by all three tests.
class TestKindRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pageRecord_data();
    void pageRecord();
    void viceRecord_data() { pageRecord_data(); }
    void viceRecord();
    void parameterBlock_data() { pageRecord_data(); }
    void parameterBlock();
    void mediaElementsLoad();
};

// Runs before every test function. Each row therefore starts from a newly started element image,
// not from whatever state an earlier row left in the emulator.
void TestKindRecords::init()
{
    // The parts are left default-constructed: buildElementImage builds the image from them, and
    // startElements starts the emulator on it.
    vimbrel::test::ElementImageParts parts;
    vimbrel::test::startElements(vimbrel::test::buildElementImage(parts));
}

void TestKindRecords::pageRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    // Handed to pageContext. Rows use 1 where the row name says RGB888 and 0 where it says RGB565,
    // and the expected colours change with it.
    QTest::addColumn<int>("colourFormat");
    // Maps each value name, as valueName builds it for a field and an index, to the number the
    // payload must hold. The number kind's "unit" key holds bytes instead.
    QTest::addColumn<Values>("expected");
    QTest::addColumn<bool>("block");  // the widget has a parameter block

    {
        LabelRecord r;
        r.objectName = QStringLiteral("label_3");
        r.parameterAddr = 0x3000;
        r.writeAddr = 0x1234;
        r.wordLength = 300;
        // The rectangle's right and bottom are the last pixel: 10 + 100 - 1 = 109 and 20 + 30 - 1
        // = 49.
        r.x = 10; r.y = 20; r.w = 100; r.h = 30;
        r.fontID = 3;
        r.alignment = 2;
        r.backgroundColor = 1;
        r.background_Color = 0x123456;
        r.fontColor = 0xABCDEF;
        r.passwordMode = QStringLiteral("Enable");
        r.overlay = 0x7FFE;
        r.staticText = 1;
        r.Constant_Num = 65535;
        QString line;
        label_toCfgLine(line, r);
        // fontWidth, fontHeight and encoding are not set on the record; their expected values come
        // from compiling font 3 in the page context. flags is 3 with staticText 1, passwordMode
        // Enable and backgroundColor 1, and drops to 0 once all three are cleared for the second
        // row.
        const Values v{{"writeAddr", 0x1234}, {"wordLength", 300}, {"left", 10}, {"top", 20}, {"right", 109},
                       {"bottom", 49}, {"fontWidth", 16}, {"fontHeight", 24}, {"fontID", 3}, {"encoding", 4},
                       {"alignment", 2}, {"background", 0x123456}, {"foreground", 0xABCDEF}, {"flags", 3},
                       {"overlay", 0x7FFE}, {"labelMode", 1}, {"constantNum", 65535}};
        // A static text has no block.
        QTest::newRow("label static, RGB888") << "label" << line << 1 << v << false;
        // RGB565: 0xFF0000 is 0xF800 (low byte first, then 0); 0x0000FF is 0x001F.
        r.background_Color = 0xFF0000;
        // The same record is changed in place, so the second line differs from the first only in
        // the fields set from here on; label_toCfgLine overwrites line.
        r.fontColor = 0x0000FF;
        r.staticText = 0;
        r.passwordMode = QStringLiteral("Disable");
        r.backgroundColor = 0;
        r.writeAddr = 0x0010;
        r.wordLength = 1;
        r.fontID = 0;
        label_toCfgLine(line, r);
        // v565 starts as a copy of v, so only the values that the changes above touch need
        // overriding.
        Values v565 = v;
        v565["background"] = 0x00F800;
        v565["foreground"] = 0x00001F;
        v565["flags"] = 0;
        v565["labelMode"] = 0;
        v565["constantNum"] = 0;
        v565["writeAddr"] = 0x0010;
        v565["wordLength"] = 1;
        v565["fontID"] = 0;
        // With font 0 no font is looked up, and the expected width and height are both 0.
        v565["fontWidth"] = 0;
        v565["fontHeight"] = 0;
        v565["encoding"] = 5;  // the no-font entry
        // The variable label has a parameter block, unlike the static one, and is compiled with
        // colour format 0.
        QTest::newRow("label variable, RGB565, font 0") << "label" << line << 0 << v565 << true;
    }
    {
        NumberRecord r;
        r.objectName = QStringLiteral("number_1");
        r.parameterAddr = 0x2000;
        r.writeAddr = 0x0100;
        r.x = 30; r.y = 40; r.w = 60; r.h = 20;
        r.fontColor = 0x00FF80;
        r.fontID = 5;
        r.fontWidth = 12;
        r.alignment = 1;
        r.leadingZero = QStringLiteral("Enable");
        r.integerDigit = 7;
        r.decimalDigit = 3;
        r.dataType = QStringLiteral("int");
        r.unitSymbol = QStringLiteral("kg");
        r.unitSymbol_length = 2;
        r.overlay = 0x0042;
        // Alignment 1 centres x in the box: 30 + 60 / 2 = 60. With leading zeros Enabled the
        // alignment byte is 0x80 + 1 = 0x81. The int type comes out as 0x82, and "kg" is kept as
        // raw bytes with unitLength 2.
        const Values v{{"writeAddr", 0x0100}, {"x", 60}, {"y", 40}, {"foreground", 0x00FF80}, {"fontID", 5},
                       {"fontWidth", 12}, {"alignment", 0x81}, {"integerDigits", 7}, {"decimalDigits", 3},
                       {"dataType", 0x82}, {"unitLength", 2}, {"unit", QByteArray("kg")}, {"overlay", 0x0042}};
        QTest::newRow("number centred, unit") << "number" << lineOf(number_toCfgLine, r) << 1 << v << true;
        // Right alignment moves x to the box's right edge: 30 + 60 = 90. With leading zeros
        // Disabled the alignment byte is a plain 2.
        r.alignment = 2;
        r.leadingZero = QStringLiteral("Disable");
        r.dataType = QStringLiteral("ushort");
        // With the unit cleared, unitLength is 0. pageRecord then expects no unit bytes and
        // overlay directly at overlayAfter(0).
        r.unitSymbol.clear();
        r.unitSymbol_length = 0;
        r.integerDigit = 0;
        r.decimalDigit = 0;
        // overlay 0xFFFF is expected back exactly as given.
        r.overlay = 0xFFFF;
        const Values none{{"writeAddr", 0x0100}, {"x", 90}, {"y", 40}, {"foreground", 0x00FF80}, {"fontID", 5},
                          {"fontWidth", 12}, {"alignment", 2}, {"integerDigits", 0}, {"decimalDigits", 0},
                          {"dataType", 0x01}, {"unitLength", 0}, {"unit", QByteArray()}, {"overlay", 0xFFFF}};
        QTest::newRow("number right, no unit, no overlay")
            << "number" << lineOf(number_toCfgLine, r) << 1 << none << true;
    }
    {
        PngNumberRecord r;
        r.objectName = QStringLiteral("pngNumber_2");
        r.parameterAddr = 0x2100;
        r.writeAddr = 0x0200;
        r.dataType = QStringLiteral("longlong");
        r.x = 10; r.y = 5; r.w = 40; r.h = 16;
        r.integerDigit = 5;
        r.decimalDigit = 2;
        r.alignment = QStringLiteral("Right");
        r.leadingZero = QStringLiteral("Enable");
        r.firstIcon = QStringLiteral("0012_a.png");
        r.lastIcon = QStringLiteral("0023_b.png");
        r.overlay = 0x0010;
        r.defaultNumber = QStringLiteral("0");
        // Right alignment puts x at 10 + 40 = 50, and 0x82 is alignment 2 plus 0x80 for leading
        // zeros Enabled. The icon numbers are the leading digits of the file names: 0012 becomes
        // 12 and 0023 becomes 23.
        const Values v{{"writeAddr", 0x0200}, {"dataType", 0x83}, {"x", 50}, {"y", 5}, {"integerDigits", 5},
                       {"decimalDigits", 2}, {"alignment", 0x82}, {"firstIcon", 12}, {"lastIcon", 23},
                       {"overlay", 0x0010}};
        QTest::newRow("pngNumber right, icons") << "pngNumber" << lineOf(pngNumber_toCfgLine, r) << 1 << v << true;
        // Empty icon names come out as 0xFFFF. Middle centres x at 10 + 40 / 2 = 30, with
        // alignment 1 and no 0x80 once leading zeros are Disabled.
        r.firstIcon.clear();
        r.lastIcon.clear();
        r.alignment = QStringLiteral("Middle");
        r.leadingZero = QStringLiteral("Disable");
        Values noIcons = v;
        noIcons["firstIcon"] = 0xFFFF;
        noIcons["lastIcon"] = 0xFFFF;
        noIcons["x"] = 30;
        noIcons["alignment"] = 1;
        QTest::newRow("pngNumber middle, no icons")
            << "pngNumber" << lineOf(pngNumber_toCfgLine, r) << 1 << noIcons << true;
    }
    {
        RTCRecord r;
        r.objectName = QStringLiteral("RTC_0");
        r.parameterAddr = 0x2200;
        r.x = 7; r.y = 9; r.w = 100; r.h = 20;
        r.firstIcon = QStringLiteral("0100_x.png");
        r.lastIcon = QStringLiteral("0120.png");
        r.displayFormat = QStringLiteral("MM/DD/");
        r.overlay = 0x0001;
        // RTC keeps the design x and y unchanged. Since pageRecord requires the expected keys to
        // equal the listed names, RTC's list holds exactly these six values.
        const Values v{{"x", 7}, {"y", 9}, {"firstIcon", 100}, {"lastIcon", 120}, {"displayFormat", 11},
                       {"overlay", 0x0001}};
        QTest::newRow("RTC") << "RTC" << lineOf(RTC_toCfgLine, r) << 1 << v << true;
    }
    {
        QrcodeRecord r;
        r.objectName = QStringLiteral("qrcode_0");
        r.parameterAddr = 0x2300;
        r.writeAddr = 0x0300;
        r.byteLength = 40;
        r.x = 12; r.y = 34; r.w = 100; r.h = 100;
        r.size = 4;
        // content is set but has no expected key. The name check in pageRecord therefore shows it
        // is not a field of qrcode's list.
        r.content = QStringLiteral("abc");
        const Values v{{"writeAddr", 0x0300}, {"byteLength", 40}, {"x", 12}, {"y", 34}, {"size", 4}};
        QTest::newRow("qrcode") << "qrcode" << lineOf(qrcode_toCfgLine, r) << 1 << v << true;
    }
    {
        TextrollRecord r;
        r.objectName = QStringLiteral("textroll_0");
        r.parameterAddr = 0x2400;
        r.writeAddr = 0x0400;
        r.x = 1; r.y = 2; r.w = 600; r.h = 16;
        r.wordLength = 20;
        r.fontID = 3;
        r.alignment = QStringLiteral("Right");
        r.scrollMode = QStringLiteral("Enable");
        r.fontColor = 0x102030;
        r.interval = 255;
        r.backgroundColor = 0x405060;
        r.trailingSpace = 600;  // at most the width
        r.transparency = QStringLiteral("Enable");
        // right is 1 + 600 - 1 = 600 and bottom is 2 + 16 - 1 = 17. Font 3 gives the same width,
        // height and encoding as for the label, and transparency Enable comes out as opaque 0.
        const Values v{{"writeAddr", 0x0400}, {"left", 1}, {"top", 2}, {"right", 600}, {"bottom", 17},
                       {"wordLength", 20}, {"fontID", 3}, {"fontWidth", 16}, {"fontHeight", 24}, {"encoding", 4},
                       {"alignment", 2}, {"scrollMode", 1}, {"fontColor", 0x102030}, {"interval", 255},
                       {"backgroundColor", 0x405060}, {"trailingSpace", 600}, {"opaque", 0}};
        QTest::newRow("textroll") << "textroll" << lineOf(textroll_toCfgLine, r) << 1 << v << true;
    }
    {
        UitimerRecord r;
        r.objectName = QStringLiteral("uitimer_0");
        r.parameterAddr = 0x2500;
        r.x = 20; r.y = 30; r.w = 80; r.h = 20;
        r.presetAddr = 0x0010;
        r.countAddr = 0x0011;
        r.controlAddr = 0x0012;
        r.firstIcon = QStringLiteral("0007_d.png");
        r.displayFormat = QStringLiteral("HH:MM");
        r.countMode = QStringLiteral("-");
        r.globalCounting = QStringLiteral("Enable");
        r.reportToHost = QStringLiteral("Enable");
        Values v{{"presetAddr", 0x0010}, {"countAddr", 0x0011}, {"controlAddr", 0x0012}, {"x", 20}, {"y", 30},
                 {"firstIcon", 7}, {"displayFormat", 2}, {"countUp", 0}, {"globalCounting", 1},
                 {"reportToHost", 1}};
        // The eight pairs become sixteen indexed values. Their names, writeAddr[i] and
        // writeValue[i], must match what valueName builds for the two counted fields.
        for (int i = 0; i < 8; ++i) {
            r.writeAddr[size_t(i)] = quint16(0x0500 + i);
            r.writeAddr_value[size_t(i)] = quint16(0xFFFE - i);
            v.insert(QStringLiteral("writeAddr[%1]").arg(i), 0x0500 + i);
            v.insert(QStringLiteral("writeValue[%1]").arg(i), 0xFFFE - i);
        }
        QTest::newRow("uitimer") << "uitimer" << lineOf(uitimer_toCfgLine, r) << 1 << v << true;
    }
    {
        AutoVarRecord r;
        r.objectName = QStringLiteral("autoVar_5");
        r.parameterAddr = 0x2800;
        r.targetAddr = 0x0801;
        r.dataType = QStringLiteral("int");
        r.presetAddr = 0x0802;
        r.loopCode = 3;
        r.onceCode = 4;
        r.stopCode = 9;
        r.minValue = QStringLiteral("-20");
        r.maxValue = QStringLiteral("70000");
        r.stepValue = 5;
        r.interval = 300;
        r.gradation = QStringLiteral("-");
        r.reportToHost = QStringLiteral("Enable");
        Values v{{"targetAddr", 0x0801}, {"dataType", 0x82}, {"presetAddr", 0x0802}, {"loopCode", 3},
                 {"onceCode", 4}, {"stopCode", 9}, {"stepValue", 5}, {"interval", 300}, {"gradation", 0},
                 {"reportToHost", 1}};
        // These are -20 and 70000 as eight bytes, most significant first (70000 is 0x11170). The
        // limits are checked one indexed value per byte.
        const QByteArray minBytes = QByteArray::fromHex("ffffffffffffffec");
        const QByteArray maxBytes = QByteArray::fromHex("0000000000011170");
        for (int i = 0; i < 8; ++i) {
            r.writeAddr[size_t(i)] = quint16(0x0900 + i);
            r.writeAddr_value[size_t(i)] = quint16(0x7000 - i);
            v.insert(QStringLiteral("writeAddr[%1]").arg(i), 0x0900 + i);
            // autoVar's value field is named writeAddr_value, while uitimer and gif use
            // writeValue; the key must follow each kind's own field name.
            v.insert(QStringLiteral("writeAddr_value[%1]").arg(i), 0x7000 - i);
            v.insert(QStringLiteral("minValue[%1]").arg(i), uint(uchar(minBytes.at(i))));
            v.insert(QStringLiteral("maxValue[%1]").arg(i), uint(uchar(maxBytes.at(i))));
        }
        QTest::newRow("autoVar") << "autoVar" << lineOf(autoVar_toCfgLine, r) << 1 << v << true;
    }
    {
        CurveRecord r;
        r.objectName = QStringLiteral("curve_4");
        r.parameterAddr = 0x2900;
        // x2 and y2 are the last pixel: 30 + 300 - 1 = 329 and 40 + 100 - 1 = 139. channel 11 is
        // expected as 0x8B, that is 11 + 0x80.
        r.x = 30; r.y = 40; r.w = 300; r.h = 100;
        r.y_ReferenceLine = 60;
        r.y_ReferenceLine_referenceValue = 1000;
        r.lineColor = 0xFF0000;
        r.channel = 11;
        r.x_Spacing = 3;
        r.lineWidth = 2;
        r.direction = QStringLiteral("L-R");
        r.maxData = QStringLiteral("1300");
        r.minData = QStringLiteral("1000");
        Values v{{"x1", 30}, {"y1", 40}, {"x2", 329}, {"y2", 139}, {"y_ReferenceLine", 60},
                 {"y_ReferenceLine_referenceValue", 1000}, {"scale", 85}, {"lineColor", 0xFF0000},
                 {"channel", 0x8B}, {"x_Spacing", 3}, {"lineWidth", 2}};
        QTest::newRow("curve, RGB888") << "curve" << lineOf(curve_toCfgLine, r) << 1 << v << true;
        // Only the colour depends on the format: 0xFF0000 in RGB565 is 0xF800, as for the label,
        // so the rest of v is reused.
        v["lineColor"] = 0x00F800;
        QTest::newRow("curve, RGB565") << "curve" << lineOf(curve_toCfgLine, r) << 0 << v << true;
    }
    {
        IconRecord r;
        r.objectName = QStringLiteral("icon_2");
        r.parameterAddr = 0x2600;
        r.writeAddr = 0x0600;
        // w and h are 0, and icon's list has no size field to check them against.
        r.x = 15; r.y = 25; r.w = 0; r.h = 0;
        r.firstIcon = QStringLiteral("0030_a.png");
        r.lastIcon = QStringLiteral("0039_a.png");
        r.minDisplayID = 5;
        r.maxDisplayID = 14;
        r.overlap = QStringLiteral("Enable");
        r.overlay = 0x0003;
        const Values v{{"writeAddr", 0x0600}, {"x", 15}, {"y", 25}, {"firstIcon", 30}, {"lastIcon", 39},
                       {"minDisplayID", 5}, {"maxDisplayID", 14}, {"overlay", 0x0003}};
        QTest::newRow("icon") << "icon" << lineOf(icon_toCfgLine, r) << 1 << v << true;
    }
    {
        BitIconRecord r;
        r.objectName = QStringLiteral("bitIcon_1");
        r.parameterAddr = 0x2700;
        r.writeAddr = 0x0700;
        r.x = 16; r.y = 26; r.w = 10; r.h = 10;
        r.bitIndex = 9;
        r.offStateIcon = QStringLiteral("0040_off.png");
        r.onStateIcon = QStringLiteral("0041_on.png");
        r.overlay = 0x0004;
        const Values v{{"writeAddr", 0x0700}, {"x", 16}, {"y", 26}, {"bitIndex", 9}, {"offStateIcon", 40},
                       {"onStateIcon", 41}, {"overlay", 0x0004}};
        QTest::newRow("bitIcon") << "bitIcon" << lineOf(bitIcon_toCfgLine, r) << 1 << v << true;
    }
    {
        GifRecord r;
        r.objectName = QStringLiteral("gif_1");
        r.parameterAddr = 0x2600;
        // The record's WriteAddr comes back under the name controlAddr. gifId 4 is the leading
        // number of the file name, and RGB565 is expected as dataFormat 0.
        r.WriteAddr = 0x0600;
        r.x = 40; r.y = 60; r.w = 120; r.h = 90;
        r.gifName = QStringLiteral("0004_run.gif");
        r.dataFormat = QStringLiteral("RGB565");
        r.playAtStart = 1;
        r.interval = 250;
        r.startCode = 1000;
        r.stopCode = 2000;
        r.playOnceCode = 3000;
        r.effects = QStringLiteral("Enable");
        r.overlay = 0x0003;
        Values v{{"controlAddr", 0x0600}, {"x", 40}, {"y", 60}, {"w", 120}, {"h", 90}, {"gifId", 4},
                 {"playAtStart", 1}, {"interval", 250}, {"startCode", 1000}, {"stopCode", 2000}, {"dataFormat", 0},
                 {"playOnceCode", 3000}, {"overlay", 0x0003}};
        for (int i = 0; i < 8; ++i) {
            r.writeAddr[size_t(i)] = quint16(0x0700 + i);
            r.writeAddr_value[size_t(i)] = quint16(0x8000 + i);
            v.insert(QStringLiteral("writeAddr[%1]").arg(i), 0x0700 + i);
            v.insert(QStringLiteral("writeValue[%1]").arg(i), 0x8000 + i);
        }
        QTest::newRow("gif") << "gif" << lineOf(gif_toCfgLine, r) << 1 << v << true;
    }
    {
        ClockRecord r;
        r.objectName = QStringLiteral("Clock_2");
        r.parameterAddr = 0x2700;
        r.x = 30; r.y = 20; r.w = 200; r.h = 160;
        r.hourHand_L = 1; r.hourHand_S = 2; r.hourHand_W = 3; r.hourHandColor = 0x102030;
        r.minuteHand_L = 4; r.minuteHand_S = 5; r.minuteHand_W = 6; r.minuteHandColor = 0x405060;
        r.secondHand_L = 7; r.secondHand_S = 8; r.secondHand_W = 9; r.secondHandColor = 0x708090;
        r.background = QStringLiteral("0011_dial.png");
        r.centerIcon = QStringLiteral("0012_pin.png");
        // Clock's position and hand values are expected exactly as set, and the dial and pin icons
        // as their file numbers.
        const Values v{{"x", 30}, {"y", 20}, {"background", 11}, {"hourHand_L", 1}, {"hourHand_S", 2},
                       {"hourHand_W", 3}, {"hourHandColor", 0x102030}, {"minuteHand_L", 4}, {"minuteHand_S", 5},
                       {"minuteHand_W", 6}, {"minuteHandColor", 0x405060}, {"secondHand_L", 7},
                       {"secondHand_S", 8}, {"secondHand_W", 9}, {"secondHandColor", 0x708090},
                       {"centerIcon", 12}};
        QTest::newRow("Clock") << "Clock" << lineOf(Clock_toCfgLine, r) << 1 << v << true;
    }
    {
        ProgressRecord r;
        r.objectName = QStringLiteral("progress_3");
        r.parameterAddr = 0x2600;
        r.writeAddr = 0x0600;
        r.x = 40; r.y = 60; r.w = 200; r.h = 30;
        // The bar's position is an offset from the widget: 40 + 5 = 45 and 60 + 6 = 66. minValue
        // -10 is 0xFFF6 in 16 bits, and defaultValue has no expected key.
        r.bar_X = 5; r.bar_Y = 6;
        r.direction = QStringLiteral("D_to_U");
        r.barIcon = QStringLiteral("0012_bar.png");
        r.minValue = -10;
        r.maxValue = 250;
        r.defaultValue = 3;
        r.background = QStringLiteral("0013_bg.png");
        const Values v{{"writeAddr", 0x0600}, {"barX", 45}, {"barY", 66}, {"barIcon", 12}, {"direction", 3},
                       {"maxValue", 250}, {"minValue", 0xFFF6}, {"x", 40}, {"y", 60}, {"background", 13}};
        QTest::newRow("progress") << "progress" << lineOf(progress_toCfgLine, r) << 1 << v << true;
    }
    {
        RProgressRecord r;
        r.objectName = QStringLiteral("rProgress_2");
        r.parameterAddr = 0x2700;
        r.writeAddr = 0x0700;
        r.x = 10; r.y = 20; r.w = 100; r.h = 80;
        r.foreground = QStringLiteral("0012_ring.png");
        r.background = QStringLiteral("0013_bg.png");
        r.minValue = -10;
        r.maxValue = 90;
        r.defaultValue = 5;
        r.startAngle = 30;
        r.finalAngle = 300;
        r.promptNum_X = 50;
        r.promptNum_Y = 40;
        r.integerDigit = 3;
        r.decimalDigit = 1;
        r.alignment = QStringLiteral("Middle");
        r.fontID = 2;
        r.fontColor = 0xFF0000;
        r.firstIcon = QStringLiteral("0020_d0.png");
        r.lastIcon = QStringLiteral("0030_dp.png");
        r.digitDisplayMode = QStringLiteral("IconNum");
        r.overlay = 0x0005;
        // The number's position is relative to the widget: 10 + 50 = 60 and 20 + 40 = 60. Middle
        // comes out as alignment 1 and IconNum as numberMode 2, and minValue -10 is 0xFFF6.
        const Values v{{"writeAddr", 0x0700}, {"x", 10}, {"y", 20}, {"foreground", 12}, {"background", 13},
                       {"minValue", 0xFFF6}, {"maxValue", 90}, {"startAngle", 30}, {"finalAngle", 300},
                       {"numberX", 60}, {"numberY", 60}, {"integerDigits", 3}, {"decimalDigits", 1},
                       {"alignment", 1}, {"fontID", 2}, {"fontColor", 0xFF0000}, {"firstIcon", 20},
                       {"lastIcon", 30}, {"numberMode", 2}, {"overlay", 5}};
        QTest::newRow("rProgress") << "rProgress" << lineOf(rProgress_toCfgLine, r) << 1 << v << true;
    }
    {
        CameraRecord r;
        r.objectName = QStringLiteral("camera_1");
        r.parameterAddr = 0x2800;
        r.writeAddr = 0x0300;
        r.x = 10; r.y = 20; r.w = 100; r.h = 80;
        r.direction = 2;
        r.system = 1; r.channel = 2; r.contrast = 3; r.bright = 4; r.saturation = 5; r.hue = 6; r.blueMode = 7;
        // right is 10 + 100 - 1 = 109 and bottom is 20 + 80 - 1 = 99; the other camera settings
        // are expected unchanged.
        const Values v{{"writeAddr", 0x0300}, {"left", 10}, {"top", 20}, {"right", 109}, {"bottom", 99},
                       {"direction", 2}, {"system", 1}, {"channel", 2}, {"contrast", 3}, {"bright", 4},
                       {"saturation", 5}, {"hue", 6}, {"blueMode", 7}};
        QTest::newRow("camera") << "camera" << lineOf(camera_toCfgLine, r) << 1 << v << true;
    }
    {
        VideoRecord r;
        r.objectName = QStringLiteral("video_0");
        r.parameterAddr = 0x2900;
        r.x = 10; r.y = 20; r.w = 100; r.h = 80;
        r.videoID = QStringLiteral("0012_clip.mp4");
        r.mode = QStringLiteral("RepeatPlay");
        r.progress = 55;
        // videoNumber 12 is the leading number of 0012_clip.mp4, and RepeatPlay comes out as mode
        // 4. The rectangle follows the same last-pixel rule as camera.
        Values v{{"videoNumber", 12}, {"left", 10}, {"top", 20}, {"right", 109}, {"bottom", 99}, {"mode", 4},
                 {"progress", 55}};
        // videoPairCount sets how many pairs video holds, and each one is given both an address
        // and a value.
        for (int i = 0; i < videoPairCount; ++i) {
            r.writeAddr[size_t(i)] = quint16(0x0100 + i);
            r.writeAddr_value[size_t(i)] = quint16(0x7000 + i);
            v.insert(QStringLiteral("writeAddr[%1]").arg(i), 0x0100 + i);
            v.insert(QStringLiteral("writeAddr_value[%1]").arg(i), 0x7000 + i);
        }
        QTest::newRow("video") << "video" << lineOf(video_toCfgLine, r) << 1 << v << true;
    }
    {
        WavRecord r;
        r.objectName = QStringLiteral("wav_4");
        r.parameterAddr = 0x2A00;
        r.wavID = QStringLiteral("0009_ding.bin");
        r.repeat = QStringLiteral("Enable");
        // wav's only value is its sound word. It has no parameter block, so parameterBlock expects
        // the block's first byte to be 0.
        QTest::newRow("wav") << "wav" << lineOf(wav_toCfgLine, r) << 1 << Values{{"sound", 0x800A}} << false;
    }
}

// Every field of the kind's list holds the line's value, and the emulator's reader of the
// record gives each value back.
void TestKindRecords::pageRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(int, colourFormat);
    QFETCH(Values, expected);
    const Kind &k = kinds()[kind];
    pelmora::elements::ParameterArea area;
    // Each run compiles into a fresh ParameterArea, so the error log and the block bytes hold only
    // this element's output.
    CompileContext c = pageContext(&area, colourFormat);
    const QByteArray record = compiled(k.page, line, c);
    // Any message the compile logs becomes the failure text.
    QVERIFY2(area.errorLog.isEmpty(), qPrintable(area.errorLog));
    QVERIFY(record.size() > pelmora::elements::kDisplayHeaderSize);
    // Field offsets in the layout count from the end of the display header, so the header is cut
    // off before any field is read.
    const QByteArray payload = record.mid(pelmora::elements::kDisplayHeaderSize);
    const auto *p = reinterpret_cast<const uchar *>(payload.constData());

    QStringList listed;
    // A field with a count above one is checked once per index. listed gathers every name so that
    // keys in the table which no field uses are caught below.
    for (int i = 0; i < k.layout->fieldCount; ++i) {
        const rec::Field &f = k.layout->fields[i];
        for (int n = 0; n < f.count; ++n) {
            const QString name = valueName(f, n);
            listed << name;
            QVERIFY2(expected.contains(name), qPrintable(name + QStringLiteral(" has no expected value")));
            QCOMPARE(rec::getField(p, payload.size(), f, n), expected[name].toUInt());
        }
    }
    // The number payload grows by the unit's length and overlay moves behind the unit. Size, unit
    // bytes and overlay are therefore checked apart from the fixed list: "kg" adds 2 bytes to
    // payloadLength.
    if (k.layout == &rec::number::layout) {
        const int n = expected["unitLength"].toInt();
        QCOMPARE(payload.size(), rec::number::layout.payloadLength + n);
        QCOMPARE(payload.mid(rec::number::unitOffset, n), expected["unit"].toByteArray());
        QCOMPARE(rec::getField(p, payload.size(), rec::number::overlayAfter(n)), expected["overlay"].toUInt());
        listed << "unit" << "overlay";
    } else {
        QCOMPARE(payload.size(), k.layout->payloadLength);
    }
    listed.sort();
    QStringList keys = expected.keys();
    keys.sort();
    // Equal sorted lists mean the table holds exactly the layout's names plus, for number, unit
    // and overlay, with none missing or extra.
    QCOMPARE(listed, keys);

    // A kind without an emulator reader is only checked against the layout.
    if (!k.read)
        return;
    // Mode 0 reads the values straight from the record. The reader may return fewer values than
    // the layout holds, but each one it returns must appear in the table with the same value.
    const Values read = k.read(0, record, false);
    QVERIFY(!read.isEmpty());
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(it.value(), expected[it.key()]);
    }
}

// The vice record leaves out the overlay pair and puts it first as the owner id: the
// emulator's reader of the vice record gives the same values.
void TestKindRecords::viceRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(int, colourFormat);
    QFETCH(Values, expected);
    const Kind &k = kinds()[kind];
    // A kind with no vice compile function is skipped, not failed.
    if (!k.vice)
        QSKIP("the kind has no vice record");
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, colourFormat);
    const QByteArray vice = compiled(k.vice, line, c);
    QVERIFY(vice.size() > pelmora::elements::kViceHeaderSize);
    // The vice record's first word is the owner id, which has to equal the line's overlay.
    QCOMPARE(uint(pelmora::elements::getU16(reinterpret_cast<const uchar *>(vice.constData()))),
             expected["overlay"].toUInt());
    // The vice list hands the element its record from the type byte on.
    const Values read = k.read(0, vice.mid(2), true);
    // overlay is skipped because the vice record no longer carries the pair. At least one other
    // value must match, so an empty read fails.
    int compared = 0;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        if (it.key() == QLatin1String("overlay"))
            continue;
        QCOMPARE(it.value(), expected[it.key()]);
        ++compared;
    }
    QVERIFY(compared > 0);
}

// The parameter block starts with its byte count and holds the payload's first bytes: the
// element read from the block (mode 1) gives the values of the fields inside it.
void TestKindRecords::parameterBlock()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(int, colourFormat);
    QFETCH(Values, expected);
    QFETCH(bool, block);
    const Kind &k = kinds()[kind];
    // This test needs the reader, so a kind without one is skipped.
    if (!k.read)
        QSKIP("the emulator has no reader for the kind");
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, colourFormat);
    const QByteArray record = compiled(k.page, line, c);
    // Bytes 2 and 3 of the page record hold the word address of the element's parameter block.
    const quint16 parameterAddr = pelmora::elements::getU16(reinterpret_cast<const uchar *>(record.constData()) + 2);
    QVERIFY(parameterAddr != pelmora::elements::kNoAddress);
    // For number the block ends where overlay starts, which moves with the unit. Other kinds take
    // the fixed block length from their layout.
    const int blockCount = k.layout == &rec::number::layout
                               ? rec::number::overlayOffset(expected["unitLength"].toInt())
                               : k.layout->blockCount;
    // icon and bitIcon blocks begin with the element's length byte (bit 7 included).
    const pelmora::elements::DisplayKindInfo *display = pelmora::elements::displayKindByPrefix(kind.toLatin1().constData());
    const int lead = display && display->bit7 == pelmora::elements::LengthBit7::Overlap ? uchar(record.at(4)) : blockCount;
    // Variable words are two bytes each, so the block starts at byte 2 * parameterAddr. A row
    // without a block must leave that byte 0.
    QCOMPARE(int(uchar(area.bytes.at(2 * parameterAddr))), block ? lead : 0);
    if (!block)
        return;
    // The whole area is copied into the emulator's variables so that mode 1 reads the block from
    // variable memory rather than from the record.
    vimbrel::writeVariableBytes(0, area.bytes.constData(), int(vimbrel::kVariableBytes));
    const Values read = k.read(1, record, false);
    int compared = 0;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        const rec::Field *f = fieldNamed(*k.layout, it.key());
        QVERIFY2(f, qPrintable(it.key()));
        // A field ending past the block is not held in it, so its mode 1 value is not compared.
        if (f->end() > blockCount)
            continue;
        QCOMPARE(it.value(), expected[it.key()]);
        ++compared;
    }
    QVERIFY(compared > 0);
}

// Where the emulator's slmenu record keeps each field of the touch element.

// The camera, video and wav elements are loaded by their kinds' page-level rows as the
// page's display list is walked. A page holding the three as the designer compiles them gives
// the camera window, the video's control variables and the sound word.
void TestKindRecords::mediaElementsLoad()
{
    // camera gets no parameterAddr here. Only the fields the load checks below are set.
    CameraRecord camera;
    camera.objectName = QStringLiteral("camera_0");
    camera.writeAddr = 0x0300;
    camera.x = 10; camera.y = 20; camera.w = 100; camera.h = 80;
    camera.direction = 2;
    VideoRecord video;
    video.objectName = QStringLiteral("video_0");
    video.x = 30; video.y = 40; video.w = 320; video.h = 240;
    video.videoID = QStringLiteral("0007_intro.mp4");
    video.mode = QStringLiteral("RepeatPlay");
    video.progress = 50;
    // Only the first of video's pairs is set, and the words checked below show what the unset ones
    // give.
    video.writeAddr[0] = 0x0120;
    video.writeAddr_value[0] = 0x0005;
    WavRecord wav;
    wav.objectName = QStringLiteral("wav_0");
    wav.wavID = QStringLiteral("0003_beep.bin");
    wav.repeat = QStringLiteral("Enable");

    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    // The three elements are joined into one display list, wav first, and share one ParameterArea
    // so that their initial variables land in the same bytes.
    const QByteArray list = compiled(wav_compilePage, lineOf(wav_toCfgLine, wav), c)
                            + compiled(camera_compilePage, lineOf(camera_toCfgLine, camera), c)
                            + compiled(video_compilePage, lineOf(video_toCfgLine, video), c);
    // The started image holds a single page whose display list is the joined bytes; the other two
    // parts of the page are left empty.
    vimbrel::test::startWithPages({{list, {}, {}}});
    vimbrel::elements::registerKinds();  // the media elements load through their kinds' rows
    // The compiled initial variables are written before the load; the camera's control word
    // checked below comes from them.
    vimbrel::writeVariableBytes(0, area.bytes.constData(), int(vimbrel::kVariableBytes));
    // The lists are cleared, so what loadDisplayElements fills comes only from page 0.
    vimbrel::resetElementLists();
    vimbrel::loadDisplayElements(0);

    // With file 0003 the sound word is 0x8004, where file 0009 gave 0x800A in the wav row of
    // pageRecord_data.
    QCOMPARE(vimbrel::readVariable(0x700A), quint16(0x8004));
    const vimbrel::PageCameraRequest &cam = vimbrel::cameraRequest;
    QCOMPARE(cam.elementPresent, quint8(1));
    QCOMPARE(cam.controlAddress, quint16(0x0300));
    QCOMPARE(QRect(cam.x, cam.y, cam.width, cam.height), QRect(10, 20, 100, 80));
    QCOMPARE(cam.direction, 2);
    QCOMPARE(vimbrel::readVariable(0x0300), quint16(1));  // "ON" from the initial variables
    const vimbrel::PageVideoRequest &v = vimbrel::videoRequest;
    QCOMPARE(v.fileNumberText, QStringLiteral("0007"));
    QCOMPARE(QRect(v.x, v.y, v.width, v.height), QRect(30, 40, 320, 240));
    QCOMPARE(v.playMode, 4);
    // Starting at 0x7012 the words are: file number 7, left 30, top 40, right 30 + 320 - 1 = 349,
    // bottom 40 + 240 - 1 = 279. Next comes 0x3204, with progress 50 (0x32) in the high byte and
    // mode 4 in the low byte. Then the one set pair, and 0xFFFF where the next pair was left
    // unset.
    const quint16 expected[] = {7, 30, 40, 349, 279, 0x3204, 0x0120, 0x0005, 0xFFFF};
    for (int i = 0; i < int(std::size(expected)); ++i)
        QCOMPARE(vimbrel::readVariable(quint16(0x7012 + i)), expected[i]);
    QCOMPARE(vimbrel::readVariable(0x7027), quint16(0xFFFF));
}

QTEST_GUILESS_MAIN(TestKindRecords)
#include "tst_kindrecords.moc"
