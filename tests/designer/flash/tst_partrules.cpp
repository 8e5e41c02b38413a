// The rules of the resource parts that work on texts and tables: the settings block's
// fields from the project settings, the icon reference check, the multi-language row
// splitter, the cross-page slide menu map and the constant text record.
#include "designer/flash/buildsettings.h"
#include "designer/flash/constanttextpart.h"
#include "designer/flash/iconrefcheck.h"
#include "designer/flash/rowsplitter.h"
#include "designer/flash/slidemenumap.h"
#include "designer/project/projectsettings.h"
#include "shared/settingsblock.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
namespace sb = pelmora::settingsblock;

Q_DECLARE_METATYPE(kestrune::IconRefWidget)
Q_DECLARE_METATYPE(QVector<kestrune::IconRefWidget>)

class TestPartRules : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the header text from the settings and the two bytes that commandHeaderBytes
    // must write. The "5AA5" and empty rows show that text not written as comma-separated 0x
    // values gives A5 5A, and the last row shows that a third value is ignored.
    void commandHeader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("default") << QStringLiteral("0x5A,0xA5") << pelmora::test::hexBytes("5A A5");
        QTest::newRow("four usable") << QStringLiteral("5AA5") << pelmora::test::hexBytes("A5 5A");
        QTest::newRow("empty") << QString() << pelmora::test::hexBytes("A5 5A");
        QTest::newRow("first eight count") << QStringLiteral("0xAA,0x55,0x11") << pelmora::test::hexBytes("AA 55");
    }
    void commandHeader()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // The output starts zeroed, so a call that writes nothing shows up as 00 00 rather than as
        // leftover stack bytes.
        quint8 out[2] = {0, 0};
        commandHeaderBytes(text, out);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 2), bytes);
    }

    // In these rows the model byte always equals icType. chipIndex equals icType except that type
    // 10 gives 8, only type 3 with flash type 0 gets row padding, and the design width falls to
    // 480 when rotation is 1.
    void settingsFromProject_data()
    {
        QTest::addColumn<int>("icType");
        QTest::addColumn<int>("flashType");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("modelByte");
        QTest::addColumn<int>("chipIndex");
        QTest::addColumn<int>("rowPadding");
        QTest::addColumn<int>("designWidth");
        QTest::newRow("index 10 is written as 10") << 10 << 0 << 0 << 10 << 8 << 0 << 800;
        QTest::newRow("RV305 NAND pads rows") << 3 << 0 << 0 << 3 << 3 << 1 << 800;
        QTest::newRow("RV306 NOR") << 4 << 1 << 0 << 4 << 4 << 0 << 800;
        QTest::newRow("RV410 NAND") << 5 << 0 << 0 << 5 << 5 << 0 << 800;
        QTest::newRow("rotation 90 swaps the design") << 0 << 1 << 1 << 0 << 0 << 0 << 480;
    }
    void settingsFromProject()
    {
        QFETCH(int, icType);
        QFETCH(int, flashType);
        QFETCH(int, rotation);
        QFETCH(int, modelByte);
        QFETCH(int, chipIndex);
        QFETCH(int, rowPadding);
        QFETCH(int, designWidth);
        ProjectSettings p;
        p.comboBox_ICType = icType;
        p.comboBox_FalshType = flashType;
        p.comboBox_Rotate = rotation;
        // The log collects messages, so the test can check that these settings yield just the one
        // status line and nothing else.
        StringListLog log;
        // The date is fixed rather than taken from the clock, and the stamp 7 is the same one that
        // settingsBlockVerifies is given below.
        const BuildSettings b = collectBuildSettings(p, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), 7, log);
        QCOMPARE(log.lines, QStringList{QStringLiteral("Get UI message")});
        QCOMPARE(int(quint8(b.block[sb::kModel])), modelByte);
        QCOMPARE(int(b.chipIndex), chipIndex);
        QCOMPARE(int(b.rowPadding), rowPadding);
        // Bit 0x80 of the flash byte is set exactly when flashType is 0, whatever the other bits
        // hold.
        QCOMPARE(bool(quint8(b.block[sb::kFlash]) & 0x80), flashType == 0);
        QCOMPARE(b.designWidth, designWidth);
        // The panel bytes are the same in every row, including the rotated one, so rotation
        // changes designWidth but not what is written at kPanelWidth.
        QCOMPARE(b.block.mid(sb::kPanelWidth, 4), pelmora::test::hexBytes("20 03 E0 01"));
        // The first six bytes do not depend on any of the settings these rows vary.
        QCOMPARE(b.block.left(6), pelmora::test::hexBytes("03 03 01 A0 8C 00"));
        QVERIFY(pelmora::settingsBlockVerifies(b.block, 7));
    }

    // The language count text is clamped to 1..32. Zero, negative or non-numeric text gives 1 and
    // "40" gives 32, each with one warning beside the status line, while "3" passes silently.
    void languageCountIsOneCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("logged");
        QTest::newRow("zero") << QStringLiteral("0") << 1 << true;
        QTest::newRow("negative") << QStringLiteral("-2") << 1 << true;
        QTest::newRow("not a number") << QStringLiteral("two") << 1 << true;
        QTest::newRow("three") << QStringLiteral("3") << 3 << false;
        QTest::newRow("above 32") << QStringLiteral("40") << 32 << true;
    }
    void languageCountIsOneCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, logged);
        ProjectSettings p;
        p.lineEdit_LangueNum = text;
        StringListLog log;
        const BuildSettings b = collectBuildSettings(p, QDateTime::currentDateTime(), 7, log);
        QCOMPARE(b.languageCount, count);
        // The clamped count is both returned in languageCount and written to the block, and the
        // two must agree.
        QCOMPARE(int(quint8(b.block[sb::kLanguageCount])), count);
        // Two lines mean the status line plus one warning about the count.
        QCOMPARE(log.lines.size(), logged ? 2 : 1);
    }

    // Each row lists widgets, the size of the icon table to mark, and the expected flag bytes and
    // log lines. An icon's id is the four-digit prefix of its file name, so "0003_a.png" marks
    // entry 3.
    void iconReferences_data()
    {
        QTest::addColumn<QVector<IconRefWidget>>("widgets");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QStringList>("lines");
        // Every widget gets line key "w_0:", so every expected log line starts with "Page0: w_0:".
        // The singles list holds a widget's lone image names.
        auto w = [](IconRangeRule rule, const char *first, const char *last, const char *format = "",
                    QStringList singles = {}) {
            IconRefWidget r;
            r.lineKey = QStringLiteral("w_0:");
            r.range = rule;
            r.first = QLatin1String(first);
            r.last = QLatin1String(last);
            r.dataFormat = QLatin1String(format);
            r.singles = singles;
            return r;
        };
        const QString k = QStringLiteral("Page0: w_0:");
        // A lone first image with no last one gives a warning yet still marks its entry, here with
        // 0x81 for the softpng format.
        QTest::newRow("icon lone first is marked") << QVector<IconRefWidget>{w(IconRangeRule::IconWidget, "0003_a.png", "", "softpng")}
            << 5 << pelmora::test::hexBytes("00 00 00 81 00") << QStringList{k + ", the Icon's eImage is missing"};
        // A last id equal to the table size is past the end, and the range is then not marked at
        // all, not even entry 1.
        QTest::newRow("icon last at count") << QVector<IconRefWidget>{w(IconRangeRule::IconWidget, "0001_a.png", "0005_b.png", "RGB565")}
            << 5 << QByteArray(5, '\0') << QStringList{k + ", eImage is over the max Icon's id"};
        // Time digits need a last image; without one, nothing is marked.
        QTest::newRow("time digits without last") << QVector<IconRefWidget>{w(IconRangeRule::TimeDigits, "0001_a.png", "")}
            << 3 << QByteArray(3, '\0') << QStringList{k + ", the Icon's firstImage is missing"};
        // A digits range marks each id from first to last, here entries 1 and 2 with 0x90.
        QTest::newRow("digits range") << QVector<IconRefWidget>{w(IconRangeRule::Digits, "0001_a.png", "0002_b.png")}
            << 3 << pelmora::test::hexBytes("00 90 90") << QStringList{};
        QTest::newRow("needle digits missing") << QVector<IconRefWidget>{w(IconRangeRule::NeedleDigits, "", "0002_b.png")}
            << 3 << QByteArray(3, '\0') << QStringList{k + ", the needle's firstImage or lastImage is missing"};
        // The same id, used in softpng by one widget and through a plain single by another, is
        // reported once as multiple modes. The entry keeps the 0x81 of the first widget.
        QTest::newRow("format conflict")
            << QVector<IconRefWidget>{w(IconRangeRule::IconWidget, "0001_a.png", "0001_a.png", "softpng"),
                                      w(IconRangeRule::None, "", "", "", {QStringLiteral("0001_a.png"), QString()})}
            << 2 << pelmora::test::hexBytes("00 81") << QStringList{k + ", the Icon's imageData is multiple modes"};
        // A bit icon whose first single is empty is reported and leaves the table untouched.
        IconRefWidget bit = w(IconRangeRule::None, "", "", "", {QString(), QStringLiteral("0001_a.png")});
        bit.bitIcon = true;
        QTest::newRow("bitIcon without off state") << QVector<IconRefWidget>{bit} << 2 << QByteArray(2, '\0')
                                                   << QStringList{k + ", the Icon's firstImage or lastImage is missing"};
        // A needle that refers to id 0, which an RGB565 icon widget already marked with 0x80, gets
        // the needle's own multiple-modes message.
        IconRefWidget needle = w(IconRangeRule::None, "", "", "", {QStringLiteral("0000_p.png")});
        needle.needle = true;
        QTest::newRow("needle conflict")
            << QVector<IconRefWidget>{w(IconRangeRule::IconWidget, "0000_p.png", "0000_p.png", "RGB565"), needle} << 1
            << pelmora::test::hexBytes("80") << QStringList{k + ", the needle's imageData is multiple modes"};
        // With a table of size 0 every id is out of range, even 0000, so only the over-the-max
        // warning appears.
        QTest::newRow("no icons: range over") << QVector<IconRefWidget>{w(IconRangeRule::Digits, "0000_a.png", "0000_a.png")}
            << 0 << QByteArray() << QStringList{k + ", lastImage is over the max Icon's id"};
    }
    void iconReferences()
    {
        QFETCH(QVector<IconRefWidget>, widgets);
        QFETCH(int, count);
        QFETCH(QByteArray, flags);
        QFETCH(QStringList, lines);
        // The table is sized from the row and starts all zero; checkIconIds writes flags into
        // these entries.
        QVector<quint8> table(count, 0);
        StringListLog log;
        checkIconIds(widgets, table, log);
        // The vector of quint8 is compared as raw bytes, so a row can spell the expected flags in
        // hex.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(table.constData()), table.size()), flags);
        QCOMPARE(log.lines, lines);
    }

    // splitHexList drops the first three comma fields and returns the rest. "*Hex:" fields are
    // decoded as UTF-8 hex, plain words stay as they are, empty fields are dropped, and a NUL
    // character also ends a field.
    void rowSplitter_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("two languages") << QStringLiteral("label_1,0x1000,8,*Hex:414243,*Hex:E4BDA0")
                                       << QStringList{QStringLiteral("ABC"), QString::fromUtf8("\xE4\xBD\xA0")};
        QTest::newRow("three fields") << QStringLiteral("label_1,0x1000,8") << QStringList{};
        QTest::newRow("empty field moves up") << QStringLiteral("label_1,0x1000,8,,*Hex:414243")
                                              << QStringList{QStringLiteral("ABC")};
        QTest::newRow("trailing comma") << QStringLiteral("label_1,0x1000,8,*Hex:41,") << QStringList{QStringLiteral("A")};
        // The explicit length 24 keeps the embedded NUL, which fromUtf8 would otherwise take as
        // the end of the string. It counts 6 characters of leading fields, 9 of "*Hex:4142", the
        // NUL, "Hallo", two commas and "x".
        QTest::newRow("zero byte ends a field") << QString::fromUtf8("t,1,2,*Hex:4142\0Hallo,,x", 24)
                                                << QStringList{QStringLiteral("AB"), QStringLiteral("Hallo"),
                                                               QStringLiteral("x")};
        QTest::newRow("plain word") << QStringLiteral("label_1,0x1000,8,Hello") << QStringList{QStringLiteral("Hello")};
        const QString longText(20000, QLatin1Char('x'));
        // 20000 characters exceed 16384, and the field still comes back in one piece.
        QTest::newRow("field beyond 16 KiB is whole") << QStringLiteral("t,1,2,") + longText << QStringList{longText};
    }
    void rowSplitter()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, texts);
        QCOMPARE(splitHexList(line), texts);
    }

    // There are four pages, indices 0 to 3, with one slide menu each. Only page 0's target Page2
    // is an existing page. Page9 and "none" are warned about under the page that holds the menu,
    // and an empty target is skipped without a warning.
    void crossPageTargetsOutsideThePagesAreSkipped()
    {
        // The page target is the eighth comma field after the colon.
        auto menu = [](const char *name, const char *pageGoto) {
            return QStringLiteral("%1:0x0010,0,0,100,50,1,0,%2,0x0001,2;").arg(QLatin1String(name), QLatin1String(pageGoto));
        };
        // The message prints what was extracted, so a failure shows the wrong target.
        QVERIFY2(slidemenuProPageGoto(menu("slidemenuPro_0", "Page2")) == QStringLiteral("Page2"),
                 qPrintable(slidemenuProPageGoto(menu("slidemenuPro_0", "Page2"))));
        // The "Page:,,," line on page 0 is not a menu and leaves the map unaffected.
        const QVector<QStringList> pages = {
            {QStringLiteral("Page:,,,"), menu("slidemenuPro_0", "Page2")},
            {menu("slidemenuPro_0", "Page9")},
            {menu("slidemenuPro_0", "none")},
            {menu("slidemenuPro_0", "")},
        };
        CrossPageMenus menus;
        StringListLog log;
        buildCrossPageMenuMap(pages, menus, log);
        // The map is keyed by the page holding the menu, then by the menu's name, and holds the
        // target page number.
        QCOMPARE(menus.crossPageMenuMap.keys(), QList<int>{0});
        QCOMPARE(menus.crossPageMenuMap.value(0).value(QStringLiteral("slidemenuPro_0")), 2);
        QCOMPARE(menus.crossPageTargets, QVector<int>{2});
        QCOMPARE(log.lines, (QStringList{QStringLiteral("Page1: slidemenuPro_0: pageGoto Page9 is not a page of this project"),
                                         QStringLiteral("Page2: slidemenuPro_0: pageGoto none is not a page of this project")}));
    }

    // Each record starts with six bytes: three of colour, whose form follows colourFormat 0 or 1,
    // then the third argument 3, then the payload length as two little-endian bytes. Encodings 3
    // and 9 write big-endian UTF-16, so "AB" grows to 4 bytes there.
    void constantTextRecord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("colourFormat");
        QTest::addColumn<QByteArray>("bytes");
        const QString two = QString::fromUtf8("\xE4\xBD\xA0\xE5\xA5\xBD");
        QTest::newRow("GBK, RGB565") << two << 1 << 0 << pelmora::test::hexBytes("00 F8 00 03 04 00 C4 E3 BA C3");
        QTest::newRow("UTF-16, 24-bit") << two << 3 << 1 << pelmora::test::hexBytes("00 00 FF 03 04 00 4F 60 59 7D");
        QTest::newRow("string font is UTF-16") << QStringLiteral("A") << 9 << 0 << pelmora::test::hexBytes("00 F8 00 03 02 00 00 41");
        QTest::newRow("empty") << QString() << 1 << 0 << pelmora::test::hexBytes("00 F8 00 03 00 00");
        QTest::newRow("ASCII, GB2312") << QStringLiteral("AB") << 0 << 0 << pelmora::test::hexBytes("00 F8 00 03 02 00 41 42");
        QTest::newRow("ASCII, Unicode") << QStringLiteral("AB") << 3 << 0 << pelmora::test::hexBytes("00 F8 00 03 04 00 00 41 00 42");
        QTest::newRow("string font, 24-bit") << QStringLiteral("AB") << 9 << 1 << pelmora::test::hexBytes("00 00 FF 03 04 00 00 41 00 42");
        QTest::newRow("BIG5") << two << 2 << 0 << pelmora::test::hexBytes("00 F8 00 03 04 00 A7 41 A6 6E");
        // A one-byte encoding stops at the first NUL, so "A", NUL, "B" gives length 1.
        QTest::newRow("GBK ends at NUL") << QString("A") + QChar(0) + "B" << 1 << 0 << pelmora::test::hexBytes("00 F8 00 03 01 00 41");
        // UTF-16 writes the NUL as 00 00 and keeps counting it.
        QTest::newRow("UTF-16 keeps NUL") << QString("A") + QChar(0) << 3 << 0 << pelmora::test::hexBytes("00 F8 00 03 04 00 00 41 00 00");
    }
    void constantTextRecord()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(int, colourFormat);
        QFETCH(QByteArray, bytes);
        // The colour 0xFF0000 and the third argument 3 are the same in every row, so only the
        // encoding and colourFormat vary.
        QCOMPARE(encodeConstantText(text, 0xFF0000, 3, encoding, colourFormat), bytes);
    }

    void overlongConstantTextIsCutToWholeCharacters_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::newRow("GBK") << 1;
        QTest::newRow("UTF-16") << 3;
    }
    void overlongConstantTextIsCutToWholeCharacters()
    {
        // 40000 two-byte characters: 80000 bytes do not fit a 16-bit count.
        QFETCH(int, encoding);
        // The largest count is 65535, which is odd. A run of two-byte characters is therefore cut
        // to 65534 bytes, that is 32767 characters, rather than having one character split in
        // half.
        const QString text(40000, QChar(0x4E2D));
        const QByteArray record = encodeConstantText(text, 0, 0, encoding, 0);
        // The length is read little-endian from bytes 4 and 5.
        QCOMPARE(int(uchar(record[4]) | (uchar(record[5]) << 8)), 65534);
        QCOMPARE(record.size(), 6 + 65534);
        // A one-byte character first: the cut still falls between two-byte characters.
        const QByteArray shifted = encodeConstantText(QLatin1Char('A') + text, 0, 0, 1, 0);
        QCOMPARE(shifted.size(), 6 + 65535);
        // The last two bytes must be one complete character code, not half of one shifted by the
        // leading "A".
        QCOMPARE(shifted.right(2).toHex(), QByteArray("d6d0"));
    }
};

QTEST_GUILESS_MAIN(TestPartRules)
#include "tst_partrules.moc"
