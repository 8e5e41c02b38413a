// The emulator's variable table reads back the lists the designer writes: the rows it takes
// from TouchWidget.csv and DisplayWidget.csv, merged by page.
#include "designer/export/variablelist.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slider/slider.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/project/storagelog.h"
#include "emulator/window/variableaccess.h"
#include "emulator/window/variablerows.h"
#include "tests/designer/export/exportfixture.h"

#include <QtTest>

using namespace kestrune;
using exporttests::lineOf;

namespace {

// Checks that the emulator's variable table reads back what the designer's export writes. A
// three-page project is filled with config lines built from each kind's record through its
// toCfgLine function. exportVariableCsv writes TouchWidget.csv and DisplayWidget.csv into the
// project folder, and listVariableRows reads both files back into rows ordered by page. labelLine
// builds a label line from a write address, a parameter address and an encoding byte.
QString labelLine(quint16 writeAddr, quint16 parameterAddr, quint8 encoding)
{
    // The name differs from the object name so the rows show which value fills each column: the
    // object name gives the widget name and the name the description.
    LabelRecord r;
    r.objectName = QStringLiteral("label_1");
    r.name = QStringLiteral("Title");
    r.writeAddr = writeAddr;
    r.parameterAddr = parameterAddr;
    // Encoding 2 comes back as EncodingBig5 on the label's text row, while its parameter row keeps
    // GB2312.
    r.encoding = encoding;
    QString line;
    label_toCfgLine(line, r);
    return line;
}

}  // namespace

class TestListReadBack : public QObject
{
    Q_OBJECT

private slots:
    void emulatorReadsTheLists()
    {
        // The fixture holds a session and a folder; each addPage appends a page whose position
        // becomes the page column, 0 to 2 here.
        exporttests::Project project;
        NumberRecord number;
        number.objectName = number.name = QStringLiteral("number_0");
        number.writeAddr = 0x0020;
        number.dataType = QStringLiteral("int");
        // Each of the timer's three addresses comes back as its own row, named from the timer's
        // name T1 with a CalcAddr, PresetAddr or CtrlAddr suffix.
        UitimerRecord timer;
        timer.objectName = QStringLiteral("uitimer_1");
        timer.name = QStringLiteral("T1");
        timer.countAddr = 0x0100;
        timer.presetAddr = 0x0101;
        timer.controlAddr = 0x0102;
        // Only a parameter address is set, so the RTC yields its VectorAddr row alone.
        RTCRecord rtc;
        rtc.objectName = rtc.name = QStringLiteral("RTC_0");
        rtc.parameterAddr = 0x2000;
        SliderRecord slider;
        slider.objectName = slider.name = QStringLiteral("slider_2");
        slider.writeAddr = 0x1000;
        RtouchRecord ring;
        ring.objectName = ring.name = QStringLiteral("rtouch_0");
        ring.writeAddr = 0x1100;
        QrcodeRecord qr;
        qr.objectName = qr.name = QStringLiteral("qrcode_0");
        qr.writeAddr = 0x0300;

        // Page 0 lists the slider last, yet its row leads that page in the expected table.
        QVERIFY(project.addPage({labelLine(0x0010, 0x0400, 2), lineOf<NumberRecord, number_toCfgLine>(number),
                                 lineOf<SliderRecord, slider_toCfgLine>(slider)}));
        QVERIFY(project.addPage({lineOf<RtouchRecord, rtouch_toCfgLine>(ring)}));
        QVERIFY(project.addPage({lineOf<UitimerRecord, uitimer_toCfgLine>(timer), lineOf<RTCRecord, RTC_toCfgLine>(rtc),
                                 lineOf<QrcodeRecord, qrcode_toCfgLine>(qr)}));
        StringListLog log;
        // The export must succeed before anything is read back; the log only collects its lines.
        QVERIFY(exportVariableCsv(project.session, project.path(), log));

        using vimbrel::VariableRow;
        // A page's touch rows stand before its display rows.
        const QVector<VariableRow> expected = {
            {"0", "slider_2", "slider_2", "0x1000", vimbrel::TypeShort, vimbrel::EncodingGb2312},
            {"0", "label_1", "Title", "0x0010", vimbrel::TypeString, vimbrel::EncodingBig5},
            {"0", "label_1", "Title_VectorAddr", "0x0400", vimbrel::TypeShort, vimbrel::EncodingGb2312},
            {"0", "number_0", "number_0", "0x0020", vimbrel::TypeInt, vimbrel::EncodingGb2312},
            {"1", "rtouch_0", "rtouch_0", "0x1100", vimbrel::TypeShort, vimbrel::EncodingGb2312},
            {"2", "uitimer_1", "T1_CalcAddr", "0x0100", vimbrel::TypeShort, vimbrel::EncodingGb2312},
            {"2", "uitimer_1", "T1_PresetAddr", "0x0101", vimbrel::TypeShort, vimbrel::EncodingGb2312},
            {"2", "uitimer_1", "T1_CtrlAddr", "0x0102", vimbrel::TypeShort, vimbrel::EncodingGb2312},
            {"2", "RTC_0", "RTC_0_VectorAddr", "0x2000", vimbrel::TypeShort, vimbrel::EncodingGb2312},
            {"2", "qrcode_0", "qrcode_0", "0x0300", vimbrel::TypeString, vimbrel::EncodingUtf8},
        };
        // Both paths are built from the same folder the export wrote into.
        const QVector<VariableRow> rows =
            vimbrel::listVariableRows(project.path() + "TouchWidget.csv", project.path() + "DisplayWidget.csv");
        // Comparing sizes first keeps the loop below from indexing past the end of either vector.
        QCOMPARE(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            const VariableRow &r = rows.at(i);
            // The index and every field are joined into one text so that a failing row reports its
            // position and contents.
            const QString shown = QStringList{QString::number(i), r.page, r.widgetName, r.description, r.addressText,
                                              QString::number(r.type), QString::number(r.encoding)}
                                      .join(QLatin1Char(' '));
            QVERIFY2(r == expected.at(i), qPrintable(shown));
        }
    }
};

QTEST_MAIN(TestListReadBack)
#include "tst_listreadback.moc"
