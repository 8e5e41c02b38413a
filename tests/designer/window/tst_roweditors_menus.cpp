// The double-click editors of the menu, pop-up box, keyboard and encoder kinds (popbox,
// slmenu, slidemenuPro, keypad, kbkey, enkeyB, cnkeyB, encoder) through the real window
// offscreen: which rows their tables hold, what each row offers and stores, the pages shown
// behind a keyboard or box being placed, the Chinese keyboard's GBK fonts and the
// encoder's item dialog.
#include "tests/designer/window/roweditorsfixture.h"

#include "designer/dialogs/dialoglist.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
#include "designer/kinds/encoder/encoder.h"

#include <QComboBox>
#include <QDir>

using namespace kestrune;
using namespace roweditorstest;
using pelmora::OptionList;

namespace {

// Five pages, each plain in its own colour, page 3 open.
const QColor pageColours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0),
                              QColor(0, 255, 255)};
// Index of the page made current by makeFivePages. Tests expect it whenever a keyboard or box
// names no page of the five.
constexpr int openPage = 3;

// Replaces the session's pages with exactly five, so page numbers 0 to 4 exist and any other
// number names none.
void makeFivePages(Window &w)
{
    ProjectSession &s = w.window->projectSession();
    s.pageInfoList.clear();
    for (int i = 0; i < 5; ++i) {
        const QColor &c = pageColours[i];
        const QString rgb = QString("RGBColor(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
        // For i = 0 this gives "Page0000:RGBColor(255,0,0);P0;RGBColor(255,0,0);". The first arg
        // pads i to four digits, the second fills both %2 places with the colour, and the third
        // gives the short name.
        s.pageInfoList << QString("Page%1:%2;P%3;%2;").arg(i, 4, 10, QChar('0')).arg(rgb).arg(i);
    }
    // The page table is refilled from the new list before a page is opened, so the window's pages
    // match the five entries.
    s.fillPageTable();
    // The current index and the page properties' id are both set to 3, so the session agrees on
    // Page0003 as the open page.
    s.currentPageIndex = openPage;
    s.pageProperties.pageId = openPage;
}

// A font file of FontBin/ whose head carries the tag (the encoding).
void writeFontHead(const QString &fileName, const char *tag)
{
    // The head is 16 bytes: bytes 0 and 1 take the tag, bytes 2 and 3 are 16, and the rest stay
    // zero. A failed open ends the helper through QVERIFY and marks the test failed.
    QByteArray head(16, '\0');
    head[0] = tag[0];
    head[1] = tag[1];
    head[2] = 16;
    head[3] = 16;
    QFile file(projectDir + "FontBin/" + fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(head);
}

}  // namespace

class TestRowEditorsMenus : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a kind prefix, a language index and the label expected at given rows of its
    // table. Rows not listed are not checked.
    void tableKeys_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QVector<KeyRow>>("rows");
        QTest::newRow("popbox") << "popbox" << 0
                                << QVector<KeyRow>{{5, "returnValue"}, {6, "unpressedIcon"}, {7, "pressedIcon"},
                                                   {8, "pageGoto"}, {9, "box_X"}, {10, "box_Y"}, {11, "dimming"},
                                                   {12, "reportToHost"}, {13, "clearLastPopupBox"},
                                                   {14, "hostControl"}, {16, "backgroundPage"}};
        QTest::newRow("slmenu") << "slmenu" << 0
                                << QVector<KeyRow>{{8, "direction"}, {9, "foreground"}, {10, "background"},
                                                   {15, "reportToHost"}};
        QTest::newRow("slidemenuPro") << "slidemenuPro" << 0
                                      << QVector<KeyRow>{{5, "ID"}, {6, "pageGoto"}, {7, "direction"}};
        QTest::newRow("keypad") << "keypad" << 0
                                << QVector<KeyRow>{{7, "kpad_X"}, {8, "kpad_Y"}, {9, "input_X"}, {10, "input_Y"},
                                                   {16, "inputLimit"}, {17, "alignment"}, {18, "cursorColor"},
                                                   {19, "fontID"}, {20, "dataType"}, {21, "pageID"},
                                                   {22, "fontColor"}, {23, "reportToHost"}, {24, "backgroundPage"},
                                                   {25, "hostControl"}};
        QTest::newRow("kbkey") << "kbkey" << 0 << QVector<KeyRow>{{5, "keyCode"}, {6, "pressPage"}};
        QTest::newRow("enkeyB") << "enkeyB" << 0
                                << QVector<KeyRow>{{7, "fontID"}, {10, "cursorColor"}, {11, "fontColor"},
                                                   {12, "entryBox_X"}, {13, "entryBox_Y"}, {14, "pageID"},
                                                   {15, "keyboard_X"}, {16, "keyboard_Y"}, {17, "inputMode"},
                                                   {18, "displayFormat"}, {19, "reportToHost"},
                                                   {20, "backgroundPage"}, {21, "hostControl"}};
        // Its Chinese keys are the same in both languages.
        const QVector<KeyRow> cnkeyB{{7, "显示文本字库"},  {10, "拼音文本字库"}, {13, "光标颜色"},
                                     {14, "输入文字颜色"}, {15, "输入文字坐标X"}, {16, "输入文字坐标Y"},
                                     {17, "提示文字颜色"}, {18, "拼音提示坐标X"}, {19, "拼音提示坐标Y"},
                                     {20, "汉字提示坐标X"}, {21, "汉字提示坐标Y"}, {23, "键盘坐标X"},
                                     {24, "键盘坐标Y"},    {25, "显示模式"},     {26, "文字间距pixel"}};
        // The English table adds English keys for rows 22 and 27 to 29. The Chinese row checks
        // only the shared Chinese keys.
        QTest::newRow("cnkeyB English") << "cnkeyB" << 0
                                        << (cnkeyB + QVector<KeyRow>{{22, "pageID"}, {27, "reportToHost"},
                                                                     {28, "backgroundPage"}, {29, "hostControl"}});
        QTest::newRow("cnkeyB Chinese") << "cnkeyB" << 1 << cnkeyB;
        // The encoder table has "H" at row 5 and items item0 to item15 at rows 6 to 21, 22 rows in
        // all.
        QVector<KeyRow> encoder{{5, "H"}};
        for (int i = 0; i < 16; ++i)
            encoder << KeyRow{6 + i, QString("item%1").arg(i)};
        QTest::newRow("encoder") << "encoder" << 0 << encoder;
    }

    void tableKeys()
    {
        QFETCH(QString, prefix);
        QFETCH(int, languageIndex);
        QFETCH(QVector<KeyRow>, rows);
        // labels.value returns an empty string for a row past the end, so a table that is too
        // short fails the compare instead of indexing out of range.
        const QStringList labels = tableLabels(kindNamed(prefix), languageIndex);
        for (const KeyRow &row : rows)
            QCOMPARE(labels.value(row.row), row.label);
        if (prefix == "encoder")
            QCOMPARE(labels.size(), 22);
    }

    // Each ChooserCase gives the add name, the row, the dialog kind, what the dialog is expected
    // to offer, the scripted answer and the cell expected after it. File rows answer a path under
    // Icon/ and expect the bare file name in the cell. Colour rows answer #RRGGBB and expect
    // 0xRRGGBB, for example "#00FF80" becoming "0x00FF80".
    void choosers_data()
    {
        QTest::addColumn<ChooserCase>("c");
        using C = ChooserCase;
        const QStringList enable = menuOf(OptionList::Enable);
        const QStringList picture{"Icon", "file(*.jpg *jpeg *bmp *.png)"};
        const QStringList pages{"Page0000"};
        const QStringList fonts{"01_Font16.bin"};
        const QStringList colour{"Select Clock Color"};
        QTest::newRow("popbox unpressedIcon") << C{"PopupBox", 6, C::File, picture, "Icon/0050_up.png", "0050_up.png"};
        QTest::newRow("popbox pressedIcon") << C{"PopupBox", 7, C::File, picture, "Icon/0051_dn.png", "0051_dn.png"};
        QTest::newRow("popbox pageGoto") << C{"PopupBox", 8, C::Menu, pages, "Page0000", "Page0000"};
        // Popbox rows 11 to 14 are dimming, reportToHost, clearLastPopupBox and hostControl, per
        // tableKeys, and all take the Enable menu.
        for (int row : {11, 12, 13, 14})
            QTest::addRow("popbox Enable row %d", row) << C{"PopupBox", row, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("popbox backgroundPage") << C{"PopupBox", 16, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("slmenu direction")
            << C{"SlideMenu", 8, C::Menu, menuOf(OptionList::MenuStyle), "Horizontal-Loop", "Horizontal-Loop"};
        QTest::newRow("slmenu foreground") << C{"SlideMenu", 9, C::File, picture, "Icon/0052_fg.png", "0052_fg.png"};
        QTest::newRow("slmenu background") << C{"SlideMenu", 10, C::File, picture, "Icon/0053_bg.png", "0053_bg.png"};
        QTest::newRow("slmenu reportToHost") << C{"SlideMenu", 15, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("slidemenuPro pageGoto") << C{"SlideMenuPro", 6, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("slidemenuPro direction")
            << C{"SlideMenuPro", 7, C::Menu, menuOf(OptionList::MenuStyle), "Horizontal", "Horizontal"};
        QTest::newRow("keypad inputLimit") << C{"Keypad", 16, C::Menu, menuOf(OptionList::Bool), "true", "true"};
        QTest::newRow("keypad alignment") << C{"Keypad", 17, C::Menu, menuOf(OptionList::LeftRight), "Right", "Right"};
        QTest::newRow("keypad cursorColor") << C{"Keypad", 18, C::Menu, menuOf(OptionList::KeyColor), "White", "White"};
        QTest::newRow("keypad fontID") << C{"Keypad", 19, C::Menu, fonts, "01_Font16.bin", "01_Font16.bin"};
        QTest::newRow("keypad dataType") << C{"Keypad", 20, C::Menu, menuOf(OptionList::DataType), "int", "int"};
        QTest::newRow("keypad pageID") << C{"Keypad", 21, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("keypad fontColor") << C{"Keypad", 22, C::Colour, colour, "#00FF80", "0x00FF80"};
        QTest::newRow("keypad reportToHost") << C{"Keypad", 23, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("keypad backgroundPage") << C{"Keypad", 24, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("keypad hostControl") << C{"Keypad", 25, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("kbkey pressPage") << C{"KBkey", 6, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("enkeyB fontID") << C{"EN_KeyBoard", 7, C::Menu, fonts, "01_Font16.bin", "01_Font16.bin"};
        QTest::newRow("enkeyB cursorColor") << C{"EN_KeyBoard", 10, C::Menu, menuOf(OptionList::KeyColor), "Black", "Black"};
        QTest::newRow("enkeyB fontColor") << C{"EN_KeyBoard", 11, C::Colour, colour, "#123456", "0x123456"};
        QTest::newRow("enkeyB pageID") << C{"EN_KeyBoard", 14, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("enkeyB inputMode") << C{"EN_KeyBoard", 17, C::Menu, menuOf(OptionList::NewModify), "Modify", "Modify"};
        QTest::newRow("enkeyB displayFormat") << C{"EN_KeyBoard", 18, C::Menu, menuOf(OptionList::EchoMode), "Star", "Star"};
        QTest::newRow("enkeyB reportToHost") << C{"EN_KeyBoard", 19, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("enkeyB backgroundPage") << C{"EN_KeyBoard", 20, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("enkeyB hostControl") << C{"EN_KeyBoard", 21, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("cnkeyB cursor colour") << C{"CN_KeyBoard", 13, C::Menu, menuOf(OptionList::KeyColor), "Black", "Black"};
        QTest::newRow("cnkeyB input colour") << C{"CN_KeyBoard", 14, C::Colour, colour, "#00FF80", "0x00FF80"};
        QTest::newRow("cnkeyB hint colour") << C{"CN_KeyBoard", 17, C::Colour, colour, "#FF0000", "0xFF0000"};
        QTest::newRow("cnkeyB pageID") << C{"CN_KeyBoard", 22, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("cnkeyB display mode") << C{"CN_KeyBoard", 25, C::Menu, menuOf(OptionList::NewModify), "Modify", "Modify"};
        QTest::newRow("cnkeyB reportToHost") << C{"CN_KeyBoard", 27, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("cnkeyB backgroundPage") << C{"CN_KeyBoard", 28, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("cnkeyB hostControl") << C{"CN_KeyBoard", 29, C::Menu, enable, "Enable", "Enable"};
    }

    void choosers()
    {
        QFETCH(ChooserCase, c);
        runChooserCase(c);
    }

    // Listed rows include key rows such as popbox returnValue (5) and keypad kpad_X's neighbour
    // rows. A double-click on any of them must open nothing and leave the line alone.
    void rowsWithoutEditor_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<QVector<int>>("rows");
        QTest::newRow("popbox") << "PopupBox" << QVector<int>{0, 4, 5, 15};
        QTest::newRow("slmenu") << "SlideMenu" << QVector<int>{1, 6, 7, 11, 14};
        QTest::newRow("slidemenuPro") << "SlideMenuPro" << QVector<int>{0, 4, 5};
        QTest::newRow("keypad") << "Keypad" << QVector<int>{2, 6, 11, 12, 13, 14, 15, 26};
        QTest::newRow("kbkey") << "KBkey" << QVector<int>{0, 4, 5};
        QTest::newRow("enkeyB") << "EN_KeyBoard" << QVector<int>{2, 8, 9, 22};
        QTest::newRow("cnkeyB") << "CN_KeyBoard" << QVector<int>{6, 8, 9, 11, 12, 26, 30};
        QTest::newRow("encoder") << "Encoder" << QVector<int>{0, 1, 2, 3, 4, 5};
    }

    void rowsWithoutEditor()
    {
        QFETCH(QString, addName);
        QFETCH(QVector<int>, rows);
        checkRowsOpenNothing(addName, rows);
    }

    // Placing a keyboard or box (mode 1) shows the page its backgroundPage names, or the open
    // page when it names none of the five; the points inside the keyboard (modes 2 to 4)
    // leave the backdrop alone. The request is the widget's line.
    void placing_data()
    {
        // For each row: the kind, its page row and backgroundPage row, the text typed into
        // backgroundPage, the position row double-clicked, the adjustment mode expected, and the
        // page whose colour must fill the backdrop.
        QTest::addColumn<QString>("addName");
        QTest::addColumn<int>("pageRow");        // the keyboard's page or the box's page
        QTest::addColumn<int>("backgroundRow");
        QTest::addColumn<QString>("background");  // typed into backgroundPage
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shownPage");  // -1: the backdrop stays
        QTest::newRow("keypad Page0002") << "Keypad" << 21 << 24 << "Page0002" << 7 << 1 << 2;
        QTest::newRow("keypad Page0000") << "Keypad" << 21 << 24 << "Page0000" << 8 << 1 << 0;
        // Page0005 names none of pages 0 to 4, so the open page 3 is shown. The same holds for ""
        // and for "none", which has no digits.
        QTest::newRow("keypad Page0005") << "Keypad" << 21 << 24 << "Page0005" << 7 << 1 << openPage;
        QTest::newRow("keypad empty") << "Keypad" << 21 << 24 << "" << 8 << 1 << openPage;
        QTest::newRow("keypad no digits") << "Keypad" << 21 << 24 << "none" << 7 << 1 << openPage;
        QTest::newRow("keypad input_X") << "Keypad" << 21 << 24 << "Page0002" << 9 << 2 << -1;
        QTest::newRow("keypad input_Y") << "Keypad" << 21 << 24 << "Page0002" << 10 << 2 << -1;
        QTest::newRow("enkeyB keyboard_X") << "EN_KeyBoard" << 14 << 20 << "Page0001" << 15 << 1 << 1;
        QTest::newRow("enkeyB keyboard_Y empty") << "EN_KeyBoard" << 14 << 20 << "" << 16 << 1 << openPage;
        QTest::newRow("enkeyB entryBox_X") << "EN_KeyBoard" << 14 << 20 << "Page0001" << 12 << 2 << -1;
        QTest::newRow("enkeyB entryBox_Y") << "EN_KeyBoard" << 14 << 20 << "Page0001" << 13 << 2 << -1;
        QTest::newRow("cnkeyB keyboard X") << "CN_KeyBoard" << 22 << 28 << "Page0004" << 23 << 1 << 4;
        QTest::newRow("cnkeyB keyboard Y beyond") << "CN_KeyBoard" << 22 << 28 << "Page0009" << 24 << 1 << openPage;
        QTest::newRow("cnkeyB input X") << "CN_KeyBoard" << 22 << 28 << "Page0004" << 15 << 2 << -1;
        QTest::newRow("cnkeyB input Y") << "CN_KeyBoard" << 22 << 28 << "Page0004" << 16 << 2 << -1;
        QTest::newRow("cnkeyB pinyin X") << "CN_KeyBoard" << 22 << 28 << "Page0004" << 18 << 3 << -1;
        QTest::newRow("cnkeyB pinyin Y") << "CN_KeyBoard" << 22 << 28 << "Page0004" << 19 << 3 << -1;
        QTest::newRow("cnkeyB character X") << "CN_KeyBoard" << 22 << 28 << "Page0004" << 20 << 4 << -1;
        QTest::newRow("cnkeyB character Y") << "CN_KeyBoard" << 22 << 28 << "Page0004" << 21 << 4 << -1;
        QTest::newRow("popbox box_X") << "PopupBox" << 8 << 16 << "Page0002" << 9 << 1 << 2;
        QTest::newRow("popbox box_Y empty") << "PopupBox" << 8 << 16 << "" << 10 << 1 << openPage;
    }

    void placing()
    {
        QFETCH(QString, addName);
        QFETCH(int, pageRow);
        QFETCH(int, backgroundRow);
        QFETCH(QString, background);
        QFETCH(int, row);
        QFETCH(int, mode);
        QFETCH(int, shownPage);
        Window w;
        // makeFivePages runs before the widget is added, so the new widget and its menus see the
        // five pages.
        makeFivePages(w);
        const QString name = w.add(qPrintable(addName));
        // The page row is first set to Page0001 through its menu. In the mode 1 rows, the backdrop
        // still follows backgroundPage rather than this page.
        w.dialogs.answerText("Page0001");
        w.doubleClick(pageRow);
        QCOMPARE(w.cell(pageRow), QString("Page0001"));
        if (!background.isEmpty())
            w.type(backgroundRow, background);
        // For an empty background nothing is typed, and the check confirms that a new widget's
        // backgroundPage cell starts empty.
        QCOMPARE(w.cell(backgroundRow), background);

        // The mode is zeroed and the backdrop set to a 7×7 image so that a double-click that does
        // not touch them leaves values the test can tell apart.
        adjustDialogMode = 0;
        const QImage before(7, 7, QImage::Format_ARGB32);
        adjustBackdrop = before;
        const QString line = w.line(name);
        AdjustmentSpy adjustment(w);
        w.doubleClick(row);
        // The adjustment dialog is hidden right after it opens so it does not stay up into the
        // checks or the next row.
        w.window->hostedDialogs().adjust->hide();
        QCOMPARE(adjustment.count(), 1);
        // The dialog gets the widget's line as it stood before the double-click, and the line is
        // not changed by opening it.
        QCOMPARE(adjustment.request(), line);
        QCOMPARE(adjustDialogMode, mode);
        QCOMPARE(w.line(name), line);
        if (shownPage < 0) {
            QCOMPARE(adjustBackdrop, before);
            return;
        }
        QCOMPARE(adjustBackdrop.size(), QSize(designWidth, designHeight));
        // The backdrop is the full design size, and the colour at (700, 400) must be the plain
        // colour of the shown page. For Page0002 that is blue, for the open page 3 yellow.
        QCOMPARE(adjustBackdrop.pixelColor(700, 400), pageColours[shownPage]);
    }

    // A keyboard or box whose own page field names no page (a new widget) asks the dialog
    // to show the open page: the request names it, and holds the widget's values otherwise.
    void pageFieldNamingNoPage_data()
    {
        // The page column is typed into the widget's own page row. The requested column is the
        // page the request must carry in that row: Page0003 when the field is empty or names a
        // page past 4, else the typed page.
        QTest::addColumn<QString>("addName");
        QTest::addColumn<int>("pageRow");
        QTest::addColumn<QString>("page");  // typed into the page row; empty: as created
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("requested");
        QTest::newRow("keypad new, kpad_X") << "Keypad" << 21 << "" << 7 << "Page0003";
        QTest::newRow("keypad new, input_X") << "Keypad" << 21 << "" << 9 << "Page0003";
        QTest::newRow("keypad beyond the pages") << "Keypad" << 21 << "Page0007" << 8 << "Page0003";
        QTest::newRow("keypad page 4") << "Keypad" << 21 << "Page0004" << 10 << "Page0004";
        QTest::newRow("enkeyB new") << "EN_KeyBoard" << 14 << "" << 12 << "Page0003";
        QTest::newRow("cnkeyB new") << "CN_KeyBoard" << 22 << "" << 20 << "Page0003";
        QTest::newRow("cnkeyB page 0") << "CN_KeyBoard" << 22 << "Page0000" << 23 << "Page0000";
        QTest::newRow("popbox new") << "PopupBox" << 8 << "" << 9 << "Page0003";
    }

    void pageFieldNamingNoPage()
    {
        QFETCH(QString, addName);
        QFETCH(int, pageRow);
        QFETCH(QString, page);
        QFETCH(int, row);
        QFETCH(QString, requested);
        Window w;
        makeFivePages(w);
        const QString name = w.add(qPrintable(addName));
        if (!page.isEmpty())
            w.type(pageRow, page);
        // An empty page column leaves the cell as created, and the check confirms that a new
        // widget's page cell is empty.
        QCOMPARE(w.cell(pageRow), page);
        // Every cell of the table is recorded before the double-click so the request can be
        // checked row by row against it.
        QStringList shown;
        for (int r = 0; r < w.window->parameterModel()->rowCount(); ++r)
            shown << w.cell(r);
        const QString line = w.line(name);
        AdjustmentSpy adjustment(w);
        w.doubleClick(row);
        w.window->hostedDialogs().adjust->hide();
        QCOMPARE(adjustment.count(), 1);
        QCOMPARE(w.line(name), line);
        // Substituting the open page happens only in the request. The widget's own page cell keeps
        // what it had.
        QCOMPARE(w.cell(pageRow), page);

        // The request read back as the kind reads a line: the page row changed, no other.
        const KindDescriptor &kind = kindNamed(name.section('_', 0, 0));
        // The request line is loaded into the kind's work record and laid out as a table, so its
        // rows can be compared cell by cell with the window's table.
        kind.loadWorkRecord(adjustment.request());
        QStandardItemModel requestTable;
        kind.paramTable(&requestTable, 0);
        QCOMPARE(requestTable.rowCount(), shown.size());
        for (int r = 0; r < shown.size(); ++r)
            QCOMPARE(requestTable.index(r, 1).data().toString(), r == pageRow ? requested : shown.at(r));
    }

    // The Chinese keyboard takes GBK fonts only; another font leaves the cell, the line and
    // the widget as they were, also after a later edit of another row, and warns.
    void gbkFonts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("taken");
        // Rows 7 and 10 are the display-text and pinyin font rows. Only the GK-tagged file
        // 05_FontGbk24.bin is taken; the GB, BG and AS files are refused.
        for (int row : {7, 10}) {
            QTest::addRow("row %d GB2312", row) << row << "03_FontGb16.bin" << false;
            QTest::addRow("row %d BIG5", row) << row << "04_FontBig16.bin" << false;
            QTest::addRow("row %d ASCII", row) << row << "06_FontAsc16.bin" << false;
            QTest::addRow("row %d GBK", row) << row << "05_FontGbk24.bin" << true;
        }
    }

    void gbkFonts()
    {
        QFETCH(int, row);
        QFETCH(QString, font);
        QFETCH(bool, taken);
        Window w;
        // Each test writes its font files with their heads. 02_FontGbk16.bin gives a GK font to
        // start from.
        writeFontHead("02_FontGbk16.bin", "GK");
        writeFontHead("03_FontGb16.bin", "GB");
        writeFontHead("04_FontBig16.bin", "BG");
        writeFontHead("05_FontGbk24.bin", "GK");
        writeFontHead("06_FontAsc16.bin", "AS");
        const QString name = w.add("CN_KeyBoard");
        // Reads the font back from the widget's line: textFont for row 7, pinyinFont for row 10.
        auto fontOfLine = [&] {
            CnkeyBRecord record;
            cnkeyB_fromCfgLine(record, w.line(name));
            return row == 7 ? record.textFont : record.pinyinFont;
        };
        // A GK font is picked first, so a refused pick later has a known font to fall back to.
        w.dialogs.answerText("02_FontGbk16.bin");
        w.doubleClick(row);
        QCOMPARE(w.cell(row), QString("02_FontGbk16.bin"));
        const QString gbkInLine = fontOfLine();
        QVERIFY(!gbkInLine.isEmpty());

        // The dialog log is cleared so the warning check sees only the second pick.
        w.dialogs.clear();
        w.dialogs.answerText(font);
        w.doubleClick(row);
        // The Chinese warning appears exactly when the font is refused, and the cell then keeps
        // 02_FontGbk16.bin.
        QCOMPARE(messageShown(w, "Warning", "这不是GBK字库"), !taken);
        QCOMPARE(w.cell(row), taken ? font : QString("02_FontGbk16.bin"));
        if (taken) {
            QVERIFY(fontOfLine() != gbkInLine);
            return;
        }
        QCOMPARE(fontOfLine(), gbkInLine);
        // Another row (13, cursor colour) is edited, which rewrites the line. The refused font
        // must not reappear in the line or the cell afterwards.
        w.dialogs.answerText("Black");
        w.doubleClick(13);
        QCOMPARE(w.cell(13), QString("Black"));
        QCOMPARE(fontOfLine(), gbkInLine);
        QCOMPARE(w.cell(row), QString("02_FontGbk16.bin"));
    }

    // An item row sends the encoder's name, the item's index and its text to the item
    // dialog, with the number of pages. An item without control mode is refused by the
    // dialog with a message; a new item made there and accepted lands in that row and the line.
    void encoderItems_data()
    {
        // Rows 6, 11 and 21 are items 0, 5 and 15. Mode is the control mode picked in the item
        // dialog, taken from its combo box at index mode − 1.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mode");
        QTest::newRow("first item, mode 1") << 6 << 1;
        QTest::newRow("item 5, mode 2") << 11 << 2;
        QTest::newRow("last item, mode 4") << 21 << 4;
    }

    void encoderItems()
    {
        QFETCH(int, row);
        QFETCH(int, mode);
        Window w;
        makeFivePages(w);
        const QString name = w.add("Encoder");
        DialogList *list = w.window->hostedDialogs().list;
        QSignalSpy sent(w.window.get(), SIGNAL(Update_to_DialogList(QString)));
        // listPageCount is zeroed first, so reading 5 afterwards shows that the double-click
        // handed the five made pages to the item dialog.
        listPageCount = 0;
        w.doubleClick(row);
        QCOMPARE(sent.count(), 1);
        // The window sends "<name>-<index>:NULL", with index = row − 6. Row 11 gives
        // "<name>-5:NULL", since a new encoder's items are all NULL.
        QCOMPARE(sent.last().at(0).toString(), QString("%1-%2:NULL").arg(name).arg(row - 6));
        QCOMPARE(listPageCount, 5);
        // The dialog still opens after the message about picking a control mode.
        QVERIFY(messageShown(w, "Message", "Please select the control mode before setting para"));
        QVERIFY(list->isVisible());

        QSignalSpy answered(list, SIGNAL(List_Update_to_MainWindow(QString)));
        list->findChild<QComboBox *>("comboBox")->setCurrentIndex(mode - 1);
        list->on_pushButton_New_clicked();
        list->on_pushButton_OK_clicked();
        QCOMPARE(answered.count(), 1);
        // The item is everything after the first colon of the dialog's answer, and it must start
        // with the mode's digit.
        const QString item = answered.last().at(0).toString().section(':', 1);
        QVERIFY(item.startsWith(QString::number(mode)));
        QCOMPARE(w.cell(row), item);
        EncoderRecord record;
        encoder_fromCfgLine(record, w.line(name));
        // Only the edited item changes in the line. The other fifteen stay "NULL".
        QCOMPARE(record.items.value(row - 6), item);
        for (int other = 0; other < 16; ++other) {
            if (other != row - 6)
                QCOMPARE(record.items.value(other), QString("NULL"));
        }
    }
};

QTEST_MAIN(TestRowEditorsMenus)
#include "tst_roweditors_menus.moc"
