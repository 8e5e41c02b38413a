// The kbkey kind: its line, its touch element (the rectangle turned in its keyboard page's
// frame at every rotation and in the cross-page pass, the report bit, the pressed-look page)
// and the key added, edited and restored through its descriptor.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kbkey/kbkey.h"

#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// The line a new key gets from request(): x 10, y 20, width 40, height 30, key code 0x0020, no
// press page, its slot name, report off and lock state 1.
const QString newLine = QStringLiteral("kbkey_0:10,20,40,30,0x0020,,kbkey_0,Disable,1;");

QString lineWith(const std::function<void(KbkeyRecord &)> &change)
{
    // Builds a line that differs from newLine only by change, read and written through the kbkey
    // line functions.
    return kindtests::lineWith(newLine, kbkey_fromCfgLine, kbkey_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(kbkey_compilePage, line, c);
}

}  // namespace

class TestKbkey : public QObject {
    Q_OBJECT

    QLabel m_canvas;

    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        // Same rectangle as newLine, so lines and compiled edges can be compared against fixed
        // values.
        r.rect = QRect(10, 20, 40, 30);
        return r;
    }

    void edit(int row, const QString &text)
    {
        QStandardItemModel model;
        // Applying the table on a 480 x 272 page at scale 1 bounds the edited rectangle to that
        // page; the lines list is not checked.
        kbkeyKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        kbkeyKind.applyTable(&model, lines, PageFrame{480, 272, 1.0f});
    }

private slots:
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newKeyLineAndBytes()
    {
        QCOMPARE(kbkeyKind.createWidget(request()), 1);
        QCOMPARE(kbkeyKind.workRecordLine(), newLine);
        QCOMPARE(canvasWidgetAt(kbkeyKind, 0)->text(), QStringLiteral("kbkey_0"));
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        // The edges 10, 20, 49, 49 are little-endian right and bottom at x + w - 1 and y + h - 1,
        // followed by key code 0x0020 and ffff for the empty press page; 15 bytes in all, the
        // kind's maximum element size.
        QCOMPARE(compile(newLine, c), QByteArray::fromHex("05800c0a00140031003100" "2000" "ffff"));
        QCOMPARE(kbkeyKind.maxElementSize, 15);
    }

    void fullPageAddsNothing()
    {
        // 200 slots fill one page.
        for (int i = 0; i < 200; ++i)
            QCOMPARE(kbkeyKind.createWidget(request()), 1);
        QCOMPARE(freeSlot(kbkeyKind), -1);
        // With no free slot nothing is created and no widget is added to the canvas.
        QCOMPARE(kbkeyKind.createWidget(request()), 0);
        QCOMPARE(m_canvas.findChildren<QLabel *>().size(), 200);
    }

    void lineReading_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("written");  // the line the record writes back
        // X is read without its sign, so -5 becomes 5.
        QTest::newRow("minus of X dropped") << "kbkey_4:-5,20,40,30,0x0031,Page2,k,Disable,1;"
                                            << "kbkey_4:5,20,40,30,0x0031,Page2,k,Disable,1;";
        // A key code without 0x is not read as hexadecimal and becomes 0x0000.
        QTest::newRow("keyCode without x") << "kbkey_4:5,20,40,30,31,,k,Disable,1;"
                                           << "kbkey_4:5,20,40,30,0x0000,,k,Disable,1;";
        // Only "Enable" in this spelling turns reporting on; lower case is written back as
        // Disable.
        QTest::newRow("enable in lower case") << "kbkey_4:5,20,40,30,0x00F1,,k,enable,2;"
                                              << "kbkey_4:5,20,40,30,0x00F1,,k,Disable,2;";
        QTest::newRow("ends after reportToHost") << "kbkey_4:5,20,40,30,0x00F1,,k,Enable;"
                                                 << "kbkey_4:5,20,40,30,0x00F1,,k,Enable,1;";
        // A missing lock state and a lock state of 0 both come back as 1.
        QTest::newRow("lock 0") << "kbkey_4:5,20,40,30,0x00F1,,k,Enable,0;"
                                << "kbkey_4:5,20,40,30,0x00F1,,k,Enable,1;";
        QTest::newRow("empty name") << "kbkey_4:5,20,40,30,0x00F1,,,Disable,1;"
                                    << "kbkey_4:5,20,40,30,0x00F1,,kbkey_4,Disable,1;";
        // Numbers are kept in 16 bits: 70000 - 65536 = 4464, and key code 0x10031 becomes 0x0031.
        QTest::newRow("X beyond 16 bits") << "kbkey_4:70000,20,40,30,0x10031,,k,Disable,1;"
                                          << "kbkey_4:4464,20,40,30,0x0031,,k,Disable,1;";
    }

    void lineReading()
    {
        QFETCH(QString, line);
        KbkeyRecord r;
        kbkey_fromCfgLine(r, line);
        QString written;
        kbkey_toCfgLine(written, r);
        QTEST(written, "written");
    }

    void compiledFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("pass");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // Reporting turns the second byte from 0x80 to 0xc0; the cross-page pass sets its low bit,
        // giving 0x81 or 0xc1.
        QTest::newRow("report") << lineWith([](KbkeyRecord &r) { r.reportToHost = "Enable"; }) << 0 << 0
                                << QByteArray::fromHex("05c0");
        QTest::newRow("report in the cross-page pass") << lineWith([](KbkeyRecord &r) { r.reportToHost = "Enable"; })
                                                       << 1 << 0 << QByteArray::fromHex("05c1");
        QTest::newRow("cross-page pass") << newLine << 1 << 0 << QByteArray::fromHex("0581");
        QTest::newRow("key code") << lineWith([](KbkeyRecord &r) { r.keyCode = 0x00F1; }) << 0 << 11
                                  << QByteArray::fromHex("f100");
        // The digits of the press page name are compiled as a little-endian page number at offset
        // 13; no digits give ffff.
        QTest::newRow("press page") << lineWith([](KbkeyRecord &r) { r.pressPage = "Page0003"; }) << 0 << 13
                                    << QByteArray::fromHex("0300");
        QTest::newRow("press page without digits") << lineWith([](KbkeyRecord &r) { r.pressPage = "Page"; }) << 0
                                                   << 13 << QByteArray::fromHex("ffff");
        // The first eight digits, 12345678, kept in 16 bits.
        QTest::newRow("press page of ten digits") << lineWith([](KbkeyRecord &r) { r.pressPage = "1234567890"; })
                                                  << 0 << 13 << QByteArray::fromHex("4e61");
    }

    void compiledFields()
    {
        QFETCH(QString, line);
        QFETCH(int, pass);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        c.pagePassFlag = pass;
        // The vice page size only matters in the cross-page pass; rows on pass 0 compile as on any
        // page.
        c.vicePageWidth = 800;
        c.vicePageHeight = 480;
        QCOMPARE(compile(line, c).mid(offset, bytes.size()), bytes);
    }

    // The key (10, 20) 40 x 30 on a 480 x 272 keyboard page: the rectangle turns in that
    // page's frame (272 x 480 on the panel at 1 and 3).
    void rotations_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("pass");
        QTest::addColumn<QByteArray>("edges");  // left, top, right, bottom
        QTest::newRow("0") << 0 << 0 << QByteArray::fromHex("0a00140031003100");
        // Rotation 1 turns the key in the 272-wide frame: left = 272 - 1 - 49 = 222, right = 272 -
        // 1 - 20 = 251, and x 10 to 49 becomes top and bottom.
        QTest::newRow("1") << 1 << 0 << QByteArray::fromHex("de000a00fb003100");   // 222, 10, 251, 49
        // Rotation 2 mirrors both axes: left = 479 - 49 = 430, top = 271 - 49 = 222.
        QTest::newRow("2") << 2 << 0 << QByteArray::fromHex("ae01de00d501fb00");   // 430, 222, 469, 251
        QTest::newRow("3") << 3 << 0 << QByteArray::fromHex("1400ae013100d501");   // 20, 430, 49, 469
        // In the cross-page pass the frame is the vice page (200 x 300): 150, 10, 179, 49.
        QTest::newRow("1 in the vice page") << 1 << 1 << QByteArray::fromHex("96000a00b3003100");
    }

    void rotations()
    {
        QFETCH(int, rotation);
        QFETCH(int, pass);
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        c.pagePictureWidth = 480;
        c.pagePictureHeight = 272;
        if (rotation % 2 == 1)
            std::swap(c.pagePictureWidth, c.pagePictureHeight);
        c.screenRotation = rotation;
        c.pagePassFlag = pass;
        c.vicePageWidth = 200;
        c.vicePageHeight = 300;
        // The four edges follow the three-byte header.
        QTEST(compile(newLine, c).mid(3, 8), "edges");
    }

    void tableEdits_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("name") << 0 << "enter" << "kbkey_0:10,20,40,30,0x0020,,enter,Disable,1;";
        QTest::newRow("key code") << 5 << "0xf1" << "kbkey_0:10,20,40,30,0x00F1,,kbkey_0,Disable,1;";
        // As in lineReading, a key code without 0x is stored as 0x0000.
        QTest::newRow("key code without x") << 5 << "41" << "kbkey_0:10,20,40,30,0x0000,,kbkey_0,Disable,1;";
        QTest::newRow("press page") << 6 << "Page0002" << "kbkey_0:10,20,40,30,0x0020,Page0002,kbkey_0,Disable,1;";
        // A comma or semicolon would break the line format, so such edits leave the line
        // unchanged.
        QTest::newRow("name with a comma kept") << 0 << "a,Enable" << newLine;
        QTest::newRow("press page with a semicolon kept") << 6 << "Page1;" << newLine;
        // A width past the 480-wide page is cut to 480 and x moves to 0.
        QTest::newRow("W past the page") << 3 << "900" << "kbkey_0:0,20,480,30,0x0020,,kbkey_0,Disable,1;";
    }

    void tableEdits()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QCOMPARE(kbkeyKind.createWidget(request()), 1);
        edit(row, text);
        QTEST(kbkeyKind.workRecordLine(), "line");
        QStandardItemModel model;
        kbkeyKind.paramTable(&model, 1);
        // Seven rows are built with the second table argument set to 1, and the key code and press
        // page labels are checked at rows 5 and 6.
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(model.index(5, 0).data().toString(), QStringLiteral("按键键码"));
        QCOMPARE(model.index(6, 0).data().toString(), QStringLiteral("按下页面"));
    }

    // Applying the table writes "Disable": the table has no report row.
    void applyingTheTableTurnsTheReportOff()
    {
        kbkeyKind.loadWorkRecord(lineWith([](KbkeyRecord &r) { r.reportToHost = "Enable"; }));
        // loadWorkRecord takes the line as it is, so reporting is on before any edit.
        QVERIFY(kbkeyKind.workRecordLine().contains(QStringLiteral(",Enable,")));
        edit(0, QStringLiteral("kbkey_0"));
        QVERIFY(kbkeyKind.workRecordLine().contains(QStringLiteral(",Disable,")));
    }

    void lockedKeyKeepsItsPlace()
    {
        QCOMPARE(kbkeyKind.createWidget(request()), 1);
        // At lock state 2 edits of X and of row 4 leave the rectangle unchanged and the lock state
        // stays 2.
        kbkeyKind.setWorkRecordLockState(2);
        edit(1, QStringLiteral("100"));
        edit(4, QStringLiteral("90"));
        QCOMPARE(kbkeyKind.workRecordRect(), QRect(10, 20, 40, 30));
        QCOMPARE(kbkeyKind.workRecordLockState(), 2);
        kbkeyKind.setWorkRecordLockState(1);
        edit(1, QStringLiteral("470"));  // past the right edge
        // At lock state 1 an X of 470 is clamped to 480 - 40 = 440 so the key stays on the page,
        // and the canvas widget moves with the record.
        QCOMPARE(kbkeyKind.workRecordRect(), QRect(440, 20, 40, 30));
        QCOMPARE(canvasWidgetAt(kbkeyKind, 0)->geometry(), QRect(440, 20, 40, 30));
    }

    void restoreErrors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        QTest::newRow("slot 199 fits") << "kbkey_199:1,2,30,40,0x0031,,k,Disable,1;" << "";
        // Slots run from 0 to 199; 200 is reported by its index.
        QTest::newRow("slot 200") << "kbkey_200:1,2,30,40,0x0031,,k,Disable,1;" << "Error KBKey index:200";
        // A slot with no digits is reported as index 65535.
        QTest::newRow("no digits") << "kbkey_x:1,2,30,40,0x0031,,k,Disable,1;" << "Error KBKey index:65535";
    }

    void restoreErrors()
    {
        QFETCH(QString, line);
        // An empty string means the line was restored without error.
        QTEST(restoreCanvasWidget(kbkeyKind, line, &m_canvas, 1.0f, QString()), "error");
    }
};

// A full application is needed because the tests create QLabel widgets.
QTEST_MAIN(TestKbkey)
#include "tst_kbkey.moc"
