// An encoder item as the item dialog handles it: modes, rows and their names, the values
// read from an item text, new items, the composed answer and the rules for typed cells.
#include "designer/dialogs/encoderitems.h"

#include <QtTest>

using namespace kestrune;

namespace {

// Splits at every comma and keeps empty parts, so the list has one more field than the item has
// commas; an empty item gives one empty field.
QStringList fieldsOf(const QString &item) { return item.split(QLatin1Char(',')); }

// Gives count copies of text; a count of zero or less leaves the list empty.
QStringList repeated(const QString &text, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

}  // namespace

// Each slot named X_data fills a QtTest data table with addColumn and newRow, and the slot X then
// runs once per row, reading that row's columns with QFETCH.
class TestEncoderItems : public QObject
{
    Q_OBJECT

private slots:
    void modeOfAnItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("mode");
        QTest::newRow("NULL") << "NULL" << 0;
        QTest::newRow("empty") << "" << 0;
        // Both this row and the next start with "1," yet differ: "1,ab" is four UTF-8 bytes and
        // reads as mode 0, while "1,页" is five bytes and reads as mode 1, so the length that
        // counts is measured in bytes, not characters.
        QTest::newRow("four bytes") << "1,ab" << 0;
        QTest::newRow("three characters, five UTF-8 bytes") << "1,页" << 1;
        // Only a first field of 1 to 4 gives a mode; 5, a letter, "NULL" and an empty item all
        // read as mode 0.
        QTest::newRow("mode 5") << "5,0x0010,1" << 0;
        QTest::newRow("letter") << "x,0x0010,1" << 0;
        QTest::newRow("mode 1") << "1,,0x0010" << 1;
        QTest::newRow("mode 4") << "4,,Disable" << 4;
    }
    void modeOfAnItem()
    {
        QFETCH(QString, item);
        QFETCH(int, mode);
        QCOMPARE(encoder_itemMode(item), mode);
    }

    void rowsAndNameTables_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("names");
        // Row count and name-table size per mode; mode 0 has neither rows nor names.
        QTest::newRow("mode 1") << 1 << 19 << 7;
        QTest::newRow("mode 2") << 2 << 8 << 11;
        QTest::newRow("mode 3") << 3 << 6 << 8;
        QTest::newRow("mode 4") << 4 << 57 << 17;
        QTest::newRow("mode 0") << 0 << 0 << 0;
    }
    void rowsAndNameTables()
    {
        QFETCH(int, mode);
        QFETCH(int, rows);
        QFETCH(int, names);
        const QVector<EncoderRow> shown = encoderRowsOf(mode);
        QCOMPARE(shown.size(), rows);
        QCOMPARE(encoderParamNameCount(mode), names);
        for (const EncoderRow &row : shown) {
            // Index 0 is the English name and 1 the Chinese one, as rowLabels shows; every key a
            // mode's rows use must have both.
            QVERIFY2(!encoderParamName(mode, row.key, 0).isEmpty(), qPrintable(row.key));
            QVERIFY2(!encoderParamName(mode, row.key, 1).isEmpty(), qPrintable(row.key));
        }
        // Whatever the mode, its first row is the Mode field.
        if (rows > 0)
            QCOMPARE(shown.first().field, EncoderField::Mode);
    }

    void rowLabels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("mode 1 report") << 1 << 1 << "reportToHost" << "串口返回使能";
        // Mode 1 address rows step by two from row 3, each followed by its value row: address n
        // sits at 3 + 2n, so address 3 is row 9 and row 4 holds address 0's value.
        QTest::newRow("mode 1 first address") << 1 << 3 << "writeAddr-0" << "操作变量地址0";
        QTest::newRow("mode 1 fourth address") << 1 << 9 << "writeAddr-3" << "操作变量地址3";
        QTest::newRow("mode 1 value") << 1 << 4 << "    _value" << "    _赋值";
        QTest::newRow("mode 2 loop") << 2 << 7 << "loop" << "循环使能";
        QTest::newRow("mode 3 step") << 3 << 5 << "adjStep" << "步进";
        QTest::newRow("mode 4 double gap") << 4 << 20 << "doubleClickTimeGap(50ms)" << "双击触发的有效时间(50ms)";
        // Mode 4 has 57 rows, 0 to 56, so long-press address 7 at 55 and its value at 56 close the
        // list.
        QTest::newRow("mode 4 long press address 7") << 4 << 55 << "longPress_Addr7" << "操作变量地址7";
        QTest::newRow("mode 4 last value") << 4 << 56 << "    _value" << "    _赋值";
    }
    void rowLabels()
    {
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        const EncoderRow shownRow = encoderRowsOf(mode).at(row);
        QCOMPARE(encoderRowLabel(mode, shownRow, 0), english);
        QCOMPARE(encoderRowLabel(mode, shownRow, 1), chinese);
    }

    void nameTableKeys()
    {
        QCOMPARE(encoderParamName(2, "Parameter", 1), QStringLiteral("参数"));
        QCOMPARE(encoderParamName(2, "Data", 1), QStringLiteral("数据"));
        // A key may have an English name and no Chinese one; an empty result means no name in that
        // language.
        QCOMPARE(encoderParamName(2, "Disable", 0), QStringLiteral("Disable"));
        QCOMPARE(encoderParamName(2, "Disable", 1), QString());
        // Mode 3 has no entries for these keys and mode 1 none for minValue.
        for (const char *key : {"gradation", "loop", "Disable"})
            QVERIFY2(encoderParamName(3, key, 0).isEmpty(), key);
        QVERIFY(encoderParamName(1, "minValue", 0).isEmpty());
    }

    // The values list holds one entry per row, in row order, which for modes 1 to 3 is not field
    // order: the report flag, the item's last field, moves to index 1.
    void valuesOfAnItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("values");
        // "Enable" moves to index 1 and the empty loop field reads as "Disable".
        QTest::newRow("mode 2, empty loop")
            << "2,0x0010,-5,300,2,-,,Enable"
            << QStringList{"2", "Enable", "0x0010", "-5", "300", "2", "-", "Disable"};
        // 0x1a becomes 0x001A, the sign "up" becomes "-", and only the exact text "Enable" stays
        // enabled, so "enable" and "yes" both read as "Disable".
        QTest::newRow("mode 2, loose texts")
            << "2,0x1a,0,100,1,up,enable,yes"
            << QStringList{"2", "Disable", "0x001A", "0", "100", "1", "-", "Disable"};
        // 40000 does not fit in 16 signed bits and wraps: 40000 − 65536 = −25536; "1-0" and "--1"
        // are not numbers and read as 0.
        QTest::newRow("mode 3, bound beyond 16 bits")
            << "3,0x1000,40000,1-0,--1,Enable"
            << QStringList{"3", "Enable", "0x1000", "-25536", "0", "0"};
        // Missing fields are filled: no report gives "Disable", and the six absent address/value
        // pairs become 0xFFFF and 0x0000, making the 19 values of mode 1's 19 rows.
        QTest::newRow("mode 1, two pairs")
            << "1,Page0003,0x0010,0x0001,0x0011,0x0002"
            << QStringList{"1", "Disable", "Page0003", "0x0010", "0x0001", "0x0011", "0x0002"}
                   + QStringList{"0xFFFF", "0x0000"} + QStringList{"0xFFFF", "0x0000"} + QStringList{"0xFFFF", "0x0000"}
                   + QStringList{"0xFFFF", "0x0000"} + QStringList{"0xFFFF", "0x0000"}
                   + QStringList{"0xFFFF", "0x0000"};
        // 1 + 3 + 14 + 1 fields make the 19 of a mode 1 item, with Enable as the last.
        QStringList loose{"1", "p12", "10", "0x12345"};
        loose += repeated(QString(), 14);
        loose << "Enable";
        // "p12" becomes Page0012; "10" lacks 0x and gives 0xFFFF; 0x12345 keeps its low 16 bits as
        // 0x2345, unlike normalizeHexField, which turns that text into 0x0000; empty addresses and
        // values give 0xFFFF and 0x0000.
        QStringList looseValues{"1", "Enable", "Page0012", "0xFFFF", "0x2345"};
        for (int pair = 1; pair < 8; ++pair)
            looseValues << "0xFFFF" << "0x0000";
        QTest::newRow("mode 1, page without padding, address without x") << loose.join(',') << looseValues;
        QTest::newRow("NULL") << "NULL" << QStringList();
    }
    void valuesOfAnItem()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, values);
        QCOMPARE(encoderItemValues(item), values);
    }

    void valuesOfAModeFourItem()
    {
        QStringList fields = fieldsOf(encoderNewItem(4));
        fields[1] = "Page0002";
        // 300 is beyond a byte; read back it keeps only the low byte, 300 − 256 = 44, whereas
        // normalizeTime clamps the same text to 255.
        fields[20] = "300";
        fields[21] = "Enable";
        fields[39] = "-5";
        fields[41] = "0x7000";
        const QStringList values = encoderItemValues(fields.join(','));
        QCOMPARE(values.size(), 57);
        QCOMPARE(values.at(1), QStringLiteral("Page0002"));
        QCOMPARE(values.at(20), QStringLiteral("44"));  // the low byte
        QCOMPARE(values.at(21), QStringLiteral("Enable"));
        QCOMPARE(values.at(39), QStringLiteral("5"));  // digits only
        QCOMPARE(values.at(41), QStringLiteral("0x7000"));
    }

    void newItems_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("item");
        // Mode 1: empty page, sixteen 0xFFFF for the eight address/value pairs, report last.
        QTest::newRow("mode 1") << 1 << "1,," + repeated("0xFFFF", 16).join(',') + ",Disable";
        QTest::newRow("mode 2") << 2 << "2,0xFFFF,0,100,1,+,Enable,Disable";
        QTest::newRow("mode 3") << 3 << "3,0xFFFF,0,100,1,Disable";
        const QString pairs = repeated("0xFFFF", 16).join(',');
        // Mode 4: the first block is an empty field, Disable and sixteen 0xFFFF; the next two put
        // a number before their Disable (2 at field 20, 20 at field 39), 57 fields in all.
        QTest::newRow("mode 4") << 4
                                << "4,,Disable," + pairs + ",,2,Disable," + pairs + ",,20,Disable," + pairs;
        QTest::newRow("no mode") << 0 << "";
    }
    // A new item read into rows and composed back is the same text.
    void newItems()
    {
        QFETCH(int, mode);
        QFETCH(QString, item);
        QCOMPARE(encoderNewItem(mode), item);
        // Mode 0 stays out of the round trip: its empty item has no values, and an empty values
        // list composes to "NULL", not to an empty text.
        if (mode > 0)
            QCOMPARE(composeEncoderItem(encoderItemValues(item)), item);
    }

    void newItemFieldCounts()
    {
        QCOMPARE(fieldsOf(encoderNewItem(1)).size(), 19);
        const QStringList four = fieldsOf(encoderNewItem(4));
        QCOMPARE(four.size(), 57);
        QCOMPARE(four.at(20), QStringLiteral("2"));
        QCOMPARE(four.at(39), QStringLiteral("20"));
        QCOMPARE(four.last(), QStringLiteral("0xFFFF"));
    }

    void composeFromRows_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("item");
        // The reverse of reading: the report at index 1 goes back to the end of a mode 1 to 3
        // item.
        QTest::newRow("report goes last") << QStringList{"3", "Enable", "0x0010", "1", "2", "3"}
                                          << "3,0x0010,1,2,3,Enable";
        // Mode 4 values are joined as they stand.
        QTest::newRow("mode 4 in row order") << QStringList{"4", "Page0001", "Enable", "0x0001"}
                                             << "4,Page0001,Enable,0x0001";
        // A list holding only "NULL" and an empty list both compose to "NULL".
        QTest::newRow("one row") << QStringList{"NULL"} << "NULL";
        QTest::newRow("no rows") << QStringList() << "NULL";
    }
    void composeFromRows()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, item);
        QCOMPARE(composeEncoderItem(values), item);
    }

    // Report, Sign and Page cells get a list to pick from; Hex, Time and Mode cells are typed.
    void popups_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("popup");
        QTest::newRow("report") << int(EncoderField::Report) << int(EncoderPopup::Option);
        QTest::newRow("sign") << int(EncoderField::Sign) << int(EncoderPopup::Sign);
        QTest::newRow("page") << int(EncoderField::Page) << int(EncoderPopup::Page);
        QTest::newRow("hex") << int(EncoderField::Hex) << int(EncoderPopup::None);
        QTest::newRow("time") << int(EncoderField::Time) << int(EncoderPopup::None);
        QTest::newRow("mode") << int(EncoderField::Mode) << int(EncoderPopup::None);
    }
    void popups()
    {
        QFETCH(int, field);
        QFETCH(int, popup);
        QCOMPARE(int(encoderPopupOf(EncoderField(field))), popup);
    }

    void pageNames()
    {
        QCOMPARE(encoderPageNames(3), (QStringList{"Page0000", "Page0001", "Page0002"}));
        QVERIFY(encoderPageNames(0).isEmpty());
        QVERIFY(encoderPageNames(-1).isEmpty());
        // Names are zero-padded to four digits but never cut: the 10001st, Page10000, has five. A
        // count of zero or less gives none.
        QCOMPARE(encoderPageNames(10001).last(), QStringLiteral("Page10000"));
    }

    void hexRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // An empty cell means unset and becomes 0xFFFF, as in new items.
        QTest::newRow("empty") << "" << "0xFFFF";
        QTest::newRow("lower case") << "0x1a" << "0x001A";
        // A kept value is written with lower-case 0x and four upper-case digits; extra leading
        // zeros are dropped while the value fits in 16 bits.
        QTest::newRow("upper X, leading zeros") << "0X00012" << "0x0012";
        QTest::newRow("largest") << "0xffff" << "0xFFFF";
        // Anything but 0x or 0X followed only by hex digits of a 16-bit value (five digits, no
        // prefix, a blank, a sign, a comma) becomes 0x0000.
        QTest::newRow("five digits") << "0x12345" << "0x0000";
        QTest::newRow("no prefix") << "1234" << "0x0000";
        QTest::newRow("no hex digit") << "0xG1" << "0x0000";
        QTest::newRow("prefix alone") << "0x" << "0x0000";
        QTest::newRow("beyond 32 bits") << "0x80000000" << "0x0000";
        QTest::newRow("blank in front") << " 0x12" << "0x0000";
        QTest::newRow("sign") << "0x+12" << "0x0000";
        QTest::newRow("separator") << "0x12,3" << "0x0000";
    }
    void hexRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(normalizeHexField(typed), kept);
    }

    // Each bound is read as a number, 0 for text that is not one, clamped to −32768..32767; a max
    // below the min is then raised to min + 1.
    void boundsRule_data()
    {
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("keptMin");
        QTest::addColumn<QString>("keptMax");
        QTest::newRow("min below") << "-40000" << "0" << "-32768" << "0";
        QTest::newRow("max above") << "0" << "50000" << "0" << "32767";
        // 5 < 10, so max becomes 10 + 1 = 11; equal bounds are left alone.
        QTest::newRow("max below min") << "10" << "5" << "10" << "11";
        QTest::newRow("equal") << "10" << "10" << "10" << "10";
        // min 40000 clamps to 32767; max 0 is below it and min + 1 = 32768 is out of range, so max
        // is 32767 too.
        QTest::newRow("min above") << "40000" << "0" << "32767" << "32767";
        QTest::newRow("both below") << "-40000" << "-50000" << "-32768" << "-32768";
        QTest::newRow("not a number") << "abc" << "5" << "0" << "5";
        QTest::newRow("leading zeros") << "007" << "0100" << "7" << "100";
        QTest::newRow("separator") << "1,2" << "9" << "0" << "9";
    }
    void boundsRule()
    {
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QString, keptMin);
        QFETCH(QString, keptMax);
        normalizeBounds(&min, &max);
        QCOMPARE(min, keptMin);
        QCOMPARE(max, keptMax);
    }

    // A time is kept in 0..255: above clamps to 255, negative or not a number gives 0, leading
    // zeros are dropped.
    void timeRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("above") << "300" << "255";
        QTest::newRow("largest") << "255" << "255";
        QTest::newRow("not a number") << "abc" << "0";
        QTest::newRow("negative") << "-5" << "0";
        QTest::newRow("leading zeros") << "020" << "20";
        QTest::newRow("separator") << "2;" << "0";
    }
    void timeRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(normalizeTime(typed), kept);
    }

    // An empty problem text means the typed value is allowed.
    void checkedFields_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allowed");
        const int report = int(EncoderField::Report), sign = int(EncoderField::Sign), page = int(EncoderField::Page),
                  step = int(EncoderField::Step), modeField = int(EncoderField::Mode);
        // A report cell takes exactly "Enable" or "Disable"; other words, an empty cell or a
        // trailing separator are refused.
        QTest::newRow("Enable") << report << 2 << "Enable" << true;
        QTest::newRow("Disable") << report << 2 << "Disable" << true;
        QTest::newRow("yes") << report << 2 << "yes" << false;
        QTest::newRow("empty report") << report << 2 << "" << false;
        QTest::newRow("report with separator") << report << 2 << "Enable;" << false;
        QTest::newRow("plus") << sign << 2 << "+" << true;
        QTest::newRow("minus") << sign << 2 << "-" << true;
        QTest::newRow("other sign") << sign << 2 << "up" << false;
        // A page may be empty or "Page" with four or more digits; "Page3" is too short, and a
        // comma is refused in any mode.
        QTest::newRow("no page") << page << 1 << "" << true;
        QTest::newRow("page") << page << 1 << "Page0003" << true;
        QTest::newRow("page five digits") << page << 1 << "Page10000" << true;
        QTest::newRow("page short") << page << 1 << "Page3" << false;
        QTest::newRow("page with separator") << page << 4 << "Page0003,1" << false;
        // A step must be a number within 16 signed bits; empty or with a separator it is refused.
        QTest::newRow("step") << step << 2 << "-5" << true;
        QTest::newRow("step beyond") << step << 2 << "40000" << false;
        QTest::newRow("step with separator") << step << 3 << "1,2" << false;
        QTest::newRow("step empty") << step << 3 << "" << false;
        QTest::newRow("mode kept") << modeField << 2 << "2" << true;
        // The Mode cell takes only the item's own mode.
        QTest::newRow("mode changed") << modeField << 2 << "3" << false;
    }
    void checkedFields()
    {
        QFETCH(int, field);
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(bool, allowed);
        QCOMPARE(encoderFieldProblem(EncoderField(field), mode, typed).isEmpty(), allowed);
    }
};

QTEST_GUILESS_MAIN(TestEncoderItems)
#include "tst_encoderitems.moc"
