// The page header line ("Page:" and fifteen fields), the page rows of the property
// table, and the page list's info lines: writers, readers and the refusal of separators.
#include "designer/project/pageinfo.h"
#include "designer/project/pageproperties.h"
#include "designer/project/storagelog.h"
#include "tests/support/scripteddialogs.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace kestrune;

namespace {

// Eight comma fields come first: left, right, top and bottom link, each as a name plus a 0x return
// value. Seven fields ending in ';' follow: image, colour, name, slide effect, slide area top,
// slide area bottom and report to host.
const QString kExample = QStringLiteral(
    "Page:Page0002,0x0001,Page0000,0x0000,,0x0000,,0x0000,bg.png;RGBColor(0,0,0);Main;Disable;0;0;Disable;");

// The properties that pageHeaderLine turns into exactly kExample.
PageProperties examplePage()
{
    PageProperties page;
    resetPageProperties(page);
    page.leftPage = "Page0002";
    page.leftPage_returnValue = 1;
    page.rightPage = "Page0000";
    page.pageImage = "bg.png";
    page.pageColor = "RGBColor(0,0,0)";
    page.name = "Main";
    return page;
}

}  // namespace

class TestPageLines : public QObject
{
    Q_OBJECT
private slots:
    void headerLineOfExamplePage() { QCOMPARE(pageHeaderLine(examplePage()), kExample); }

    // resetPageProperties clears the links, return values and slide area and sets effect and
    // report to Disable. It keeps pageImage, pageColor and name, as the expected line and the
    // final check show.
    void headerLineAfterReset()
    {
        PageProperties page;
        page.pageImage = "p.png";
        page.pageColor = "RGBColor(1,2,3)";
        page.name = "N";
        page.leftPage = "Page0009";
        page.slideAreaTop = 7;
        resetPageProperties(page);
        QCOMPARE(pageHeaderLine(page),
                 QStringLiteral("Page:,0x0000,,0x0000,,0x0000,,0x0000,p.png;RGBColor(1,2,3);N;Disable;0;0;Disable;"));
        QCOMPARE(page.pageImage, QStringLiteral("p.png"));
    }

    void separatorsInsideFieldsAreNotWritten()
    {
        PageProperties page = examplePage();
        page.leftPage = "Page0002,x;y";
        page.name = "Ma;in";
        page.pageImage = "b,g.png";
        // Commas and semicolons are removed from the link names and from the name, so
        // "Page0002,x;y" becomes "Page0002xy". The image keeps its comma.
        const QString line = pageHeaderLine(page);
        QCOMPARE(line, QStringLiteral("Page:Page0002xy,0x0001,Page0000,0x0000,,0x0000,,0x0000,b,g.png;"
                                      "RGBColor(0,0,0);Main;Disable;0;0;Disable;"));
        NullLog log;
        PageProperties back;
        // On reading back, the comma left in the image does not move the later fields. The right
        // page and slide effect still come out right.
        applyPageHeaderLine(back, line, log);
        QCOMPARE(back.slideEffect, QStringLiteral("Disable"));
        QCOMPARE(back.rightPage, QStringLiteral("Page0000"));
    }

    void readExampleLine()
    {
        PageProperties page;
        page.pageImage = "kept.png";
        page.pageId = 4;
        StringListLog log;
        // applyPageHeaderLine takes the links, return values, slide area, effect and report from
        // the line. It leaves pageImage and pageId as they were and only logs the image, colour
        // and name fields.
        applyPageHeaderLine(page, kExample, log);
        QCOMPARE(page.leftPage, QStringLiteral("Page0002"));
        QCOMPARE(page.leftPage_returnValue, quint16(1));
        QCOMPARE(page.rightPage, QStringLiteral("Page0000"));
        QCOMPARE(page.topPage, QString());
        QCOMPARE(page.bottomPage, QString());
        QCOMPARE(page.slideAreaTop, 0);
        QCOMPARE(page.slideAreaBottom, 0);
        QCOMPARE(page.slideEffect, QStringLiteral("Disable"));
        QCOMPARE(page.reportToHost, QStringLiteral("Disable"));
        QCOMPARE(page.pageImage, QStringLiteral("kept.png"));
        QCOMPARE(page.pageId, 4);
        QCOMPARE(log.lines, (QStringList{"Page picture Name: bg.png", "Page color: RGBColor(0,0,0)",
                                         "Page User Name: Main"}));
    }

    void headerFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("leftReturn");
        QTest::addColumn<QString>("slideEffect");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QString>("report");
        // Commas inside RGBColor(...) are not taken as field separators, so the slide and report
        // fields still land in place.
        QTest::newRow("colour commas do not split")
            << "Page:,0x0000,,0x0000,,0x0000,,0x0000,;RGBColor(10,20,30);;Enable;5;6;Enable;" << 0 << "Enable" << 5
            << 6 << "Enable";
        // Only the exact word "Enable" counts. "enable" and "Yes" both read as Disable.
        QTest::newRow("lower-case enable") << "Page:,0x0000,,0,,0,,0,;;;enable;0;0;Yes;" << 0 << "Disable" << 0 << 0
                                           << "Disable";
        // A return value keeps its low 16 bits: 0x12345 & 0xFFFF = 0x2345.
        QTest::newRow("return value cut to 16 bits") << "Page:,0x12345,,,,,,,;;;;;;;" << 0x2345 << "Disable" << 0
                                                     << 0 << "Disable";
        // A return value without the 0x prefix reads as 0.
        QTest::newRow("return value without x") << "Page:,5,,,,,,,;;;;;;;" << 0 << "Disable" << 0 << 0 << "Disable";
        // A slide area value keeps only its digits, so "4a8" gives 48 and "-20" gives 20. The
        // value read is never negative.
        QTest::newRow("slide area digits only") << "Page:,,,,,,,,;;;Enable;4a8;-20;;" << 0 << "Enable" << 48 << 20
                                                << "Disable";
        // A value too large for an int reads as 0.
        QTest::newRow("slide area too large") << "Page:,,,,,,,,;;;;99999999999;1;;" << 0 << "Disable" << 0 << 1
                                              << "Disable";
        // A line that ends after the eight link fields still reads, with the remaining fields at
        // their defaults.
        QTest::newRow("ends after links") << "Page:a,0x0001,b,0x0002,c,0x0003,d,0x0004" << 1 << "Disable" << 0 << 0
                                          << "Disable";
        // Fields after the fifteenth are ignored, so the trailing "Disable;9;" changes nothing.
        QTest::newRow("fields after the fifteenth ignored")
            << "Page:,,,,,,,,;;;Enable;1;2;Enable;Disable;9;" << 0 << "Enable" << 1 << 2 << "Enable";
    }
    void headerFields()
    {
        QFETCH(QString, line);
        QFETCH(int, leftReturn);
        QFETCH(QString, slideEffect);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(QString, report);
        NullLog log;
        const PageProperties page = parsePageHeaderLine(log, line);
        QCOMPARE(int(page.leftPage_returnValue), leftReturn);
        QCOMPARE(page.slideEffect, slideEffect);
        QCOMPARE(page.slideAreaTop, top);
        QCOMPARE(page.slideAreaBottom, bottom);
        QCOMPARE(page.reportToHost, report);
        // parsePageHeaderLine leaves image, colour and name empty in every row, even when the line
        // holds a colour.
        QVERIFY(page.pageImage.isEmpty() && page.pageColor.isEmpty() && page.name.isEmpty());
    }

    void logLinesOfTheTwoReaders()
    {
        const QString line = QStringLiteral("Page:,,,,,,,,;RGBColor(1,1,1);;Disable;0;0;Disable;");
        StringListLog applied;
        PageProperties page;
        // applyPageHeaderLine logs only the non-empty image, colour and name fields.
        // parsePageHeaderLine logs all three, empty ones included.
        applyPageHeaderLine(page, line, applied);
        QCOMPARE(applied.lines, QStringList{"Page color: RGBColor(1,1,1)"});
        StringListLog parsed;
        parsePageHeaderLine(parsed, line);
        QCOMPARE(parsed.lines,
                 (QStringList{"Page picture Name: ", "Page color: RGBColor(1,1,1)", "Page User Name: "}));
    }

    void showPageParamsFillsNineteenRows_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("row0");
        QTest::addColumn<QString>("row8");
        QTest::addColumn<QString>("row16");
        QTest::newRow("English") << 0 << "name" << "    _returnValue" << "    _slideArea T-Y";
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("页面名称") << QString::fromUtf8("    _返回值")
                                 << QString::fromUtf8("    _滑动区域顶端");
    }
    void showPageParamsFillsNineteenRows()
    {
        QFETCH(int, language);
        QFETCH(QString, row0);
        QFETCH(QString, row8);
        QFETCH(QString, row16);
        // The model starts with 40 rows, so the check for 19 shows that showPageParams also
        // removes rows left over from a longer table.
        QStandardItemModel model(40, 2);  // a longer widget table was shown before
        QTableView view;
        view.setModel(&model);
        PageProperties page = examplePage();
        page.pageWidth = 800;
        page.pageHeight = 480;
        page.slideAreaBottom = -20;
        // The labels follow the language, 0 for English and 1 for Chinese. Row 8 is the left
        // link's return value and row 16 the slide area top.
        showPageParams(page, page, model, language, &view, {120, 200});
        QCOMPARE(model.rowCount(), 19);
        QCOMPARE(model.index(0, 0).data().toString(), row0);
        QCOMPARE(model.index(8, 0).data().toString(), row8);
        QCOMPARE(model.index(16, 0).data().toString(), row16);
        const QStringList values = {"Main", "0", "0", "800", "480", "bg.png", "RGBColor(0,0,0)", "Page0002", "0x0001",
                                    "Page0000", "0x0000", "", "0x0000", "", "0x0000", "Disable", "0", "-20", "Disable"};
        for (int row = 0; row < 19; ++row)
            QCOMPARE(model.index(row, 1).data().toString(), values[row]);
        // showPageParams also limits editing to a double click and applies both given column
        // widths.
        QCOMPARE(view.editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
        QCOMPARE(view.columnWidth(0), 120);
        QCOMPARE(view.columnWidth(1), 200);
        QCOMPARE(page_paramNames().size(), 19);
    }

    void applyPageTableReplacesFirstHeader()
    {
        PageProperties page = examplePage();
        QStandardItemModel model;
        showPageParams(page, page, model, 0);
        // Rows 9 and 10 are the right link and its return value. Rows 15, 16 and 17 are the slide
        // effect, slide area top and slide area bottom.
        model.item(9, 1)->setText("Page0005");
        model.item(10, 1)->setText("0x12345");
        model.item(15, 1)->setText("Enable");
        model.item(16, 1)->setText("20");
        model.item(17, 1)->setText("12345");
        QStringList lines = {"label_1:a", "Page:old", "Page:second"};
        StringListLog log;
        // applyPageTable reads every row back into page. The return value 0x12345 keeps 0x2345,
        // and the bottom "12345" keeps its last four characters, 2345.
        applyPageTable(page, model, "Page", lines, log);
        QCOMPARE(page.rightPage, QStringLiteral("Page0005"));
        QCOMPARE(page.rightPage_returnValue, quint16(0x2345));
        QCOMPARE(page.slideAreaTop, 20);
        QCOMPARE(page.slideAreaBottom, 2345);
        const QString expected = QStringLiteral("Page:Page0002,0x0001,Page0005,0x2345,,0x0000,,0x0000,bg.png;"
                                                "RGBColor(0,0,0);Main;Enable;20;2345;Disable;");
        // Only the first line starting with "Page" is replaced, and the later "Page:second" stays.
        // The log shows "replace:" with the new header.
        QCOMPARE(lines, (QStringList{"label_1:a", expected, "Page:second"}));
        QCOMPARE(log.lines, QStringList{"replace:" + expected});
    }

    void slideAreaRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("refused");
        // The slide area rows keep the last four characters typed, so "12345" is stored as 2345.
        QTest::newRow("T-Y 12345: last four characters") << 16 << "12345" << 2345 << false;
        QTest::newRow("B-Y 12345: last four characters") << 17 << "12345" << 2345 << false;
        QTest::newRow("T-Y 0") << 16 << "0" << 0 << false;
        // A negative value is refused with a Warning. The stored value stays 7, and the cell is
        // set back to "7".
        QTest::newRow("T-Y -20 refused") << 16 << "-20" << 7 << true;
        QTest::newRow("B-Y -8 refused") << 17 << "-8" << 7 << true;
        // "-" alone and "abc" store 0, and "x1y2" stores 12 from its digits.
        QTest::newRow("T-Y minus alone") << 16 << "-" << 0 << false;
        QTest::newRow("T-Y not a number") << 16 << "abc" << 0 << false;
        QTest::newRow("B-Y digits among letters") << 17 << "x1y2" << 12 << false;
    }
    // What the editor stores is what the header line reads back; a value it could not read back is refused.
    void slideAreaRows()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(bool, refused);
        pelmora::test::ScriptedDialogs dialogs;
        PageProperties page = examplePage();
        page.slideAreaTop = 7;
        page.slideAreaBottom = 7;
        QStandardItemModel model;
        showPageParams(page, page, model, 0);
        model.item(row, 1)->setText(typed);
        QStringList lines = {kExample};
        NullLog log;
        applyPageTable(page, model, "Page", lines, log);
        QCOMPARE(row == 16 ? page.slideAreaTop : page.slideAreaBottom, stored);
        QCOMPARE(row == 16 ? page.slideAreaBottom : page.slideAreaTop, 7);
        // The lines always hold the header of the page as stored, refused edit or not.
        QCOMPARE(lines, QStringList{pageHeaderLine(page)});
        QCOMPARE(dialogs.count(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
            QCOMPARE(model.item(row, 1)->text(), QStringLiteral("7"));
        }
        PageProperties reloaded;
        NullLog quiet;
        applyPageHeaderLine(reloaded, lines.first(), quiet);
        // Reading the written line back gives the same slide area, so the editor never keeps a
        // value that the header reader would change.
        QCOMPARE(reloaded.slideAreaTop, page.slideAreaTop);
        QCOMPARE(reloaded.slideAreaBottom, page.slideAreaBottom);
    }

    void applyPageTableOnEmptyLinesPrepends()
    {
        PageProperties page;
        resetPageProperties(page);
        QStandardItemModel model;
        showPageParams(page, page, model, 0);
        QStringList lines;
        StringListLog log;
        // With no lines the header becomes the only line, logged with "append:".
        applyPageTable(page, model, "Page", lines, log);
        QCOMPARE(lines, QStringList{pageHeaderLine(page)});
        QCOMPARE(log.lines, QStringList{"append:" + pageHeaderLine(page)});
    }

    void linkWithSeparatorIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma") << "Page0001,2";
        QTest::newRow("semicolon") << "Page0001;";
    }
    void linkWithSeparatorIsRefused()
    {
        QFETCH(QString, typed);
        pelmora::test::ScriptedDialogs dialogs;
        PageProperties page = examplePage();
        QStandardItemModel model;
        showPageParams(page, page, model, 0);
        // Row 7 is the left link's name.
        model.item(7, 1)->setText(typed);
        QStringList lines = {kExample};
        NullLog log;
        // A link holding ',' or ';' is refused with one Warning. leftPage and the cell keep
        // "Page0002", and the lines stay exactly kExample.
        applyPageTable(page, model, "Page", lines, log);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
        QCOMPARE(page.leftPage, QStringLiteral("Page0002"));
        QCOMPARE(model.item(7, 1)->text(), QStringLiteral("Page0002"));
        QCOMPARE(lines, QStringList{kExample});
    }

    void pageTextCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "Main page" << true;
        QTest::newRow("colon") << "a:b" << true;
        QTest::newRow("comma") << "a,b" << false;
        QTest::newRow("semicolon") << "a;b" << false;
    }
    void pageTextCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        pelmora::test::ScriptedDialogs dialogs;
        // ',' and ';' separate fields in the header and info lines, so they are refused, each with
        // one dialog. ':' is accepted.
        QCOMPARE(acceptPageText(text), ok);
        QCOMPARE(dialogs.count(), ok ? 0 : 1);
    }

    void infoLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("name");
        // Info lines read as "Page", the number, ':', then image, name and colour, each ending in
        // ';'.
        QTest::newRow("picture page") << "Page0003:bg.png;Main;RGBColor(1,2,3);" << 3 << "bg.png" << "RGBColor(1,2,3)"
                                      << "Main";
        // Here an image field holding colour text gives no image. The colour comes back as
        // "RGBColor(0,0,0)".
        QTest::newRow("just added") << "Page0005:0005_RGBColor(0,0,0);0005_RGBColor(0,0,0);0005_RGBColor(0,0,0);"
                                    << 5 << "" << "RGBColor(0,0,0)" << "0005_RGBColor(0,0,0)";
        // An empty name takes the text of the image field.
        QTest::newRow("empty name takes picture") << "Page0002:bg.png;;RGBColor(9,9,9);" << 2 << "bg.png"
                                                  << "RGBColor(9,9,9)" << "bg.png";
        // An empty colour field reads as "RGBColor(0,0,0)". The name, being empty, takes the image
        // field's text "RGBColor(9,9,9)", while the image itself stays empty.
        QTest::newRow("empty colour field") << "Page0002:RGBColor(9,9,9);;" << 2 << "" << "RGBColor(0,0,0)"
                                            << "RGBColor(9,9,9)";
        // Colour text that is not in RGBColor form is kept as written.
        QTest::newRow("other colour text kept") << "Page0002:bg.png;Main;#FF0000;" << 2 << "bg.png" << "#FF0000"
                                                << "Main";
        // Without ';' the whole rest of the line serves as both image and name, and the colour
        // takes its default.
        QTest::newRow("no semicolon") << "Page0001:Main.png" << 1 << "Main.png" << "RGBColor(0,0,0)" << "Main.png";
        // With no digits after "Page" the id is -1, while the fields still read from after the
        // ':'.
        QTest::newRow("key without digits") << "PageX:a.png;n;RGBColor(0,0,1);" << -1 << "a.png"
                                            << "RGBColor(0,0,1)" << "n";
        // Five digits read as 12345, so ids are not limited to four digits.
        QTest::newRow("five-digit key") << "Page12345:" << 12345 << "" << "RGBColor(0,0,0)" << "";
        // Without ':' the id is -1 and the first field starts at the beginning of the line, taking
        // "Page0003" as the image.
        QTest::newRow("no colon: no page number, fields from the start")
            << "Page0003;Main;RGBColor(1,2,3);" << -1 << "Page0003" << "RGBColor(1,2,3)" << "Main";
        // Only ';' separates the fields, so commas and colons inside them are kept.
        QTest::newRow("comma and colon in name") << "Page0001:a,b.png;x:y,z;RGBColor(0,0,0);" << 1 << "a,b.png"
                                                 << "RGBColor(0,0,0)" << "x:y,z";
        QTest::newRow("non-ASCII name") << QString::fromUtf8("Page0004:bg.png;主页;RGBColor(0,0,0);") << 4
                                        << "bg.png" << "RGBColor(0,0,0)" << QString::fromUtf8("主页");
    }
    void infoLine()
    {
        QFETCH(QString, line);
        QFETCH(int, id);
        QFETCH(QString, image);
        QFETCH(QString, color);
        QFETCH(QString, name);
        const PageInfo info = parsePageInfoLine(line);
        QCOMPARE(info.pageId, id);
        QCOMPARE(info.pageImage, image);
        QCOMPARE(info.pageColor, color);
        QCOMPARE(info.name, name);
        // pageInfoOfLine reads the same four values but leaves the link and effect fields empty.
        const PageProperties record = pageInfoOfLine(line);
        QCOMPARE(record.pageId, id);
        QCOMPARE(record.pageImage, image);
        QCOMPARE(record.pageColor, color);
        QCOMPARE(record.name, name);
        QVERIFY(record.leftPage.isEmpty() && record.slideEffect.isEmpty());
        PageProperties open = examplePage();
        // applyPageInfoLine changes only id, image, colour and name, so the open page's links stay
        // as they were.
        applyPageInfoLine(open, line);
        QCOMPARE(open.pageId, id);
        QCOMPARE(open.pageImage, image);
        QCOMPARE(open.pageColor, color);
        QCOMPARE(open.name, name);
        QCOMPARE(open.leftPage, QStringLiteral("Page0002"));
    }

    void updateInfoLineReplacesItsEntry()
    {
        PageProperties page;
        page.pageColor = "RGBColor(1,2,3)";
        QStringList list = {"Page0006:a.png;A;RGBColor(0,0,0);", "Page0007:b.png;B;RGBColor(0,0,0);",
                            "Page0007:c.png;C;RGBColor(0,0,0);"};
        StringListLog log;
        // updatePageInfoLine replaces only the first entry for page 7 and leaves the duplicate
        // after it as it was. With an empty image and name, the colour text is written in the
        // image field and the name field stays empty.
        updatePageInfoLine(page, 7, list, log);
        const QString line = QStringLiteral("Page0007:RGBColor(1,2,3);;RGBColor(1,2,3);");
        QCOMPARE(list, (QStringList{"Page0006:a.png;A;RGBColor(0,0,0);", line, "Page0007:c.png;C;RGBColor(0,0,0);"}));
        // One log line shows the matched key and the new line. The whole list follows, one entry
        // per log line.
        QCOMPARE(log.lines, QStringList{"pageNo_Str:Page0007:," + line} + list);
        // Read back: the empty name comes back as the colour text.
        const PageInfo info = parsePageInfoLine(line);
        QCOMPARE(info.pageColor, page.pageColor);
        QCOMPARE(info.pageImage, QString());
        QCOMPARE(info.name, page.pageColor);
    }

    // The entry of a page is the one whose number, as the page list is read, is the page's:
    // however many digits it was written with.
    void updateInfoLineFindsThePageByItsNumber_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("four digits") << "Page0007:b.png;B;RGBColor(0,0,0);" << true;
        QTest::newRow("one digit") << "Page7:b.png;B;RGBColor(0,0,0);" << true;
        QTest::newRow("five digits") << "Page00007:b.png;B;RGBColor(0,0,0);" << true;
        // "Page70" reads as 70, so it does not match page 7. An entry without a number never
        // matches.
        QTest::newRow("another number") << "Page70:b.png;B;RGBColor(0,0,0);" << false;
        QTest::newRow("no number") << "b.png;B;RGBColor(0,0,0);" << false;
    }
    void updateInfoLineFindsThePageByItsNumber()
    {
        QFETCH(QString, entry);
        QFETCH(bool, replaced);
        PageProperties page;
        page.pageImage = "new.png";
        page.name = "N";
        page.pageColor = "RGBColor(0,0,0)";
        const QString first = "Page0006:a.png;A;RGBColor(0,0,0);";
        QStringList list = {first, entry};
        NullLog log;
        // The entry is found by its parsed number, so "Page7" and "Page00007" are replaced too.
        // The new line always writes four digits.
        updatePageInfoLine(page, 7, list, log);
        const QString line = "Page0007:new.png;N;RGBColor(0,0,0);";
        QCOMPARE(list, (QStringList{first, replaced ? line : entry}));
        QCOMPARE(parsePageInfoLine(list.last()).pageId == 7, replaced);
    }

    void updateInfoLineOnEmptyOrForeignList()
    {
        PageProperties page;
        page.pageImage = "bg.png";
        page.name = "Main";
        page.pageColor = "RGBColor(0,0,0)";
        QStringList empty;
        StringListLog log;
        // An empty list gets the new entry, with one log line.
        updatePageInfoLine(page, 2, empty, log);
        QCOMPARE(empty, QStringList{"Page0002:bg.png;Main;RGBColor(0,0,0);"});
        QCOMPARE(log.lines.size(), 1);
        QStringList other = {"Page0001:x.png;X;RGBColor(0,0,0);"};
        // A non-empty list with no entry for page 2 is left as it is, and nothing is appended.
        updatePageInfoLine(page, 2, other, log);
        QCOMPARE(other, QStringList{"Page0001:x.png;X;RGBColor(0,0,0);"});
    }

    void updateInfoLineNeverWritesSemicolonsInFields()
    {
        PageProperties page;
        page.pageImage = "b;g.png";
        page.name = "Ma;in,x";
        page.pageColor = "RGBColor(0,0,0)";
        QStringList list;
        NullLog log;
        // ';' is removed from the image and the name while ',' is kept, so the three fields still
        // split correctly on reading back.
        updatePageInfoLine(page, 0, list, log);
        QCOMPARE(list, QStringList{"Page0000:bg.png;Main,x;RGBColor(0,0,0);"});
        const PageInfo info = parsePageInfoLine(list.first());
        QCOMPARE(info.name, QStringLiteral("Main,x"));
        QCOMPARE(info.pageColor, QStringLiteral("RGBColor(0,0,0)"));
    }
};

QTEST_MAIN(TestPageLines)
#include "tst_pagelines.moc"
