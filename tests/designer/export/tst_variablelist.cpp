// The variable lists TouchWidget.csv and DisplayWidget.csv: every kind's rows and the files
// the export writes.
#include "designer/export/variablelist.h"
#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/encoder/encoder.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/kbkey/kbkey.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/slider/slider.h"
#include "designer/kinds/slidemenupro/slidemenupro.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/kinds/varadj/varadj.h"
#include "designer/kinds/video/video.h"
#include "designer/kinds/wav/wav.h"
#include "designer/project/storagelog.h"
#include "tests/designer/export/exportfixture.h"

#include <QtTest>

using namespace kestrune;
using exporttests::lineOf;
using exporttests::widgetOn;

namespace {

// Fills a label record with fixed name, word length 20, parameter address 0xFFFF and encoding 1,
// then renders it with label_toCfgLine. staticText picks the case: 0 gives a display row (the
// "label" row) and 1 gives no row at all (the "static text" row).
QString labelLine(int slot, quint16 writeAddr, quint8 staticText)
{
    LabelRecord r;
    r.objectName = QStringLiteral("label_%1").arg(slot);
    r.name = QStringLiteral("Title");
    r.writeAddr = writeAddr;
    r.wordLength = 20;
    r.parameterAddr = 0xFFFF;
    r.encoding = 1;
    r.staticText = staticText;
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// Only the object name and write address are set, and every other field keeps SliderRecord's
// defaults. The expected touch rows here and in exportWritesBothLists, with length 2 and two blank
// fields, rest on those defaults.
QString sliderLine(int slot, quint16 writeAddr)
{
    SliderRecord r;
    r.objectName = QStringLiteral("slider_%1").arg(slot);
    r.writeAddr = writeAddr;
    return lineOf<SliderRecord, slider_toCfgLine>(r);
}

// Writes the encoder line by hand rather than from a record: a fixed head, then exactly 16 item
// fields each ended by ';', then a closing "1;". With items {"a"} the item part is "a;" followed
// by fifteen "NULL;".
QString encoderLine(const QStringList &items)
{
    QString line = QStringLiteral("encoder_0:0x0010,1,2,3,4,knob,");
    for (int i = 0; i < 16; ++i)
        line += items.value(i, QStringLiteral("NULL")) + QLatin1Char(';');
    return line + QStringLiteral("1;");
}

// Eight pairs from addresses base, base + 1, ... with values 1, 2, ...
QString pairsText(int base)
{
    // Pair k is address base + k with value k + 1, both through hexText at width 4. For base 0x300
    // that runs from (0x300, 1) to (0x307, 8), giving 16 comma-joined fields.
    QStringList f;
    for (int k = 0; k < 8; ++k)
        f << hexText(quint32(base + k), 4) << hexText(quint32(k + 1), 4);
    return f.join(',');
}

// repeated(16) leaves a trailing comma that chopped(1) removes. That leaves sixteen "0xFFFF"
// fields that sit between two other fields of an item, just as pairsText does.
const QString freePairs = QStringLiteral("0xFFFF,").repeated(16).chopped(1);

// The rows of the lines as the two lists hold them, without the headers.
QPair<QString, QString> rowsOf(const QList<PageWidgetLine> &lines)
{
    // Joining with an empty separator simply concatenates the rows. Each expected row carries its
    // own "\n", so a missing, extra or reordered row changes the compared text.
    const VariableListTexts texts = variableListTexts(lines);
    return {texts.touch.join(QString()), texts.display.join(QString())};
}

}  // namespace

// Each slot is one test function that QTEST_MAIN runs in turn; the _data slot feeds kindRows one
// case per row.
class TestVariableList : public QObject
{
    Q_OBJECT

private slots:
    // Each case places one widget line on the given page and states the exact text of both lists
    // for it. An empty column means that kind adds no row to that list, and no case here fills
    // both columns.
    void kindRows_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("touch");
        QTest::addColumn<QString>("display");

        // The page index leads the row, then object name, name, write address and the word length
        // 20 set by labelLine.
        QTest::newRow("label") << 0 << labelLine(3, 0x0010, 0) << "" << "0,label_3,Title,0x0010,20,0xFFFF,24,1\n";
        QTest::newRow("static text") << 0 << labelLine(3, 0x0010, 1) << "" << "";
        RTCRecord rtc;
        rtc.objectName = rtc.name = QStringLiteral("RTC_0");
        rtc.parameterAddr = 0x2000;
        // An RTC record with only names and parameter address set leaves its write address and
        // length fields blank.
        QTest::newRow("RTC") << 0 << lineOf<RTCRecord, RTC_toCfgLine>(rtc) << "" << "0,RTC_0,RTC_0, , ,0x2000,9\n";
        UitimerRecord timer;
        timer.objectName = QStringLiteral("uitimer_1");
        timer.name = QStringLiteral("T1");
        timer.countAddr = 0x0100;
        timer.presetAddr = 0x0101;
        timer.controlAddr = 0x0102;
        // The count address comes first with length 2, then the preset and control addresses
        // follow, each with length 2.
        QTest::newRow("uitimer") << 0 << lineOf<UitimerRecord, uitimer_toCfgLine>(timer) << ""
                                 << "0,uitimer_1,T1,0x0100,2,0xFFFF,48,0x0101,2,0x0102,2\n";
        NumberRecord number;
        number.objectName = number.name = QStringLiteral("number_0");
        number.writeAddr = 0x0020;
        number.byteLength = 2;
        number.parameterAddr = 0x0300;
        number.unitSymbol = QStringLiteral("abc");
        number.unitSymbol_length = 3;
        number.dataType = QStringLiteral("long");
        // The widget sits on page 1 here, so the row's first field is 1, not 0.
        QTest::newRow("number long with unit") << 1 << lineOf<NumberRecord, number_toCfgLine>(number) << ""
                                               << "1,number_0,number_0,0x0020,2,0x0300,19,0x83\n";
        GifRecord gif;
        gif.objectName = QStringLiteral("gif_2");
        gif.name = QStringLiteral("G");
        gif.WriteAddr = 0x0040;
        gif.byteLength = 2;
        QTest::newRow("gif") << 0 << lineOf<GifRecord, gif_toCfgLine>(gif) << "" << "0,gif_2,G,0x0040,2,0xFFFF,53\n";
        ClockRecord clock;
        clock.objectName = clock.name = QStringLiteral("Clock_0");
        // A clock record with only names set gives 0xFFFF for both addresses and length 0.
        QTest::newRow("new Clock") << 0 << lineOf<ClockRecord, Clock_toCfgLine>(clock) << ""
                                   << "0,Clock_0,Clock_0,0xFFFF,0,0xFFFF,26\n";
        PngNumberRecord png;
        png.objectName = png.name = QStringLiteral("pngNumber_0");
        png.writeAddr = 0x0050;
        png.byteLength = 4;
        png.dataType = QStringLiteral("int");
        QTest::newRow("pngNumber int") << 0 << lineOf<PngNumberRecord, pngNumber_toCfgLine>(png) << ""
                                       << "0,pngNumber_0,pngNumber_0,0x0050,4,0xFFFF,14,0x82\n";
        WavRecord wav;
        wav.objectName = wav.name = QStringLiteral("wav_0");
        QTest::newRow("new wav") << 0 << lineOf<WavRecord, wav_toCfgLine>(wav) << "" << "0,wav_0,wav_0, , ,0xFFFF,2\n";
        RProgressRecord rp;
        rp.objectName = QStringLiteral("rProgress_0");
        rp.name = QStringLiteral("R");
        rp.writeAddr = 0x0060;
        rp.parameterAddr = 0x0600;
        QTest::newRow("rProgress") << 0 << lineOf<RProgressRecord, rProgress_toCfgLine>(rp) << ""
                                   << "0,rProgress_0,R,0x0060,2,0x0600,34\n";
        VideoRecord video;
        video.objectName = video.name = QStringLiteral("video_0");
        video.parameterAddr = 0x0700;
        // Only the parameter address is set, so the write fields stay blank.
        QTest::newRow("video block of 44 bytes") << 0 << lineOf<VideoRecord, video_toCfgLine>(video) << ""
                                                 << "0,video_0,video_0, , ,0x0700,44\n";
        AutoVarRecord autoVar;
        autoVar.objectName = QStringLiteral("autoVar_0");
        autoVar.presetAddr = 0xFFFF;
        autoVar.targetAddr = 0x0800;
        // The record's name is empty, so the Name field is empty ("autoVar_0,,"). The expected
        // write address is 0xFFFF rather than the target address 0x0800.
        QTest::newRow("autoVar without preset address") << 0 << lineOf<AutoVarRecord, autoVar_toCfgLine>(autoVar) << ""
                                                        << "0,autoVar_0,,0xFFFF,2,0xFFFF,65\n";

        // With all 16 items NULL the encoder adds no row to either list.
        QTest::newRow("encoder without items") << 0 << encoderLine({}) << "" << "";
        // Each mode 2 or mode 3 item adds one touch row with the address that follows its mode.
        // The NULL item between them adds nothing, so two rows come out.
        QTest::newRow("encoder modes 2 and 3")
            << 0 << encoderLine({"2,0x0030,0,100,1,+,Enable,Disable", "NULL", "3,0x0031,0,10,1,Enable"})
            << "0,encoder_0,knob,0x0030,2, \n0,encoder_0,knob,0x0031,2, \n" << "";
        QString mode1Rows;
        // A mode-1 item whose sixteen pair fields are all 0xFFFF still gives eight touch rows, one
        // per pair.
        for (int k = 0; k < 8; ++k)
            mode1Rows += "0,encoder_0,knob,0xFFFF,2,0xFFFF, , \n";
        QTest::newRow("encoder mode 1, pairs unset") << 0 << encoderLine({"1,Page0001," + freePairs + ",Disable"})
                                                     << mode1Rows << "";
        QString longPressRows;
        // Of the three pair lists (0x100, 0x200, 0x300), only the third becomes rows. So the eight
        // expected rows run from 0x0300 with 0x0001 to 0x0307 with 0x0008.
        for (int k = 0; k < 8; ++k)
            longPressRows += QStringLiteral("0,encoder_0,knob,%1,2,%2, , \n").arg(hexText(quint32(0x300 + k), 4),
                                                                                 hexText(quint32(k + 1), 4));
        QTest::newRow("encoder mode 4 lists the long press")
            << 0
            << encoderLine({QStringLiteral("4,Page0001,Disable,%1,Page0002,10,Disable,%2,Page0003,20,Disable,%3")
                                .arg(pairsText(0x100), pairsText(0x200), pairsText(0x300))})
            << longPressRows << "";
        // Both a mode-5 item and an item cut off after "2,0x" are expected to add no row.
        QTest::newRow("encoder item of mode 5 and a short item") << 0 << encoderLine({"5,0x0030,0,1,1,+,Enable,Disable", "2,0x"})
                                                                 << "" << "";

        // The slider sits on page 3, and the row's first field follows it.
        QTest::newRow("slider") << 3 << sliderLine(2, 0x1000) << "3,slider_2,slider_2,0x1000,2, , \n" << "";
        ButtonRecord button;
        button.objectName = button.name = QStringLiteral("button_0");
        button.returnValue = 0x0020;
        QTest::newRow("button without page") << 0 << lineOf<ButtonRecord, button_toCfgLine>(button)
                                             << "0,button_0,button_0, , ,0x0020,\n" << "";
        // The same record is reused with only pageGoto set, so just the last field changes, from
        // empty to "Page2".
        button.pageGoto = QStringLiteral("Page2");
        QTest::newRow("button with page") << 0 << lineOf<ButtonRecord, button_toCfgLine>(button)
                                          << "0,button_0,button_0, , ,0x0020,Page2\n" << "";
        VarAdjRecord varAdj;
        varAdj.objectName = varAdj.name = QStringLiteral("varAdj_0");
        varAdj.writeAddr = 0x0070;
        varAdj.dataType = QStringLiteral("int");
        QTest::newRow("varAdj int") << 0 << lineOf<VarAdjRecord, varAdj_toCfgLine>(varAdj)
                                    << "0,varAdj_0,varAdj_0,0x0070,2, , ,0x82\n" << "";
        KeypadRecord keypad;
        keypad.objectName = keypad.name = QStringLiteral("keypad_0");
        keypad.writeAddr = 0x0080;
        keypad.byteLength = 10;
        QTest::newRow("keypad") << 0 << lineOf<KeypadRecord, keypad_toCfgLine>(keypad)
                                << "0,keypad_0,keypad_0,0x0080,10, , \n" << "";
        KbkeyRecord key;
        key.objectName = key.name = QStringLiteral("kbkey_0");
        key.keyCode = 0x0041;
        QTest::newRow("kbkey") << 0 << lineOf<KbkeyRecord, kbkey_toCfgLine>(key) << "0,kbkey_0,kbkey_0, , ,0x0041, \n" << "";
        BatVarRecord bat;
        bat.objectName = bat.name = QStringLiteral("batVar_0");
        bat.writeAddr[0] = 0x0090;
        bat.writeAddr_value[0] = 0x0005;
        // Only the first address/value pair is set. The row then holds that pair, fourteen 0xFFFF
        // fields and a blank last field: 3 + 2 + 14 + 1 = 20 fields.
        QTest::newRow("batVar of twenty fields")
            << 0 << lineOf<BatVarRecord, batVar_toCfgLine>(bat)
            << "0,batVar_0,batVar_0,0x0090,0x0005," + QStringLiteral("0xFFFF,").repeated(14) + " \n" << "";
        NeedleRecord needle;
        needle.objectName = needle.name = QStringLiteral("needle_0");
        needle.writeAddr = 0x2000;
        needle.parameterAddr = 0x2100;
        needle.showNumber_numberAddr = 0x2200;
        needle.showNumber_dataType = QStringLiteral("int");
        QTest::newRow("needle int number") << 0 << lineOf<NeedleRecord, needle_toCfgLine>(needle) << ""
                                           << "0,needle_0,needle_0,0x2000,2,0x2100,59,0x2200,4\n";
        // Only the number's data type changes, and the last field follows it: 4 for int above, 2
        // for ushort here.
        needle.showNumber_dataType = QStringLiteral("ushort");
        QTest::newRow("needle ushort number") << 0 << lineOf<NeedleRecord, needle_toCfgLine>(needle) << ""
                                              << "0,needle_0,needle_0,0x2000,2,0x2100,59,0x2200,2\n";
        PopboxRecord pop;
        pop.objectName = QStringLiteral("popbox_0");
        // Popbox and slidemenuPro lines are expected to add nothing to either list.
        QTest::newRow("popbox") << 0 << lineOf<PopboxRecord, popbox_toCfgLine>(pop) << "" << "";
        SlidemenuProRecord menu;
        menu.objectName = QStringLiteral("slidemenuPro_0");
        QTest::newRow("slidemenuPro") << 0 << lineOf<SlidemenuProRecord, slidemenuPro_toCfgLine>(menu) << "" << "";
    }
    void kindRows()
    {
        QFETCH(int, page);
        QFETCH(QString, line);
        // Wraps the single line as a widget on the case's page, then QTEST compares each list with
        // the column of the same name.
        const auto rows = rowsOf({widgetOn(page, line)});
        QTEST(rows.first, "touch");
        QTEST(rows.second, "display");
    }

    void exportWritesBothLists()
    {
        exporttests::Project project;
        // Page 0 has a label with a row, a static label without one, and a slider. Page 1 stays
        // empty. Page 2 has a slider and a label, so both files get rows with page ids 0 and 2, in
        // page order.
        QVERIFY(project.addPage({labelLine(3, 0x0010, 0), labelLine(4, 0x0030, 1), sliderLine(1, 0x0040)}));
        QVERIFY(project.addPage({}));
        QVERIFY(project.addPage({sliderLine(2, 0x1000), labelLine(5, 0x0050, 0)}));
        StringListLog log;
        QVERIFY(exportVariableCsv(project.session, project.path(), log));
        // A successful export that has rows writes nothing to the log.
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(project.file("TouchWidget.csv"),
                 QByteArray(touchListHeader) + "0,slider_1,slider_1,0x0040,2, , \n2,slider_2,slider_2,0x1000,2, , \n");
        QCOMPARE(project.file("DisplayWidget.csv"), QByteArray(displayListHeader)
                                                        + "0,label_3,Title,0x0010,20,0xFFFF,24,1\n"
                                                          "2,label_5,Title,0x0050,20,0xFFFF,24,1\n");

        // A second export after the widgets went holds nothing of the first.
        QVERIFY(writePageCfg(project.session, pageCfgPath(project.path(), "0001"), {"Page:0001;"}));
        QVERIFY(writePageCfg(project.session, pageCfgPath(project.path(), "0003"), {"Page:0003;"}));
        // The export reads the rewritten page files, which hold only their page line now. Each
        // list is therefore just its header, with no rows carried over from the first export.
        QVERIFY(exportVariableCsv(project.session, project.path(), log));
        QCOMPARE(project.file("TouchWidget.csv"), QByteArray(touchListHeader));
        QCOMPARE(project.file("DisplayWidget.csv"), QByteArray(displayListHeader));
    }

    // With no page at all, both files are still written with their headers. The export returns
    // true and logs exactly one line. The header bytes are spelled out here, pinning
    // touchListHeader and displayListHeader to these texts.
    void noPageGivesTheHeadersAlone()
    {
        exporttests::Project project;
        StringListLog log;
        QVERIFY(exportVariableCsv(project.session, project.path(), log));
        QCOMPARE(project.file("TouchWidget.csv"), QByteArray("PageID,WidgetName,Name    ,WriteAddr,Length,\n"));
        QCOMPARE(project.file("DisplayWidget.csv"),
                 QByteArray("PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n"));
        QCOMPARE(log.lines, QStringList{"There aren't any variable to bin!"});
    }

    void failedWriteSaysWhichFile()
    {
        exporttests::Project project;
        QVERIFY(project.addPage({labelLine(3, 0x0010, 0)}));
        // A folder with the file's name makes the write of the display list fail.
        QVERIFY(QDir(project.path()).mkdir("DisplayWidget.csv"));  // a folder where the file goes
        StringListLog log;
        QVERIFY(!exportVariableCsv(project.session, project.path(), log));
        QCOMPARE(log.lines.size(), 1);
        // The log line starts with "Fail to write" and the full path, so the message names the
        // file that failed.
        QVERIFY(log.lines.first().startsWith("Fail to write " + project.path() + "DisplayWidget.csv"));
        // The touch list, which has no rows in this project, is still written with its header even
        // though the display list failed.
        QCOMPARE(project.file("TouchWidget.csv"), QByteArray(touchListHeader));
    }
};

// QTEST_MAIN supplies main and runs the private slots; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestVariableList)
#include "tst_variablelist.moc"
