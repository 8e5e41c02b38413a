// The serial command list: one write command as a CSV row (data bytes, length, CRC), the
// kinds' commands, the system rows and the file the export writes.
#include "designer/export/commandframes.h"
#include "designer/export/serialcommands.h"
#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/camera/camera.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slider/slider.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/project/projectsettings.h"
#include "designer/project/storagelog.h"
#include "tests/designer/export/exportfixture.h"

#include <QtTest>

using namespace kestrune;
using exporttests::lineOf;

// Checks the serial command export. serialCommandText turns one write into a CSV row of page,
// widget, name, the 5AA5 header, a length, the command 10, the address, the data bytes and a CRC.
// Each kind's serialCommandRows lists the writes its config line implies, and systemCommandRows
// gives the fixed system rows. exportSerialCommands writes all of these, after a header, to
// SerialPortCommands.csv. The length and CRC columns are checked against a body rebuilt from the
// row, with the CRC checked against an independent bitwise reference; registering FrameData lets
// it serve as a column in the data-driven tests.
Q_DECLARE_METATYPE(kestrune::FrameData)

namespace {

// CRC-16/MODBUS bit by bit, to check the rows' CRC column independently.
quint16 referenceCrc(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // Each of the eight shifts drops the low bit; when that bit was 1, 0xA001 is folded in.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    // The CRC is returned as a number; the row stores its low byte first, as commandRow checks.
    return crc;
}

// staticText defaults to 0. The static text row passes 1 with no write address to show that the
// row is still produced.
QString labelLine(const QString &text, quint8 encoding, quint16 writeAddr, quint8 staticText = 0)
{
    LabelRecord r;
    r.objectName = QStringLiteral("label_1");
    r.name = QStringLiteral("Title");
    r.defaultText = text;
    r.encoding = encoding;
    r.writeAddr = writeAddr;
    r.staticText = staticText;
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// With a minimum of -10, a default of -5 is still in range, and its row expects -5 written as a
// short.
QString progressLine(qint16 value)
{
    ProgressRecord r;
    r.objectName = r.name = QStringLiteral("progress_0");
    r.writeAddr = 0x1000;
    r.parameterAddr = 0x3000;
    r.minValue = -10;
    r.defaultValue = value;
    return lineOf<ProgressRecord, progress_toCfgLine>(r);
}

// Only the preset address carries a value. The name is left unset, so the expected command has an
// empty name.
QString autoVarLine(quint16 preset)
{
    AutoVarRecord r;
    r.objectName = QStringLiteral("autoVar_0");
    r.presetAddr = 0x2000;
    r.presetAddr_value = preset;
    r.targetAddr = 0x2100;
    return lineOf<AutoVarRecord, autoVar_toCfgLine>(r);
}

// The needle writes 90 at 0x0020. A number address other than 0xFFFF adds a second row that writes
// 50 in the given data type.
QString needleLine(quint16 numberAddr, const QString &dataType)
{
    NeedleRecord r;
    r.objectName = r.name = QStringLiteral("needle_0");
    r.writeAddr = 0x0020;
    r.defaultValue = 90;
    r.showNumber_numberAddr = numberAddr;
    r.showNumber_defaultNumber = QStringLiteral("50");
    r.showNumber_dataType = dataType;
    return lineOf<NeedleRecord, needle_toCfgLine>(r);
}

// The commands of a line as "address data form" texts.
QStringList commandsOf(const QString &line)
{
    // kindOf, given the kinds from kindTestOrder, finds the descriptor for the line; its kind can
    // be null.
    const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind;
    QStringList out;
    // An unknown line, or a kind without serialCommandRows, gives an empty list, the same as a
    // kind that produces no commands.
    if (!kind || !kind->serialCommandRows)
        return out;
    // The address is printed as four hex digits and the form as its integer value, matching the
    // layout that command builds.
    for (const SerialCommand &c : kind->serialCommandRows(line))
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(c.widgetName, c.name, hexDigits(c.address, 4), c.data).arg(int(c.form));
    return out;
}

// Builds an expected entry in the same widget|name|address|data|form layout as commandsOf, with
// the address already given as text.
QString command(const QString &widget, const QString &name, const QString &address, const QString &data, FrameData form)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(widget, name, address, data).arg(int(form));
}

}  // namespace

class TestSerialCommands : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the data text, its form and the hex of the data bytes expected in the row.
    void commandRow_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<FrameData>("form");
        QTest::addColumn<QString>("dataHex");
        QTest::newRow("short 0") << "0" << FrameData::Short << "0000";
        // Text gets a zero byte after it and is padded to whole words: AB plus 00 is three bytes,
        // rounded up to 41420000.
        QTest::newRow("text of even length") << "AB" << FrameData::TextGbk << "41420000";
        // ABC plus its zero byte already fills two words, so no padding is added: 41424300.
        QTest::newRow("text of odd length") << "ABC" << FrameData::TextGbk << "41424300";
        // Empty text is just the zero byte, padded to one word: 0000.
        QTest::newRow("empty text") << "" << FrameData::TextGbk << "0000";
        QTest::newRow("GB2312 text") << QString::fromUtf8("中") << FrameData::TextGb2312 << "D6D00000";
        QTest::newRow("BIG5 text") << QString::fromUtf8("中") << FrameData::TextBig5 << "A4A40000";
        QTest::newRow("UTF-16 big-endian") << "A" << FrameData::TextUtf16Be << "00410000";
        QTest::newRow("UTF-8 text") << QString::fromUtf8("é") << FrameData::TextUtf8 << "C3A90000";
        // A comma-separated value writes one item per piece; the empty middle piece writes 0000
        // between 0001 and 0002.
        QTest::newRow("empty piece counts 0") << "1,,2" << FrameData::Short << "000100000002";
        // An empty list still writes one zero short.
        QTest::newRow("empty list") << "" << FrameData::Short << "0000";
        // Char and uchar each take a whole word, so -1 as char is 00FF.
        QTest::newRow("-1 char") << "-1" << FrameData::Char << "00FF";
        QTest::newRow("-1 short") << "-1" << FrameData::Short << "FFFF";
        QTest::newRow("-1 int") << "-1" << FrameData::Int << "FFFFFFFF";
        QTest::newRow("-1 longlong") << "-1" << FrameData::Longlong << "FFFFFFFFFFFFFFFF";
        // Values outside a form's range are written as zero: -1 as uchar or ushort, 200 as char
        // and 40000 as short all give zero.
        QTest::newRow("-1 uchar") << "-1" << FrameData::Uchar << "0000";
        QTest::newRow("-1 ushort") << "-1" << FrameData::Ushort << "0000";
        QTest::newRow("200 char") << "200" << FrameData::Char << "0000";
        QTest::newRow("200 uchar") << "200" << FrameData::Uchar << "00C8";
        QTest::newRow("40000 ushort") << "40000" << FrameData::Ushort << "9C40";
        QTest::newRow("40000 short") << "40000" << FrameData::Short << "0000";
        // 70000 is written as four bytes with the high byte first: 00011170.
        QTest::newRow("70000 uint") << "70000" << FrameData::Uint << "00011170";
        // Text that is not an integer, such as 12.5, is written as zero.
        QTest::newRow("decimal point") << "12.5" << FrameData::Short << "0000";
    }
    void commandRow()
    {
        QFETCH(QString, data);
        QFETCH(FrameData, form);
        QFETCH(QString, dataHex);
        // The arguments run page, name, widget, data, address, form, but the row puts the widget
        // before the name, as the first four fields show.
        const QString row = serialCommandText("Page0", "n", "w_1", data, "1234", form);
        QVERIFY(row.endsWith('\n'));
        // With the line feed removed, splitting on commas gives exactly nine fields, because the
        // data hex contains no commas.
        const QStringList f = row.chopped(1).split(',');
        QCOMPARE(f.size(), 9);
        QCOMPARE(f.mid(0, 4), QStringList({"Page0", "w_1", "n", "5AA5"}));
        // Field 5 is the command 10 and field 6 is the address as passed in.
        QCOMPARE(f.at(5), QString("10"));
        QCOMPARE(f.at(6), QString("1234"));
        QCOMPARE(f.at(7), dataHex);
        // The body is the command byte, the two address bytes and the data; for short 0 that is 10
        // 12 34 00 00, five bytes.
        const QByteArray body = QByteArray::fromHex(("101234" + dataHex).toLatin1());
        // The length counts the body plus the two CRC bytes: 5 + 2 = 7, written 07.
        QCOMPARE(f.at(4), commandLengthText(body.size() + 2));
        const quint16 crc = referenceCrc(body);
        // The CRC covers the same body and is written low byte first.
        QCOMPARE(f.at(8), QString::asprintf("%02X%02X", crc & 0xFF, crc >> 8));
    }

    // Whole rows with their CRC fixed, so any change in field order, padding or checksum shows up
    // as a text difference.
    void knownRows_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("switch page") << serialCommandText("-", "Switch Page", "SystemFunction", "0", "7000", FrameData::Short)
                                     << "-,SystemFunction,Switch Page,5AA5,07,10,7000,0000,FF03\n";
        QTest::newRow("label AB") << serialCommandText("Page0", "Title", "label_1", "AB", "1000", FrameData::TextGbk)
                                  << "Page0,label_1,Title,5AA5,09,10,1000,41420000,BC79\n";
        QTest::newRow("label ABC") << serialCommandText("Page0", "Title", "label_1", "ABC", "1000", FrameData::TextGbk)
                                   << "Page0,label_1,Title,5AA5,09,10,1000,41424300,8D49\n";
        QTest::newRow("slider") << serialCommandText("Page0", "slider_0", "slider_0", "5", "0010", FrameData::Short)
                                << "Page0,slider_0,slider_0,5AA5,07,10,0010,0005,2405\n";
    }
    void knownRows()
    {
        QFETCH(QString, row);
        QTEST(row, "expected");
    }

    // Lengths below 16 are two upper-case digits, so 12 is 0C. From 16 on they are written
    // unpadded in lower case, so 29 is 1d and 300 is 12c.
    void lengthText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "01";
        QTest::newRow("7") << 7 << "07";
        QTest::newRow("12") << 12 << "0C";
        QTest::newRow("15") << 15 << "0F";
        QTest::newRow("16") << 16 << "10";
        QTest::newRow("29") << 29 << "1d";
        QTest::newRow("300") << 300 << "12c";
    }
    void lengthText()
    {
        QFETCH(int, count);
        QTEST(commandLengthText(count), "text");
    }

    void threeLonglongsGiveLength1d()
    {
        // Three longlongs are 24 data bytes. With the command and address the body is 27 bytes,
        // plus the CRC 29, written 1d.
        const QStringList f = serialCommandText("-", "n", "w", "1,2,3", "1000", FrameData::Longlong).split(',');
        QCOMPARE(f.at(4), QString("1d"));
    }

    // Each row pairs a config line with the commands its kind should produce, in order.
    void kindCommands_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("commands");
        const QString w = QStringLiteral("label_1");
        // The label's encoding byte chooses the text form: 0 and 4 give GB2312, 1 and 9 GBK, 2
        // BIG5, and 3 and 6 UTF-16 big-endian.
        QTest::newRow("GBK label") << labelLine("AB", 1, 0x0100)
                                   << QStringList{command(w, "Title", "0100", "AB", FrameData::TextGbk)};
        QTest::newRow("GB2312 label") << labelLine("AB", 0, 0x0100)
                                      << QStringList{command(w, "Title", "0100", "AB", FrameData::TextGb2312)};
        QTest::newRow("BIG5 label as BIG5") << labelLine("AB", 2, 0x0100)
                                            << QStringList{command(w, "Title", "0100", "AB", FrameData::TextBig5)};
        QTest::newRow("Unicode label as UTF-16") << labelLine("AB", 3, 0x0100)
                                                 << QStringList{command(w, "Title", "0100", "AB", FrameData::TextUtf16Be)};
        QTest::newRow("ASCII label as GB2312") << labelLine("AB", 4, 0x0100)
                                               << QStringList{command(w, "Title", "0100", "AB", FrameData::TextGb2312)};
        QTest::newRow("unicode label as UTF-16") << labelLine("AB", 6, 0x0100)
                                                 << QStringList{command(w, "Title", "0100", "AB", FrameData::TextUtf16Be)};
        QTest::newRow("custom font label as GBK") << labelLine("AB", 9, 0x0100)
                                                  << QStringList{command(w, "Title", "0100", "AB", FrameData::TextGbk)};
        // A static label whose write address is 0xFFFF still has its row, with FFFF as the
        // address.
        QTest::newRow("static text label has its row") << labelLine("AB", 1, 0xFFFF, 1)
                                                       << QStringList{command(w, "Title", "FFFF", "AB", FrameData::TextGbk)};

        const auto numberLine = [](const QString &type) {
            NumberRecord r;
            r.objectName = r.name = QStringLiteral("number_0");
            r.writeAddr = 0x0010;
            r.dataType = type;
            r.defaultNumber = QStringLiteral("7");
            return lineOf<NumberRecord, number_toCfgLine>(r);
        };
        // The number's data type chooses the form: the _H8 types map to their char forms and a bit
        // type such as bit3 maps to short.
        QTest::newRow("number uchar_H8") << numberLine("uchar_H8")
                                         << QStringList{command("number_0", "number_0", "0010", "7", FrameData::Uchar)};
        QTest::newRow("number char_H8") << numberLine("char_H8")
                                        << QStringList{command("number_0", "number_0", "0010", "7", FrameData::Char)};
        QTest::newRow("number longlong") << numberLine("longlong")
                                         << QStringList{command("number_0", "number_0", "0010", "7", FrameData::Longlong)};
        QTest::newRow("number bit type as short") << numberLine("bit3")
                                                  << QStringList{command("number_0", "number_0", "0010", "7", FrameData::Short)};

        IconRecord icon;
        icon.objectName = icon.name = QStringLiteral("icon_0");
        icon.writeAddr = 0x0030;
        icon.defaultDisplayID = QStringLiteral("40000");
        // A display id of 40000 fits only as a ushort, and ushort is the form it gets.
        QTest::newRow("icon id as ushort") << lineOf<IconRecord, icon_toCfgLine>(icon)
                                           << QStringList{command("icon_0", "icon_0", "0030", "40000", FrameData::Ushort)};
        GifRecord gif;
        gif.objectName = QStringLiteral("gif_0");
        gif.name = QStringLiteral("G");
        gif.WriteAddr = 0x0040;
        gif.startCode = 1;
        // The gif writes its start code at the address in its WriteAddr field, as a ushort.
        QTest::newRow("gif start code") << lineOf<GifRecord, gif_toCfgLine>(gif)
                                        << QStringList{command("gif_0", "G", "0040", "1", FrameData::Ushort)};
        UitimerRecord timer;
        timer.objectName = timer.name = QStringLiteral("uitimer_1");
        timer.presetAddr = 0x0101;
        timer.presetAddr_value = 120;
        timer.countAddr = 0x0100;
        timer.countAddr_value = 5;
        timer.controlAddr = 0xFFFF;
        timer.controlAddr_value = 1;
        // The timer yields preset, count and control rows in that order, named preset_Addr,
        // calc_Addr and ctrl_Addr, each as a ushort; the control row is kept even at 0xFFFF.
        QTest::newRow("uitimer three rows") << lineOf<UitimerRecord, uitimer_toCfgLine>(timer)
                                            << QStringList{command("uitimer_1", "preset_Addr", "0101", "120", FrameData::Ushort),
                                                           command("uitimer_1", "calc_Addr", "0100", "5", FrameData::Ushort),
                                                           command("uitimer_1", "ctrl_Addr", "FFFF", "1", FrameData::Ushort)};
        QrcodeRecord qr;
        qr.objectName = qr.name = QStringLiteral("qrcode_0");
        qr.writeAddr = 0x0200;
        qr.content = QStringLiteral("https://a.b");
        // Qrcode content is written as UTF-8 text.
        QTest::newRow("qrcode as UTF-8") << lineOf<QrcodeRecord, qrcode_toCfgLine>(qr)
                                         << QStringList{command("qrcode_0", "qrcode_0", "0200", "https://a.b", FrameData::TextUtf8)};
        QTest::newRow("progress") << progressLine(50)
                                  << QStringList{command("progress_0", "progress_0", "1000", "50", FrameData::Short)};
        QTest::newRow("negative progress") << progressLine(-5)
                                           << QStringList{command("progress_0", "progress_0", "1000", "-5", FrameData::Short)};
        // The autoVar preset of 40000 is written as a ushort at the preset address, with an empty
        // name.
        QTest::newRow("autoVar preset as ushort") << autoVarLine(40000)
                                                  << QStringList{command("autoVar_0", "", "2000", "40000", FrameData::Ushort)};
        const auto cameraLine = [](const QString &state) {
            CameraRecord r;
            r.objectName = r.name = QStringLiteral("camera_0");
            r.writeAddr = 0x0050;
            r.defaultState = state;
            return lineOf<CameraRecord, camera_toCfgLine>(r);
        };
        // The camera's state text ON becomes 1; the comparison is case-sensitive, so on becomes 0.
        QTest::newRow("camera on") << cameraLine("ON") << QStringList{command("camera_0", "camera_0", "0050", "1", FrameData::Short)};
        QTest::newRow("camera on in lower case") << cameraLine("on")
                                                 << QStringList{command("camera_0", "camera_0", "0050", "0", FrameData::Short)};
        RtouchRecord rt;
        rt.objectName = rt.name = QStringLiteral("rtouch_0");
        rt.writeAddr = 0xFFFF;
        rt.minValue = -100;
        rt.defaultValue = -20;
        // An rtouch with no write address still gives its row, and -20 stays negative as a short.
        QTest::newRow("rtouch negative, no address") << lineOf<RtouchRecord, rtouch_toCfgLine>(rt)
                                                     << QStringList{command("rtouch_0", "rtouch_0", "FFFF", "-20", FrameData::Short)};
        // A number address of 0xFFFF means there is no number display, so the needle has only its
        // own row.
        QTest::newRow("needle without number display") << needleLine(0xFFFF, "int")
                                                       << QStringList{command("needle_0", "needle_0", "0020", "90", FrameData::Short)};
        QTest::newRow("needle with number display")
            << needleLine(0x0021, "int")
            << QStringList{command("needle_0", "needle_0", "0020", "90", FrameData::Short),
                           command("needle_0", "needle_0", "0021", "50", FrameData::Int)};
        // A bit type on the number display is written as a short, like the number kind's bit
        // types.
        QTest::newRow("needle number of a bit type")
            << needleLine(0x0021, "bit5")
            << QStringList{command("needle_0", "needle_0", "0020", "90", FrameData::Short),
                           command("needle_0", "needle_0", "0021", "50", FrameData::Short)};
        BitIconRecord bit;
        bit.objectName = QStringLiteral("bitIcon_0");
        // Both of these kinds produce no commands.
        QTest::newRow("bitIcon has none") << lineOf<BitIconRecord, bitIcon_toCfgLine>(bit) << QStringList();
        PopboxRecord pop;
        pop.objectName = QStringLiteral("popbox_0");
        QTest::newRow("popbox has none") << lineOf<PopboxRecord, popbox_toCfgLine>(pop) << QStringList();
    }
    void kindCommands()
    {
        QFETCH(QString, line);
        QTEST(commandsOf(line), "commands");
    }

    void systemRows()
    {
        ProjectSettings settings;
        // A BLON setting of 40 appears as 0028 in the second row, at 7001.
        settings.lineEdit_BLON = "40";
        // The fixed time lets the date and time rows be checked: 7002 to 7007 hold 26 as 001A,
        // then 3, 5, 7, 8 and 9.
        const QDateTime now(QDate(2026, 3, 5), QTime(7, 8, 9));
        QStringList rows = systemCommandRows(settings, now);
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows.first(), QString("-,SystemFunction,Switch Page,5AA5,07,10,7000,0000,FF03\n"));
        QCOMPARE(rows.at(2), QString("-,SystemFunction,Year,5AA5,07,10,7002,001A,DF08\n"));
        QStringList addresses, data;
        for (const QString &row : rows) {
            addresses << row.section(',', 6, 6);
            data << row.section(',', 7, 7);
        }
        // The system addresses are not contiguous: 7009, 700C and everything from 7011 to 703E
        // have no row.
        QCOMPARE(addresses, QStringList({"7000", "7001", "7002", "7003", "7004", "7005", "7006", "7007", "7008", "700A",
                                         "700B", "700D", "700E", "700F", "7010", "703F"}));
        QCOMPARE(data, QStringList({"0000", "0028", "001A", "0003", "0005", "0007", "0008", "0009", "0000", "0000", "000A",
                                    "0000", "0000", "0014", "0005", "0000"}));
        // Turning on AutoBL sets the 700E row to 0001, and KPTM text that is not a number makes
        // the 7010 row 0000, where the first settings gave 0005.
        settings.checkBox_AutoBL = true;
        settings.lineEdit_KPTM = "x";
        rows = systemCommandRows(settings, now);
        QCOMPARE(rows.at(12).section(',', 7, 7), QString("0001"));
        QCOMPARE(rows.at(14).section(',', 7, 7), QString("0000"));
    }

    void projectWithoutWidgetRows()
    {
        exporttests::Project project;
        // A single empty page gives no widget rows, but the system rows are still written after
        // the header.
        QVERIFY(project.addPage({}));
        StringListLog log;
        const QDateTime now(QDate(2026, 1, 1), QTime(0, 0));
        QVERIFY(exportSerialCommands(project.session, project.path(), ProjectSettings(), now, log));
        const QStringList lines = QString::fromUtf8(project.file("SerialPortCommands.csv")).split('\n');
        QCOMPARE(lines.size(), 18);  // header, 16 rows, the empty text after the last line feed
        // The header's Name column is padded with spaces and must match exactly.
        QCOMPARE(lines.first(), QString("Page,WidgetName,Name    ,Header,Length,Cmd,Addr,Data,CRC"));
        QCOMPARE(lines.at(1), QString("-,SystemFunction,Switch Page,5AA5,07,10,7000,0000,FF03"));
        QCOMPARE(lines.last(), QString());
        // A successful export logs exactly one line.
        QCOMPARE(log.lines, QStringList{"The serial port command was successfully generated!"});
    }

    void widgetRowsInPageOrder()
    {
        exporttests::Project project;
        PopboxRecord pop;
        pop.objectName = QStringLiteral("popbox_0");
        // The popbox sits between the label and the progress bar and, since it has no commands,
        // leaves no row.
        QVERIFY(project.addPage({labelLine("AB", 1, 0x1000), lineOf<PopboxRecord, popbox_toCfgLine>(pop), progressLine(50)}));
        QVERIFY(project.addPage({}));
        QVERIFY(project.addPage({autoVarLine(40000)}));
        StringListLog log;
        const QDateTime now(QDate(2026, 1, 1), QTime(0, 0));
        QVERIFY(exportSerialCommands(project.session, project.path(), ProjectSettings(), now, log));
        const QStringList lines = QString::fromUtf8(project.file("SerialPortCommands.csv")).split('\n');
        // The header, 16 system rows, two rows for page 0, one for page 2 and the empty text after
        // the last line feed make 21.
        QCOMPARE(lines.size(), 21);
        // Widget rows follow the 16 system rows, so page 0's rows start at index 17; 50 is written
        // as 0032 and the label text as 41420000.
        QCOMPARE(lines.mid(17, 2), QStringList({"Page0,label_1,Title,5AA5,09,10,1000,41420000,BC79",
                                                "Page0,progress_0,progress_0,5AA5,07,10,1000,0032,60D6"}));
        // The empty second page adds nothing; the third page's rows carry its position.
        QCOMPARE(lines.at(19).section(',', 0, 7), QString("Page2,autoVar_0,,5AA5,07,10,2000,9C40"));
        QCOMPARE(lines.at(20), QString());
    }

    void noPageGivesTheHeaderAlone()
    {
        exporttests::Project project;
        StringListLog log;
        // With no pages the file holds only the header, without the system rows, and the export
        // still returns true.
        QVERIFY(exportSerialCommands(project.session, project.path(), ProjectSettings(), QDateTime::currentDateTime(), log));
        QCOMPARE(project.file("SerialPortCommands.csv"), QByteArray(serialCommandHeader));
        // This case logs its own line in place of the success line.
        QCOMPARE(log.lines, QStringList{"There aren't any variable to bin!"});
    }

    void failedWriteSaysWhatFailed()
    {
        exporttests::Project project;
        QVERIFY(project.addPage({}));
        QVERIFY(QDir(project.path()).mkdir("SerialPortCommands.csv"));  // a folder where the file goes
        StringListLog log;
        // The failed write makes the export return false and log one line naming the full path.
        QVERIFY(!exportSerialCommands(project.session, project.path(), ProjectSettings(), QDateTime::currentDateTime(), log));
        QCOMPARE(log.lines.size(), 1);
        QVERIFY(log.lines.first().startsWith("Fail to write " + project.path() + "SerialPortCommands.csv"));
    }
};

QTEST_MAIN(TestSerialCommands)
#include "tst_serialcommands.moc"
