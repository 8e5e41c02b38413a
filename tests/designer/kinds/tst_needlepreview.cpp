// The needle's pictures: the number's glyphs and picture, its fallbacks, and the canvas
// preview's size, direction, colours, ridges, cross, pivot and number placement.
#include "tests/designer/kinds/needletests.h"

// Each slot takes a record from the fixture (numberRecord or gaugeRecord), sets a few fields, and
// checks the glyphs or the pixels that needle_numberGlyphs, needle_drawNumber or
// needle_drawPreview return. Pixel positions assume the gauge record's 120 x 80 preview with its
// pivot at (60, 40), where the cross's row and column lie.
class TestNeedlePreview : public NeedleFixture
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once and init before every test function and data row, so every row
    // starts from resetState.
    void initTestCase() { setUpProject(); }
    void init() { resetState(); }

    void numberGlyphs_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("integerDigits");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("leadingZero");
        QTest::addColumn<QString>("glyphs");
        // The fraction is cut, not rounded: 12.345 with 2 decimals keeps 12.34.
        QTest::newRow("12.345, 3 + 2") << "12.345" << 3 << 2 << false << "12.34";
        QTest::newRow("7, 3 + 2") << "7" << 3 << 2 << false << "7.00";
        QTest::newRow("-0.5, 3 + 2") << "-0.5" << 3 << 2 << false << "-0.50";
        QTest::newRow("-0.0 keeps its sign") << "-0.0" << 3 << 2 << false << "-0.00";
        QTest::newRow("-12.5, 3 + 1") << "-12.5" << 3 << 1 << false << "-12.5";
        // Only the lowest integer digits fit: 1234 with 3 digits shows 234.
        QTest::newRow("high digits dropped") << "1234" << 3 << 0 << false << "234";
        QTest::newRow("leading zeros") << "7" << 3 << 0 << true << "007";
        QTest::newRow("zero without leading zeros") << "0" << 3 << 0 << false << "0";
        // Even with no integer digits, a 0 is drawn before any fraction.
        QTest::newRow("no integer digits") << "55" << 0 << 0 << false << "0";
        QTest::newRow("no decimals drop the fraction") << "3.9" << 3 << 0 << false << "3";
        // Text that does not start with a digit or minus reads as 0, so it shows 0 with its one
        // decimal.
        QTest::newRow("text from the point") << ".5" << 3 << 1 << false << "0.0";
        QTest::newRow("not a number") << "abc" << 3 << 1 << false << "0.0";
        QTest::newRow("18 digits") << "123456789012345678" << 18 << 0 << false << "123456789012345678";
        // Integer digits shrink so that integer and decimal digits total 18: 14 leading-zero
        // digits and 4 decimals.
        QTest::newRow("digits beyond 18 bounded") << "7" << 40 << 4 << true << "00000000000007.0000";
        // A value too large for 64 bits reads as 0.
        QTest::newRow("beyond 64 bits reads 0") << "99999999999999999999" << 3 << 0 << false << "0";
    }

    void numberGlyphs()
    {
        QFETCH(QString, number);
        QFETCH(int, integerDigits);
        QFETCH(int, decimals);
        QFETCH(bool, leadingZero);
        NeedleRecord r = numberRecord(number, integerDigits, decimals);
        // The leading-zero switch is text, like the other show-number options.
        r.showNumber_leadingZero = leadingZero ? QStringLiteral("Enable") : QStringLiteral("Disable");
        QTEST(glyphText(needle_numberGlyphs(r)), "glyphs");
    }

    // The number picture, drawn from the folder given (the shared project folder is empty).
    void numberPicture_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("glyphs");
        QTest::addColumn<int>("width");
        // The widths take each digit as 4 pixels, the point as 2 and the minus as 3. So 12.34 is 4
        // x 4 + 2 = 18 and -0.50 is 3 x 4 + 2 + 3 = 17.
        QTest::newRow("12.345") << "12.345" << "12.34" << 4 * 4 + 2;
        QTest::newRow("-0.5") << "-0.5" << "-0.50" << 3 * 4 + 2 + 3;
    }

    void numberPicture()
    {
        QFETCH(QString, number);
        QFETCH(int, width);
        const QImage picture = needle_drawNumber(numberRecord(number, 3, 2), m_folder);
        QCOMPARE(picture.size(), QSize(width, 6));
        QTEST(glyphText(picture), "glyphs");
        // Through the shared project folder the icons are not found.
        QCOMPARE(needle_drawNumber(numberRecord(number, 3, 2), projectDir).size(), QSize(20, 15));
    }

    void numberFallback_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // In each row, the first and last icons do not give a usable run of pictures: the first is
        // absent from the listing or differs in letter case, the two are the same icon, or the
        // last has no numeric id.
        QTest::newRow("first not listed") << "0099_g.png" << "0019_g.png";
        QTest::newRow("first in other case") << "0010_G.png" << "0019_g.png";
        QTest::newRow("same icon") << "0010_g.png" << "0010_g.png";
        QTest::newRow("last without id") << "0010_g.png" << "last.png";
    }

    void numberFallback()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        NeedleRecord r = numberRecord("12", 3, 0);
        r.showNumber_firstIcon = first;
        r.showNumber_lastIcon = last;
        const QImage picture = needle_drawNumber(r, m_folder);
        QCOMPARE(picture.size(), QSize(20, 15));
        // The fallback is transparent at its centre.
        QCOMPARE(qAlpha(picture.pixel(10, 7)), 0);
    }

    // Only eight pictures after the first: a 9, the point and the minus are skipped.
    void numberWithShortListing()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(folder + "Icon"));
        // arg pads 10 + g to four digits, so the nine pictures are named 0010_g.png to 0018_g.png.
        // Each is 6 pixels high, with the fixture's width and colour for glyph g.
        for (int g = 0; g < 9; ++g)
            QVERIFY(savePicture(folder + QStringLiteral("Icon/%1_g.png").arg(10 + g, 4, 10, QLatin1Char('0')),
                                glyphWidth(g), 6, glyphColour(g)));
        NeedleRecord r = numberRecord("-19.5", 3, 1);
        // Ids 0010 to 0018 give the first picture and eight after it.
        r.showNumber_lastIcon = QStringLiteral("0018_g.png");
        const QImage picture = needle_drawNumber(r, folder);
        QCOMPARE(picture.width(), 3 * 4);  // 1, 9, 5 wide; no point or minus width
        QCOMPARE(glyphText(picture.copy(0, 0, 8, 6)), QStringLiteral("15"));
        // Column 9 stays transparent.
        QCOMPARE(qAlpha(picture.pixel(9, 0)), 0);
    }

    void previewSize_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<QSize>("size");
        // Without a usable background picture, the preview takes the record's W x H.
        QTest::newRow("no background: W x H") << "" << QSize(120, 80);
        QTest::newRow("missing background") << "0404_none.png" << QSize(120, 80);
        QTest::newRow("background picture") << "0001_bg.png" << QSize(50, 40);
    }

    void previewSize()
    {
        QFETCH(QString, background);
        NeedleRecord r = gaugeRecord();
        r.background = background;
        const QImage preview = needle_drawPreview(r, m_folder);
        QTEST(preview.size(), "size");
        // Only a found background gives the 50-pixel width, and it is painted into the preview, as
        // the blue pixel shows.
        if (!background.isEmpty() && preview.width() == 50)
            QCOMPARE(preview.pixel(2, 2), qRgb(0, 0, 200));
        // The dialog preview has a size only when there is a background picture. Otherwise it is
        // an empty 0 x 0 image.
        QCOMPARE(needle_dialogPreview(r, m_folder).size(), preview.width() == 50 ? QSize(50, 40) : QSize(0, 0));
    }

    // The needle points by its default angle: 0 down, 90 left, 180 up, 270 right.
    void previewDirection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("direction");
        QTest::newRow("90 left") << 0 << 180 << 90 << "2D" << "left";
        QTest::newRow("0 down") << 0 << 180 << 0 << "2Ddrawing" << "down";
        // A value at or beyond the final angle draws the needle at the start angle.
        QTest::newRow("final angle shows start") << 0 << 180 << 180 << "2Dsmooth" << "down";
        QTest::newRow("beyond final shows start") << 0 << 180 << 200 << "2D" << "down";
        QTest::newRow("180 up") << 0 << 360 << 180 << "2D" << "up";
        QTest::newRow("270 right") << 0 << 360 << 270 << "Line" << "right";
        // With start and final both at 90, the needle points left.
        QTest::newRow("start 90 without value") << 90 << 90 << 90 << "Line" << "left";
        QTest::newRow("icon needle up") << 0 << 360 << 180 << "Icon" << "up";
        QTest::newRow("animation needle right") << 0 << 360 << 270 << "Animation" << "right";
    }

    void previewDirection()
    {
        QFETCH(int, start);
        QFETCH(int, final);
        QFETCH(int, value);
        QFETCH(QString, type);
        QFETCH(QString, direction);
        NeedleRecord r = gaugeRecord();
        r.startAngle = quint16(start);
        r.finalAngle = quint16(final);
        r.defaultValue = qint16(value);
        r.needleType = type;
        r.needleIcon = QStringLiteral("0003_needle.png");
        const QImage preview = needle_drawPreview(r, m_folder);
        QCOMPARE(preview.size(), QSize(120, 80));
        // Each probe lies 15 pixels from the pivot (60, 40) in one direction. Only the expected
        // probe may be opaque.
        const QMap<QString, QPoint> probes{
            {"down", {60, 55}}, {"left", {45, 40}}, {"up", {60, 25}}, {"right", {75, 40}}};
        for (auto it = probes.cbegin(); it != probes.cend(); ++it)
            QVERIFY2((qAlpha(preview.pixel(it.value())) == 255) == (it.key() == direction), qPrintable(it.key()));
    }

    // Pointing down, needle_C1 lies on the right of the pivot and needle_C2 on the left; the
    // rod needle is needle_C1 alone and the icon needle the picture's own colour.
    void previewColours_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rightX");
        QTest::addColumn<QRgb>("right");
        QTest::addColumn<int>("leftX");
        QTest::addColumn<QRgb>("left");
        // With start angle 0 and value 0, the needle points down, so row 50 lies 10 pixels below
        // the pivot. The pixel 3 further out from each probe, at 65 and 54 (64 and 55 for the
        // icon), must be transparent.
        QTest::newRow("two-tone") << "2D" << 62 << qRgb(255, 0, 0) << 57 << qRgb(0, 0, 255);
        QTest::newRow("rod") << "Line" << 62 << qRgb(255, 0, 0) << 57 << qRgb(255, 0, 0);
        QTest::newRow("icon 4 wide") << "PNGdrawing" << 61 << qRgb(0, 255, 0) << 58 << qRgb(0, 255, 0);
    }

    void previewColours()
    {
        QFETCH(QString, type);
        NeedleRecord r = gaugeRecord();
        r.needle_W = 10;
        r.needle_L2 = 10;
        r.startAngle = 0;
        r.defaultValue = 0;
        r.needleType = type;
        r.needleIcon = QStringLiteral("0003_needle.png");
        const QImage preview = needle_drawPreview(r, m_folder);
        QFETCH(int, rightX);
        QFETCH(int, leftX);
        QTEST(preview.pixel(rightX, 50), "right");
        QTEST(preview.pixel(leftX, 50), "left");
        QCOMPARE(qAlpha(preview.pixel(rightX + 3, 50)), 0);
        QCOMPARE(qAlpha(preview.pixel(leftX - 3, 50)), 0);
    }

    // The two halves' ridges of an upright needle: next to each other for an even width,
    // one column in needle_C2 (drawn last) for an odd width.
    void previewRidges_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x");
        QTest::addColumn<QRgb>("colour");
        // Final 360 and value 180 turn the needle upright, which puts needle_C1 (red) on the left
        // and needle_C2 (blue) on the right.
        QTest::newRow("W 10, left ridge") << 10 << 60 << qRgb(255, 0, 0);
        QTest::newRow("W 10, right ridge") << 10 << 61 << qRgb(0, 0, 255);
        // With width 11, the middle column 61 belongs to both halves and shows needle_C2.
        QTest::newRow("W 11, before the ridge") << 11 << 60 << qRgb(255, 0, 0);
        QTest::newRow("W 11, shared ridge") << 11 << 61 << qRgb(0, 0, 255);
    }

    void previewRidges()
    {
        QFETCH(int, width);
        QFETCH(int, x);
        NeedleRecord r = gaugeRecord();
        r.needle_W = quint16(width);
        r.finalAngle = 360;
        r.defaultValue = 180;
        // Row 10 of the needle (y 20 lies in a gap of the dashed cross).
        QTEST(needle_drawPreview(r, m_folder).pixel(x, 20), "colour");
    }

    void previewNoNeedle_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("icon");
        // L1 of 0 draws no needle for the two-tone or the rod type, and an icon needle with no
        // icon name draws none either.
        QTest::newRow("L1 0") << "2D" << 0 << "0003_needle.png";
        QTest::newRow("L1 0, rod") << "Line" << 0 << "0003_needle.png";
        QTest::newRow("icon needle without picture") << "Icon" << 30 << "";
    }

    void previewNoNeedle()
    {
        QFETCH(QString, type);
        QFETCH(int, length);
        QFETCH(QString, icon);
        NeedleRecord r = gaugeRecord();
        r.needleType = type;
        r.needle_L1 = quint16(length);
        r.needleIcon = icon;
        r.defaultValue = 0;
        const QImage preview = needle_drawPreview(r, m_folder);
        // Only the cross's column 60 and row 40 may hold colour.
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                if (x != 60 && y != 40)
                    QVERIFY2(qAlpha(preview.pixel(x, y)) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    // A needle far longer and wider than the preview is drawn where it reaches the preview
    // (only that part is made): its tip side covers the preview, its short tail ends 10 past
    // the pivot. Pictures of needle_W x 2 needle_L1 this large could not even be allocated.
    void previewOfAHugeNeedle_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("value");
        QTest::addColumn<QPoint>("tipSide");
        QTest::addColumn<QPoint>("pastTail");
        // L1 is 60000 and L2 is 10, so the tail ends 10 past the pivot (60, 40). Pointing left, it
        // reaches x 70, so (75, 20) is past it. Pointing down, it reaches y 30, so (100, 25) is
        // past it.
        QTest::newRow("two-tone, left") << "2D" << 9000 << 90 << QPoint(5, 20) << QPoint(75, 20);
        QTest::newRow("two-tone, down") << "2D" << 9000 << 0 << QPoint(100, 75) << QPoint(100, 25);
        QTest::newRow("rod, up") << "Line" << 9000 << 180 << QPoint(10, 5) << QPoint(10, 55);
        // 65535 is the largest width a quint16 holds. Pointing right, the tail ends at x 50, left
        // of (45, 2).
        QTest::newRow("two-tone, 16-bit width, right") << "2D" << 65535 << 270 << QPoint(115, 78) << QPoint(45, 2);
    }
    void previewOfAHugeNeedle()
    {
        QFETCH(QString, type);
        QFETCH(int, width);
        QFETCH(int, value);
        QFETCH(QPoint, tipSide);
        QFETCH(QPoint, pastTail);
        NeedleRecord r = gaugeRecord();
        r.needleType = type;
        r.needleIcon = QStringLiteral("0003_needle.png");
        r.needle_W = quint16(width);
        r.needle_L1 = 60000;
        r.needle_L2 = 10;
        r.finalAngle = 360;
        r.defaultValue = qint16(value);
        const QImage preview = needle_drawPreview(r, m_folder);
        QCOMPARE(preview.size(), QSize(120, 80));
        QCOMPARE(qAlpha(preview.pixel(tipSide)), 255);
        QCOMPARE(qAlpha(preview.pixel(pastTail)), 0);
    }

    // Drawing only the part of the needle that reaches the preview changes no pixel of it:
    // the same needle on a preview large enough to hold it whole looks the same there.
    void partOfTheNeedleLooksAsTheWhole_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("two-tone down") << "2D" << 0 << 0;
        QTest::newRow("two-tone left") << "2D" << 90 << 0;
        QTest::newRow("two-tone up") << "2D" << 180 << 0;
        QTest::newRow("rod right") << "Line" << 270 << 0;
        QTest::newRow("two-tone at 37") << "2D" << 37 << 1;
        QTest::newRow("rod at 200") << "Line" << 200 << 1;
        QTest::newRow("icon at 300") << "Icon" << 300 << 1;
    }
    void partOfTheNeedleLooksAsTheWhole()
    {
        QFETCH(QString, type);
        QFETCH(int, value);
        QFETCH(int, tolerance);
        NeedleRecord r = gaugeRecord();
        r.needleType = type;
        r.needleIcon = QStringLiteral("0003_needle.png");
        r.needle_W = 16;
        r.needle_L1 = 150;
        r.needle_L2 = 40;
        r.finalAngle = 360;
        r.defaultValue = qint16(value);
        const QImage part = needle_drawPreview(r, m_folder);
        r.w = 420;
        r.h = 400;
        r.pivot_X = 210;
        r.pivot_Y = 200;
        // A 420 x 400 preview with its pivot at (210, 200) holds the whole needle. Copying from
        // (150, 160) puts the pivot at (60, 40), as in the 120 x 80 preview.
        const QImage whole = needle_drawPreview(r, m_folder).copy(150, 160, 120, 80);
        // The crosses' dashes begin at other places; compare away from both.
        int differing = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                // Column 60 and row 40 are the cross's lines.
                if (x == 60 || y == 40)
                    continue;
                const QRgb a = part.pixel(x, y);
                const QRgb b = whole.pixel(x, y);
                if (a == b)
                    continue;
                // A needle turned by no quarter turn may shift by a fraction of a pixel.
                QVERIFY2(tolerance > 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++differing;
            }
        // Off-quarter angles may differ in up to 2 x (120 + 80) = 400 pixels.
        QVERIFY2(differing <= 2 * (120 + 80), qPrintable(QString::number(differing)));
    }

    // The dashed yellow cross through the pivot and the pivot icon centred on it.
    void previewCrossAndPivot()
    {
        NeedleRecord r = gaugeRecord();
        // With L1 at 0, no needle is drawn, so only the cross and the pivot icon remain.
        r.needle_L1 = 0;
        r.pivotIcon = QStringLiteral("0002_pivot.png");
        const QImage preview = needle_drawPreview(r, m_folder);
        const QColor dash = preview.pixelColor(0, 40);
        QCOMPARE(dash.alpha(), 128);
        QVERIFY2(dash.red() > 250 && dash.green() > 250 && dash.blue() == 0, qPrintable(dash.name(QColor::HexArgb)));
        // The dash repeats every 7 pixels: columns 0 to 2 on, 3 to 6 off, and 7 on again.
        QCOMPARE(qAlpha(preview.pixel(3, 40)), 0);  // 3 on, 4 off
        QCOMPARE(qAlpha(preview.pixel(7, 40)), 128);
        QCOMPARE(qAlpha(preview.pixel(60, 0)), 128);
        // The magenta pivot icon covers 58 to 62 on both axes, centred on (60, 40).
        QCOMPARE(preview.pixel(58, 38), qRgb(255, 0, 255));
        QCOMPARE(preview.pixel(62, 42), qRgb(255, 0, 255));
        QCOMPARE(qAlpha(preview.pixel(63, 42)), 0);
    }

    // The number lies at its anchor by the alignment word (exact case) under the needle.
    void previewNumberAlignment_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("show");
        QTest::addColumn<int>("left");
        // The anchor x is 100 and the number is 12 wide. Left starts at 100, Middle at 100 - 6 =
        // 94 and Right at 100 - 12 = 88.
        QTest::newRow("Left") << "Left" << "Enable" << 100;
        QTest::newRow("Middle") << "Middle" << "Enable" << 94;
        QTest::newRow("Right") << "Right" << "Enable" << 88;
        // Only the exact words are matched: "middle" is placed as Left, and "enable" does not show
        // the number.
        QTest::newRow("middle in lower case") << "middle" << "Enable" << 100;
        QTest::newRow("not shown") << "Left" << "enable" << -1;
    }

    void previewNumberAlignment()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, show);
        QFETCH(int, left);
        NeedleRecord r = numberRecord("123", 3, 0);  // 12 pixels wide
        r.w = 200;
        r.h = 100;
        // The pivot at (150, 90) keeps the cross lines away from the probed columns 80 to 119 on
        // row 22.
        r.pivot_X = 150;
        r.pivot_Y = 90;
        r.needle_L1 = 0;
        r.showNumber = show;
        r.showNumber_alignment = alignment;
        r.showNumber_promptNum_X = 100;
        r.showNumber_promptNum_Y = 20;
        const QImage preview = needle_drawPreview(r, m_folder);
        for (int x = 80; x < 120; ++x) {
            const bool inside = left >= 0 && x >= left && x < left + 12;
            // Row 22 lies 2 below the anchor y 20, inside the 6-pixel-high glyphs.
            QVERIFY2((qAlpha(preview.pixel(x, 22)) == 255) == inside, qPrintable(QString::number(x)));
        }
        if (left >= 0)
            QCOMPARE(preview.pixel(left, 20), glyphColour(1));
    }
};

QTEST_MAIN(TestNeedlePreview)
#include "tst_needlepreview.moc"
