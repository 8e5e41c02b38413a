// The Modbus command list: line parsing, the 16-byte records, selection by the flag
// right after the eleven fields (read alike by the table and the build), the area bound, and the flash directory words; the list
// file that the command table writes and loads, and what the build makes of it.
#include "designer/project/commandlist.h"
#include "designer/project/storagelog.h"
#include "tests/support/fstree.h"

#include <QTextCodec>
#include <QtTest>

// Registers ModbusTableRow with the meta-type system so tableRowLine_data can hold whole rows in a
// QTest data column.
Q_DECLARE_METATYPE(kestrune::ModbusTableRow)

using namespace kestrune;
using pelmora::test::hexBytes;
using pelmora::test::writeFixture;

namespace {

// Builds one list line from the eleven comma-separated fields, with item 0xA5 and address 0x01
// fixed, followed by ";flag;description". Only the function, register, flag and description vary,
// so a test can mark a line selected ("0") or not and tell records apart by function byte or
// register.
QString row(const QString &function, const QString &flag, const QString &description = "d",
            const QString &reg = "0x0010")
{
    return "0xA5,0x01," + function + "," + reg + ",0x0002,0x0000,0x0064,0x03,0x00,0x0000,0x00;" + flag + ";"
           + description;
}

// Holds everything one readCommandList call writes into: a scratch folder for command.list, a
// zeroed 0x10000-byte parameter area, the 32-word flash directory, the error text and the log
// lines. A fresh Build per test keeps these from carrying over.
struct Build {
    QTemporaryDir dir;
    QByteArray parameterArea = QByteArray(0x10000, '\0');
    std::array<quint32, 32> directory{};
    QString errors;
    StringListLog log;

    // Word 0 is seeded with 384, which shows up again in the expected word 18 (384 + 0xC000) after
    // a build that takes records. Words 18 and 19 start at 0xFFFFFFFF and 0 so nothingToRead can
    // show that a build taking no line leaves them untouched.
    Build() { directory[0] = 384; directory[18] = 0xFFFFFFFF; directory[19] = 0; }
    void run(const QByteArray &file, bool write = true)
    {
        // With write false no command.list is written, so the reader meets a missing file, as the
        // "missing" row of nothingToRead needs.
        if (write)
            writeFixture(dir.path(), "command.list", file);
        CommandListTarget target;
        target.parameterArea = &parameterArea;
        target.flashDirectory = &directory;
        target.buildErrorText = &errors;
        readCommandList(dir.path() + "/", target, log);
    }
    // Records start at offset 0xC000 and are 16 bytes each, so record(2) is bytes 0xC020 to
    // 0xC02F; a record past the written count reads back as zeros.
    QByteArray record(int n) const { return parameterArea.mid(0xC000 + 16 * n, 16); }
};

// The table row of the list line 0xA5,0x01,0x03,0x0000,0x000A,0x1000,0x03E8,0x03,0x00,0x0000,0x00.
ModbusTableRow tableRow(bool selected = true, const QString &description = "desc")
{
    // Table columns are not in line order: the line's fifth field is the quantity 0x000A and its
    // sixth the write address 0x1000. Item and reserve are left empty; the expected lines and
    // records show 0xA5 and 0x00 in their place.
    ModbusTableRow r;
    r.cells[ModbusAddress] = "0x01";
    r.cells[ModbusFunction] = "0x03";
    r.cells[ModbusRegister] = "0x0000";
    r.cells[ModbusWriteAddr] = "0x1000";
    r.cells[ModbusQuantity] = "0x000A";
    r.cells[ModbusOperation] = "0x00";
    r.cells[ModbusParameter] = "0x0000";
    r.cells[ModbusRepeat] = "0x03";
    r.cells[ModbusResponse] = "0x03E8";
    r.cells[ModbusDescription] = description;
    r.selected = selected;
    return r;
}

// Flattens a row into its cell texts plus "checked" or "unchecked" as the last entry, so a failing
// QCOMPARE prints the cell that differs.
QStringList cellsOf(const ModbusTableRow &r)
{
    QStringList texts;
    for (const QString &text : r.cells)
        texts << text;
    return texts << (r.selected ? "checked" : "unchecked");
}

}  // namespace

class TestCommandList : public QObject
{
    Q_OBJECT
private slots:
    void parsesFields()
    {
        const ModbusCommand c = parseCommandLine("0xA5,0x02,0x10,0x1234,0x0005,0x2000,0x00C8,0x04,0x01,0xBEEF,0x1FF;0;x");
        QCOMPARE(int(c.item), 0xA5);
        QCOMPARE(int(c.address), 2);
        QCOMPARE(int(c.function), 0x10);
        QCOMPARE(int(c.reg), 0x1234);
        QCOMPARE(int(c.quantity), 5);
        QCOMPARE(int(c.writeAddr), 0x2000);
        QCOMPARE(int(c.response), 200);
        QCOMPARE(int(c.repeat), 4);
        QCOMPARE(int(c.operation), 1);
        QCOMPARE(int(c.parameter), 0xBEEF);
        QCOMPARE(int(c.reserve), 0x1FF);
        QCOMPARE(modbusLineSelection("0xA5,0x02,0x10,0x1234,0x0005,0x2000,0x00C8,0x04,0x01,0xBEEF,0x1FF;0;x"),
                 ModbusSelection::Selected);
        // The record packs the fields in line order. Item, address and function take one byte
        // each. Register, quantity, write address and response take two bytes each, high byte
        // first. Repeat and operation take one byte, parameter two and reserve one, 16 in all;
        // reserve 0x1FF keeps only its low byte FF.
        QCOMPARE(modbusCommandRecord(c), hexBytes("A5 02 10 12 34 00 05 20 00 00 C8 04 01 BE EF FF"));
        // A field without the 0x prefix ("100") reads as 0, and so do fields missing from a short
        // line.
        const ModbusCommand decimal = parseCommandLine("0xA5,0x01,0x03,100");
        QCOMPARE(int(decimal.reg), 0);
        QCOMPARE(int(decimal.quantity), 0);
    }

    void twoSelectedRowsAndOneUnselected()
    {
        Build b;
        // The middle line has flag "1" and is skipped without leaving a gap. Record 1 therefore
        // holds the third line (function 0x10), two records give 2 × 16 = 32 in word 19, and
        // record 2 stays zero.
        b.run((row("0x03", "0", "d", "0x1234") + "\r\n" + row("0x04", "1") + "\r\n" + row("0x10", "0") + "\r\n").toUtf8());
        QCOMPARE(b.directory[19], 32u);
        QCOMPARE(b.directory[18], 384u + 0xC000);
        QCOMPARE(b.record(0).left(5), hexBytes("A5 01 03 12 34"));
        QCOMPARE(int(uchar(b.record(1)[2])), 0x10);
        QCOMPARE(b.record(2), QByteArray(16, '\0'));
        QVERIFY(b.errors.isEmpty());
    }

    void wrongFunctionIsReported()
    {
        Build b;
        // Function 0x07 is refused: the line is copied into the error text after "Wrong command
        // index: " with a newline and takes no record, so the next line (function 0x01) becomes
        // record 0.
        const QString bad = row("0x07", "0");
        b.run((bad + "\n" + row("0x01", "0") + "\n").toUtf8());
        QCOMPARE(b.errors, "Wrong command index: " + bad + "\n");
        QCOMPARE(b.directory[19], 16u);
        QCOMPARE(int(uchar(b.record(0)[2])), 1);
    }

    void selectFlag_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        QTest::newRow("selected") << row("0x03", "0") << true;
        QTest::newRow("not selected") << row("0x03", "1") << false;
        // The flag is the field right after the eleventh, so a "1;" at the end of the description
        // does not unselect the line.
        QTest::newRow("description ending in 1;") << row("0x03", "0", "pump 1;") << true;
        // Likewise a ";0" inside the description does not select a line whose flag is "1".
        QTest::newRow("unselected, description with ;0") << row("0x03", "1", "a;0;b") << false;
        // The build takes a line with no ";"; selectFlag's else branch checks that the table
        // reading gives no row for it.
        QTest::newRow("no flag") << "0xA5,0x01,0x03,0x0001,0x0001,0x0000,0x0064,0x01,0x00,0x0000,0x00" << true;
        // One ";": the table shows the row checked, so the build takes it whatever follows.
        QTest::newRow("one separator, then 1")
            << "0xA5,0x01,0x03,0x0001,0x0001,0x0000,0x0064,0x01,0x00,0x0000,0x00;1" << true;
        // The line ends in "1;", with the ";" right after the reserve field, yet it is still
        // taken, so the build does not search the text for "1;".
        QTest::newRow("one separator, reserve ending in 1")
            << "0xA5,0x01,0x03,0x0001,0x0001,0x0000,0x0064,0x01,0x00,0x0000,0x01;" << true;
        // Any flag but "0" shows unchecked, so the build leaves the line out.
        QTest::newRow("flag yes") << row("0x03", "yes") << false;
        // An empty flag and "00" both differ from "0" and leave the line out.
        QTest::newRow("flag empty") << row("0x03", "") << false;
        QTest::newRow("flag 00") << row("0x03", "00") << false;
    }
    // The build takes a line exactly when the table shows it checked (a line without ";"
    // takes no table row).
    void selectFlag()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        Build b;
        b.run((line + "\n").toUtf8());
        // A single line gives 16 bytes in word 19 when taken and 0 otherwise; a line left out
        // leaves the log with the single "nothing" line.
        QCOMPARE(b.directory[19], taken ? 16u : 0u);
        if (!taken)
            QCOMPARE(b.log.lines, QStringList{"Command.list have nothing!"});
        ModbusTableRow tableRow;
        // The same line is also read as a table row, to check that the table's checkbox agrees
        // with what the build took.
        if (parseModbusListLine(line, &tableRow))
            QCOMPARE(tableRow.selected, taken);
        else
            QVERIFY(!line.contains(QLatin1Char(';')));
    }

    void areaHoldsAtMost512Records()
    {
        Build b;
        QByteArray file;
        for (int i = 0; i < 600; ++i)
            file += row("0x03", "0").toUtf8() + "\n";
        b.run(file);
        // 600 selected lines yield at most 512 records: 512 × 16 = 8192 bytes in word 19, ending
        // at 0xC000 + 8192 = 0xE000, and the area keeps its 0x10000 size.
        QCOMPARE(b.directory[19], 8192u);
        QCOMPARE(b.parameterArea.size(), 0x10000);
    }

    void areaBeyondBufferIsBounded()
    {
        Build b;
        b.parameterArea.resize(0xC000 + 40);  // room for two records only
        QByteArray file;
        for (int i = 0; i < 5; ++i)
            file += row("0x03", "0").toUtf8() + "\n";
        b.run(file);
        // Forty bytes past 0xC000 fit two full records (32 bytes) with 8 over, too few for a
        // third. Five lines therefore give 32 in word 19, and the buffer is not grown.
        QCOMPARE(b.directory[19], 32u);
        QCOMPARE(b.parameterArea.size(), 0xC000 + 40);
    }

    void emptyLineIsTakenAndReported()
    {
        Build b;
        // An empty first line is reported with nothing after the prefix, yet the read goes on: the
        // following selected line still lands in record 0.
        b.run(("\n" + row("0x03", "0") + "\n").toUtf8());
        QCOMPARE(b.errors, QStringLiteral("Wrong command index: \n"));
        QCOMPARE(b.directory[19], 16u);
    }

    void nothingToRead_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("missing") << false << QByteArray() << "Open fail: ";
        QTest::newRow("empty") << true << QByteArray() << "Command.list have nothing!";
        QTest::newRow("all unselected") << true << (row("0x03", "1") + "\n").toUtf8() << "Command.list have nothing!";
    }
    void nothingToRead()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QString, logLine);
        Build b;
        b.run(content, exists);
        // startsWith is used because the open-failure line carries more text after "Open fail: ".
        QVERIFY(b.log.lines.value(0).startsWith(logLine));
        // When nothing is taken, word 18 keeps its 0xFFFFFFFF seed, word 19 stays 0 and the whole
        // area stays zero.
        QCOMPARE(b.directory[18], 0xFFFFFFFFu);
        QCOMPARE(b.directory[19], 0u);
        QCOMPARE(b.parameterArea, QByteArray(0x10000, '\0'));
    }

    void tableRowLine_data()
    {
        QTest::addColumn<ModbusTableRow>("tableRow");
        QTest::addColumn<QString>("line");
        const QString fields = "0xA5,0x01,0x03,0x0000,0x000A,0x1000,0x03E8,0x03,0x00,0x0000,0x00";
        // A saved line is the eleven fields, ";", the flag ("0" for checked, "1" for unchecked),
        // ";", the description and "\n"; the empty item and reserve cells come out as 0xA5 and
        // 0x00.
        QTest::newRow("selected") << tableRow() << fields + ";0;desc\n";
        // With no description the line still ends in ";" before the newline.
        QTest::newRow("unselected, no description") << tableRow(false, "") << fields + ";1;\n";
        ModbusTableRow hidden = tableRow();
        hidden.cells[ModbusItem] = "0x5A";
        hidden.cells[ModbusReserve] = "0x1FF";
        QTest::newRow("item and reserve kept")
            << hidden << "0x5A,0x01,0x03,0x0000,0x000A,0x1000,0x03E8,0x03,0x00,0x0000,0x1FF;0;desc\n";
        ModbusTableRow decimal = tableRow();
        decimal.cells[ModbusResponse] = "1000";
        // The decimal response "1000" is written as it stands, not turned into hex.
        QTest::newRow("cells written as typed")
            << decimal << "0xA5,0x01,0x03,0x0000,0x000A,0x1000,1000,0x03,0x00,0x0000,0x00;0;desc\n";
        // Clearing any one of these four columns gives an empty string, so the row yields no line.
        for (int column : {ModbusAddress, ModbusOperation, ModbusRepeat, ModbusResponse}) {
            ModbusTableRow incomplete = tableRow();
            incomplete.cells[column].clear();
            QTest::newRow(qPrintable("empty column " + QString::number(column))) << incomplete << QString();
        }
        // A default row with only the checkbox set also yields no line.
        ModbusTableRow blank;
        blank.selected = true;
        QTest::newRow("blank row") << blank << QString();
    }
    void tableRowLine()
    {
        QFETCH(ModbusTableRow, tableRow);
        QFETCH(QString, line);
        QCOMPARE(modbusListLine(tableRow), line);
    }

    void listLineToRow_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("takesRow");
        QTest::addColumn<QStringList>("cells");
        const QString fields = "0xA5,0x01,0x03,0x0000,0x000A,0x1000,0x03E8,0x03,0x00,0x0000,0x00";
        QStringList full = cellsOf(tableRow());
        full[ModbusItem] = "0xA5";
        full[ModbusReserve] = "0x00";
        QTest::newRow("two separators") << fields + ";0;desc" << true << full;
        QStringList one = full;
        one[ModbusDescription].clear();
        // With a single ";" the text after it is not read as a flag: the row comes back checked
        // with an empty description, matching the build taking the "one separator, then 1" line.
        QTest::newRow("one separator: selected, no description") << fields + ";1" << true << one;
        QStringList unselected = full;
        unselected.last() = "unchecked";
        // A flag of "yes" or an empty flag still gives a row, but unchecked.
        QTest::newRow("selection yes") << fields + ";yes;desc" << true << unselected;
        QTest::newRow("selection empty") << fields + ";;desc" << true << unselected;
        // The description stops at the next ";", so "more" is dropped.
        QTest::newRow("description cut at ;") << fields + ";0;desc;more" << true << full;
        // A line with two fields fills item and address and leaves every other cell as in a
        // default row.
        QStringList shortLine = cellsOf(ModbusTableRow());
        shortLine[ModbusItem] = "0xA5";
        shortLine[ModbusAddress] = "0x02";
        shortLine.last() = "checked";
        QTest::newRow("short line") << "0xA5,0x02;0;" << true << shortLine;
        // A line without ";" gives no row, so no cells are compared.
        QTest::newRow("no separator") << fields << false << QStringList();
    }
    void listLineToRow()
    {
        QFETCH(QString, line);
        QFETCH(bool, takesRow);
        QFETCH(QStringList, cells);
        ModbusTableRow r;
        QCOMPARE(parseModbusListLine(line, &r), takesRow);
        if (takesRow)
            QCOMPARE(cellsOf(r), cells);
    }

    void savedListLoadsBack()
    {
        QTemporaryDir dir;
        // The second row is unchecked, uses function 0x10 and holds CJK text and a quote in its
        // description, to check that these survive a save and load.
        ModbusTableRow other = tableRow(false, QString::fromUtf8("温度 \"x\""));
        other.cells[ModbusFunction] = "0x10";
        const QVector<ModbusTableRow> rows{tableRow(), ModbusTableRow(), other};
        writeFixture(dir.path(), "a.list", modbusListBytes(rows));
        QVector<ModbusTableRow> loaded;
        QCOMPARE(readModbusList(dir.path() + "/a.list", &loaded), ModbusListRead::Read);
        QCOMPARE(loaded.size(), 2);  // the blank row is not written
        ModbusTableRow first = tableRow();
        // Item and reserve were empty when saved and load back as 0xA5 and 0x00.
        first.cells[ModbusItem] = "0xA5";
        first.cells[ModbusReserve] = "0x00";
        other.cells[ModbusItem] = "0xA5";
        other.cells[ModbusReserve] = "0x00";
        QCOMPARE(cellsOf(loaded[0]), cellsOf(first));
        QCOMPARE(cellsOf(loaded[1]), cellsOf(other));
    }

    void unreadableListKeepsRows()
    {
        QVector<ModbusTableRow> rows{tableRow()};
        // A failed open returns Unreadable and leaves the caller's rows as they were.
        QCOMPARE(readModbusList("/nonexistent/a.list", &rows), ModbusListRead::Unreadable);
        QCOMPARE(rows.size(), 1);
    }

    // Rows are lines with ";"; a file of more than 10,000 of them loads nothing.
    void rowBound_data()
    {
        QTest::addColumn<int>("rowLines");
        QTest::addColumn<bool>("loads");
        QTest::newRow("10,000 rows") << 10000 << true;
        QTest::newRow("10,001 rows") << 10001 << false;
    }
    void rowBound()
    {
        QFETCH(int, rowLines);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        // Lines without ";" take no row and do not count.
        writeFixture(dir.path(), "a.list", QByteArray("no row\n") + QByteArray(";\r\n").repeated(rowLines) + "x\n");
        // The vector starts with one row. A Read replaces it with one row per ";" line, while
        // TooManyRows leaves the single row in place.
        QVector<ModbusTableRow> rows{tableRow()};
        QCOMPARE(readModbusList(dir.path() + "/a.list", &rows),
                 loads ? ModbusListRead::Read : ModbusListRead::TooManyRows);
        QCOMPARE(rows.size(), loads ? rowLines : 1);
    }

    void savedRowBuildsItsRecord()
    {
        Build b;
        b.run(modbusListBytes({tableRow(), tableRow(false)}));
        // The checked row gives its fields as 16 bytes in record order; the unchecked second row
        // takes no record.
        QCOMPARE(b.record(0), hexBytes("A5 01 03 00 00 00 0A 10 00 03 E8 03 00 00 00 00"));
        QCOMPARE(b.directory[19], 16u);
        QCOMPARE(b.record(1), QByteArray(16, '\0'));
    }

    void sixHundredSavedRowsGive512Records()
    {
        Build b;
        b.run(modbusListBytes(QVector<ModbusTableRow>(600, tableRow())));
        QCOMPARE(b.directory[19], 512u * 16);
        // The last of the 512 records is complete, and every byte from 0xC000 + 8192 to the end of
        // the area stays zero.
        QCOMPARE(b.record(511), hexBytes("A5 01 03 00 00 00 0A 10 00 03 E8 03 00 00 00 00"));
        QCOMPARE(b.parameterArea.mid(0xC000 + 8192), QByteArray(0x10000 - 0xC000 - 8192, '\0'));
    }

    void cellsThatBreakALine_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("breaks");
        // A comma in a field column would shift every later field on the line.
        QTest::newRow("comma in a field") << int(ModbusRegister) << "0x10,0x20" << true;
        // A ";" breaks any column, since it ends the fields.
        QTest::newRow("semicolon in a field") << int(ModbusItem) << "0xA5;" << true;
        QTest::newRow("plain field") << int(ModbusRegister) << "0x0010" << false;
        QTest::newRow("semicolon in description") << int(ModbusDescription) << "a;b" << true;
        // A comma in the description does no harm because the description runs to the next ";",
        // not the next comma.
        QTest::newRow("comma in description") << int(ModbusDescription) << "a,b" << false;
    }
    void cellsThatBreakALine()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, breaks);
        QCOMPARE(modbusCellBreaksLine(column, text), breaks);
    }

    void gbkFileIsRead()
    {
        Build b;
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        const QString wrong = row("0x07", "0", QString::fromUtf8("流量"));
        // The whole file is GBK-encoded with CJK descriptions. The first line is taken and the
        // second is unselected. The third (function 0x07) is reported with text equal to the
        // Unicode string, so the error is built from decoded text.
        b.run(gbk->fromUnicode(row("0x03", "0", QString::fromUtf8("温度")) + "\r\n" + row("0x05", "1", QString::fromUtf8("压力")) + "\r\n"
                               + wrong + "\r\n"));
        QCOMPARE(b.directory[19], 16u);
        QCOMPARE(b.errors, "Wrong command index: " + wrong + "\n");
    }
};

QTEST_GUILESS_MAIN(TestCommandList)
#include "tst_commandlist.moc"
