// The widget address header UI_<project>.h: exact bytes, one page line per page, the kinds
// that name a variable, the two styles, and the file named after the open project.
#include "checksfixture.h"

#include "designer/export/addressheader.h"
#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/slidemenupro/slidemenupro.h"
#include "designer/project/storagelog.h"
#include "tests/support/scripteddialogs.h"

#include <QtTest>

using namespace kestrune;
using kestrune::test::cfgLine;

namespace {

// Builds one label record line as its kind's writer makes it. The object name is label_<slot>, and
// staticText is stored as 1 or 0. The header gives static-text labels no line, and it names every
// other label by its writeAddr.
QString label(int slot, quint16 writeAddr, const QString &name = QString(), bool staticText = false)
{
    LabelRecord r;
    r.objectName = QStringLiteral("label_%1").arg(slot);
    r.name = name;
    r.writeAddr = writeAddr;
    r.staticText = staticText ? 1 : 0;
    return cfgLine<LabelRecord, label_toCfgLine>(r);
}

// The header takes the gif's variable from WriteAddr (capital W), so the row expecting 0x0120
// fails if the 0x0300 filled into the writeAddr actions leaks into the header.
QString gif(quint16 variableAddr)
{
    GifRecord r;
    r.objectName = QStringLiteral("gif_2");
    r.name = QStringLiteral("g");
    r.WriteAddr = variableAddr;
    r.writeAddr.fill(0x0300);  // the write actions' addresses are not the gif's variable
    return cfgLine<GifRecord, gif_toCfgLine>(r);
}

// parameterAddr is fixed at 0x0400 so that the header visibly takes presetAddr instead; for
// example, autoVar(0x0130) must give the line ending in 0x0130.
QString autoVar(quint16 presetAddr)
{
    AutoVarRecord r;
    r.objectName = QStringLiteral("autoVar_0");
    r.name = QStringLiteral("a");
    r.parameterAddr = 0x0400;
    r.presetAddr = presetAddr;
    return cfgLine<AutoVarRecord, autoVar_toCfgLine>(r);
}

// The header writes this kind under the word SLMENU, not its object name's prefix, and uses
// writeAddr as the address.
QString slidemenuPro(quint16 writeAddr)
{
    SlidemenuProRecord r;
    r.objectName = QStringLiteral("slidemenuPro_0");
    r.name = QStringLiteral("s");
    r.writeAddr = writeAddr;
    return cfgLine<SlidemenuProRecord, slidemenuPro_toCfgLine>(r);
}

// The record has a parameter address (0x0500) but no name; the pageLines row with it expects no
// line at all for RTC.
QString rtc()
{
    RTCRecord r;
    r.objectName = QStringLiteral("RTC_0");
    r.parameterAddr = 0x0500;
    return cfgLine<RTCRecord, RTC_toCfgLine>(r);
}

// Builds an expected header line: "#define" with two spaces, an underscore, the name, nine spaces
// and the address. For example, macro("LABEL_PAGE0_label_1", "0x1000") gives the same text as the
// second line in ovenHeaderBytes.
QString macro(const QString &nameAndPage, const QString &address)
{
    return "#define  _" + nameAndPage + "         " + address;
}

}  // namespace

class TestAddressHeader : public QObject
{
    Q_OBJECT

private slots:
    // The header name comes from the project path passed in (Oven.uiprj gives UI_Oven.h), not from
    // other .uiprj files in the folder. Every line ends in \r\n, and style 0 leaves the widget's
    // name out.
    void ovenHeaderBytes()
    {
        test::CheckProject project;
        QVERIFY(project.addPage("0000", {label(1, 0x1000)}));
        // Another project file in the folder does not name the header.
        QVERIFY(project.touch("Zeta.uiprj"));
        StringListLog log;
        QVERIFY(exportWidgetHeader(project.session, projectDir, projectDir + "Oven.uiprj", 0, log));
        QFile file(projectDir + "UI_Oven.h");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("//PAGE:0\r\n#define  _LABEL_PAGE0_label_1         0x1000\r\n"));
        QVERIFY(!project.exists("UI_Zeta.h"));
        QVERIFY(log.lines.isEmpty());
    }

    // Each row lists the widget lines of each page in order (page ids 0000, 0001, ...), the style,
    // and the lines expected without line endings.
    void pageLines_data()
    {
        QTest::addColumn<QList<QStringList>>("pages");
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("expected");
        // In style 0 the name is dropped even when set: label_2 named "u" gives
        // LABEL_PAGE0_label_2 with no suffix.
        QTest::newRow("static text has no line")
            << QList<QStringList>{{label(1, 0x1000, "t", true), label(2, 0x1010, "u")}} << 0
            << QStringList{"//PAGE:0", macro("LABEL_PAGE0_label_2", "0x1010")};
        // Style 1 appends _<name> after the object name.
        QTest::newRow("named style")
            << QList<QStringList>{{label(1, 0x1000, "Temperature"), label(2, 0x1010, "Fan")}} << 1
            << QStringList{"//PAGE:0", macro("LABEL_PAGE0_label_1_Temperature", "0x1000"),
                           macro("LABEL_PAGE0_label_2_Fan", "0x1010")};
        // 0xFFFF gets no special treatment; the label still gets its line with that address.
        QTest::newRow("no variable still named")
            << QList<QStringList>{{label(1, 0xFFFF)}} << 0
            << QStringList{"//PAGE:0", macro("LABEL_PAGE0_label_1", "0xFFFF")};
        // Widgets keep their page order, and the RTC between them is skipped.
        QTest::newRow("gif variable, autoVar preset, no RTC")
            << QList<QStringList>{{gif(0x0120), rtc(), autoVar(0x0130)}} << 0
            << QStringList{"//PAGE:0", macro("GIF_PAGE0_gif_2", "0x0120"), macro("AUTOVAR_PAGE0_autoVar_0", "0x0130")};
        QTest::newRow("slide menu word in both styles")
            << QList<QStringList>{{slidemenuPro(0x0140)}, {slidemenuPro(0x0150)}} << 1
            << QStringList{"//PAGE:0", macro("SLMENU_PAGE0_slidemenuPro_0_s", "0x0140"), "//PAGE:1",
                           macro("SLMENU_PAGE1_slidemenuPro_0_s", "0x0150")};
        // A page without widgets still gives its //PAGE:n line, so page numbers stay in step with
        // page rows.
        QTest::newRow("empty page keeps its page line")
            << QList<QStringList>{{label(1, 0x1000)}, {}, {label(1, 0x2000)}} << 0
            << QStringList{"//PAGE:0", macro("LABEL_PAGE0_label_1", "0x1000"), "//PAGE:1", "//PAGE:2",
                           macro("LABEL_PAGE2_label_1", "0x2000")};
    }
    void pageLines()
    {
        QFETCH(QList<QStringList>, pages);
        QFETCH(int, style);
        QFETCH(QStringList, expected);
        test::CheckProject project;
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY(project.addPage(QString::asprintf("%04d", i), pages.at(i)));
        QCOMPARE(widgetHeaderLines(project.session, projectDir, style), expected);
    }

    // With 12 pages the lines are 12 page lines plus one macro, 13 in all. Page numbers are
    // written in decimal without padding, so the last page is PAGE11 rather than 0011.
    void twoDigitPageNumbers()
    {
        test::CheckProject project;
        for (int i = 0; i < 12; ++i)
            QVERIFY(project.addPage(QString::asprintf("%04d", i), i == 11 ? QStringList{label(1, 0x0010)} : QStringList()));
        const QStringList lines = widgetHeaderLines(project.session, projectDir, 0);
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.mid(11), (QStringList{"//PAGE:11", macro("LABEL_PAGE11_label_1", "0x0010")}));
    }

    void headerName_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("header");
        QTest::newRow("plain") << "/p/Oven.uiprj" << "UI_Oven.h";
        // Only the lowercase .uiprj suffix is replaced: Oven.UIPRJ keeps its extension and gets no
        // .h.
        QTest::newRow("capital extension kept") << "/p/Oven.UIPRJ" << "UI_Oven.UIPRJ";
    }
    void headerName()
    {
        QFETCH(QString, project);
        QFETCH(QString, header);
        QCOMPARE(widgetHeaderName(project), header);
    }

    // With no page rows the export shows one warning dialog yet still returns true, and it
    // truncates an existing header to zero bytes rather than leaving the stale content.
    void noPagesWarnsAndEmptiesTheHeader()
    {
        pelmora::test::ScriptedDialogs dialogs;
        test::CheckProject project;
        QFile old(projectDir + "UI_Oven.h");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stale\r\n");
        old.close();
        StringListLog log;
        QVERIFY(exportWidgetHeader(project.session, projectDir, projectDir + "Oven.uiprj", 0, log));
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.last().text.contains("There aren't any page to bin!"));
        QCOMPARE(QFileInfo(projectDir + "UI_Oven.h").size(), 0);
    }

    void failedWriteIsLogged()
    {
        test::CheckProject project;
        QVERIFY(project.addPage("0000", {label(1, 0x1000)}));
        // A folder at the header's path makes the open fail. The export then returns false and
        // logs exactly one line that starts with the path it could not write.
        QVERIFY(QDir(projectDir).mkdir("UI_Oven.h"));  // a folder where the file should go
        StringListLog log;
        QVERIFY(!exportWidgetHeader(project.session, projectDir, projectDir + "Oven.uiprj", 0, log));
        QCOMPARE(log.lines.size(), 1);
        QVERIFY(log.lines.first().startsWith("Can't write " + projectDir + "UI_Oven.h"));
    }
};

QTEST_MAIN(TestAddressHeader)
#include "tst_addressheader.moc"
