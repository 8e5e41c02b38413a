// The encoder kind and its items: the item texts of the four control modes read and
// compiled, the encoder's line, its display record (its u16 length stepped by the build's
// and the emulator's list walkers alike), its table with the 16 item rows, and the list
// dialog's answer applied through the real window.
#include "designer/common/designerstate.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/encoder/encoder.h"
#include "designer/kinds/encoder/encoderitems.h"
#include "designer/kinds/label/label.h"
#include "emulator/engine/elementlists.h"
#include "shared/elementrecords.h"

#include "tests/designer/kinds/kindtests.h"
#include "tests/designer/window/canvasmousefixture.h"
#include "tests/support/elementrecordreader.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

#include <vector>

using namespace kestrune;

namespace {

// Sixteen empty items, each closed by ';', as a new encoder holds them.
const QString nulls = QStringLiteral("NULL;").repeated(16);
// writeAddr 0x0010 is the counter init sets; X 100, Y 80, W 60 and H 40 match request(); the name
// ends with ',' while each item ends with ';', and the lock state 1 comes last.
const QString newLine = QStringLiteral("encoder_0:0x0010,100,80,60,40,encoder_0,") + nulls + QStringLiteral("1;");

// Eight pairs of no write, as a new item holds them.
const QString freePairs = QStringLiteral("0xFFFF,").repeated(16).chopped(1);

// A line with the items in the places given, "NULL" elsewhere.
QString lineWithItems(const QMap<int, QString> &items, const QString &head = QStringLiteral("encoder_0:0x0010,1,2,3,4,e,"),
                      int lock = 1)
{
    // Items map an index from 0 to 15 to their text; head must already end with the ',' after the
    // name.
    QString line = head;
    for (int i = 0; i < 16; ++i)
        line += items.value(i, QStringLiteral("NULL")) + QLatin1Char(';');
    return line + QString::number(lock) + QLatin1Char(';');
}

QByteArray compile(const QString &line, CompileContext &c)
{
    // The buffer holds the largest element; a negative return gives an empty array rather than a
    // negative length.
    std::vector<uchar> out(static_cast<size_t>(encoderMaxElementSize));
    const int n = encoder_compilePage(out.data(), line, c);
    return QByteArray(reinterpret_cast<const char *>(out.data()), qMax(n, 0));
}

QByteArray compile(const QString &line)
{
    // No parameter area is given; these checks look only at the returned element.
    CompileContext c = kindtests::pageContext(nullptr);
    return compile(line, c);
}

// An action as the module reads it: the page word and eight (address, value) pairs.
QByteArray action(quint16 page, quint16 addressBase, quint16 valueBase)
{
    // 34 bytes: the page word, then eight pairs, each word low byte first; addresses and values
    // count up from their bases so a misplaced pair shows.
    QByteArray bytes;
    const auto word = [&bytes](quint16 v) { bytes += char(v & 0xFF); bytes += char(v >> 8); };
    word(page);
    for (int i = 0; i < 8; ++i) {
        word(quint16(addressBase + i));
        word(quint16(valueBase + i));
    }
    return bytes;
}

QString pairsText(int addressBase, int valueBase)
{
    // Eight pairs as an item's text writes them, four lowercase hex digits each.
    QStringList fields;
    for (int i = 0; i < 8; ++i)
        fields << QStringLiteral("0x%1").arg(addressBase + i, 4, 16, QChar('0'))
               << QStringLiteral("0x%1").arg(valueBase + i, 4, 16, QChar('0'));
    return fields.join(QLatin1Char(','));
}

// A mode-4 item with the three reports given.
QString mode4Item(const QString &single, const QString &dbl, const QString &longPress)
{
    // Fields in order: mode, single-press page, report, pairs, double-press page, time 300,
    // report, pairs, long-press page, time 20, report, pairs.
    return QStringLiteral("4,Page0001,%1,%2,Page0002,300,%3,%4,Page0003,20,%5,%6")
        .arg(single, pairsText(0x100, 0x10), dbl, pairsText(0x200, 0x20), longPress, pairsText(0x300, 0x30));
}

}  // namespace

class TestEncoder : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    quint16 m_next = 0;

    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        // The rectangle matches newLine's X, Y, W and H.
        r.rect = QRect(100, 80, 60, 40);
        r.nextWriteAddress = &m_next;
        return r;
    }

    void edit(int row, const QString &text)
    {
        // Builds the current encoder's table in language 0, sets one value and applies it on an
        // 800 x 480 page at scale 1.0; the out-list of lines is not checked.
        QStandardItemModel model;
        encoderKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        encoderKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        // Starting at 0x0010 lets a new encoder take writeAddr 0x0010 and leave the counter at
        // 0x0011.
        m_next = 0x0010;
    }
    void cleanup() { deleteCanvasWidgets(); }

    // ---- Items -------------------------------------------------------------------------

    void itemMode_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        // The mode comes from the first character, 1 to 4; NULL, empty, other digits, letters and
        // too-short items give 0. The length test counts UTF-8 bytes: "1,ab" has four and is
        // refused, "2,éé" has six and passes though it has four characters.
        QTest::newRow("NULL") << "NULL" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("four bytes") << "1,ab" << 0;
        QTest::newRow("four characters, six UTF-8 bytes") << QString::fromUtf8("2,éé") << 2;
        QTest::newRow("digit 5") << "5,0x0010,0,1,1" << 0;
        QTest::newRow("digit 0") << "0,0x0010,0,1,1" << 0;
        QTest::newRow("letter") << "a,0x0010,0,1,1" << 0;
        QTest::newRow("mode 1") << "1,,0x0010" << 1;
        QTest::newRow("mode 3") << "3,0x0020,0,100,1,Disable" << 3;
        QTest::newRow("mode 4") << mode4Item("Disable", "Enable", "Disable") << 4;
    }

    void itemMode()
    {
        QFETCH(QString, item);
        QTEST(encoder_itemMode(item), "mode");
    }

    void compiledItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("bytes");
        // A compiled item starts with its mode byte, top bit set when it reports, and a byte
        // giving the length of the rest: 8 for mode 3, 0x22 = 34 for mode 1's page and eight
        // pairs, 10 for mode 2.
        QTest::newRow("mode 3") << "3,0x0020,0,100,1,Disable" << QByteArray::fromHex("03082000640000000100");
        // Two pairs given: the six missing pairs are no writes (address 0xFFFF, value 0).
        QTest::newRow("mode 1, two pairs") << "1,Page0003,0x0010,0x0001,0x0011,0x0002"
            << QByteArray::fromHex("0122" "0300" "10000100" "11000200") + QByteArray::fromHex("ffff0000").repeated(6);
        // A report of Enable sets 0x80 even with no page (0xFFFF) and no writes; the free pairs
        // keep 0xFFFF for both address and value, unlike filled-in missing pairs whose value is 0.
        QTest::newRow("mode 1, new, report") << "1,," + freePairs + ",Enable"
            << QByteArray::fromHex("8122ffff") + QByteArray::fromHex("ffffffff").repeated(8);
        // "Page12" gives page 12, and an empty address gives 0xFFFF beside its value 5.
        QTest::newRow("mode 1, empty address") << "1,Page12,,0x0005"
            << QByteArray::fromHex("01220c00ffff0500") + QByteArray::fromHex("ffff0000").repeated(7);
        // In the last two bytes "+" gives 1 and the loop text Enable gives 1.
        QTest::newRow("mode 2, up, loop") << "2,0x0030,0,100,1,+,Enable,Disable"
            << QByteArray::fromHex("020a3000640000000100" "0101");
        // max 70000 kept in 16 bits (4464), max before min, the step -5.
        QTest::newRow("mode 2, down, enable in lower case") << "2,0x0030,-10,70000,-5,-,enable,Enable"
            << QByteArray::fromHex("820a30007011f6fffbff" "0000");
        QTest::newRow("mode 2, no address") << "2,,0,100,1,+,Enable,Disable"
            << QByteArray::fromHex("020affff640000000100" "0101");
        // "1-2" and "--5" both read as 0 and "x7" as 7, as the words after the address show; the
        // report Enable gives 0x83.
        QTest::newRow("mode 3, minus after a digit") << "3,0x0020,1-2,--5,x7,Enable"
            << QByteArray::fromHex("83082000000000000700");
        // NULL compiles to nothing.
        QTest::newRow("NULL") << "NULL" << QByteArray();
    }

    void compiledItems()
    {
        QFETCH(QString, item);
        QTEST(encoder_compiledItem(item), "bytes");
    }

    // The module runs a single press from byte 2, a double press from 37 and a long press
    // from 72, each a page and eight pairs; the two times stand at 36 and 71.
    void mode4Layout_data()
    {
        // The mode byte is 0x04 plus 0x80 for a single-press report, 0x40 for double and 0x20 for
        // long, so all three give 0xE4; only an exact Enable sets a bit, so "enable" and "ENABLE"
        // add nothing.
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("dbl");
        QTest::addColumn<QString>("longPress");
        QTest::addColumn<int>("modeByte");
        QTest::newRow("double press reports") << "Disable" << "Enable" << "Disable" << 0x44;
        QTest::newRow("single press reports") << "Enable" << "Disable" << "Disable" << 0x84;
        QTest::newRow("long press reports") << "Disable" << "Disable" << "Enable" << 0x24;
        QTest::newRow("all report") << "Enable" << "Enable" << "Enable" << 0xE4;
        QTest::newRow("enable in lower case") << "enable" << "Enable" << "ENABLE" << 0x44;
    }

    void mode4Layout()
    {
        QFETCH(QString, single);
        QFETCH(QString, dbl);
        QFETCH(QString, longPress);
        QFETCH(int, modeByte);
        const QByteArray bytes = encoder_compiledItem(mode4Item(single, dbl, longPress));
        // 106 bytes: mode and length bytes, three 34-byte actions and two one-byte times, so the
        // length byte is 104 = 0x68.
        QCOMPARE(bytes.size(), 106);
        QCOMPARE(int(uchar(bytes.at(0))), modeByte);
        QCOMPARE(int(uchar(bytes.at(1))), 0x68);
        QCOMPARE(bytes.mid(2, 34), action(1, 0x100, 0x10));
        // The double-press time 300 keeps only its low byte, 44.
        QCOMPARE(int(uchar(bytes.at(36))), 300 & 0xFF);
        QCOMPARE(bytes.mid(37, 34), action(2, 0x200, 0x20));
        QCOMPARE(int(uchar(bytes.at(71))), 20);
        QCOMPARE(bytes.mid(72, 34), action(3, 0x300, 0x30));
    }

    void parsedFields()
    {
        // Mode 2 keeps max in 16 bits (70000 becomes 4464) and the gradation and loop texts as
        // written, and reads the report "enable;junk" as Disable.
        const EncoderMode2Item two = encoder_parseItemMode2(QStringLiteral("2,0x0030,-10,70000,-5,x,loop,enable;junk"));
        QCOMPARE(int(two.controlMode), 2);
        QCOMPARE(int(two.minValue), -10);
        QCOMPARE(int(two.maxValue), 4464);
        QCOMPARE(int(two.adjStep), -5);
        QCOMPARE(two.gradation, QStringLiteral("x"));
        QCOMPARE(two.loop, QStringLiteral("loop"));
        QCOMPARE(two.reportToHost, QStringLiteral("Disable"));
        // A mode-4 item keeps its report texts as they stand; the times keep 8 bits.
        const EncoderMode4Item four = encoder_parseItemMode4(mode4Item("enable", "Enable", "Disable"));
        QCOMPARE(four.singleClickReport, QStringLiteral("enable"));
        QCOMPARE(int(four.doubleClickTimeGap), 44);
        QCOMPARE(int(four.longPressDuration), 20);
        QCOMPARE(four.longPressPageGoto, QStringLiteral("Page0003"));
        QCOMPARE(int(four.longPressAddrs[7]), 0x307);
        // A first character that is no mode gives an empty record.
        const EncoderMode1Item none = encoder_parseItemMode1(QStringLiteral("7,Page1,0x0010,0x0001"));
        QCOMPARE(int(none.controlMode), 0);
        QCOMPARE(int(none.writeAddrs[0]), 0);
        QVERIFY(none.pageGoto.isEmpty());
    }

    // ---- The encoder's line and record -----------------------------------------------------

    void newEncoderLineAndElement()
    {
        // A new encoder takes one write address, shows its name on the canvas and, with every item
        // NULL, compiles to an eight-byte record.
        QCOMPARE(encoderKind.createWidget(request()), 1);
        QCOMPARE(encoderKind.workRecordLine(), newLine);
        QCOMPARE(int(m_next), 0x0011);
        QCOMPARE(canvasWidgetAt(encoderKind, 0)->text(), QStringLiteral("encoder_0"));
        QCOMPARE(compile(newLine), QByteArray::fromHex("0e00ffff02001000"));
    }

    void fullPageAddsNothing()
    {
        // Eight encoders fill a page; the ninth returns 0, takes no address (the counter stops at
        // 0x0010 + 8 = 0x0018) and adds no label.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(encoderKind.createWidget(request()), 1);
        QCOMPARE(encoderKind.createWidget(request()), 0);
        QCOMPARE(int(m_next), 0x0018);
        QCOMPARE(m_canvas.findChildren<QLabel *>().size(), 8);
    }

    void lineReading_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("written");
        const QString head = QStringLiteral("encoder_3:0x0010,1,2,3,4,e,");
        // Each row reads a line and writes it back: missing items are filled with NULL up to 16,
        // an item too short becomes NULL, lock 2 is kept while 0 or none gives 1, an empty name
        // takes the key's name, a name closed by ';' is still read, and a minus before X and a
        // writeAddr without 0x give 1 and 0x0000.
        QTest::newRow("fewer than 16 items") << head + "3,0x0020,0,100,1,Disable;NULL;" << lineWithItems({{0, "3,0x0020,0,100,1,Disable"}}, head);
        QTest::newRow("item of four characters, locked") << head + "1,ab;" + nulls.mid(5) + "2;"
                                                         << lineWithItems({}, head, 2);
        QTest::newRow("lock 0") << head + nulls + "0;" << lineWithItems({}, head);
        QTest::newRow("no lock") << head + nulls << lineWithItems({}, head);
        QTest::newRow("empty name") << "encoder_3:0x0010,1,2,3,4,," + nulls + "1;"
                                    << lineWithItems({}, QStringLiteral("encoder_3:0x0010,1,2,3,4,encoder_3,"));
        QTest::newRow("name ends at ;") << "encoder_3:0x0010,1,2,3,4,e;" + nulls + "1;" << lineWithItems({}, head);
        QTest::newRow("minus and writeAddr without x") << "encoder_3:10,-1,2,3,4,e," + nulls + "1;"
                                                       << lineWithItems({}, QStringLiteral("encoder_3:0x0000,1,2,3,4,e,"));
    }

    void lineReading()
    {
        QFETCH(QString, line);
        EncoderRecord r;
        encoder_fromCfgLine(r, line);
        // The reader always yields 16 items, however many the line held.
        QCOMPARE(r.items.size(), 16);
        QString written;
        encoder_toCfgLine(written, r);
        QTEST(written, "written");
    }

    void slotOfTheName_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        // Slots 0 to 7 exist, as eight encoders fill a page; a key without digits reports index
        // 65535.
        QTest::newRow("slot 7 fits") << "encoder_7:0x0010,1,2,3,4,e," + nulls + "1;" << "";
        QTest::newRow("slot 9") << "encoder_9:0x0010,1,2,3,4,e," + nulls + "1;" << "Error Encoder index:9";
        QTest::newRow("no digits") << "encoder_x:0x0010,1,2,3,4,e," + nulls + "1;" << "Error Encoder index:65535";
    }

    void slotOfTheName()
    {
        QFETCH(QString, line);
        QTEST(restoreCanvasWidget(encoderKind, line, &m_canvas, 1.0f, QString()), "error");
    }

    // Only set items take a place; the record has no geometry, so neither the rotation nor
    // the cross-page pass changes it.
    void recordOfItemsAtEveryRotation_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("pass");
        for (int rotation = 0; rotation < 4; ++rotation)
            QTest::addRow("rotation %d", rotation) << rotation << 0;
        QTest::newRow("cross-page pass") << 1 << 1;
    }

    void recordOfItemsAtEveryRotation()
    {
        QFETCH(int, rotation);
        QFETCH(int, pass);
        CompileContext c = kindtests::pageContext(nullptr);
        c.screenRotation = rotation;
        c.pagePassFlag = pass;
        const QString line = lineWithItems({{5, "3,0x0020,0,100,1,Disable"}}, newLine.left(newLine.indexOf("NULL")));
        // The header is followed only by the item at slot 5; the NULL slots before it leave no
        // gap.
        QCOMPARE(compile(line, c), QByteArray::fromHex("0e00ffff0c001000" "03082000640000000100"));
    }

    // Records longer than 255 bytes: a walker that read one length byte would lose its way.
    void displayListWalksAsTwoRecords()
    {
        // a holds a mode-4 and a mode-2 item, 8 + 106 + 12 = 126 bytes; b holds three mode-4
        // items, 8 + 318 = 326 bytes, above 255.
        const QString first = lineWithItems({{0, mode4Item("Enable", "Disable", "Disable")}, {3, "2,0x0030,0,100,1,+,Enable,Disable"}});
        const QString second = lineWithItems({{1, mode4Item("Disable", "Enable", "Disable")},
                                              {2, mode4Item("Disable", "Disable", "Enable")},
                                              {9, mode4Item("Enable", "Enable", "Enable")}});
        const QByteArray a = compile(first);
        const QByteArray b = compile(second);
        QCOMPARE(a.size(), 8 + 106 + 12);
        QCOMPARE(b.size(), 8 + 3 * 106);
        const QByteArray list = a + b;

        QList<int> built;
        pelmora::elements::DisplayView view;
        // The build's walker reads the record at each offset and steps by its size, stopping when
        // no record is read.
        for (int offset = 0; pelmora::elements::readDisplayElement(list, offset, &view); offset += view.size)
            built << view.size;
        QCOMPARE(built, (QList<int>{a.size(), b.size()}));

        QList<int> emulated;
        // The emulator's step must give the same sizes from the same offsets.
        for (int offset = 0; offset < list.size(); offset += vimbrel::displayRecordStep(list, offset))
            emulated << vimbrel::displayRecordStep(list, offset);
        QCOMPARE(emulated, built);
    }

    // ---- The table -------------------------------------------------------------------------

    void table()
    {
        encoderKind.loadWorkRecord(lineWithItems({{5, "3,0x0020,0,100,1,Disable"}}));
        QStandardItemModel model;
        encoderKind.paramTable(&model, 0);
        // 22 rows: six head rows with the name first and writeAddr at 1, then item0 to item15 from
        // row 6, so item5 is row 11; language 1 changes only the labels.
        QCOMPARE(model.rowCount(), 22);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("writeAddr"));
        QCOMPARE(model.index(11, 0).data().toString(), QStringLiteral("item5"));
        QCOMPARE(model.index(11, 1).data().toString(), QStringLiteral("3,0x0020,0,100,1,Disable"));
        QCOMPARE(model.index(21, 1).data().toString(), QStringLiteral("NULL"));
        encoderKind.paramTable(&model, 1);
        QCOMPARE(model.index(21, 0).data().toString(), QStringLiteral("项目15"));
    }

    void tableEdits_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        const QString head = QStringLiteral("encoder_0:0x0010,100,80,60,40,encoder_0,");
        // Each row edits one table row of a new encoder and expects the whole line: a too-short
        // item, an item holding ';' and a name holding ',' leave newLine as it was, writeAddr is
        // written back with four uppercase digits, and W 900 at X 100 on the 800-wide page gives X
        // 0 and W 800.
        QTest::newRow("item 5") << 11 << "2,0xFFFF,0,100,1,+,Enable,Disable"
                                << lineWithItems({{5, "2,0xFFFF,0,100,1,+,Enable,Disable"}}, head);
        QTest::newRow("short item") << 6 << "1,a" << newLine;
        QTest::newRow("item with a semicolon kept") << 7 << "3,0x1,0,1,1;3,0x2,0,1,1" << newLine;
        QTest::newRow("name") << 0 << "knob" << lineWithItems({}, "encoder_0:0x0010,100,80,60,40,knob,");
        QTest::newRow("name with a comma kept") << 0 << "a,b" << newLine;
        QTest::newRow("writeAddr") << 1 << "0x2a" << lineWithItems({}, "encoder_0:0x002A,100,80,60,40,encoder_0,");
        QTest::newRow("W past the page") << 4 << "900" << lineWithItems({}, "encoder_0:0x0010,0,80,800,40,encoder_0,");
    }

    void tableEdits()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QCOMPARE(encoderKind.createWidget(request()), 1);
        edit(row, text);
        QTEST(encoderKind.workRecordLine(), "line");
    }

    // A locked encoder keeps its place; its address, name and items are still applied.
    void lockedEncoderKeepsItsPlace()
    {
        QCOMPARE(encoderKind.createWidget(request()), 1);
        // With lock 2 the edits to X (row 2) and H (row 5) are dropped while the item at row 6 is
        // applied, and both the record and the canvas widget keep their rectangle.
        encoderKind.setWorkRecordLockState(2);
        edit(2, QStringLiteral("5"));
        edit(5, QStringLiteral("90"));
        edit(6, QStringLiteral("3,0x0020,0,100,1,Disable"));
        QCOMPARE(encoderKind.workRecordRect(), QRect(100, 80, 60, 40));
        QCOMPARE(encoderKind.workRecordLine(),
                 lineWithItems({{0, "3,0x0020,0,100,1,Disable"}}, "encoder_0:0x0010,100,80,60,40,encoder_0,", 2));
        QCOMPARE(canvasWidgetAt(encoderKind, 0)->geometry(), QRect(100, 80, 60, 40));
    }

    // The list dialog's answer for the current encoder goes into its item row and its line.
    void listAnswerReachesTheLine()
    {
        test::Window w;
        const QString line = lineWithItems({}, QStringLiteral("encoder_2:0x0010,10,10,60,40,encoder_2,"));
        w.open({line});
        // The click inside the encoder at 10, 10 makes it current; the answer "name-index:item"
        // then goes to item5, table row 11, and the last line.
        w.click(QPoint(30, 30));
        QCOMPARE(w.window->canvas().currentWidget->objectName(), QStringLiteral("encoder_2"));
        const QString item = QStringLiteral("2,0xFFFF,0,100,1,+,Enable,Disable");
        emit w.window->hostedDialogs().list->List_Update_to_MainWindow("encoder_2-5:" + item);
        QCOMPARE(w.window->parameterModel()->index(11, 1).data().toString(), item);
        QCOMPARE(w.lines().last(), lineWithItems({{5, item}}, QStringLiteral("encoder_2:0x0010,10,10,60,40,encoder_2,")));
        // An empty answer (the dialog cancelled) clears the item.
        emit w.window->hostedDialogs().list->List_Update_to_MainWindow(QStringLiteral("encoder_2-5:NULL"));
        QCOMPARE(w.lines().last(), line);
    }

    // An answer named for a current widget of another kind is no item: nothing changes.
    void listAnswerForAnotherKindChangesNothing()
    {
        test::Window w;
        w.open({test::widgetLine<LabelRecord>("label", label_toCfgLine, 0, 10, 10, 60, 40)});
        // The label becomes current; its answer "label_0-3" would target row 9, six head rows plus
        // 3, if it were taken.
        w.click(QPoint(30, 30));
        QCOMPARE(w.window->canvas().currentWidget->objectName(), QStringLiteral("label_0"));
        const QStringList lines = w.lines();
        const QString row9 = w.window->parameterModel()->index(9, 1).data().toString();
        QVERIFY(row9 != QLatin1String("NULL"));  // so a taken answer would show
        emit w.window->hostedDialogs().list->List_Update_to_MainWindow(QStringLiteral("label_0-3:NULL"));
        QCOMPARE(w.lines(), lines);
        QCOMPARE(w.window->parameterModel()->index(9, 1).data().toString(), row9);
    }
};

QTEST_MAIN(TestEncoder)
#include "tst_encoder.moc"
