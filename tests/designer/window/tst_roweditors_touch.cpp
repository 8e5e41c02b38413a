// The double-click editors of the touch kinds (button, batVar, varAdj, slider, rtouch)
// through the real window offscreen: which rows their tables hold, what each row offers
// and stores, the picture rule, the digit pictures' order, and what the adjustment rows send.
#include "tests/designer/window/roweditorsfixture.h"

using namespace kestrune;
using namespace roweditorstest;
using pelmora::OptionList;

class TestRowEditorsTouch : public QObject
{
    Q_OBJECT

private slots:
    // The editors pick their rows by number: the rows they open, and the batVar write
    // pairs they leave to typing, must hold these keys.
    void tableKeys_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QVector<KeyRow>>("rows");
        QTest::newRow("button") << "button"
                                << QVector<KeyRow>{{5, "returnValue"}, {6, "unpressedIcon"}, {7, "pressedIcon"},
                                                   {8, "pageGoto"}, {9, "reportToHost"}, {10, "hostControl"}};
        // reportToHost and hostControl sit at 24 and 25, after the sixteen write rows, while the
        // icon and page rows come before them at 5 to 7.
        QVector<KeyRow> batVar{{5, "unpressedIcon"}, {6, "pressedIcon"}, {7, "pageGoto"}, {24, "reportToHost"},
                               {25, "hostControl"}};
        // Each of the eight pairs takes two rows from 8 on: i = 0 gives writeAddr0 at 8 and its
        // value at 9, i = 7 gives writeAddr7 at 22 and its value at 23.
        for (int i = 0; i < 8; ++i)
            batVar << KeyRow{8 + 2 * i, QString("writeAddr%1").arg(i)} << KeyRow{9 + 2 * i, "    _value"};
        QTest::newRow("batVar") << "batVar" << batVar;
        QTest::newRow("varAdj") << "varAdj"
                                << QVector<KeyRow>{{6, "adjStep"}, {9, "dataType"}, {10, "gradation"},
                                                   {11, "cyclicalCounting"}, {12, "longPress"}, {13, "unpressedIcon"},
                                                   {14, "pressedIcon"}, {15, "reportToHost"}, {16, "hostControl"}};
        QTest::newRow("slider") << "slider"
                                << QVector<KeyRow>{{6, "touch_X"}, {7, "touch_Y"}, {8, "touch_W"}, {9, "touch_H"},
                                                   {12, "defaultValue"}, {13, "bar_X"}, {14, "bar_Y"}, {15, "barIcon"},
                                                   {16, "slideButton"}, {17, "background"}, {18, "direction"},
                                                   {19, "reportToHost"}};
        // The last key is "Touch Ctrl" with a space, written as it stands; the comparison is
        // exact.
        QTest::newRow("rtouch") << "rtouch"
                                << QVector<KeyRow>{{6, "foreground"}, {7, "background"}, {8, "slideButton"},
                                                   {9, "slide_R"}, {10, "touch_R"}, {16, "promptNum_x"},
                                                   {17, "promptNum_y"}, {20, "alignment"}, {21, "fontID"},
                                                   {22, "fontColor"}, {23, "firstIcon"}, {24, "lastIcon"},
                                                   {25, "digitDisplayMode"}, {26, "reportToHost"}, {27, "Touch Ctrl"}};
    }

    void tableKeys()
    {
        QFETCH(QString, prefix);
        QFETCH(QVector<KeyRow>, rows);
        // No chip index is set here; the touch tables are read as they are.
        const QStringList labels = tableLabels(kindNamed(prefix));
        for (const KeyRow &row : rows)
            QCOMPARE(labels.value(row.row), row.label);
    }

    void choosers_data()
    {
        QTest::addColumn<ChooserCase>("c");
        using C = ChooserCase;
        const QStringList enable = menuOf(OptionList::Enable);
        const QStringList picture{"Icon", "file(*.jpg *jpeg *bmp *.png)"};
        // The page menu offers one page, Page0000, which is also the answer each page case
        // chooses.
        const QStringList pages{"Page0000"};
        QTest::newRow("button unpressedIcon") << C{"Button", 6, C::File, picture, "Icon/0041_up.png", "0041_up.png"};
        QTest::newRow("button pressedIcon") << C{"Button", 7, C::File, picture, "Icon/0042_knob.png", "0042_knob.png"};
        QTest::newRow("button pageGoto") << C{"Button", 8, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("button reportToHost") << C{"Button", 9, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("button hostControl") << C{"Button", 10, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("batVar unpressedIcon") << C{"BatchVar", 5, C::File, picture, "Icon/0041_up.png", "0041_up.png"};
        QTest::newRow("batVar pressedIcon") << C{"BatchVar", 6, C::File, picture, "Icon/0042_dn.png", "0042_dn.png"};
        QTest::newRow("batVar pageGoto") << C{"BatchVar", 7, C::Menu, pages, "Page0000", "Page0000"};
        QTest::newRow("batVar reportToHost") << C{"BatchVar", 24, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("batVar hostControl") << C{"BatchVar", 25, C::Menu, enable, "Enable", "Enable"};
        // Menu answers are stored as chosen, even a one-character item such as "-" for gradation.
        QTest::newRow("varAdj dataType") << C{"VarAdjust", 9, C::Menu, menuOf(OptionList::BitDataType), "bit7", "bit7"};
        QTest::newRow("varAdj gradation") << C{"VarAdjust", 10, C::Menu, menuOf(OptionList::Sign), "-", "-"};
        QTest::newRow("varAdj cyclicalCounting")
            << C{"VarAdjust", 11, C::Menu, menuOf(OptionList::LoopStop), "Stop", "Stop"};
        QTest::newRow("varAdj longPress") << C{"VarAdjust", 12, C::Menu, menuOf(OptionList::OnceRepeat), "Repeat", "Repeat"};
        QTest::newRow("varAdj unpressedIcon") << C{"VarAdjust", 13, C::File, picture, "Icon/0041_up.png", "0041_up.png"};
        QTest::newRow("varAdj pressedIcon") << C{"VarAdjust", 14, C::File, picture, "Icon/0042_dn.png", "0042_dn.png"};
        QTest::newRow("varAdj reportToHost") << C{"VarAdjust", 15, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("varAdj hostControl") << C{"VarAdjust", 16, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("slider barIcon") << C{"Slider", 15, C::File, picture, "Icon/0043_bar.png", "0043_bar.png"};
        QTest::newRow("slider slideButton") << C{"Slider", 16, C::File, picture, "Icon/0044_btn.png", "0044_btn.png"};
        QTest::newRow("slider background") << C{"Slider", 17, C::File, picture, "Icon/0045_bg.png", "0045_bg.png"};
        QTest::newRow("slider direction") << C{"Slider", 18, C::Menu, menuOf(OptionList::Direction), "U_to_D", "U_to_D"};
        QTest::newRow("slider reportToHost") << C{"Slider", 19, C::Menu, enable, "Enable", "Enable"};
        QTest::newRow("rtouch foreground") << C{"RingTouch", 6, C::File, picture, "Icon/0046_fg.png", "0046_fg.png"};
        QTest::newRow("rtouch background") << C{"RingTouch", 7, C::File, picture, "Icon/0047_bg.png", "0047_bg.png"};
        QTest::newRow("rtouch slideButton") << C{"RingTouch", 8, C::File, picture, "Icon/0048_kn.png", "0048_kn.png"};
        QTest::newRow("rtouch alignment") << C{"RingTouch", 20, C::Menu, menuOf(OptionList::Alignment, 3), "Right", "Right"};
        QTest::newRow("rtouch fontID") << C{"RingTouch", 21, C::Menu, {"01_Font16.bin"}, "01_Font16.bin", "01_Font16.bin"};
        QTest::newRow("rtouch fontColor") << C{"RingTouch", 22, C::Colour, {"Select Label Color"}, "#00FF80", "0x00FF80"};
        QTest::newRow("rtouch firstIcon") << C{"RingTouch", 23, C::File, picture, "Icon/0020_0.png", "0020_0.png"};
        QTest::newRow("rtouch lastIcon") << C{"RingTouch", 24, C::File, picture, "Icon/0029_9.png", "0029_9.png"};
        QTest::newRow("rtouch digitDisplayMode")
            << C{"RingTouch", 25, C::Menu, menuOf(OptionList::NumSource), "FontNum", "FontNum"};
        QTest::newRow("rtouch reportToHost") << C{"RingTouch", 26, C::Menu, enable, "Enable", "Enable"};
        // The touch-control row is answered with Disable, so the same Enable list is checked with
        // its other item.
        QTest::newRow("rtouch touch") << C{"RingTouch", 27, C::Menu, enable, "Disable", "Disable"};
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
        QTest::newRow("button") << "Button" << QVector<int>{0, 4, 5, 11};
        // All sixteen write rows, 8 to 23, are typed in place, so none of them may open a dialog.
        QVector<int> pairs;
        for (int row = 8; row <= 23; ++row)
            pairs << row;
        QTest::newRow("batVar write pairs") << "BatchVar" << pairs;
        // Row 26 comes after hostControl, the last keyed row at 25, and must also open nothing.
        QTest::newRow("batVar") << "BatchVar" << QVector<int>{0, 3, 26};
        QTest::newRow("varAdj") << "VarAdjust" << QVector<int>{5, 6, 7, 8, 17};
        QTest::newRow("slider") << "Slider" << QVector<int>{1, 5, 10, 11, 12};
        // Some of these rows are keyed in tableKeys_data, such as rtouch 10 touch_R or varAdj 6
        // adjStep; they take typed values and open no dialog.
        QTest::newRow("rtouch") << "RingTouch" << QVector<int>{5, 10, 11, 15, 18, 19};
    }

    void rowsWithoutEditor()
    {
        QFETCH(QString, addName);
        QFETCH(QVector<int>, rows);
        checkRowsOpenNothing(addName, rows);
    }

    // Only the picture's name is stored, from whatever folder; a name without a four-digit
    // number is logged and empties the cell.
    void pictureRule_data()
    {
        QTest::addColumn<PictureCase>("c");
        // Same fields as in the picture kinds: kind, row, picked path, stored name and log line.
        QTest::newRow("button numbered") << PictureCase{"Button", 7, "Icon/0042_knob.png", "0042_knob.png", ""};
        QTest::newRow("button without number") << PictureCase{"Button", 7, "Icon/knob.png", "", "knob.png index error!"};
        QTest::newRow("button outside Icon") << PictureCase{"Button", 7, "other/0042_knob.png", "0042_knob.png", ""};
        QTest::newRow("slider outside Icon") << PictureCase{"Slider", 16, "other/0042_knob.png", "0042_knob.png", ""};
        // "other/knob.png" combines both rules: the folder is ignored and the missing number
        // empties the cell and is logged.
        QTest::newRow("slider without number") << PictureCase{"Slider", 16, "other/knob.png", "", "knob.png index error!"};
        // A path two folders deep still keeps only its last part, the file name.
        QTest::newRow("batVar outside Icon") << PictureCase{"BatchVar", 6, "a/b/0042_knob.png", "0042_knob.png", ""};
        QTest::newRow("varAdj without number") << PictureCase{"VarAdjust", 14, "Icon/knob.png", "", "knob.png index error!"};
    }

    void pictureRule()
    {
        QFETCH(PictureCase, c);
        runPictureCase(c);
    }

    // rtouch's first and last digit pictures: the partner is the other bound as applied.
    void rtouchDigitOrder_data()
    {
        QTest::addColumn<int>("partnerRow");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("stored");
        // true: the order message must be shown for this pick.
        QTest::addColumn<bool>("refused");
        // With the last picture at 30, a first picture of 30 or 31 is refused and the cell stays
        // empty; 29 lies below 30 and is stored.
        QTest::newRow("first equal to last") << 24 << "0030_b.png" << 23 << "0030_a.png" << "" << true;
        QTest::newRow("first above last") << 24 << "0030_b.png" << 23 << "0031_a.png" << "" << true;
        QTest::newRow("first below last") << 24 << "0030_b.png" << 23 << "0029_a.png" << "0029_a.png" << false;
        // A first picture without a number empties the cell without the order message, yet on the
        // last row the same kind of name brings the message.
        QTest::newRow("first without number") << 24 << "0030_b.png" << 23 << "knob.png" << "" << false;
        QTest::newRow("last without number") << 23 << "0010_a.png" << 24 << "knob.png" << "" << true;
        // With the first picture at 10, a last picture of 19 lies above it and is stored.
        QTest::newRow("last above first") << 23 << "0010_a.png" << 24 << "0019_z.png" << "0019_z.png" << false;
    }

    void rtouchDigitOrder()
    {
        QFETCH(int, partnerRow);
        QFETCH(QString, partner);
        QFETCH(int, row);
        QFETCH(QString, picked);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        Window w;
        w.add("RingTouch");
        // The partner is applied first through its own file dialog, so the order check runs
        // against a stored bound.
        prepareRows(w, Preparation{{partnerRow, "Icon/" + partner}});
        // The preparation's dialogs are cleared so that messageShown sees only what the pick
        // itself opened.
        w.dialogs.clear();
        w.dialogs.answerText(projectDir + "Icon/" + picked);
        w.doubleClick(row);
        QCOMPARE(w.cell(row), stored);
        // In every case the partner keeps the value it was given; a refused pick never moves the
        // other bound.
        QCOMPARE(w.cell(partnerRow), partner);
        QCOMPARE(messageShown(w, "Message", "The lastIcon ID must be larger than the firstIcon ID."), refused);
    }

    void adjustments_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<Preparation>("prepare");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("backdrop");
        using P = Preparation;
        // The slider's requests name the part by their word and leave the mode alone.
        for (int row : {6, 7, 8, 9})
            QTest::addRow("slider touch row %d", row) << "Slider" << P{} << row << ":touch" << -1 << false;
        for (int row : {13, 14})
            QTest::addRow("slider bar row %d", row) << "Slider" << P{} << row << ":sIcon" << -1 << false;
        // The slide radius sends the line with mode 1 but, unlike the needle's pivot rows, without
        // the backdrop.
        QTest::newRow("rtouch slide_R") << "RingTouch" << P{} << 9 << "line" << 1 << false;
        // A new rtouch's "NULL" is not "Null": its digits can be placed.
        QTest::newRow("rtouch new promptNum_x") << "RingTouch" << P{} << 16 << "line" << 2 << true;
        QTest::newRow("rtouch FontNum promptNum_y") << "RingTouch" << P{{25, "FontNum"}} << 17 << "line" << 2 << true;
        // With digit mode Null neither digit row sends a request, and the mode stays as it was.
        QTest::newRow("rtouch Null promptNum_x") << "RingTouch" << P{{25, "Null"}} << 16 << "" << -1 << false;
        QTest::newRow("rtouch Null promptNum_y") << "RingTouch" << P{{25, "Null"}} << 17 << "" << -1 << false;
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

    // A dismissed page menu leaves the row and the line as they were.
    void pageMenuDismissed()
    {
        Window w;
        const QString name = w.add("Button");
        // A page is chosen first so that the dismissed menu has a value it could clear.
        w.dialogs.answerText("Page0000");
        w.doubleClick(8);
        const QString line = w.line(name);
        w.dialogs.answerText(QString());
        w.doubleClick(8);
        // The empty answer still counts as a menu request; only the row and the line must stay as
        // they were.
        QCOMPARE(w.dialogs.last().kind, Kind::Menu);
        QCOMPARE(w.cell(8), QString("Page0000"));
        QCOMPARE(w.line(name), line);
    }
};

QTEST_MAIN(TestRowEditorsTouch)
#include "tst_roweditors_touch.moc"
