// The needle kind: its line and the reader's repairs, a new widget, the property table, the
// compiled element with its initial values and block, and its pictures (number, preview,
// dialog background) drawn from the project folder it is given.
#include "tests/designer/kinds/needletests.h"
#include "tests/support/scripteddialogs.h"

// Works on a shared work record and slot counter, which the fixture keeps for the needle kind.
class TestNeedle : public NeedleFixture
{
    Q_OBJECT

private slots:
    // setUpProject runs once for the class and resetState runs before each row, so rows never see
    // another row's work record or counter.
    void initTestCase() { setUpProject(); }
    void init() { resetState(); }

    void newWidgetLine()
    {
        // One widget is made: its line equals newLine, m_next moves to 1, and a canvas widget with
        // slot 0 exists at index 0.
        QCOMPARE(needleKind.createWidget(request()), 1);
        QCOMPARE(needleKind.workRecordLine(), newLine);
        QCOMPARE(int(m_next), 1);
        QVERIFY(canvasWidgetAt(needleKind, 0));
        QCOMPARE(recordOf(newLine).slot, quint16(0));
        QString again;
        // Writing the record back gives newLine again, so the reader and writer agree.
        needle_toCfgLine(again, recordOf(newLine));
        QCOMPARE(again, newLine);
        // Sixteen slots: the seventeenth needle is not made and takes no address.
        for (int i = 1; i < 16; ++i)
            QCOMPARE(needleKind.createWidget(request()), 1);
        const QString last = needleKind.workRecordLine();
        // The seventeenth request returns 0, m_next stays at 16, and the work record still holds
        // the sixteenth line.
        QCOMPARE(needleKind.createWidget(request()), 0);
        QCOMPARE(int(m_next), 16);
        QCOMPARE(needleKind.workRecordLine(), last);
    }

    void lineReading_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Field numbers count positions after the colon: 0 is parameterAddr, 1 is writeAddr, 2 is
        // X. A negative X reads as its size without the sign.
        QTest::newRow("X -5 reads 5") << lineWithField(2, "-5") << "X" << "5";
        // An address written without 0x reads as 0.
        QTest::newRow("address without x") << lineWithField(1, "100") << "writeAddr" << "0";
        // An empty parameterAddr gives 0xFFFF (65535), but an empty numberAddr gives 0.
        QTest::newRow("empty parameterAddr") << lineWithField(0, "") << "parameterAddr" << "65535";
        QTest::newRow("empty numberAddr") << lineWithField(23, "") << "numberAddr" << "0";
        // Start is held to at most 359, and final to between start + 1 and 360. So start 400
        // becomes 359..360, and final 30 below start 90 becomes 91.
        QTest::newRow("start 400") << lineWithField(9, "400") << "angles" << "359..360";
        QTest::newRow("final below start") << lineWithField(10, "30", lineWithField(9, "90")) << "angles" << "90..91";
        QTest::newRow("start 359, final 100") << lineWithField(10, "100", lineWithField(9, "359")) << "angles"
                                              << "359..360";
        // A final of 500 is capped at 360, leaving start 0.
        QTest::newRow("final 500") << lineWithField(10, "500") << "angles" << "0..360";
        // A step of 0 becomes 1; any other step is kept.
        QTest::newRow("step 0") << lineWithField(11, "0") << "step" << "1";
        QTest::newRow("step 7 kept") << lineWithField(11, "7") << "step" << "7";
        // The default is pulled into start..final; newLine runs from 0 to 180, so 200 becomes 180.
        QTest::newRow("default above final") << lineWithField(12, "200") << "defaultValue" << "180";
        QTest::newRow("default below start") << lineWithField(12, "5", lineWithField(9, "30")) << "defaultValue"
                                             << "30";
        // When start equals final no clamping is done, so a default of 200 stays.
        QTest::newRow("equal angles keep default")
            << lineWithField(12, "200", lineWithField(10, "40", lineWithField(9, "40"))) << "defaultValue" << "200";
        // The colour keeps all 32 bits.
        QTest::newRow("colour 32 bits") << lineWithField(18, "0x12345678") << "C1" << "12345678";
        // Only the exact word Enable is kept; "enable" reads as Disable.
        QTest::newRow("leadingZero lower case") << lineWithField(31, "enable") << "leadingZero" << "Disable";
        QTest::newRow("leadingZero Enable") << lineWithField(31, "Enable") << "leadingZero" << "Enable";
        // At most 18 digits in all: 10^n stays within 64 bits and the glyph list bounded.
        QTest::newRow("integer digits 300") << lineWithField(32, "300") << "digits" << "18+0";
        // Decimals take priority: 12 decimals leave 18 - 12 = 6 integer digits.
        QTest::newRow("10 + 12 digits") << lineWithField(33, "12", lineWithField(32, "10")) << "digits" << "6+12";
        // 200 decimals are capped at 18, leaving 0 integer digits.
        QTest::newRow("decimals 200") << lineWithField(33, "200") << "digits" << "0+18";
        QTest::newRow("empty name") << lineWithField(34, "") << "name" << "needle_0";
        QTest::newRow("lock 0 reads 1") << lineWithField(35, "0") << "lockState" << "1";
        QTest::newRow("locked") << lineWithField(35, "2") << "lockState" << "2";
        const QString locked = lineWithField(35, "2");
        // The line is split on commas, so the name "a,b" pushes "b" into the lock field, which
        // reads as 1 just as lock 0 does.
        QTest::newRow("comma in name loses the lock")
            << locked.left(locked.size() - 11) + "a,b,2;" << "lockState" << "1";
        // A line cut short leaves the later fields empty, and the name falls back to the line's
        // prefix needle_4.
        QTest::newRow("short line") << QStringLiteral("needle_4:0x0001,0x0002,1,2") << "needleType" << "";
        QTest::newRow("short line name") << QStringLiteral("needle_4:0x0001,0x0002,1,2") << "name" << "needle_4";
    }

    void lineReading()
    {
        QFETCH(QString, line);
        QFETCH(QString, field);
        QTEST(fieldOf(recordOf(line), field), "value");
    }

    void storeLineReplacesOrAppends()
    {
        // storeLine matches the whole name before the colon: needle_10 is left alone and needle_1
        // is replaced where it stands. Once that line is removed, the new line is appended at the
        // end.
        needleKind.loadWorkRecord(QString(newLine).replace("needle_0", "needle_1"));
        QStringList lines{QStringLiteral("Page:x"), QStringLiteral("needle_10:old"), QStringLiteral("needle_1:old")};
        needleKind.storeLine(QStringLiteral("needle_1"), lines);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1), QStringLiteral("needle_10:old"));
        QCOMPARE(lines.at(2), needleKind.workRecordLine());
        lines.removeLast();
        needleKind.storeLine(QStringLiteral("needle_1"), lines);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.last(), needleKind.workRecordLine());
    }

    // ---- Property table -------------------------------------------------------------------

    void tableRows_data()
    {
        // Language 0 gives English labels and any other value gives Chinese, as the header checks
        // show.
        QTest::addColumn<int>("language");
        QTest::addColumn<NeedleRecord>("record");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("data");
        // Every row starts from newLine's record; with copies it and applies one edit.
        const NeedleRecord plain = recordOf(newLine);
        const auto with = [&plain](const std::function<void(NeedleRecord &)> &change) {
            NeedleRecord r = plain;
            change(r);
            return r;
        };
        // Row 0 shows the record's name field, not the widget's object name.
        QTest::newRow("name, not object name")
            << 0 << with([](NeedleRecord &r) { r.name = QStringLiteral("gauge"); }) << 0 << "name" << "gauge";
        // The number's rows are indented four spaces and carry "_" before their key.
        QTest::newRow("number address") << 0 << plain << 24 << "    _numberAddr" << "0xFFFF";
        QTest::newRow("number address, Chinese") << 1 << plain << 24 << "    _变量地址" << "0xFFFF";
        QTest::newRow("pivot X, Chinese") << 1 << plain << 8 << "旋转中心X坐标" << "50";
        // uchar_H8 and longlong are both shown as short, while plain uchar is shown as it is.
        QTest::newRow("uchar_H8 shown as short")
            << 0 << with([](NeedleRecord &r) { r.showNumber_dataType = QStringLiteral("uchar_H8"); }) << 26
            << "    _dataType" << "short";
        QTest::newRow("longlong shown as short")
            << 0 << with([](NeedleRecord &r) { r.showNumber_dataType = QStringLiteral("longlong"); }) << 26
            << "    _dataType" << "short";
        QTest::newRow("uchar unchanged")
            << 0 << with([](NeedleRecord &r) { r.showNumber_dataType = QStringLiteral("uchar"); }) << 26
            << "    _dataType" << "uchar";
        QTest::newRow("C1") << 0 << with([](NeedleRecord &r) { r.needle_C1 = 0xFF0000; }) << 19 << "needle_C1"
                            << "0xFF0000";
        // Colours are shown as 0x followed by six hex digits.
        QTest::newRow("C2 six digits") << 0 << with([](NeedleRecord &r) { r.needle_C2 = 0x12; }) << 21 << "needle_C2"
                                       << "0x000012";
        QTest::newRow("X negative") << 0 << with([](NeedleRecord &r) { r.x = -5; }) << 3 << "X" << "-5";
        QTest::newRow("startAngle 270") << 0 << with([](NeedleRecord &r) { r.startAngle = 270; }) << 10
                                        << "startAngle" << "270";
        QTest::newRow("defaultValue negative") << 0 << with([](NeedleRecord &r) { r.defaultValue = -3; }) << 13
                                               << "defaultValue" << "-3";
        QTest::newRow("decimal digits") << 0 << plain << 34 << "    _decimalDigit" << "0";
    }

    void tableRows()
    {
        QFETCH(int, language);
        QFETCH(NeedleRecord, record);
        QFETCH(int, row);
        needle_workRecord = record;
        const QString before = needleKind.workRecordLine();
        QStandardItemModel model;
        needleKind.paramTable(&model, language);
        // There are 35 rows: row 0 is the name, and each row r from 1 up shows field r - 1, so row
        // 10, startAngle, is field 9.
        QCOMPARE(model.rowCount(), 35);
        QCOMPARE(model.horizontalHeaderItem(0)->text(), language ? QStringLiteral("参数") : QStringLiteral("Parameter"));
        QCOMPARE(model.horizontalHeaderItem(1)->text(), language ? QStringLiteral("数据") : QStringLiteral("Data"));
        QTEST(model.index(row, 0).data().toString(), "label");
        QTEST(model.index(row, 1).data().toString(), "data");
        // The table shows the record without changing it.
        QCOMPARE(needleKind.workRecordLine(), before);
    }

    void tableApplied_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Applying an untouched table writes newLine back exactly.
        QTest::newRow("unchanged table") << newLine << 1 << "0xFFFF" << newLine;
        QTest::newRow("pivot") << newLine << 9 << "12" << lineWithField(8, "12");
        // Start 400 is repaired to 359 and final to 360, and newLine's default of 90 is raised to
        // the new start, 359.
        QTest::newRow("start angle repaired") << newLine << 10 << "400"
                                              << lineWithField(12, "359", lineWithField(10, "360", lineWithField(9, "359")));
        // A comma or semicolon would break the line, so the edit is refused and the line stays as
        // it was. The dialog count below expects one message.
        QTest::newRow("text with a comma kept") << newLine << 16 << "Line,x" << newLine;
        QTest::newRow("name with a semicolon kept") << newLine << 0 << "a;b" << newLine;
        // An empty name becomes the object name needle_0, which restores newLine.
        QTest::newRow("empty name is the object name") << lineWithField(34, "x") << 0 << "" << newLine;
        // W 900 on an 800-wide frame becomes 800, and X moves from 10 to 0 so the box stays on the
        // page.
        QTest::newRow("W beyond the page") << newLine << 5 << "900" << lineWithField(4, "800", lineWithField(2, "0"));
        // X 700 with W 200 is pulled back to 800 - 200 = 600.
        QTest::newRow("X pulled back") << lineWithField(4, "200") << 3 << "700"
                                       << lineWithField(4, "200", lineWithField(2, "600"));
        // A locked needle ignores a new X but still takes edits to other rows.
        QTest::newRow("locked keeps its place") << lineWithField(35, "2") << 3 << "300" << lineWithField(35, "2");
        QTest::newRow("locked takes other rows") << lineWithField(35, "2") << 16 << "Line"
                                                 << lineWithField(15, "Line", lineWithField(35, "2"));
        // The table shows longlong as short, so applying it writes short back and the line becomes
        // newLine.
        QTest::newRow("longlong row reads back short") << lineWithField(25, "longlong") << 1 << "0xFFFF" << newLine;
    }

    void tableApplied()
    {
        QFETCH(QString, line);
        QFETCH(int, row);
        QFETCH(QString, text);
        // Records the dialogs raised during applyTable, which are counted at the end.
        pelmora::test::ScriptedDialogs dialogs;
        needleKind.loadWorkRecord(line);
        QStandardItemModel model;
        needleKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        // Applies against an 800 x 480 frame at scale 1.0; that frame bounds the X and W repairs.
        needleKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
        QTEST(needleKind.workRecordLine(), "expected");
        // A refused separator is said once; other texts ask nothing.
        QCOMPARE(dialogs.count(), text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';')) ? 1 : 0);
    }

    // The adjustment dialog's modes move the rows of the pivot and of the number.
    void adjustRows()
    {
        QCOMPARE(needleKind.adjustModeCount, 2);
        QStandardItemModel model;
        needleKind.loadWorkRecord(newLine);
        needleKind.paramTable(&model, 0);
        const QStringList keys[] = {{"pivot_X", "pivot_Y"}, {"    _promptNum_X", "    _promptNum_Y"}};
        for (int m = 0; m < 2; ++m) {
            // Modes are numbered from 1, and each mode names two table rows by index.
            QCOMPARE(needleKind.adjustModes[m].mode, m + 1);
            QCOMPARE(needleKind.adjustModes[m].rowCount, 2);
            for (int i = 0; i < 2; ++i)
                QCOMPARE(model.index(needleKind.adjustModes[m].rows[size_t(i)], 0).data().toString(), keys[m].at(i));
        }
    }

    // ---- Element ----------------------------------------------------------------------------

    void elementFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("colourFormat");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // Bytes 2-3 hold parameterAddr 0xFFFF and byte 4 holds 59 (0x3b). The block is that length
        // byte followed by the 59 element bytes from offset 5, as bounds checks.
        QTest::newRow("header") << newLine << 0 << 0 << QByteArray::fromHex("1200ffff3b");
        // The write address sits at bytes 5-6, little-endian, followed by 0xFFFF when there is no
        // background.
        QTest::newRow("write address, no background")
            << lineWithField(1, "0x1234") << 0 << 5 << QByteArray::fromHex("3412ffff");
        // Pivot X is 60, which is X 10 plus pivot 50, so the pivot is stored in page coordinates
        // rather than relative to the box.
        QTest::newRow("rectangle and pivot") << newLine << 0 << 9 << QByteArray::fromHex("0a001400640064003c005f00");
        // These are start 0, final 180 and step 5, then the swing flag, then 0xFFFF.
        QTest::newRow("angles, step, swing") << lineWithField(13, "Enable") << 0 << 21
                                             << QByteArray::fromHex("0000b4000500" "01" "ffff");
        // Swing, too, is on only for the exact word Enable.
        QTest::newRow("swing other case") << lineWithField(13, "enable") << 0 << 27 << QByteArray::fromHex("00");
        // The prompt is stored as 10 + 5 = 15 and 20 + 6 = 26. The icons 10 and 19 are read from
        // the digits that begin the file names, followed by 4 integer and 2 decimal digits.
        QTest::newRow("number fields")
            << lineWith([](NeedleRecord &r) {
                   r.showNumber = QStringLiteral("Enable");
                   r.showNumber_numberAddr = 0x20;
                   r.showNumber_dataType = QStringLiteral("int");
                   r.showNumber_promptNum_X = 5;
                   r.showNumber_promptNum_Y = 6;
                   r.showNumber_firstIcon = QStringLiteral("0010_g.png");
                   r.showNumber_lastIcon = QStringLiteral("0019_g.png");
                   r.showNumber_alignment = QStringLiteral("Right");
                   r.showNumber_leadingZero = QStringLiteral("Enable");
                   r.showNumber_integerDigit = 4;
                   r.showNumber_decimalDigit = 2;
               })
            << 0 << 30 << QByteArray::fromHex("01" "2000" "82" "0f00" "1a00" "0a00" "1300" "82" "04" "02");
        // Type 2D is written as 0, then width 10 and L1 60.
        QTest::newRow("type 2D, width, L1") << newLine << 0 << 45 << QByteArray::fromHex("00" "0a00" "3c00");
        QTest::newRow("type Icon") << lineWithField(15, "Icon") << 0 << 45 << QByteArray::fromHex("05");
        // colourFormat 0 converts the colours and 1 keeps their 24-bit values; the word 15 sits
        // between them either way.
        QTest::newRow("colours RGB565") << newLine << 0 << 50 << QByteArray::fromHex("b29400" "0f00" "b6b500");
        QTest::newRow("colours RGB888") << newLine << 1 << 50 << QByteArray::fromHex("969696" "0f00" "b4b4b4");
        // With no matching frame range, the first and last frames are both 0xFFFF, followed by the
        // id 3 taken from the needle picture's file name.
        QTest::newRow("no frames, needle icon id")
            << lineWithField(21, "0003_needle.png") << 0 << 58 << QByteArray::fromHex("ffffffff0300");
    }

    void elementFields()
    {
        QFETCH(QString, line);
        QFETCH(int, colourFormat);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        c.colourFormat = colourFormat;
        const QByteArray element = compile(line, c);
        // The element is always 64 bytes.
        QCOMPARE(element.size(), 64);
        QCOMPARE(element.mid(offset, bytes.size()).toHex(), bytes.toHex());
    }

    // Positions turn within the page frame, in the vice pass too.
    void elementTurnedWithThePage()
    {
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        // Rotation 2 is a half turn of the 800 x 480 frame.
        c.screenRotation = 2;
        const QByteArray upright = compile(newLine, c);
        c.pagePassFlag = 1;
        c.vicePageWidth = 300;
        c.vicePageHeight = 200;
        const QByteArray vice = compile(newLine, c);
        // A vice pass with a 300 x 200 vice page gives the same bytes, so both passes turn within
        // the page frame. Byte 1 also stays 0 under the pass flag, unlike the label.
        QCOMPARE(vice, upright);
        QCOMPARE(upright.at(1), char(0));
        // 800 x 480 turned half round: x = 800 - 10 - 100, the pivot 800 - 60.
        QCOMPARE(upright.mid(9, 2).toHex(), QByteArray("b202"));
        // The point is packed with x in the low word and y in the high word. Bytes 17-20 must
        // equal the turned pivot, and the turned pivot must differ from the upright one.
        const quint32 pivot = pelmora::rotatePoint(60 | (95u << 16), 800, 480, 2);
        const auto *bytes = reinterpret_cast<const uchar *>(upright.constData());
        QCOMPARE(quint32(qFromLittleEndian<quint16>(bytes + 17)) | (quint32(qFromLittleEndian<quint16>(bytes + 19)) << 16),
                 pivot);
        QVERIFY(pivot != (60 | (95u << 16)));
    }

    // The frame numbers of the animation with the same angles, step and picture, whatever
    // the needle's type.
    void animationFrames_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("frames");
        const QString drawn = lineWithField(21, "0003_needle.png");
        // This matches the first entry (0, 180, step 5, same picture), giving frames 0x20 and
        // 0x2A.
        QTest::newRow("2D needle matches") << drawn << QByteArray::fromHex("20002a00");
        // With a step of 10 no entry matches, so both frames are 0xFFFF.
        QTest::newRow("other step") << lineWithField(11, "10", drawn) << QByteArray::fromHex("ffffffff");
        // File names are compared case by case.
        QTest::newRow("other picture case") << lineWithField(21, "0003_Needle.png") << QByteArray::fromHex("ffffffff");
        // A final of 90 matches both the second and third entries, and the second is used.
        QTest::newRow("first match wins") << lineWithField(10, "90", drawn) << QByteArray::fromHex("30003100");
    }

    void animationFrames()
    {
        QFETCH(QString, line);
        // The table is reached through a pointer in the context, which must stay alive until
        // compile returns.
        const QVector<NeedleFrameRange> frames{{0, 180, 5, "0003_needle.png", 0x20, 0x2A},
                                               {0, 90, 5, "0003_needle.png", 0x30, 0x31},
                                               {0, 90, 5, "0003_needle.png", 0x40, 0x41}};
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        c.needleFrames = &frames;
        QTEST(compile(line, c).mid(58, 4), "frames");
    }

    // The number's initial value by the width of its type; the bytes around it stay.
    void numberInitialValue_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("bytes");  // from byte 2n - 1 on; aa: untouched
        // -12.5 with one decimal is -125, 0xFF83, written high byte first.
        QTest::newRow("short -12.5") << "short" << "-12.5" << 1 << QByteArray::fromHex("aaff83aa");
        // 12.55 gives 125: digits beyond the decimals are dropped, not rounded.
        QTest::newRow("ushort 12.55") << "ushort" << "12.55" << 1 << QByteArray::fromHex("aa007daa");
        QTest::newRow("short 7") << "short" << "7" << 1 << QByteArray::fromHex("aa0046aa");
        // ".5" with one decimal gives 0.
        QTest::newRow("short .5") << "short" << ".5" << 1 << QByteArray::fromHex("aa0000aa");
        // 12.5 with two decimals is 1250, 0x04E2.
        QTest::newRow("short 12.5, 2 decimals") << "short" << "12.5" << 2 << QByteArray::fromHex("aa04e2aa");
        // A type the code does not know takes one word.
        QTest::newRow("unknown type is a word") << "float" << "300" << 0 << QByteArray::fromHex("aa012caa");
        QTest::newRow("bit3 one word") << "bit3" << "1" << 0 << QByteArray::fromHex("aa0001aa");
        // uchar writes the whole word, holding 300's low byte 0x2C. char_H8 writes only the high
        // byte and leaves the low byte at 0xAA.
        QTest::newRow("uchar low byte") << "uchar" << "300" << 0 << QByteArray::fromHex("aa002caa");
        QTest::newRow("char_H8 high byte") << "char_H8" << "-2" << 0 << QByteArray::fromHex("aafeaaaa");
        // int takes two words: 70000 is 0x00011170.
        QTest::newRow("int 70000") << "int" << "70000" << 0 << QByteArray::fromHex("aa00011170aa");
        // longlong takes eight bytes, sign-extended, and keeps values beyond 32 bits: 5000000000
        // is 0x12A05F200.
        QTest::newRow("longlong sign-extended") << "longlong" << "-12.5" << 1
                                                << QByteArray::fromHex("aaffffffffffffff83aa");
        QTest::newRow("longlong beyond 32 bits") << "longlong" << "5000000000" << 0
                                                 << QByteArray::fromHex("aa000000012a05f200aa");
    }

    void numberInitialValue()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(int, decimals);
        QFETCH(QByteArray, bytes);
        // Number address 0x100 is byte 0x200. The window starts one byte earlier so that 0xAA must
        // remain on both sides.
        const int n = 0x100;
        ParameterArea area;
        // Filling with 0xAA makes every written byte visible, including zeros.
        area.bytes.fill(char(0xAA));
        CompileContext c = kindtests::pageContext(&area);
        compile(lineWith([&](NeedleRecord &r) {
                    // Write address 0x300 puts the needle's own variable at byte 0x600.
                    r.writeAddr = 0x300;
                    r.showNumber_numberAddr = quint16(n);
                    r.showNumber_dataType = type;
                    r.showNumber_defaultNumber = number;
                    r.showNumber_decimalDigit = quint8(decimals);
                }),
                c);
        QCOMPARE(area.bytes.mid(2 * n - 1, bytes.size()).toHex(), bytes.toHex());
        QCOMPARE(area.errorLog, QString());
        // The needle's own variable: defaultValue 90, high byte first.
        QCOMPARE(area.bytes.mid(0x600, 2).toHex(), QByteArray("005a"));
    }

    // Blocks and initial values end below the area's limit, else the build gets a line.
    void bounds_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("parameterAddr");
        QTest::addColumn<int>("writeAddr");
        QTest::addColumn<int>("numberAddr");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("log");
        // The rows put the limit at word 0x7000, or word 0x6000 for Modbus. A 60-byte block (30
        // words) at 0x6FE2 ends exactly at 0x7000 and fits; one word later it does not.
        const int e = pelmora::elements::kWidgetAreaLimit;
        const int m = pelmora::elements::kWidgetAreaLimitModbus;
        QTest::newRow("everything fits") << e << 0x6FE2 << 0x6FFF << 0x6FFF << "short" << "";
        QTest::newRow("block one word too far") << e << 0x6FE3 << 0 << 1 << "short"
                                                << "needle_0: Needle parameterAddr + datas are more than Max value\n";
        QTest::newRow("Modbus block fits") << m << 0x5FE2 << 0x5FFF << 0x5FFE << "int" << "";
        QTest::newRow("Modbus block too far") << m << 0x5FE3 << 0 << 1 << "short"
                                              << "needle_0: Needle parameterAddr + datas are more than Max value\n";
        // A write address of 0x7000 runs past the limit, while 0x6FFF still fits.
        QTest::newRow("needle variable too far") << e << 0xFFFF << 0x7000 << 1 << "short"
                                                 << "needle_0: write address is more than Max value\n";
        // A number address of 0xFFFF is checked like any other, and it logs a line with nothing
        // between the colon and "more".
        QTest::newRow("number address 0xFFFF") << e << 0xFFFF << 0 << 0xFFFF << "short"
                                               << "needle_0:  more than Max value\n";
        // int at 0x6FFF needs two words and runs past the limit. longlong needs four words, so
        // 0x6FFC is the last address that fits.
        QTest::newRow("four-byte number too far") << e << 0xFFFF << 0 << 0x6FFF << "int"
                                                  << "needle_0:  more than Max value\n";
        QTest::newRow("eight-byte number too far") << e << 0xFFFF << 0 << 0x6FFD << "longlong"
                                                   << "needle_0:  more than Max value\n";
        QTest::newRow("eight-byte number fits") << e << 0xFFFF << 0 << 0x6FFC << "longlong" << "";
        QTest::newRow("one-byte number too far") << e << 0xFFFF << 0 << 0x7000 << "uchar"
                                                 << "needle_0: write address is more than Max value\n";
    }

    void bounds()
    {
        QFETCH(int, limit);
        QFETCH(int, parameterAddr);
        QFETCH(int, writeAddr);
        QFETCH(int, numberAddr);
        QFETCH(QString, type);
        ParameterArea area(limit);
        CompileContext c = kindtests::pageContext(&area);
        const QString line = lineWith([&](NeedleRecord &r) {
            r.parameterAddr = quint16(parameterAddr);
            r.writeAddr = quint16(writeAddr);
            r.showNumber_numberAddr = quint16(numberAddr);
            r.showNumber_dataType = type;
        });
        const QByteArray element = compile(line, c);
        // The element is written in full even when a line is logged.
        QCOMPARE(element.size(), 64);
        QTEST(area.errorLog, "log");
        // A parameterAddr of 0xFFFF writes no block. Otherwise the block at 2 * parameterAddr must
        // be 59 followed by element bytes 5-63 exactly when nothing was logged.
        if (parameterAddr != 0xFFFF) {
            const QByteArray block = area.bytes.mid(2 * parameterAddr, 60);
            const bool placed = area.errorLog.isEmpty();
            QCOMPARE(block == char(59) + element.mid(5), placed);
        }
    }

    // ---- Pictures ----------------------------------------------------------------------------

};

// QTEST_MAIN, unlike the label tests, creates an application object before the tests run.
QTEST_MAIN(TestNeedle)
#include "tst_needle.moc"
