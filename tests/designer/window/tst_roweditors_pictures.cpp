// The double-click editors of the picture and gauge kinds (icon, bitIcon, gif, Clock,
// needle, progress, rProgress) through the real window offscreen: which rows their tables
// hold, what each row offers and stores, and what the adjustment rows send.
#include "tests/designer/window/roweditorsfixture.h"

#include "designer/kinds/gif/gif.h"
#include "designer/window/pickers.h"

using namespace kestrune;
using namespace roweditorstest;
using pelmora::OptionList;

class TestRowEditorsPictures : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test function and every data row, so a chip index set by
    // tableKeys or gifEffectsRow never carries over into the next case.
    void cleanup() { gif_mcuTypeIndex = 0; }

    // The editors pick their rows by number: the rows they open must hold these keys.
    void tableKeys_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("mcuType");
        QTest::addColumn<QVector<KeyRow>>("rows");
        QTest::newRow("icon") << "icon" << 0
                              << QVector<KeyRow>{{8, "firstIcon"}, {9, "lastIcon"}, {10, "dataFormat"}, {14, "overlap"}};
        QTest::newRow("bitIcon") << "bitIcon" << 0
                                 << QVector<KeyRow>{{3, "bitIndex"}, {8, "offStateIcon"}, {9, "onStateIcon"},
                                                    {10, "overlap"}};
        QTest::newRow("gif with effects") << "gif" << 0
                                          << QVector<KeyRow>{{10, "playAtStart"}, {12, "gifName"}, {13, "dataFormat"},
                                                             {14, "defaultStatus"}, {15, "effects"}};
        // On chips 6, 7 and 8 the gif table has no effects row, so row 15 holds writeAddr0 there
        // while defaultStatus stays at row 14; gifEffectsRow checks the same split from the editor
        // side.
        for (int mcu : {6, 7, 8})
            QTest::addRow("gif on chip %d", mcu) << "gif" << mcu
                                                 << QVector<KeyRow>{{14, "defaultStatus"}, {15, "writeAddr0"}};
        QTest::newRow("Clock") << "Clock" << 0
                               << QVector<KeyRow>{{9, "hourHandColor"}, {13, "minuteHandColor"},
                                                  {17, "secondHandColor"}, {18, "background"}, {19, "centerIcon"}};
        // Keys 26 to 32 are the number's sub-rows and carry four leading spaces; the comparison is
        // exact, so the expected label must keep them.
        QTest::newRow("needle") << "needle" << 0
                                << QVector<KeyRow>{{7, "background"}, {8, "pivot_X"}, {9, "pivot_Y"}, {14, "swing"},
                                                   {15, "pivotIcon"}, {16, "needleType"}, {19, "needle_C1"},
                                                   {21, "needle_C2"}, {22, "needleIcon"}, {23, "showNumber"},
                                                   {26, "    _dataType"}, {27, "    _promptNum_X"},
                                                   {28, "    _promptNum_Y"}, {29, "    _firstIcon"},
                                                   {30, "    _lastIcon"}, {31, "    _alignment"},
                                                   {32, "    _leadingZero"}};
        QTest::newRow("progress") << "progress" << 0
                                  << QVector<KeyRow>{{7, "bar_X"}, {8, "bar_Y"}, {9, "direction"}, {10, "barIcon"},
                                                     {14, "background"}};
        QTest::newRow("rProgress") << "rProgress" << 0
                                   << QVector<KeyRow>{{7, "foreground"}, {8, "background"}, {14, "promptNum_X"},
                                                      {15, "promptNum_Y"}, {18, "alignment"}, {19, "fontID"},
                                                      {20, "fontColor"}, {21, "firstIcon"}, {22, "lastIcon"},
                                                      {23, "digitDisplayMode"}};
    }

    void tableKeys()
    {
        QFETCH(QString, prefix);
        QFETCH(int, mcuType);
        QFETCH(QVector<KeyRow>, rows);
        // The chip index is set before the labels are read because the gif rows differ by chip, as
        // the "gif on chip" rows show.
        gif_mcuTypeIndex = mcuType;
        const QStringList labels = tableLabels(kindNamed(prefix));
        // QStringList::value returns an empty string for a row past the end, so a table shorter
        // than expected fails the comparison instead of reading out of range.
        for (const KeyRow &row : rows)
            QCOMPARE(labels.value(row.row), row.label);
    }

    void choosers_data()
    {
        // Each case gives the kind as added, the row, the dialog kind expected, the items or title
        // it must offer, the scripted answer and the text the cell must show afterwards.
        QTest::addColumn<ChooserCase>("c");
        using C = ChooserCase;
        // The project's default settings: RGB565 on chip 3.
        const QStringList formats = imageFormatMenu(0, 3).items;
        const QStringList enable = menuOf(OptionList::Enable);
        const QStringList picture{"Icon", "file(*.jpg *jpeg *bmp *.png)"};
        const QStringList clockColour{"Select Clock Color"};
        // Menu cases store the item exactly as chosen, so the answer and the expected cell are the
        // same text, as with "softpng".
        QTest::newRow("icon dataFormat") << C{"Icon", 10, C::Menu, formats, "softpng", "softpng"};
        QTest::newRow("icon overlap") << C{"Icon", 14, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("bitIcon bitIndex") << C{"BitIcon", 3, C::Menu, menuOf(OptionList::Bit), "bit5", "bit5"};
        // File cases answer with a path under the project and expect only the file name in the
        // cell: "Icon/0003_off.png" leaves "0003_off.png".
        QTest::newRow("bitIcon offStateIcon") << C{"BitIcon", 8, C::File, picture, "Icon/0003_off.png", "0003_off.png"};
        QTest::newRow("bitIcon onStateIcon") << C{"BitIcon", 9, C::File, picture, "Icon/0004_on.png", "0004_on.png"};
        QTest::newRow("bitIcon overlap") << C{"BitIcon", 10, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("gif playAtStart") << C{"Gif", 10, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("gif gifName") << C{"Gif", 12, C::File, {"Gif", "file(*.gif)"}, "Gif/0002_run.gif", "0002_run.gif"};
        QTest::newRow("gif dataFormat") << C{"Gif", 13, C::Menu, formats, "aRGB4444", "aRGB4444"};
        QTest::newRow("gif defaultStatus") << C{"Gif", 14, C::Menu, menuOf(OptionList::GifMode), "Stop", "Stop"};
        QTest::newRow("gif effects") << C{"Gif", 15, C::Menu, enable, "Enable", "Enable"};
        // Colour cases answer in #RRGGBB form and expect the same six hex digits behind 0x, so
        // "#00FF80" shows as "0x00FF80"; the one-item list is the dialog's title.
        QTest::newRow("Clock hour colour") << C{"Clock", 9, C::Colour, clockColour, "#00FF80", "0x00FF80"};
        QTest::newRow("Clock minute colour") << C{"Clock", 13, C::Colour, clockColour, "#123456", "0x123456"};
        QTest::newRow("Clock second colour") << C{"Clock", 17, C::Colour, clockColour, "#ABCDEF", "0xABCDEF"};
        QTest::newRow("Clock background") << C{"Clock", 18, C::File, picture, "Icon/0007_face.png", "0007_face.png"};
        QTest::newRow("Clock centerIcon") << C{"Clock", 19, C::File, picture, "Icon/0008_dot.png", "0008_dot.png"};
        QTest::newRow("needle background") << C{"Needle", 7, C::File, picture, "Icon/0009_dial.png", "0009_dial.png"};
        QTest::newRow("needle swing") << C{"Needle", 14, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("needle pivotIcon") << C{"Needle", 15, C::File, picture, "Icon/0010_pin.png", "0010_pin.png"};
        QTest::newRow("needle needleType") << C{"Needle", 16, C::Menu, menuOf(OptionList::CurveMode), "Line", "Line"};
        QTest::newRow("needle C1") << C{"Needle", 19, C::Colour, clockColour, "#FF0000", "0xFF0000"};
        QTest::newRow("needle C2") << C{"Needle", 21, C::Colour, clockColour, "#0000FF", "0x0000FF"};
        QTest::newRow("needle needleIcon") << C{"Needle", 22, C::File, picture, "Icon/0011_hand.png", "0011_hand.png"};
        QTest::newRow("needle showNumber") << C{"Needle", 23, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("needle dataType") << C{"Needle", 26, C::Menu, menuOf(OptionList::IntType), "uint", "uint"};
        QTest::newRow("needle firstIcon") << C{"Needle", 29, C::File, picture, "Icon/0020_0.png", "0020_0.png"};
        QTest::newRow("needle lastIcon") << C{"Needle", 30, C::File, picture, "Icon/0029_9.png", "0029_9.png"};
        QTest::newRow("needle alignment") << C{"Needle", 31, C::Menu, menuOf(OptionList::Alignment, 3), "Right", "Right"};
        QTest::newRow("needle leadingZero") << C{"Needle", 32, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("progress direction") << C{"Progress", 9, C::Menu, menuOf(OptionList::Direction), "D_to_U", "D_to_U"};
        QTest::newRow("progress barIcon") << C{"Progress", 10, C::File, picture, "Icon/0012_bar.png", "0012_bar.png"};
        QTest::newRow("progress background") << C{"Progress", 14, C::File, picture, "Icon/0013_bg.png", "0013_bg.png"};
        QTest::newRow("rProgress foreground") << C{"RingProgress", 7, C::File, picture, "Icon/0014_fg.png", "0014_fg.png"};
        QTest::newRow("rProgress background") << C{"RingProgress", 8, C::File, picture, "Icon/0015_bg.png", "0015_bg.png"};
        QTest::newRow("rProgress alignment")
            << C{"RingProgress", 18, C::Menu, menuOf(OptionList::Alignment, 3), "Middle", "Middle"};
        // The font menu offers a single font file, so its only item is also the answer.
        QTest::newRow("rProgress fontID") << C{"RingProgress", 19, C::Menu, {"01_Font16.bin"}, "01_Font16.bin", "01_Font16.bin"};
        QTest::newRow("rProgress fontColor")
            << C{"RingProgress", 20, C::Colour, {"Select Label Color"}, "#00FF80", "0x00FF80"};
        QTest::newRow("rProgress firstIcon") << C{"RingProgress", 21, C::File, picture, "Icon/0020_0.png", "0020_0.png"};
        QTest::newRow("rProgress lastIcon") << C{"RingProgress", 22, C::File, picture, "Icon/0029_9.png", "0029_9.png"};
        QTest::newRow("rProgress digitDisplayMode")
            << C{"RingProgress", 23, C::Menu, menuOf(OptionList::NumSource), "IconNum", "IconNum"};
    }

    void choosers()
    {
        QFETCH(ChooserCase, c);
        runChooserCase(c);
    }

    void rowsWithoutEditor_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<QVector<int>>("rows");
        // Each list names rows of the added kind where a double click must open no dialog at all.
        QTest::newRow("icon") << "Icon" << QVector<int>{0, 3, 7, 11, 13};
        QTest::newRow("bitIcon") << "BitIcon" << QVector<int>{0, 2, 7};
        QTest::newRow("gif") << "Gif" << QVector<int>{7, 11, 16, 17};
        QTest::newRow("Clock") << "Clock" << QVector<int>{5, 6, 16};
        QTest::newRow("needle") << "Needle" << QVector<int>{13, 17, 20, 33, 34};
        QTest::newRow("progress") << "Progress" << QVector<int>{6, 11, 13};
        QTest::newRow("rProgress") << "RingProgress" << QVector<int>{9, 13, 16, 17};
    }

    void rowsWithoutEditor()
    {
        QFETCH(QString, addName);
        QFETCH(QVector<int>, rows);
        checkRowsOpenNothing(addName, rows);
    }

    void pictureRule_data()
    {
        QTest::addColumn<PictureCase>("c");
        // Fields: the kind, the picture row, the path picked, the name expected in the cell and
        // the log line expected, empty when nothing is logged.
        QTest::newRow("gif numbered") << PictureCase{"Gif", 12, "Gif/0002_run.gif", "0002_run.gif", ""};
        // The folder does not matter: a numbered gif picked outside the Gif folder is still stored
        // by its name alone.
        QTest::newRow("gif outside Gif") << PictureCase{"Gif", 12, "elsewhere/0003_walk.gif", "0003_walk.gif", ""};
        // A name with no number leaves the cell empty and logs the file name followed by "index
        // error!".
        QTest::newRow("gif without number") << PictureCase{"Gif", 12, "Gif/run.gif", "", "run.gif index error!"};
        QTest::newRow("Clock outside Icon") << PictureCase{"Clock", 18, "other/0003_x.png", "0003_x.png", ""};
        // Three digits are not enough: "003_bar.png" is handled like a name without a number, with
        // the same empty cell and log line.
        QTest::newRow("progress three digits") << PictureCase{"Progress", 10, "Icon/003_bar.png", "", "003_bar.png index error!"};
    }

    void pictureRule()
    {
        QFETCH(PictureCase, c);
        runPictureCase(c);
    }

    // The effects row exists only on the chips that have it; elsewhere row 15 is a write
    // address, typed in place.
    void gifEffectsRow_data()
    {
        QTest::addColumn<int>("mcuType");
        // true: row 15 must open the Enable menu and store the answer; false: the row must open
        // nothing.
        QTest::addColumn<bool>("menu");
        // Chips 0, 5 and 9 keep the effects menu; only 6, 7 and 8 drop it, matching the chip rows
        // of tableKeys_data.
        QTest::newRow("chip 0") << 0 << true;
        QTest::newRow("chip 5") << 5 << true;
        QTest::newRow("chip 6") << 6 << false;
        QTest::newRow("chip 7") << 7 << false;
        QTest::newRow("chip 8") << 8 << false;
        QTest::newRow("chip 9") << 9 << true;
    }

    void gifEffectsRow()
    {
        QFETCH(int, mcuType);
        QFETCH(bool, menu);
        Window w;
        // The chip index is set before the gif is added, so the added widget's rows follow that
        // chip; cleanup puts it back to 0 after the case.
        gif_mcuTypeIndex = mcuType;
        const QString name = w.add("Gif");
        if (!menu) {
            checkOpensNothing(w, name, 15);
            return;
        }
        // The answer is queued before the double click that opens the menu; the last request then
        // shows which items were offered.
        w.dialogs.answerText("Enable");
        w.doubleClick(15);
        QCOMPARE(w.dialogs.last().request.items, menuOf(OptionList::Enable));
        QCOMPARE(w.cell(15), QString("Enable"));
    }

    // A needle drawn from pictures has no background picture: choosing "Icon" empties it
    // in the same apply, and its cell then opens nothing and cannot be typed into.
    void needleIconEmptiesBackground()
    {
        Window w;
        const QString name = w.add("Needle");
        // The file answer is a full path under projectDir; only the file name is expected in the
        // widget's line.
        w.dialogs.answerText(projectDir + "Icon/0009_dial.png");
        w.doubleClick(7);
        QVERIFY(w.line(name).contains("0009_dial.png"));

        // Choosing the Icon needle type is the single step that must clear both row 7 and the
        // picture name in the line.
        w.dialogs.answerText("Icon");
        w.doubleClick(16);
        QCOMPARE(w.cell(16), QString("Icon"));
        QCOMPARE(w.cell(7), QString());
        QVERIFY(!w.line(name).contains("0009_dial.png"));

        checkOpensNothing(w, name, 7);
        // Column 1 holds the row's value, the same column the text editor test types into; after
        // the Icon type it must lose its editable flag.
        QVERIFY(!(w.window->parameterModel()->item(7, 1)->flags() & Qt::ItemIsEditable));
        // Another needle type keeps the background as it is.
        w.dialogs.answerText("Line");
        w.doubleClick(16);
        // The background is picked again after Line to show that row 7 opens its file dialog once
        // more and stores the name.
        w.dialogs.answerText(projectDir + "Icon/0009_dial.png");
        w.doubleClick(7);
        QCOMPARE(w.cell(7), QString("0009_dial.png"));
    }

    // A dismissed needle type menu changes neither row.
    void needleTypeDismissed()
    {
        Window w;
        const QString name = w.add("Needle");
        // A background is set first so that the dismissed menu has something it could have
        // cleared.
        w.dialogs.answerText(projectDir + "Icon/0009_dial.png");
        w.doubleClick(7);
        const QString line = w.line(name);
        // An empty text answer stands for the menu being dismissed.
        w.dialogs.answerText(QString());
        w.doubleClick(16);
        QCOMPARE(w.cell(7), QString("0009_dial.png"));
        // The whole line is compared, not only row 7, so no other field of the needle may change
        // either.
        QCOMPARE(w.line(name), line);
    }

    // What the adjustment rows send: the request, the mode (-1: left as it was) and whether
    // the backdrop becomes the page under the widget. prepare: rows answered first
    // ("Icon/..." a file, anything else a menu item).
    void adjustments_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<Preparation>("prepare");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("request");  // "line": the widget's line; "": none sent
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("backdrop");
        using Prep = Preparation;
        // Without a background picture the bar row sends no request; once row 14 holds one, bar_X
        // and bar_Y send ":sIcon" and leave the mode.
        QTest::newRow("progress bar_X without background") << "Progress" << Prep{} << 7 << "" << -1 << false;
        QTest::newRow("progress bar_X") << "Progress" << Prep{{14, "Icon/0013_bg.png"}} << 7 << ":sIcon" << -1 << false;
        QTest::newRow("progress bar_Y") << "Progress" << Prep{{14, "Icon/0013_bg.png"}} << 8 << ":sIcon" << -1 << false;
        // Digit mode "Null" means rProgress sends nothing for row 14, while the new widget's
        // default and the FontNum and IconNum modes send the line with mode 2 and the backdrop.
        QTest::newRow("rProgress Null") << "RingProgress" << Prep{{23, "Null"}} << 14 << "" << -1 << false;
        QTest::newRow("rProgress new (NULL)") << "RingProgress" << Prep{} << 14 << "line" << 2 << true;
        QTest::newRow("rProgress FontNum X") << "RingProgress" << Prep{{23, "FontNum"}} << 14 << "line" << 2 << true;
        QTest::newRow("rProgress IconNum Y") << "RingProgress" << Prep{{23, "IconNum"}} << 15 << "line" << 2 << true;
        // The needle's pivot rows send mode 1 and its number rows mode 2; all four set the
        // backdrop.
        QTest::newRow("needle pivot_X") << "Needle" << Prep{} << 8 << "line" << 1 << true;
        QTest::newRow("needle pivot_Y") << "Needle" << Prep{} << 9 << "line" << 1 << true;
        // The number is placed whether it is shown or not.
        QTest::newRow("needle promptNum_X") << "Needle" << Prep{} << 27 << "line" << 2 << true;
        QTest::newRow("needle promptNum_Y") << "Needle" << Prep{{23, "Enable"}} << 28 << "line" << 2 << true;
    }

    void adjustments()
    {
        QFETCH(QString, addName);
        QFETCH(Preparation, prepare);
        QFETCH(int, row);
        QFETCH(QString, request);
        QFETCH(int, mode);
        QFETCH(bool, backdrop);
        runAdjustmentCase(addName, prepare, row, request, mode, backdrop);
    }
};

// QTEST_MAIN builds a main that runs each private slot as a test; the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRowEditorsPictures)
#include "tst_roweditors_pictures.moc"
