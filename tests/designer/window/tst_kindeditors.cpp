// The number, text-roll, picture-number, clock, timer and QR code widgets edited through the
// real window, offscreen: each own field set by a double click on its row (scripted menu,
// colour or file dialog) or typed into its cell; the canvas look follows at once, the page
// line holds the fields, undo brings the added widget back, and the built image's display
// element and initial variables carry what was set.
#include "tests/designer/window/texteditorsfixture.h"

#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/previewclock.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/settingsblock.h"
#include "tests/support/elementrecordreader.h"
#include "tests/support/flashimagereader.h"

#include <QDir>
#include <QPainter>

using namespace kestrune;
using namespace texteditorstest;
using namespace pelmora::elements;
using pelmora::dialogs::Kind;

namespace {

// One edit of a row: a menu item, a colour ("#RRGGBB"), a picture file of the Icon folder,
// or a text typed into the cell. looks: the canvas picture must change with it.
struct Edit {
    // Menu answers a scripted menu with value, Colour a colour dialog, File an open-file dialog
    // with the picture's path under the Icon folder, and Typed writes value straight into the cell
    // with no dialog.
    enum How { Menu, Colour, File, Typed };
    // Row of the widget's field table, as passed to doubleClick, cell and type.
    int row;
    How how;
    QString value;
    bool looks = false;
};

// A payload field of the built display element: offset, width in bytes (1, 2, or 3 for a
// colour given as 0xRRGGBB) and value.
struct Field {
    // Byte offset counted from the start of the element's payload, not from the start of the
    // display list.
    int offset;
    int width;
    quint32 value;
};

// Bytes the build puts into the variable memory from a byte address.
struct Initial {
    int address;
    QByteArray bytes;
};

using LineCheck = void (*)(const QString &line);

// One data row of the test: the widget added by name, the edits made to it in order, and what its
// page line, display element payload and initial variable bytes must hold afterwards.
struct KindCase {
    const char *addName = nullptr;
    int code = 0;  // display element type
    // Applied in this order; every edit must change the page line, so each value has to differ
    // from what the field held before it.
    QVector<Edit> edits;
    LineCheck checkLine = nullptr;
    QVector<Field> payload;
    QVector<Initial> initial;
};

// Default-constructs a record and fills it from a page line through the reader given as template
// argument, so each check below reads its record type in one line.
template <typename Record, void (*read)(Record &, const QString &)>
Record recordOf(const QString &line)
{
    Record r;
    read(r, line);
    return r;
}

void numberLine(const QString &line)
{
    // Every expected value comes from an edit of the "number" row, e.g. fontID 1 after the font
    // file is picked on row 9 and leadingZero "Enable" from row 19.
    const auto r = recordOf<NumberRecord, number_fromCfgLine>(line);
    QCOMPARE(r.writeAddr, quint16(0x0300));
    QCOMPARE(r.fontID, quint8(1));
    QCOMPARE(r.alignment, quint8(2));
    QCOMPARE(r.integerDigit, quint8(3));
    QCOMPARE(r.decimalDigit, quint8(2));
    QCOMPARE(r.dataType, QString("int"));
    QCOMPARE(r.byteLength, quint16(4));  // the data type's width
    QCOMPARE(r.unitSymbol, QString("kg"));
    QCOMPARE(r.unitSymbol_length, quint8(2));
    QCOMPARE(r.fontColor, quint32(0x00FF00));
    QCOMPARE(r.defaultNumber, QString("12.5"));
    QCOMPARE(r.leadingZero, QString("Enable"));
}

void textrollLine(const QString &line)
{
    // Font colour and background come from the colour dialogs of rows 12 and 13, the default text
    // "Hello" from row 18.
    const auto r = recordOf<TextrollRecord, textroll_fromCfgLine>(line);
    QCOMPARE(r.writeAddr, quint16(0x0400));
    QCOMPARE(r.wordLength, quint16(20));
    QCOMPARE(r.fontID, quint8(1));
    QCOMPARE(r.fontColor, quint32(0xFF0000));
    QCOMPARE(r.backgroundColor, quint32(0x123456));
    QCOMPARE(r.trailingSpace, quint16(10));
    QCOMPARE(r.interval, quint16(30));
    QCOMPARE(r.alignment, QString("Right"));
    QCOMPARE(r.scrollMode, QString("Disable"));
    QCOMPARE(r.defaultText, QString("Hello"));
    QCOMPARE(r.transparency, QString("Enable"));
}

void pngNumberLine(const QString &line)
{
    const auto r = recordOf<PngNumberRecord, pngNumber_fromCfgLine>(line);
    QCOMPARE(r.writeAddr, quint16(0x0500));
    QCOMPARE(r.integerDigit, quint8(3));
    QCOMPARE(r.decimalDigit, quint8(1));
    QCOMPARE(r.dataType, QString("int"));
    QCOMPARE(r.byteLength, quint16(4));
    QCOMPARE(r.alignment, QString("Right"));
    // The icons are kept by file name only, as picked on rows 12 and 13.
    QCOMPARE(r.firstIcon, QString("0010_0.png"));
    QCOMPARE(r.lastIcon, QString("0021_m.png"));
    QCOMPARE(r.defaultNumber, QString("-7.5"));
    QCOMPARE(r.leadingZero, QString("Enable"));
}

void rtcLine(const QString &line)
{
    const auto r = recordOf<RTCRecord, RTC_fromCfgLine>(line);
    // Icon names come from rows 6 and 7, the format from row 8, and x and y from rows 2 and 3.
    QCOMPARE(r.firstIcon, QString("0010_0.png"));
    QCOMPARE(r.lastIcon, QString("0023_d.png"));
    QCOMPARE(r.displayFormat, QString("HH:MM"));
    QCOMPARE(r.x, qint16(40));
    QCOMPARE(r.y, qint16(50));
}

void uitimerLine(const QString &line)
{
    const auto r = recordOf<UitimerRecord, uitimer_fromCfgLine>(line);
    QCOMPARE(r.firstIcon, QString("0010_0.png"));
    QCOMPARE(r.lastIcon, QString("0020_s.png"));
    QCOMPARE(r.displayFormat, QString("HH:MM:SS"));
    QCOMPARE(r.presetAddr, quint16(0x0600));
    QCOMPARE(r.presetAddr_value, quint16(90));
    QCOMPARE(r.countAddr_value, quint16(3725));
    // The menu item "2:Cancel the timer" of row 11 is stored as its leading number 2.
    QCOMPARE(r.controlAddr_value, quint16(2));
    QCOMPARE(r.countMode, QString("-"));
    QCOMPARE(r.globalCounting, QString("Enable"));
    QCOMPARE(r.reportToHost, QString("Enable"));
    QCOMPARE(r.writeAddr[0], quint16(0x0700));
    // Row 19 was typed as "0x0005" and reads back as 5.
    QCOMPARE(r.writeAddr_value[0], quint16(5));
}

void qrcodeLine(const QString &line)
{
    const auto r = recordOf<QrcodeRecord, qrcode_fromCfgLine>(line);
    // Content typed on row 9, size typed on row 8.
    QCOMPARE(r.content, QString("HELLO-42"));
    QCOMPARE(r.size, quint8(3));
    QCOMPARE(r.w, qint16(150));
    QCOMPARE(r.h, qint16(150));
    QCOMPARE(r.writeAddr, quint16(0x0800));
    QCOMPARE(r.byteLength, quint16(64));
}

// Numbered pictures 0010_... of the Icon folder, 8 x 12 each in its own colour: digits
// 0 to 9, then the point or separator, the minus sign or the date marks.
void writeIcons()
{
    // Index i names file number 10 + i, so "p" is 0020, "m" 0021, "y" 0022 and "d" 0023.
    static const char *const names[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "p", "m", "y", "d"};
    // mkpath also succeeds when the folder already exists, so each data row can write the pictures
    // again.
    QVERIFY(QDir().mkpath(projectDir + "Icon"));
    for (int i = 0; i < 14; ++i) {
        QImage picture(8, 12, QImage::Format_ARGB32);
        // Hue steps of 25 over 14 pictures stay within 0 to 325, so each picture has its own
        // colour.
        picture.fill(QColor::fromHsv(i * 25, 255, 255));
        // A black line at row i % 12 adds a further mark to each picture.
        QPainter(&picture).fillRect(0, i % 12, 8, 1, Qt::black);
        // Zero-padded to four digits: i = 11 gives "Icon/0021_m.png".
        QVERIFY(picture.save(projectDir + QString("Icon/%1_%2.png").arg(10 + i, 4, 10, QChar('0')).arg(names[i])));
    }
}

// Where display element `code` of the page's list starts, -1 when the list has none.
int findElement(const QByteArray &list, int code, DisplayView *view)
{
    // Steps from element to element by each one's size until readDisplayElement reports no further
    // element; on a match, view still holds that element's header fields.
    for (int offset = 0; readDisplayElement(list, offset, view); offset += view->size) {
        if (view->code == code)
            return offset;
        // A size of zero or less would never advance the offset, so the walk stops here instead of
        // looping.
        if (view->size <= 0)
            break;
    }
    return -1;
}

quint32 fieldValue(const uchar *payload, const Field &field, int colourFormat, quint32 *expected)
{
    // The expected colour bytes are made by putColour in the image's colour format, and both sides
    // are packed low byte first, so the three bytes are compared one for one whatever order the
    // format uses.
    if (field.width == 3) {
        uchar want[3];
        putColour(want, field.value, colourFormat);
        *expected = quint32(want[0]) | quint32(want[1]) << 8 | quint32(want[2]) << 16;
        return quint32(payload[field.offset]) | quint32(payload[field.offset + 1]) << 8
               | quint32(payload[field.offset + 2]) << 16;
    }
    *expected = field.value;
    // Two-byte fields go through getU16; one-byte fields are read as they stand.
    return field.width == 2 ? getU16(payload + field.offset) : payload[field.offset];
}

}  // namespace

// Lets KindCase serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(KindCase)

class TestKindEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The clock previews show a fixed time, so that only the edits change them.
        setPreviewTimeSource([] {
            return PreviewTime{QDateTime(QDate(2026, 3, 4), QTime(12, 34, 56)), QLocale(QLocale::English)};
        });
    }

    // Hands back an empty time source once all rows have run.
    void cleanupTestCase() { setPreviewTimeSource({}); }

    void editedUndoneAndBuilt_data()
    {
        QTest::addColumn<KindCase>("kind");
        // Menu answer that picks this font file on the font row of the number and textroll
        // widgets.
        const QString font = "01_Font16.bin";

        KindCase number;
        number.addName = "Number";
        number.code = Number;
        number.edits = {
            {9, Edit::Menu, font, true},       {2, Edit::Typed, "0x0300"},     {19, Edit::Menu, "Enable", true},
            {12, Edit::Typed, "3", true},      {13, Edit::Typed, "2", true},   {18, Edit::Typed, "12.5", true},
            {14, Edit::Menu, "int"},           {15, Edit::Typed, "kg"},        {16, Edit::Typed, "2", true},
            {17, Edit::Colour, "#00FF00", true}, {11, Edit::Menu, "Right", true},
        };
        number.checkLine = numberLine;
        number.payload = {{0, 2, 0x0300}, {6, 3, 0x00FF00}, {9, 1, 1}, {11, 1, 0x82}, {12, 1, 3}, {13, 1, 2},
                          {14, 1, 0x82}, {15, 1, 2}, {16, 1, 'k'}, {17, 1, 'g'}, {18, 2, 0xFFFF}};
        // 0x000004E2 is 1250, the 12.5 of row 18 with the two decimal digits of row 13; byte
        // address 0x600 is twice the write address 0x0300 typed on row 2.
        number.initial = {{0x600, QByteArray::fromHex("000004E2")}};  // 12.50 as int
        QTest::newRow("number") << number;

        KindCase textroll;
        textroll.addName = "TextRoll";
        textroll.code = Textroll;
        textroll.edits = {
            {10, Edit::Menu, font, true},          {2, Edit::Typed, "0x0400"},          {7, Edit::Typed, "20"},
            {12, Edit::Colour, "#FF0000", true},   {13, Edit::Colour, "#123456", true}, {14, Edit::Typed, "10"},
            {15, Edit::Typed, "30"},               {16, Edit::Menu, "Right"},           {17, Edit::Menu, "Disable", true},
            {18, Edit::Typed, "Hello", true},      {19, Edit::Menu, "Enable", true},
        };
        textroll.checkLine = textrollLine;
        textroll.payload = {{0, 2, 0x0400}, {10, 2, 20}, {12, 1, 1}, {16, 1, 2}, {17, 1, 0}, {18, 3, 0xFF0000},
                            {21, 1, 30}, {22, 3, 0x123456}, {25, 2, 10}, {27, 1, 0}};
        // The default text of row 18 at 0x800, twice the write address 0x0400.
        textroll.initial = {{0x800, QByteArray("Hello")}};
        QTest::newRow("textroll") << textroll;

        KindCase png;
        png.addName = "PngNumber";
        png.code = PngNumber;
        png.edits = {
            {12, Edit::File, "0010_0.png"},   {13, Edit::File, "0021_m.png", true}, {2, Edit::Typed, "0x0500"},
            {8, Edit::Typed, "3"},            {9, Edit::Typed, "1", true},          {10, Edit::Menu, "int"},
            {11, Edit::Menu, "Right", true},  {14, Edit::Typed, "-7.5", true},      {15, Edit::Menu, "Enable", true},
        };
        png.checkLine = pngNumberLine;
        // The two-byte fields at 10 and 12 carry the numbers of the first and last icon files, 10
        // and 21.
        png.payload = {{0, 2, 0x0500}, {2, 1, 0x82}, {7, 1, 3}, {8, 1, 1}, {9, 1, 0x82}, {10, 2, 10}, {12, 2, 21}};
        // 0xFFFFFFB5 is -75, the -7.5 of row 14 with the one decimal digit of row 9, at twice the
        // write address 0x0500.
        png.initial = {{0xA00, QByteArray::fromHex("FFFFFFB5")}};  // -7.5 as int
        QTest::newRow("pngNumber") << png;

        KindCase rtc;
        rtc.addName = "RTC";
        rtc.code = Rtc;
        rtc.edits = {
            {6, Edit::File, "0010_0.png"},   {7, Edit::File, "0023_d.png", true}, {8, Edit::Menu, "HH:MM", true},
            {2, Edit::Typed, "40"},          {3, Edit::Typed, "50"},
        };
        rtc.checkLine = rtcLine;
        // x and y first, then the first and last icon file numbers, 10 and 23.
        rtc.payload = {{0, 2, 40}, {2, 2, 50}, {4, 2, 10}, {6, 2, 23}, {8, 1, 5}};
        QTest::newRow("RTC") << rtc;

        KindCase timer;
        timer.addName = "UITimer";
        timer.code = Uitimer;
        timer.edits = {
            {12, Edit::File, "0010_0.png"},     {13, Edit::File, "0020_s.png", true},
            {14, Edit::Menu, "HH:MM:SS", true}, {6, Edit::Typed, "0x0600"},
            {7, Edit::Typed, "90"},             {9, Edit::Typed, "3725", true},
            {11, Edit::Menu, "2:Cancel the timer"}, {15, Edit::Menu, "-"},
            {16, Edit::Menu, "Enable"},         {17, Edit::Menu, "Enable"},
            {18, Edit::Typed, "0x0700"},        {19, Edit::Typed, "0x0005"},
        };
        timer.checkLine = uitimerLine;
        timer.payload = {{0, 2, 0x0600}, {10, 2, 10}, {12, 1, 1}, {13, 1, 0}, {14, 1, 1}, {15, 1, 1},
                         {16, 2, 0x0700}, {18, 2, 5}};
        // 0x005A is the 90 typed on row 7, placed at 0xC00, twice the preset address 0x0600.
        timer.initial = {{0xC00, QByteArray::fromHex("005A")}};  // the preset, 90 seconds
        QTest::newRow("uitimer") << timer;

        KindCase qr;
        qr.addName = "QRCode";
        qr.code = Qrcode;
        qr.edits = {
            {9, Edit::Typed, "HELLO-42", true}, {8, Edit::Typed, "3", true},
            {2, Edit::Typed, "0x0800"},         {3, Edit::Typed, "64"},
        };
        qr.checkLine = qrcodeLine;
        qr.payload = {{0, 2, 0x0800}, {2, 2, 64}, {8, 1, 3}};
        // Placed at 0x1000, twice the write address 0x0800.
        qr.initial = {{0x1000, QByteArray("HELLO-42", 9)}};  // with its zero byte
        QTest::newRow("qrcode") << qr;
    }

    void editedUndoneAndBuilt()
    {
        QFETCH(KindCase, kind);
        Window w;
        // The pictures must exist before the File edits pick them.
        writeIcons();
        // The returned name keys every later line and canvas lookup of this widget.
        const QString name = w.add(kind.addName);
        QVERIFY(!name.isEmpty());
        saveCfbSnapshot(w.window->projectSession(), 0);
        // The line right after the add, which undoing all the edits must give back.
        const QString added = w.line(name);

        QStringList lines{added};  // the widget's line after each edit
        for (const Edit &edit : kind.edits) {
            // Label for the failure messages, e.g. "row 9 = 01_Font16.bin".
            const QString row = QString("row %1 = %2").arg(edit.row).arg(edit.value);
            const QString lineBefore = w.line(name);
            const QImage lookBefore = w.canvasPicture(name);
            // Dialog count before the edit; a typed edit must leave it unchanged.
            const int asked = w.dialogs.count();
            switch (edit.how) {
            case Edit::Menu:
                // The answer is queued before the double click, so the dialog the click opens
                // takes it at once.
                w.dialogs.answerText(edit.value);
                w.doubleClick(edit.row);
                QCOMPARE(w.dialogs.last().kind, Kind::Menu);
                QCOMPARE(w.cell(edit.row), edit.value);
                break;
            case Edit::Colour:
                w.dialogs.answerColor(QColor(edit.value));
                w.doubleClick(edit.row);
                QCOMPARE(w.dialogs.last().kind, Kind::Color);
                // The cell shows the colour as "0x" plus its hex digits, e.g. "#00FF00" becomes
                // "0x00FF00".
                QCOMPARE(w.cell(edit.row), "0x" + edit.value.mid(1));
                break;
            case Edit::File:
                // The dialog answers with the whole path, but the cell keeps only the file name.
                w.dialogs.answerText(projectDir + "Icon/" + edit.value);
                w.doubleClick(edit.row);
                QCOMPARE(w.dialogs.last().kind, Kind::OpenFile);
                QCOMPARE(w.cell(edit.row), edit.value);
                break;
            case Edit::Typed:
                w.type(edit.row, edit.value);
                QCOMPARE(w.dialogs.count(), asked);  // typing opens no dialog
                break;
            }
            // An answer still queued means the double click opened no dialog to take it.
            QVERIFY2(!w.dialogs.pendingAnswers(), qPrintable(row + ": no editor opened"));
            QVERIFY2(w.line(name) != lineBefore, qPrintable(row + ": the page line did not change"));
            if (edit.looks)
                QVERIFY2(w.canvasPicture(name) != lookBefore, qPrintable(row + ": the canvas look did not change"));
            lines << w.line(name);
        }
        kind.checkLine(w.line(name));
        // A failing QCOMPARE inside checkLine only leaves that function, so the test stops here
        // itself rather than build from a wrong line.
        if (QTest::currentTestFailed())
            return;

        const pelmora::flash::FlashImageReader image(w.build());
        QVERIFY(image.checkFieldsValid());
        DisplayView view;
        const QByteArray list = image.displayList(0);
        // The widget is looked up by its display element type in display list 0.
        const int at = findElement(list, kind.code, &view);
        QVERIFY(at >= 0);
        // Points at the element's payload: start of the list, plus the element's offset, plus the
        // payload offset from its header.
        const auto *payload = reinterpret_cast<const uchar *>(list.constData()) + at + view.payloadOffset;
        // Colour fields are checked in the format written to the image's settings block.
        const int colourFormat = pelmora::settingsBlockFields(image.configBlock()).colourFormat;
        for (const Field &field : kind.payload) {
            // Every field must lie wholly inside the payload before it is read.
            QVERIFY(field.offset + qMax(field.width, 1) <= view.payloadLength);
            quint32 expected = 0;
            const quint32 actual = fieldValue(payload, field, colourFormat, &expected);
            QVERIFY2(actual == expected, qPrintable(QString("payload byte %1: %2, expected %3")
                                                        .arg(field.offset).arg(actual, 0, 16).arg(expected, 0, 16)));
        }
        // The parameter area is indexed by byte address; each Initial is compared as hex text, so
        // a failure prints both sides readably.
        const QByteArray area = image.parameterArea();
        for (const Initial &initial : kind.initial)
            QCOMPARE(area.mid(initial.address, initial.bytes.size()).toHex(), initial.bytes.toHex());

        // Every edit took one snapshot: one step back redraws the page from the line before
        // the last edit, the widget's preview included; as many steps back as edits give the
        // widget as it was added.
        QCoreApplication::processEvents();
        // After one step back, the line must differ from the last one and equal the line from
        // before the last edit.
        w.undo(1);
        QVERIFY(w.line(name) != lines.last());
        QCOMPARE(w.line(name), lines.at(lines.size() - 2));
        // Pending deferred deletions are run before the picture is read, so the picture comes from
        // the page as it stands after them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!w.canvasPicture(name).isNull(), "the redrawn page shows no preview of the widget");
        // The remaining steps, one for each edit left; e.g. the number widget's 11 edits need 10
        // more.
        w.undo(kind.edits.size() - 1);
        QCOMPARE(w.line(name), added);
    }
};

// Creates the application and runs each private slot, with editedUndoneAndBuilt run once for each
// data row.
QTEST_MAIN(TestKindEditors)
#include "tst_kindeditors.moc"
