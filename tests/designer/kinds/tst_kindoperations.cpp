// Textroll, pngNumber, RTC, uitimer and qrcode widgets through their descriptors, as the
// window reaches them: added until the page is full, stored, shown and edited in the
// property table, and resized to their pictures.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/previewclock.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;

// Registering the descriptor pointer type lets the data functions below use it as a QTest column,
// so each row can carry the kind under test.
Q_DECLARE_METATYPE(const KindDescriptor *)

namespace {

using kindtests::cell;

// Writes into column 1, the value column of a parameter table; column 0 holds the row labels that
// tableRows reads.
void setCell(QStandardItemModel &model, int row, const QString &text)
{
    model.setData(model.index(row, 1), text);
}

}  // namespace

// Each test function runs once per data row, one row per kind. The kinds keep their work records
// and canvas slots in shared designer state, so init clears that state before every function, and
// the functions must not rely on what an earlier one left behind.
class TestKindOperations : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Next free write address, handed to the kinds through request(); a kind that claims addresses
    // advances it, and init sets it back to 0x0010.
    quint16 m_next = 0;

    // Every new widget gets the same canvas label and the rectangle 100,50,80,40, which is why the
    // expected lines below carry x 100, y 50, w 80 and h 40.
    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 80, 40);
        r.nextWriteAddress = &m_next;
        return r;
    }

    // Serialises the kind's current work record in the same line form that storeLine writes, so
    // tests can compare against stored text.
    QString workLine(const KindDescriptor &kind) { return kind.workRecordLine(); }

    // Mimics one edit in the window: it builds a fresh English table (language 0) from the work
    // record, changes one value cell, and applies the whole table back. The 800 by 480 frame at
    // scale 1.0 is the page that the clipping checks measure against, and the stored lines are
    // empty unless a list is passed.
    void edit(const KindDescriptor &kind, int row, const QString &text, QStringList *lines = nullptr)
    {
        QStandardItemModel model;
        kind.paramTable(&model, 0);
        setCell(model, row, text);
        QStringList none;
        kind.applyTable(&model, lines ? *lines : none, PageFrame{800, 480, 1.0f});
    }

private slots:
    // The state is reset before the canvas widgets are deleted. The counter starts at 0x0010 to
    // match the addresses in the expected lines. The preview clock is pinned to one moment with
    // the C locale, so the RTC sample text is the same on every run.
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        m_next = 0x0010;
        setPreviewTimeSource([] { return PreviewTime{QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), QLocale::c()}; });
    }
    // Handing over an empty function removes the pinned clock once the test ends.
    void cleanup()
    {
        deleteCanvasWidgets();
        setPreviewTimeSource({});
    }

    void descriptors_data();
    void descriptors();
    void newWidgetLines_data();
    void newWidgetLines();
    void fullPageAddsNothing_data();
    void fullPageAddsNothing();
    void tableRows_data();
    void tableRows();
    void lockedWidgetKeepsItsRectangle_data();
    void lockedWidgetKeepsItsRectangle();
    void editsOfKindRows();
    void qrcodeSizeRow_data();
    void qrcodeSizeRow();
    void restore_data();
    void restore();
    void rtcLabelShowsItsSample();
    void pngNumberTakesItsPictureSize();
};

// Each row gives a kind, its line prefix, how many widgets of that kind fit on a page, its largest
// element size, and whether it has a vice-page compiler; only pngNumber and RTC do.
void TestKindOperations::descriptors_data()
{
    QTest::addColumn<const KindDescriptor *>("kind");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("elementSize");
    QTest::addColumn<bool>("vice");
    QTest::newRow("textroll") << &textrollKind << "textroll" << 32 << 33 << false;
    QTest::newRow("pngNumber") << &pngNumberKind << "pngNumber" << 512 << 21 << true;
    QTest::newRow("RTC") << &RTCKind << "RTC" << 16 << 16 << true;
    QTest::newRow("uitimer") << &uitimerKind << "uitimer" << 8 << 53 << false;
    QTest::newRow("qrcode") << &qrcodeKind << "qrcode" << 16 << 14 << false;
}

// A kind must be found both from its bare prefix and from the head of a stored line such as
// "RTC_3:". The last check fails if any hook the window calls is left null.
void TestKindOperations::descriptors()
{
    QFETCH(const KindDescriptor *, kind);
    QFETCH(QString, prefix);
    QCOMPARE(kindByPrefix(prefix), kind);
    QCOMPARE(kindOf(prefix + QStringLiteral("_3:"), kindTestOrder()).kind, kind);
    QTEST(kind->capacity, "capacity");
    QTEST(kind->maxElementSize, "elementSize");
    QTEST(kind->compileVicePage != nullptr, "vice");
    QVERIFY(kind->createWidget && kind->readPlacement && kind->storeLine && kind->preview && kind->paramTable
            && kind->applyTable && kind->compilePage);
}

// The line each kind writes for its first widget, and the counter left behind when creation starts
// at 0x10. uitimer claims 0x10, 0x11 and 0x12 and leaves 0x13. RTC claims nothing (0xFFFF) and
// leaves 0x10. pngNumber leaves 0x14, textroll 0x30, and qrcode moves the counter on by 100. Each
// line ends with ",1;", the lock field that lockedWidgetKeepsItsRectangle later changes.
void TestKindOperations::newWidgetLines_data()
{
    QTest::addColumn<const KindDescriptor *>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("next");
    QTest::newRow("textroll") << &textrollKind
                              << "textroll_0:0x0010,100,50,80,40,32,24,24,0,0,0x000000,0x0000FF,64,50,Left,Enable,"
                                 "*Hex:74657874726F6C6C5F30,Disable,0xFFFF,textroll_0,0,1;"
                              << 0x30;
    QTest::newRow("pngNumber")
        << &pngNumberKind
        << "pngNumber_0:0xFFFF,0x0010,2,100,50,80,40,4,0,short,Left,,,100,pngNumber_0,Disable,0xFFFF,1;" << 0x14;
    QTest::newRow("RTC") << &RTCKind << "RTC_0:0xFFFF,2,100,50,80,40,,,YY/MM/DD HH:MM:SS,RTC_0,0xFFFF,1;" << 0x10;
    QTest::newRow("uitimer") << &uitimerKind
                             << "uitimer_0:0xFFFF,100,50,80,40,0x0010,120,0x0011,0,0x0012,1,,,MM:SS,+,Disable,Disable,"
                                "uitimer_0,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,"
                                "0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,1;"
                             << 0x13;
    QTest::newRow("qrcode") << &qrcodeKind
                            << "qrcode_0:0xFFFF,2,0x0010,200,100,50,100,100,2,https://www.example.com,qrcode_0,1;"
                            << 0x10 + 100;
}

// A return of 1 means one widget was added. storeLine appends the work line after the existing
// page line, and the canvas label takes the same name, "prefix_0".
void TestKindOperations::newWidgetLines()
{
    QFETCH(const KindDescriptor *, kind);
    QCOMPARE(kind->createWidget(request()), 1);
    QTEST(workLine(*kind), "line");
    QTEST(int(m_next), "next");
    QStringList lines{QStringLiteral("Page:x")};
    kind->storeLine(QLatin1String(kind->prefix) + QStringLiteral("_0"), lines);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), workLine(*kind));
    QVERIFY(canvasWidgetAt(*kind, 0));
    QCOMPARE(canvasWidgetAt(*kind, 0)->objectName(), QLatin1String(kind->prefix) + QStringLiteral("_0"));
}

void TestKindOperations::fullPageAddsNothing_data()
{
    QTest::addColumn<const KindDescriptor *>("kind");
    QTest::newRow("uitimer") << &uitimerKind;
    QTest::newRow("RTC") << &RTCKind;
    QTest::newRow("qrcode") << &qrcodeKind;
    QTest::newRow("textroll") << &textrollKind;
}

// Filling every slot and then asking once more must fail with 0. That refused call must leave both
// the address counter and the work record exactly as they were.
void TestKindOperations::fullPageAddsNothing()
{
    QFETCH(const KindDescriptor *, kind);
    for (int i = 0; i < kind->capacity; ++i)
        QCOMPARE(kind->createWidget(request()), 1);
    const quint16 next = m_next;
    const QString work = workLine(*kind);
    QCOMPARE(kind->createWidget(request()), 0);
    QCOMPARE(m_next, next);
    QCOMPARE(workLine(*kind), work);
    // A freed slot is taken again, lowest first.
    delete canvasWidgetAt(*kind, 2);
    // Slots 0 and 1 are still taken, so the new widget must land in the freed slot 2 instead of
    // failing as a full page.
    QCOMPARE(kind->createWidget(request()), 1);
    QVERIFY(workLine(*kind).startsWith(QLatin1String(kind->prefix) + QStringLiteral("_2:")));
}

// Each row holds a kind, the total number of table rows, one row index, that row's English and
// Chinese labels, and the value a new widget shows there. Labels that begin with spaces and an
// underscore are sub-rows of the row above them.
void TestKindOperations::tableRows_data()
{
    QTest::addColumn<const KindDescriptor *>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("value");
    QTest::newRow("textroll interval") << &textrollKind << 21 << 15 << "interval(10ms)" << QString::fromUtf8("间隔(10ms)")
                                       << "50";
    QTest::newRow("textroll language") << &textrollKind << 21 << 20 << "multiLanguage" << QString::fromUtf8("多国语言")
                                       << "Disable";
    QTest::newRow("pngNumber icons") << &pngNumberKind << 16 << 12 << "firstIcon" << QString::fromUtf8("首张图片") << "";
    QTest::newRow("RTC format") << &RTCKind << 9 << 8 << "displayFormat" << QString::fromUtf8("显示形式")
                                << "YY/MM/DD HH:MM:SS";
    QTest::newRow("uitimer control") << &uitimerKind << 34 << 11 << "    _value" << QString::fromUtf8("    _初始状态")
                                     << "1:Start the timer";
    QTest::newRow("uitimer pair 0") << &uitimerKind << 34 << 18 << "writeAddr0" << QString::fromUtf8("操作地址0")
                                    << "0xFFFF";
    QTest::newRow("uitimer pair 7 value") << &uitimerKind << 34 << 33 << "    _value" << QString::fromUtf8("    _赋值")
                                          << "0xFFFF";
    QTest::newRow("qrcode size") << &qrcodeKind << 10 << 8 << "size(50pixels)" << QString::fromUtf8("尺寸x50px") << "2";
}

// The second argument of paramTable picks the language, 0 for English and 1 for Chinese. Row 0 is
// "name" for every kind, and the value column header is checked in Chinese.
void TestKindOperations::tableRows()
{
    QFETCH(const KindDescriptor *, kind);
    QFETCH(int, row);
    QCOMPARE(kind->createWidget(request()), 1);
    QStandardItemModel model;
    kind->paramTable(&model, 0);
    QTEST(model.rowCount(), "rows");
    QCOMPARE(cell(model, 0, 0), QStringLiteral("name"));
    QTEST(cell(model, row, 0), "english");
    QTEST(cell(model, row), "value");
    kind->paramTable(&model, 1);
    QTEST(cell(model, row, 0), "chinese");
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("数据"));
}

// Each row holds a kind and the table rows of its X and W fields, which sit at different indices
// for each kind.
void TestKindOperations::lockedWidgetKeepsItsRectangle_data()
{
    QTest::addColumn<const KindDescriptor *>("kind");
    QTest::addColumn<int>("xRow");
    QTest::addColumn<int>("wRow");
    QTest::newRow("textroll") << &textrollKind << 3 << 5;
    QTest::newRow("pngNumber") << &pngNumberKind << 4 << 6;
    QTest::newRow("RTC") << &RTCKind << 2 << 4;
    QTest::newRow("uitimer") << &uitimerKind << 2 << 4;
}

// Trace: W 900 is wider than the 800 page, so it is cut to 800, and x 100 moves back to 0, as both
// the record and the label geometry show. Next, W 100 with X 750 would end at 850, so x becomes
// 800 - 100 = 700.
void TestKindOperations::lockedWidgetKeepsItsRectangle()
{
    QFETCH(const KindDescriptor *, kind);
    QFETCH(int, xRow);
    QFETCH(int, wRow);
    QCOMPARE(kind->createWidget(request()), 1);
    // Unlocked: W beyond the page is cut to it and X moved back.
    edit(*kind, wRow, QStringLiteral("900"));
    WidgetPlacement p;
    QVERIFY(kind->readPlacement(workLine(*kind), &p));
    QCOMPARE(p.w, 800);
    QCOMPARE(p.x, 0);
    QCOMPARE(canvasWidgetAt(*kind, 0)->geometry(), QRect(0, 50, 800, 40));
    edit(*kind, wRow, QStringLiteral("100"));
    edit(*kind, xRow, QStringLiteral("750"));  // ends at the page's right edge
    QVERIFY(kind->readPlacement(workLine(*kind), &p));
    QCOMPARE(p.x, 700);

    // Locked: the rectangle stays, the other rows apply.
    QString line = workLine(*kind);
    // The character just before the closing ';' is the lock field; changing it from 1 to 2 and
    // reloading the line puts the widget into lock state 2.
    line.replace(line.size() - 2, 1, QStringLiteral("2"));
    kind->loadWorkRecord(line);
    QCOMPARE(kind->workRecordLockState(), 2);
    edit(*kind, xRow, QStringLiteral("5"));
    edit(*kind, 0, QStringLiteral("renamed"));
    QVERIFY(kind->readPlacement(workLine(*kind), &p));
    QCOMPARE(p.x, 700);
    QCOMPARE(p.lockState, 2);
    QVERIFY(workLine(*kind).contains(QStringLiteral(",renamed,")));
}

void TestKindOperations::editsOfKindRows()
{
    // uitimer: the control text is stored as its code; any other text is 3.
    QCOMPARE(uitimerKind.createWidget(request()), 1);
    edit(uitimerKind, 11, QStringLiteral("0:Pause the timer"));
    QCOMPARE(int(uitimer_workRecord.controlAddr_value), 0);
    edit(uitimerKind, 11, QStringLiteral("whatever"));
    QCOMPARE(int(uitimer_workRecord.controlAddr_value), 3);
    // Pair rows step by two from row 18: row 18 is writeAddr0 and row 19 its value, so row 20 is
    // the address of pair 1. By the same rule, row 33 = 18 + 2 * 7 + 1 is the value of pair 7.
    edit(uitimerKind, 20, QStringLiteral("0x0100"));
    QCOMPARE(int(uitimer_workRecord.writeAddr[1]), 0x0100);
    // An empty cell for the preset address is stored as 0.
    edit(uitimerKind, 6, QString());
    QCOMPARE(int(uitimer_workRecord.presetAddr), 0);
    // A name or file name with a field separator keeps the old text.
    edit(uitimerKind, 0, QStringLiteral("a,b"));
    QCOMPARE(uitimer_workRecord.name, QStringLiteral("uitimer_0"));
    // A valid file name is applied first, so the rejected comma name that follows has a known
    // value to fall back to.
    edit(uitimerKind, 12, QStringLiteral("0001_a.png"));
    edit(uitimerKind, 12, QStringLiteral("0002,b.png"));
    QCOMPARE(uitimer_workRecord.firstIcon, QStringLiteral("0001_a.png"));

    // pngNumber: the data type sets the byte length; an edit clears the overlay.
    QCOMPARE(pngNumberKind.createWidget(request()), 1);
    // The overlay is set directly so that the next edit can be seen to reset it to 0xFFFF.
    pngNumber_workRecord.overlay = 3;
    // The data type row sets the byte length: "char" gives 1 byte, and "longlong" below gives 8.
    edit(pngNumberKind, 10, QStringLiteral("char"));
    QCOMPARE(int(pngNumber_workRecord.byteLength), 1);
    QCOMPARE(int(pngNumber_workRecord.overlay), 0xFFFF);
    edit(pngNumberKind, 10, QStringLiteral("longlong"));
    QCOMPARE(int(pngNumber_workRecord.byteLength), 8);

    // textroll: the text is kept as a free text, the language switch as 0 or 1.
    QCOMPARE(textrollKind.createWidget(request()), 1);
    // The text holds both field separators, a comma and a semicolon, yet it is kept unchanged,
    // unlike the name and file name rows.
    edit(textrollKind, 18, QStringLiteral("a,b;c"));
    QCOMPARE(textroll_workRecord.defaultText, QStringLiteral("a,b;c"));
    edit(textrollKind, 20, QStringLiteral("Enable"));
    QCOMPARE(int(textroll_workRecord.multiLanguage), 1);
    QCOMPARE(int(textroll_workRecord.encoding), 5);  // no font file with the id
}

// Typed sizes are clamped to the range 1 to 50, and each unit is a 50-pixel side: 0 becomes 1, 3
// stays 3, and 60 becomes 50.
void TestKindOperations::qrcodeSizeRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("size");
    QTest::newRow("0 is 1") << "0" << 1;
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("60 is 50") << "60" << 50;
}

void TestKindOperations::qrcodeSizeRow()
{
    QFETCH(QString, typed);
    QFETCH(int, size);
    QCOMPARE(qrcodeKind.createWidget(request()), 1);
    // The default size of 2 gives the 100-pixel width.
    QCOMPARE(int(qrcode_workRecord.w), 100);
    edit(qrcodeKind, 8, typed);
    QCOMPARE(int(qrcode_workRecord.size), size);
    QCOMPARE(int(qrcode_workRecord.w), size * 50);
    QCOMPARE(int(qrcode_workRecord.h), size * 50);
    QCOMPARE(canvasWidgetAt(qrcodeKind, 0)->width(), size * 50);
    // Locked, the position stays but the size row still sets the side.
    qrcode_workRecord.lockState = 2;
    edit(qrcodeKind, 4, QStringLiteral("7"));
    edit(qrcodeKind, 8, QStringLiteral("1"));
    QVERIFY(qrcode_workRecord.x != 7);
    QCOMPARE(int(qrcode_workRecord.w), 50);
}

// Each row holds a stored line, the error text restoreCanvasWidget should return (empty on
// success), and whether the restored label should hold a picture.
void TestKindOperations::restore_data()
{
    QTest::addColumn<const KindDescriptor *>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("picture");
    // Slot 32 is one past textroll's last slot, 31. Likewise RTC_16 is past slot 15, and a name
    // with no number is reported as index 65535.
    QTest::newRow("textroll beyond 31") << &textrollKind << "textroll_32:0x0,1,1,50,20" << "Error Textroll index:32"
                                        << false;
    QTest::newRow("RTC beyond 15") << &RTCKind << "RTC_16:0xFFFF,2,1,1,50,20" << "Error edit index:16" << false;
    QTest::newRow("uitimer without number") << &uitimerKind << "uitimer_x:0xFFFF,1,1,50,20" << "Error edit index:65535"
                                            << false;
    // A pngNumber line with no icon names restores without error but shows no picture. The qrcode
    // rows differ only in their content field, "abc" or empty.
    QTest::newRow("pngNumber without pictures") << &pngNumberKind << "pngNumber_3:0xFFFF,0x0,2,1,1,50,20" << ""
                                                << false;
    QTest::newRow("qrcode with content") << &qrcodeKind << "qrcode_2:0xFFFF,2,0x0,200,1,1,100,100,2,abc,n,1;" << ""
                                         << true;
    QTest::newRow("qrcode without content") << &qrcodeKind << "qrcode_2:0xFFFF,2,0x0,200,1,1,100,100,2,,n,1;" << ""
                                            << false;
}

// readPlacement is run even on rejected lines, so that the slot it reports can be looked up. A
// label must exist exactly when no error came back.
void TestKindOperations::restore()
{
    QFETCH(const KindDescriptor *, kind);
    QFETCH(QString, line);
    QFETCH(bool, picture);
    QTEST(restoreCanvasWidget(*kind, line, &m_canvas, 1.0f, QString()), "error");
    WidgetPlacement p;
    QVERIFY(kind->readPlacement(line, &p));
    QLabel *label = canvasWidgetAt(*kind, p.slot);
    QFETCH(QString, error);
    QCOMPARE(label != nullptr, error.isEmpty());
    if (label)
        QCOMPARE(!label->pixmap(Qt::ReturnByValue).isNull(), picture);
}

// With the pinned clock, the default format shows the full date and time. "Week" shows only the
// C-locale weekday abbreviation, and the record stores the format text as typed.
void TestKindOperations::rtcLabelShowsItsSample()
{
    QCOMPARE(RTCKind.createWidget(request()), 1);
    QCOMPARE(canvasWidgetAt(RTCKind, 0)->text(), QStringLiteral("2026/03/07 14:05:09"));
    edit(RTCKind, 8, QStringLiteral("Week"));
    QCOMPARE(canvasWidgetAt(RTCKind, 0)->text(), QStringLiteral("Sat"));
    QCOMPARE(RTC_workRecord.displayFormat, QStringLiteral("Week"));
}

// Twelve 7 by 9 red icons are saved as Icon/0200_d.png through Icon/0211_d.png under a temporary
// project directory. Their file names come from 200 + i, padded to four digits.
void TestKindOperations::pngNumberTakesItsPictureSize()
{
    QTemporaryDir dir;
    projectDir = dir.path() + QLatin1Char('/');
    QDir(dir.path()).mkpath(QStringLiteral("Icon"));
    for (int i = 0; i <= 11; ++i) {
        QImage icon(7, 9, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(projectDir + QStringLiteral("Icon/%1_d.png").arg(200 + i, 4, 10, QLatin1Char('0'))));
    }
    QCOMPARE(pngNumberKind.createWidget(request()), 1);
    edit(pngNumberKind, 12, QStringLiteral("0200_d.png"));
    pngNumberKind.look();  // one picture chosen: W and H stay as typed
    QCOMPARE(int(pngNumber_workRecord.h), 40);
    // Once both picture rows are set, the preview takes the pictures' height of 9 and keeps the
    // typed width of 80, and it writes both values back into the record.
    edit(pngNumberKind, 13, QStringLiteral("0211_d.png"));
    const QImage look = pngNumberKind.look();
    QCOMPARE(look.size(), QSize(80, 9));
    QCOMPARE(int(pngNumber_workRecord.w), 80);
    QCOMPARE(int(pngNumber_workRecord.h), 9);  // the pictures' height
}

QTEST_MAIN(TestKindOperations)
#include "tst_kindoperations.moc"
