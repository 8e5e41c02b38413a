// Label and number widgets through their descriptors, as the window reaches them:
// added, edited through the property table, previewed with a font the font maker made,
// stored, restored on the canvas and compiled; and the previews of every text and number
// kind for lines with outsize W and H.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/project/storagelog.h"
#include "tests/support/fstree.h"
#include "tests/designer/kinds/kindtests.h"
#include "tools/fontmaker/fontmaking.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::test::writeFixture;

namespace {

// The line the fourth label (slot 3) is expected to store when it is created at 100,40 80x24 with
// write address 0x10; other tests load it as a ready record or edit fields of it.
const QString labelExample = QStringLiteral(
    "label_3:0x0010,20,100,40,80,24,32,32,0,0,0,0,0xD3D3D3,0x000000,*Hex:6C6162656C5F33,0xFFFF,label_3,Disable,0,0,0,"
    "0xFFFF,1;");
// The matching line for the fourth number widget at write address 0x10, with the same place and
// size as labelExample.
const QString numberExample =
    QStringLiteral("number_3:0x0010,2,100,40,80,24,32,0,0,0,4,0,short,0,0x000000,,0,0xFFFF,number_3,Disable,0xFFFF,1;");

// An ASCII font of 16 x 16 glyphs made by the font maker.
QByteArray makerFont()
{
    glyvar::FontRequest request;
    request.font = QFont(QStringLiteral("DejaVu Sans"));
    request.font.setPixelSize(12);
    request.settings.width = 16;
    request.settings.height = 16;
    // initTestCase writes this under FontBin with the prefix 01, so a record whose fontID is 1
    // finds 16-pixel-high glyphs in every test.
    return glyvar::makeAsciiFont(request);
}

using kindtests::cell;

// Writes the value column (1) of a row; the kind sees the edit only when applyTable later reads
// the model.
void setCell(QStandardItemModel &model, int row, const QString &text)
{
    model.setData(model.index(row, 1), text);
}

// The line of a kind's default record named objectName, W x H, with the change made.
template <typename Record, typename ToLine>
QString outsizeLine(const char *objectName, ToLine toCfgLine, int w, int h,
                    const std::function<void(Record &)> &change = {})
{
    Record r;
    // Both name fields get the same text, so the line carries one name in both places.
    r.objectName = r.name = QLatin1String(objectName);
    // 32767 is the largest qint16, so the outsize widths survive the cast unchanged.
    r.w = qint16(w);
    r.h = qint16(h);
    if (change)
        change(r);
    QString line;
    toCfgLine(line, r);
    return line;
}

// Counts only fully opaque pixels whose RGB equals colour exactly. Pixels the text rendering
// blends at glyph edges are not counted, which is why the tests ask for more than 4 inked pixels
// rather than an exact number.
int inkedPixels(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) == 255 && (image.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

}  // namespace

// QTest::addColumn and QFETCH need a registered metatype to carry descriptor pointers in data
// rows.
Q_DECLARE_METATYPE(const KindDescriptor *)

class TestTextKinds : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Parent of every widget the kinds create; the tests read it back through findChildren and
    // canvasWidgetAt.
    QLabel m_canvas;
    // Shared next write address; createWidget reads and advances it through the request's pointer,
    // and init resets it to 0x10.
    quint16 m_next = 0;

    // Every widget is placed at 100,40 with size 80x24. Mode 1 is the mode the static-text tests
    // use.
    NewWidgetRequest request(int mode = 0)
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 40, 80, 24);
        r.nextWriteAddress = &m_next;
        r.mode = mode;
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The font file is written once and stays for the whole run; per-test files such as
        // Constant_text.csv are removed by the tests that write them.
        writeFixture(m_dir.path(), "FontBin/01_Font16.bin", makerFont());
    }

    void init()
    {
        // Designer state is global, so it is reset before each test and projectDir is pointed back
        // at the fixture directory. The directory needs the trailing slash.
        resetDesignerState();
        projectDir = m_dir.path() + QLatin1Char('/');
        deleteCanvasWidgets();
        // Each test starts allocating at 0x10, the address the example lines carry.
        m_next = 0x10;
    }

    void cleanup() { deleteCanvasWidgets(); }

    void addedWidgetsWriteTheirExampleLines_data()
    {
        QTest::addColumn<const KindDescriptor *>("kind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("nextAddress");
        // The last column is the expected address after one widget: a label advances it by 20 and
        // a number by 4.
        QTest::newRow("label") << &labelKind << labelExample << 0x10 + 20;
        QTest::newRow("number") << &numberKind << numberExample << 0x10 + 4;
    }

    void addedWidgetsWriteTheirExampleLines()
    {
        QFETCH(const KindDescriptor *, kind);
        QFETCH(QString, line);
        QFETCH(int, nextAddress);
        // Three widgets first, so the next one lands in slot 3 and gets the name the example lines
        // use.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(kind->createWidget(request()), 1);
        // Rewinding the address makes the fourth widget take 0x10 again, matching the example
        // line.
        m_next = 0x10;
        QCOMPARE(kind->createWidget(request()), 1);
        QCOMPARE(int(m_next), nextAddress);
        QCOMPARE(kind->workRecordLine(), line);
        QLabel *shown = canvasWidgetAt(*kind, 3);
        QVERIFY(shown);
        QCOMPARE(shown->geometry(), QRect(100, 40, 80, 24));
        QCOMPARE(shown->parent(), &m_canvas);

        // A line for slot 30 shares the prefix "_3". storeLine must not treat it as slot 3's line,
        // so the stored line is appended and the list grows to 3.
        QStringList lines{QStringLiteral("Page:0001;"), QString(kind->prefix) + "_30:x;"};
        kind->storeLine(QString(kind->prefix) + "_3", lines);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.last(), line);
    }

    void staticTextTakesNoAddress()
    {
        // Mode 1 makes static text. The test expects no address to be taken (m_next stays 0x10),
        // address 0x0000 in the line and an sText_ name.
        QCOMPARE(labelKind.createWidget(request(1)), 1);
        QCOMPARE(int(m_next), 0x10);
        QCOMPARE(labelKind.workRecordLine(),
                 QStringLiteral("label_0:0x0000,20,100,40,80,24,32,32,0,0,0,0,0xD3D3D3,0x000000,"
                                "*Hex:537461746963746578745F30,0xFFFF,sText_0,Disable,0,1,0,0xFFFF,1;"));
    }

    void fullKindAddsNothing()
    {
        // Fills every slot the kind has, so the next call has nowhere to go.
        for (int i = 0; i < numberKind.capacity; ++i)
            QCOMPARE(numberKind.createWidget(request()), 1);
        const quint16 before = m_next;
        const QString record = numberKind.workRecordLine();
        // A full kind returns 0. The address, the work record and the canvas all stay as they
        // were.
        QCOMPARE(numberKind.createWidget(request()), 0);
        QCOMPARE(m_next, before);
        QCOMPARE(numberKind.workRecordLine(), record);
        QCOMPARE(m_canvas.findChildren<QLabel *>().size(), numberKind.capacity);
    }

    void tableRowsAndLanguages()
    {
        QStandardItemModel model;
        labelKind.loadWorkRecord(labelExample);
        labelKind.paramTable(&model, 0);
        // The language-0 table of a label has 19 rows. Row 14's name is indented, and row 16 holds
        // the text.
        QCOMPARE(model.rowCount(), 19);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Parameter"));
        QCOMPARE(cell(model, 14, 0), QStringLiteral("    _color"));
        QCOMPARE(cell(model, 16), QStringLiteral("label_3"));
        QCOMPARE(cell(model, 11), QString());  // no file has font id 0: encoding 5
        QCOMPARE(cell(model, 8), QStringLiteral("32"));  // and the sizes stay
        // Rewrites the two fields before the tail from 0,0 to 1,4. The table then gains a 20th row
        // that shows the constant number 4; here it is shown in the language-1 table, with its
        // language-1 header and row name.
        labelKind.loadWorkRecord(QString(labelExample).replace(",0,0,0,0xFFFF,1;", ",0,1,4,0xFFFF,1;"));
        labelKind.paramTable(&model, 1);
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("数据"));
        QCOMPARE(cell(model, 19, 0), QString::fromUtf8("固定变量编号"));
        QCOMPARE(cell(model, 19), QStringLiteral("4"));

        // Changes four number fields, including fontID 1, so row 9 shows the file found for that
        // id and row 11 shows the alignment.
        numberKind.loadWorkRecord(QString(numberExample).replace("32,0,0,0,4", "32,1,0,4,4"));
        numberKind.paramTable(&model, 0);
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(cell(model, 9), QStringLiteral("01_Font16.bin"));
        QCOMPARE(cell(model, 11), QStringLiteral("Left"));  // an alignment above 2 shows as Left
        QCOMPARE(cell(model, 16, 0), QStringLiteral("    _length"));
    }

    void labelEdits()
    {
        QCOMPARE(labelKind.createWidget(request()), 1);
        QStandardItemModel model;
        labelKind.paramTable(&model, 0);
        setCell(model, 4, "900");   // X
        setCell(model, 6, "300");   // W
        setCell(model, 8, "24");    // fontWidth: follows the font file
        setCell(model, 10, "01_Font16.bin");
        setCell(model, 16, "Hi");
        setCell(model, 0, "a;b");   // a name the line cannot hold
        QStringList lines;
        // The scale is 2.0 on an 800x480 page. X 900 with W 300 does not fit, so X is fitted to
        // 800 - 300 = 500. The canvas widget is drawn scaled: 500*2 = 1000, 40*2 = 80, 300*2 =
        // 600, 24*2 = 48.
        labelKind.applyTable(&model, lines, PageFrame{800, 480, 2.0f});
        labelKind.paramTable(&model, 0);
        QCOMPARE(cell(model, 4), QStringLiteral("500"));  // fitted into the page
        QCOMPARE(cell(model, 6), QStringLiteral("300"));
        // The typed font width of 24 is replaced by 16, the glyph size in the chosen font file.
        // Row 11 then reads Ascii and is read-only.
        QCOMPARE(cell(model, 8), QStringLiteral("16"));
        QCOMPARE(cell(model, 10), QStringLiteral("01_Font16.bin"));
        QCOMPARE(cell(model, 11), QStringLiteral("Ascii"));
        QCOMPARE(cell(model, 16), QStringLiteral("Hi"));
        // A name with ';' cannot be stored in the line, so the old name label_0 stays.
        QCOMPARE(cell(model, 0), QStringLiteral("label_0"));
        QCOMPARE(canvasWidgetAt(labelKind, 0)->geometry(), QRect(1000, 80, 600, 48));
        QCOMPARE(labelKind.rowEditor(10), RowEditor::FontChooser);
        QCOMPARE(labelKind.rowEditor(11), RowEditor::ReadOnly);

        // Locked: X, Y, W and H stay whatever is typed.
        labelKind.loadWorkRecord(QString(labelKind.workRecordLine()).replace(",1;", ",2;"));
        labelKind.paramTable(&model, 0);
        setCell(model, 4, "10");
        setCell(model, 15, "0x00FF00");
        labelKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
        labelKind.paramTable(&model, 0);
        QCOMPARE(cell(model, 4), QStringLiteral("500"));
        QCOMPARE(cell(model, 15), QStringLiteral("0x00FF00"));
    }

    void staticTextFollowsItsConstantRow()
    {
        // One constant row, number 4, with a text, the colour 0x0000FF and a font id of 1 at its
        // end.
        writeFixture(m_dir.path(), "Constant_text.csv", "4,*Hex:4F4B,0x0000FF,1\n");
        QCOMPARE(labelKind.createWidget(request(1)), 1);
        QStandardItemModel model;
        labelKind.paramTable(&model, 0);
        // Choosing constant 4 ties the static text to that row. The typed text is dropped in
        // favour of the row's text, and the colour and font file come from the row.
        setCell(model, 19, "4");
        setCell(model, 16, "typed");
        QStringList lines;
        labelKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
        labelKind.paramTable(&model, 0);
        QCOMPARE(cell(model, 16), QStringLiteral("OK"));
        QCOMPARE(cell(model, 15), QStringLiteral("0x0000FF"));
        QCOMPARE(cell(model, 10), QStringLiteral("01_Font16.bin"));
        // Removed so that later tests do not find a constant table;
        // pageRestoreShowsLabelsAndNumbers writes its own.
        QFile::remove(m_dir.filePath("Constant_text.csv"));
    }

    void numberEdits_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<QString>("shown");
        // Each row types a value into one table row and reads the result in shownRow after
        // applyTable. For example, choosing a data type in row 14 sets the byte count shown in row
        // 3.
        QTest::newRow("T-Middle stores Left") << 11 << "T-Middle" << 11 << "Left";
        QTest::newRow("Right") << 11 << "Right" << 11 << "Right";
        QTest::newRow("int takes 4 bytes") << 14 << "int" << 3 << "4";
        QTest::newRow("char_H8 takes 2 bytes") << 14 << "char_H8" << 3 << "2";
        QTest::newRow("longlong takes 8 bytes") << 14 << "longlong" << 3 << "8";
        // Only the digits of a typed value in row 18 are kept: "5-3" becomes 53.
        QTest::newRow("digits only") << 18 << "5-3" << 18 << "53";
        // Row 16 is limited to 109; a typed 200 is cut down to that.
        QTest::newRow("unit cut to what an element holds") << 16 << "200" << 16 << "109";
        QTest::newRow("a name with a separator keeps the old name") << 0 << "a,b" << 0 << "number_0";
        QTest::newRow("a unit with a separator keeps the old unit") << 15 << "k;g" << 15 << "";
        // W is limited to the page width: 900 becomes 800 on an 800-wide page.
        QTest::newRow("W cut to the page") << 6 << "900" << 6 << "800";
    }

    void numberEdits()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, shownRow);
        QFETCH(QString, shown);
        QCOMPARE(numberKind.createWidget(request()), 1);
        QStandardItemModel model;
        numberKind.paramTable(&model, 0);
        setCell(model, row, typed);
        QStringList lines;
        numberKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
        numberKind.paramTable(&model, 0);
        QCOMPARE(cell(model, shownRow), shown);
        // Every edit row must leave the line ending in ",0xFFFF,1;", the tail that a freshly
        // created number carries.
        QVERIFY(numberKind.workRecordLine().endsWith(",0xFFFF,1;"));  // an edit empties the overlay
    }

    void labelPreviewWithMakerFont()
    {
        LabelRecord r;
        label_fromCfgLine(r, labelExample);
        r.fontID = 1;
        // H 4 is smaller than a 16-pixel glyph; drawing the preview writes the larger height back
        // into the record.
        r.h = 4;
        r.defaultText = QStringLiteral("Hi");
        r.fontColor = 0x0000FF;
        // A background of 1 turns on the fill with background_Color, which the test checks at the
        // bottom-right pixel (79,15).
        r.backgroundColor = 1;
        r.background_Color = 0xFF0000;
        const QImage preview = label_drawPreview(r);
        QCOMPARE(r.h, qint16(16));  // raised to the text's height
        QCOMPARE(preview.size(), QSize(80, 16));
        QCOMPARE(preview.pixel(79, 15), qRgb(255, 0, 0));
        QVERIFY(inkedPixels(preview, 0x0000FF) > 4);

        // Masked text draws stars, no background when disabled.
        r.passwordMode = QStringLiteral("Enable");
        // With the fill off, the corner pixel must be fully transparent, and the stars must make
        // the image differ from the plain text.
        r.backgroundColor = 0;
        const QImage masked = label_drawPreview(r);
        QCOMPARE(qAlpha(masked.pixel(79, 15)), 0);
        QVERIFY(masked != preview);
    }

    void labelPreviewEdges_data()
    {
        QTest::addColumn<int>("fontId");
        QTest::addColumn<int>("w");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("anyInk");
        // Font id 7 has no file, so even with the background turned on nothing is drawn. Width 0
        // gives a null image.
        QTest::newRow("missing font: transparent even with a background") << 7 << 80 << QSize(80, 24) << false;
        QTest::newRow("width 0: empty preview") << 1 << 0 << QSize() << false;
        QTest::newRow("font found") << 1 << 80 << QSize(80, 24) << true;
    }

    void labelPreviewEdges()
    {
        QFETCH(int, fontId);
        QFETCH(int, w);
        QFETCH(QSize, size);
        QFETCH(bool, anyInk);
        LabelRecord r;
        label_fromCfgLine(r, labelExample);
        r.fontID = quint8(fontId);
        r.w = qint16(w);
        r.backgroundColor = 1;
        const QImage preview = label_drawPreview(r);
        if (!size.isValid()) {
            QVERIFY(preview.isNull());
            return;
        }
        QCOMPARE(preview.size(), size);
        // Pixel (0,0) holds only background, so it is opaque exactly when the font was found and
        // the fill was drawn.
        QCOMPARE(qAlpha(preview.pixel(0, 0)) != 0, anyInk);
    }

    void numberPreviewText_data()
    {
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("integerDigit");
        QTest::addColumn<int>("decimalDigit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withZeros");
        // Worked cases. 123456 with 4 integer digits keeps the low 4 digits, 3456. 12.5 with 3 and
        // 2 digits gives 12.50, padded to 012.50. With no decimals the fraction is dropped, not
        // rounded, giving 12. A uchar keeps 3 digits, so 2024 shows 024.
        QTest::newRow("0") << "short" << "0" << 4 << 0 << "0" << "0000";
        QTest::newRow("cut to 4 digits") << "short" << "123456" << 4 << 0 << "3456" << "3456";
        QTest::newRow("12.5 with 2 decimals") << "short" << "12.5" << 3 << 2 << "12.50" << "012.50";
        QTest::newRow("12.5 with no decimals") << "short" << "12.5" << 4 << 0 << "12" << "0012";
        QTest::newRow("uchar holds 3 digits") << "uchar" << "2024" << 4 << 0 << "024" << "0024";
        // -7.25 with 1 decimal gives -7.2, cut rather than rounded. With leading zeros, "-7"
        // counts as two of the three integer places, so one 0 is put before the sign.
        QTest::newRow("negative") << "int" << "-7.25" << 3 << 1 << "-7.2" << "0-7.2";
    }

    void numberPreviewText()
    {
        QFETCH(QString, dataType);
        QFETCH(QString, value);
        QFETCH(int, integerDigit);
        QFETCH(int, decimalDigit);
        QFETCH(QString, text);
        QFETCH(QString, withZeros);
        NumberRecord r;
        r.dataType = dataType;
        r.defaultNumber = value;
        r.integerDigit = quint8(integerDigit);
        r.decimalDigit = quint8(decimalDigit);
        QCOMPARE(number_previewText(r), text);
        r.leadingZero = QStringLiteral("Enable");
        QCOMPARE(number_previewText(r), withZeros);
    }

    void numberPreviewWithMakerFont()
    {
        NumberRecord r;
        number_fromCfgLine(r, numberExample);
        r.fontID = 1;
        r.fontColor = 0x00FF00;
        r.defaultNumber = QStringLiteral("42");
        const QImage preview = number_drawPreview(r);
        // The record's H of 24 is replaced by the 16-pixel glyph height of font 1.
        QCOMPARE(r.h, qint16(16));  // the font's glyph height
        QCOMPARE(preview.size(), QSize(80, 16));
        QVERIFY(inkedPixels(preview, 0x00FF00) > 4);
        // Font 9 has no file: the image keeps the record's 80x24 and holds no ink of the font
        // colour.
        r.fontID = 9;
        r.h = 24;
        const QImage none = number_drawPreview(r);
        QCOMPARE(none.size(), QSize(80, 24));
        QCOMPARE(inkedPixels(none, 0x00FF00), 0);
    }

    // The number preview takes its height from a font file's head only when the file holds
    // more than the head; a file of the head alone, or cut inside it, leaves H as it was.
    void numberPreviewHeightFromTheFontHead_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("h");
        QTest::newRow("head and one glyph byte") << 105 << 20;
        QTest::newRow("head alone") << 104 << 24;
        QTest::newRow("cut inside the head") << 50 << 24;
    }
    void numberPreviewHeightFromTheFontHead()
    {
        QFETCH(int, size);
        QFETCH(int, h);
        // A short head prefix padded with filler to 209 bytes and then truncated to the row's
        // size. The expected height of 20 comes from the head only when at least one byte follows
        // the 104-byte head.
        QByteArray font = QByteArray("AS\x10\x14\x20\x00\x7E\x00\x00", 9) + QByteArray(200, '\x10');
        font.truncate(size);
        const QString path = m_dir.path() + QStringLiteral("/FontBin/02_Font20.bin");
        writeFixture(m_dir.path(), "FontBin/02_Font20.bin", font);
        NumberRecord r;
        number_fromCfgLine(r, numberExample);
        r.fontID = 2;
        r.h = 24;
        const QImage preview = number_drawPreview(r);
        // The file is removed before the comparisons, because a failing QCOMPARE returns at once
        // and would otherwise leave the file behind for the next row.
        QFile::remove(path);
        QCOMPARE(int(r.h), h);
        QCOMPARE(preview.height(), h);
    }

    void pageRestoreShowsLabelsAndNumbers()
    {
        writeFixture(m_dir.path(), "Constant_text.csv", "4,*Hex:4F4B,0x0000FF,1\n");
        // Slot 0 with font id 1, so its restored widget gets a drawn pixmap, which is checked
        // below.
        QString labelLine = QString(labelExample).replace("label_3:", "label_0:").replace(",32,32,0,", ",32,32,1,");
        // A static text in slot 2 that refers to constant 4, with a text of its own that the
        // constant's row replaces on restore.
        const QString staticLine = QStringLiteral(
            "label_2:0x0000,20,0,0,40,20,32,32,0,0,0,0,0xD3D3D3,0x000000,*Hex:6F6C64,0xFFFF,sText_2,Disable,0,1,4,"
            "0xFFFF,1;");
        const QString numberLine = QString(numberExample).replace("number_3:", "number_1:");
        // Slot 600 is beyond what the label table holds, so no widget is made for this line.
        const QString beyond = QString(labelExample).replace("label_3:", "label_600:");
        QStringList lines{QStringLiteral("Page:0001;"), labelLine, numberLine, staticLine, beyond};
        StringListLog log;
        // Restoring builds one canvas widget per line it can place, and rewrites the static text's
        // line in place.
        restorePageWidgets(lines, &m_canvas, 1.0f, QString(), log);

        QVERIFY(canvasWidgetAt(labelKind, 0));
        QVERIFY(canvasWidgetAt(numberKind, 1));
        QVERIFY(canvasWidgetAt(labelKind, 2));
        // Three widgets come from four widget lines; the slot-600 line adds none.
        QCOMPARE(m_canvas.findChildren<QLabel *>().size(), 3);
        QVERIFY(!canvasWidgetAt(labelKind, 0)->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(canvasWidgetAt(numberKind, 1)->objectName(), QStringLiteral("number_1"));
        // The line beyond the table stays, unchanged; the static text took its row.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(4), beyond);
        QCOMPARE(lines.at(1), labelLine);
        QVERIFY(lines.at(3).contains(QStringLiteral("*Hex:4F4B,")));
        // After restore the static line carries the constant's colour and 16x16 sizes taken from
        // the font file.
        QVERIFY(lines.at(3).contains(QStringLiteral(",16,16,1,4,0,0,0xD3D3D3,0x0000FF,")));
        QFile::remove(m_dir.filePath("Constant_text.csv"));
    }

    // A line's W and H reach 32767: the preview is drawn no larger than the page the canvas
    // shows (the design size before a page is shown, 4096 without either), and never
    // allocates what the line asks.
    void outsizePreviewsStayWithinThePage_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QSize>("canvasPage");
        QTest::addColumn<QSize>("designSize");
        QTest::addColumn<QSize>("largest");
        // W is the largest qint16, and H is half of it, so each axis is tested with a different
        // value.
        const int w = 32767, h = 16383;
        const QString icons[2] = {QStringLiteral("0010_0.png"), QStringLiteral("0021_m.png")};  // not in the project
        const QList<QPair<const char *, QString>> lines{
            {"label with its font", outsizeLine<LabelRecord>("label_0", label_toCfgLine, w, h,
                                                             [](LabelRecord &r) { r.fontID = 1; })},
            {"label without a font", outsizeLine<LabelRecord>("label_0", label_toCfgLine, w, h,
                                                              [](LabelRecord &r) { r.fontID = 7; })},
            {"number with its font", outsizeLine<NumberRecord>("number_0", number_toCfgLine, w, h,
                                                               [](NumberRecord &r) { r.fontID = 1; })},
            {"number without a font", outsizeLine<NumberRecord>("number_0", number_toCfgLine, w, h,
                                                                [](NumberRecord &r) { r.fontID = 7; })},
            {"textroll", outsizeLine<TextrollRecord>("textroll_0", textroll_toCfgLine, w, h,
                                                     [](TextrollRecord &r) { r.fontID = 1; })},
            {"pngNumber without its pictures",
             outsizeLine<PngNumberRecord>("pngNumber_0", pngNumber_toCfgLine, w, h, [&icons](PngNumberRecord &r) {
                 r.firstIcon = icons[0];
                 r.lastIcon = icons[1];
             })},
            {"uitimer without its pictures",
             outsizeLine<UitimerRecord>("uitimer_0", uitimer_toCfgLine, w, h, [&icons](UitimerRecord &r) {
                 r.firstIcon = icons[0];
                 r.lastIcon = icons[1];
             })},
            {"qrcode", outsizeLine<QrcodeRecord>("qrcode_0", qrcode_toCfgLine, w, h,
                                                 [](QrcodeRecord &r) { r.content = QStringLiteral("abc"); })},
        };
        for (const auto &kindLine : lines) {
            // Each line gets three rows. A shown page (1024x600) limits the preview even though
            // the design size is 800x480. Without a shown page the design size limits it, and with
            // neither the limit is 4096.
            QTest::addRow("%s, page shown", kindLine.first)
                << kindLine.second << QSize(1024, 600) << QSize(800, 480) << QSize(1024, 600);
            QTest::addRow("%s, design size only", kindLine.first)
                << kindLine.second << QSize() << QSize(320, 240) << QSize(320, 240);
            QTest::addRow("%s, no page", kindLine.first) << kindLine.second << QSize() << QSize() << QSize(4096, 4096);
        }
    }

    void outsizePreviewsStayWithinThePage()
    {
        QFETCH(QString, line);
        QFETCH(QSize, canvasPage);
        QFETCH(QSize, designSize);
        QFETCH(QSize, largest);
        // An invalid QSize has negative dimensions, so qMax turns a missing page or design size
        // into 0.
        canvasPageWidth = qMax(0, canvasPage.width());
        canvasPageHeight = qMax(0, canvasPage.height());
        designWidth = qMax(0, designSize.width());
        designHeight = qMax(0, designSize.height());
        // The descriptor is chosen from the line's prefix, in the order kindTestOrder gives.
        const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind;
        QVERIFY(kind && kind->preview);
        const QImage preview = kind->preview(line);
        QVERIFY2(!preview.isNull(), "the widget shows no preview at all");
        QVERIFY2(preview.width() <= largest.width() && preview.height() <= largest.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(preview.width()).arg(preview.height())));
    }

    void storedLinesCompileToTheirExampleBytes()
    {
        QCOMPARE(labelKind.createWidget(request()), 1);
        QStringList lines{QStringLiteral("Page:0001;")};
        labelKind.storeLine(QStringLiteral("label_0"), lines);
        // The stored line belongs to slot 0. Renaming it to slot 3 in the name, the hex text and
        // the object name must reproduce labelExample exactly, showing that storing adds nothing
        // else.
        const QString line = QString(lines.at(1)).replace("label_0:", "label_3:").replace("*Hex:6C6162656C5F30",
                                                                                          "*Hex:6C6162656C5F33")
                                 .replace(",label_0,", ",label_3,");
        QCOMPARE(line, labelExample);

        pelmora::elements::ParameterArea area;
        CompileContext c;
        c.area = &area;
        c.pagePictureWidth = 800;
        c.pagePictureHeight = 480;
        // Six fonts are declared, but only index 0 is filled, with 16, 32 and encoding 0.
        c.fontCount = 6;
        c.fonts[0] = {16, 32, 0};
        // The buffer is as large as any label element. compilePage returns how many bytes it
        // wrote, and for a label that must be labelElementSize.
        QByteArray out(labelKind.maxElementSize, '\0');
        QCOMPARE(labelKind.compilePage(reinterpret_cast<uchar *>(out.data()), line, c), labelElementSize);
        QCOMPARE(out, QByteArray::fromHex("0100ffff1d" "1000" "1400" "6400" "2800" "b300" "3f00"
                                          "1020000000" "9ad600" "000000" "00" "ffff" "00" "0000"));
        QByteArray number(numberKind.maxElementSize, '\0');
        // The number element is compared only up to the length compilePage returns; the rest of
        // the buffer stays zero.
        const int n = numberKind.compilePage(reinterpret_cast<uchar *>(number.data()), numberExample, c);
        QCOMPARE(number.left(n),
                 QByteArray::fromHex("0200ffff12" "1000" "6400" "2800" "000000" "00" "20" "00" "04" "00" "81" "00" "ffff"));
    }
};

QTEST_MAIN(TestTextKinds)
#include "tst_textkinds.moc"
