// The previews drawn with numbered pictures of the Icon folder: pngNumber, RTC and
// uitimer. The fixture writes a picture set whose pictures tell their offset by colour,
// in shuffled order, so that the previews must pick them from the sorted listing.
#include "designer/common/designerstate.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/previewclock.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/uitimer/uitimer.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace kestrune;

namespace {

// Picture height shared by every picture of the set, so each preview that sizes itself to its
// pictures comes out 6 pixels high, while blank previews keep the record's own height.
constexpr int iconHeight = 6;

// Widths differ by offset so that drawnOffsets can step over each picture and a misplaced picture
// shifts what follows: digits 0 to 9 are 4 wide, offset 10 (the point or colon) is 2, offsets 11
// to 13 are 3 and offsets 14 to 20 are 5.
int widthOf(int offset)
{
    if (offset <= 9)
        return 4;
    if (offset == 10)
        return 2;
    if (offset <= 13)
        return 3;
    return 5;
}

// Red encodes the offset as 10 * offset + 5, e.g. 45 for offset 4; offset 20 gives 205, so every
// offset stays below 256 and drawnOffsets reads it back as (45 - 5) / 10 = 4.
QRgb colourOf(int offset)
{
    return qRgb(10 * offset + 5, 77, 200);
}

// Offsets 0 to 20 as "0100_0.png" ... "0120_o20.png", written in shuffled order.
void writeIconSet(const QString &projectFolder, const QVector<int> &offsets)
{
    // projectFolder must end with a slash, as init makes projectDir do, because the file path
    // below is plain concatenation.
    QDir(projectFolder).mkpath(QStringLiteral("Icon"));
    QVector<int> order = offsets;
    // A fixed seed keeps the write order the same on every run, while still not matching the
    // sorted order the previews must rely on.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::reverse(order.begin(), order.end());
    for (const int offset : order) {
        QImage icon(widthOf(offset), iconHeight, QImage::Format_ARGB32);
        icon.fill(colourOf(offset));
        // The id 100 + offset is zero-padded to four digits, e.g. offset 3 is written as
        // "0103_o3.png", so the listing sorts by id.
        QVERIFY(icon.save(projectFolder + QStringLiteral("Icon/%1_o%2.png").arg(100 + offset, 4, 10, QLatin1Char('0')).arg(offset)));
    }
}

QString iconName(int offset)
{
    // Same name pattern as writeIconSet, so records can refer to the pictures it wrote.
    return QStringLiteral("%1_o%2.png").arg(100 + offset, 4, 10, QLatin1Char('0')).arg(offset);
}

// The offsets drawn along the top row, read back by colour; transparent columns skipped.
QVector<int> drawnOffsets(const QImage &image)
{
    QVector<int> offsets;
    int x = 0;
    while (x < image.width()) {
        // Only row 0 is read, which works because the pictures are drawn flush with the top of the
        // preview.
        const QRgb pixel = image.pixel(x, 0);
        if (qAlpha(pixel) == 0) {
            ++x;
            continue;
        }
        const int offset = (qRed(pixel) - 5) / 10;
        offsets.append(offset);
        // Jumping by the decoded width lands on the next picture; the strip "100" reads 1 at x 0,
        // 0 at x 4 and 0 at x 8.
        x += widthOf(offset);
    }
    return offsets;
}

QVector<int> allOffsets()
{
    QVector<int> offsets;
    for (int i = 0; i <= 20; ++i)
        offsets.append(i);
    return offsets;
}

// A pngNumber of 200 x 40 over the whole icon set showing the number.
PngNumberRecord pngNumberOf(const QString &number, int integerDigit, int decimalDigit, bool leadingZero = false)
{
    PngNumberRecord r;
    r.w = 200;
    r.h = 40;
    // Offsets 0 to 11 give the twelve pictures a pngNumber uses: digits 0 to 9, the point at 10
    // and the minus at 11.
    r.firstIcon = iconName(0);
    r.lastIcon = iconName(11);
    r.defaultNumber = number;
    r.integerDigit = quint8(integerDigit);
    r.decimalDigit = quint8(decimalDigit);
    r.leadingZero = leadingZero ? QStringLiteral("Enable") : QStringLiteral("Disable");
    return r;
}

}  // namespace

class TestIconDigit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pngNumberDigits_data();
    void pngNumberDigits();
    void pngNumberManyDecimalDigits_data();
    void pngNumberManyDecimalDigits();
    void pngNumberAlignment_data();
    void pngNumberAlignment();
    void pngNumberBlanks();
    void pngNumberWithDigitsOnly();
    void listingPositionNotId();
    void rtcFormats_data();
    void rtcFormats();
    void rtcWeekAndBlanks();
    void uitimerFormats_data();
    void uitimerFormats();
    void uitimerBlanks();

private:
    QTemporaryDir *m_dir = nullptr;
};

void TestIconDigit::init()
{
    // Resetting the shared designer state and pointing projectDir at a fresh folder keeps pictures
    // and records of one test from leaking into the next.
    resetDesignerState();
    m_dir = new QTemporaryDir;
    projectDir = m_dir->path() + QLatin1Char('/');
    // A fixed moment and the C locale make the RTC previews independent of the clock and system
    // settings; every RTC digit offset in the data rows comes from this moment.
    setPreviewTimeSource([] { return PreviewTime{QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), QLocale::c()}; });
}

void TestIconDigit::cleanup()
{
    // The time source is cleared before the folder goes, so no later test sees the fixed moment.
    setPreviewTimeSource({});
    delete m_dir;
    m_dir = nullptr;
}

void TestIconDigit::pngNumberDigits_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("integerDigit");
    QTest::addColumn<int>("decimalDigit");
    QTest::addColumn<bool>("leadingZero");
    QTest::addColumn<QVector<int>>("offsets");
    QTest::newRow("100") << "100" << 4 << 0 << false << QVector<int>{1, 0, 0};
    QTest::newRow("100 zero-filled") << "100" << 4 << 0 << true << QVector<int>{0, 1, 0, 0};
    // Only the lowest integerDigit digits are kept, so 12345 shows as 2345.
    QTest::newRow("higher digits dropped") << "12345" << 4 << 0 << false << QVector<int>{2, 3, 4, 5};
    // Decimals are cut to decimalDigit places, 3.14159 giving 3.14, and padded with zeros when
    // shorter, as "fraction filled" shows with 1.50.
    QTest::newRow("fraction cut") << "3.14159" << 4 << 2 << false << QVector<int>{3, 10, 1, 4};
    QTest::newRow("fraction filled") << "1.5" << 4 << 2 << false << QVector<int>{1, 10, 5, 0};
    QTest::newRow("zero") << "0" << 4 << 0 << false << QVector<int>{0};
    // A leading point is expected to show as 0.0, not 0.5.
    QTest::newRow("point first") << ".5" << 4 << 1 << false << QVector<int>{0, 10, 0};
    QTest::newRow("-0.5") << "-0.5" << 4 << 1 << false << QVector<int>{11, 0, 10, 5};
    QTest::newRow("-7") << "-7" << 4 << 0 << false << QVector<int>{11, 7};
    QTest::newRow("-1.5") << "-1.5" << 4 << 2 << false << QVector<int>{11, 1, 10, 5, 0};
    // With leading zeros the minus comes first and the integer part is filled to four digits:
    // minus, 0001, point, 50.
    QTest::newRow("-1.5 zero-filled") << "-1.5" << 4 << 2 << true << QVector<int>{11, 0, 0, 0, 1, 10, 5, 0};
    // Even with no integer digits requested, a single zero is shown.
    QTest::newRow("no integer digits") << "5" << 0 << 0 << true << QVector<int>{0};
}

void TestIconDigit::pngNumberDigits()
{
    QFETCH(QString, number);
    QFETCH(int, integerDigit);
    QFETCH(int, decimalDigit);
    QFETCH(bool, leadingZero);
    QFETCH(QVector<int>, offsets);
    writeIconSet(projectDir, allOffsets());
    const PngNumberRecord r = pngNumberOf(number, integerDigit, decimalDigit, leadingZero);
    // The offsets are checked both as computed and as drawn, so an error in either the layout or
    // the picture lookup shows up.
    QCOMPARE(pngNumber_previewOffsets(r), offsets);
    const QImage image = pngNumber_drawPreview(r);
    // The width is the record's 200, but the height follows the pictures rather than the record's
    // 40.
    QCOMPARE(image.size(), QSize(200, iconHeight));  // as high as the digit pictures
    QCOMPARE(drawnOffsets(image), offsets);
}

// Decimal digit counts whose power of ten is beyond 64 bits (a record as a line held before
// its digit counts were bounded): the whole value is fraction, and the preview lays it out.
void TestIconDigit::pngNumberManyDecimalDigits_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("decimalDigit");
    QTest::addColumn<QVector<int>>("offsets");
    // 10^18 still fits in 64 bits, so 1.5 keeps its value and is padded with 17 zeros after the 5.
    QTest::newRow("18 decimals: the largest scale that fits")
        << "1.5" << 18 << (QVector<int>{1, 10, 5} + QVector<int>(17, 0));
    // From 19 decimals on the value is lost and only a zero integer part, the point and zeros
    // remain, with no minus even for -1.
    QTest::newRow("19 decimals: no initial value, zeros") << "1.5" << 19 << (QVector<int>{0, 10} + QVector<int>(19, 0));
    QTest::newRow("64 decimals: 10^64 wraps to 0 in 64 bits")
        << "7" << 64 << (QVector<int>{0, 10} + QVector<int>(64, 0));
    QTest::newRow("200 decimals") << "-1" << 200 << (QVector<int>{0, 10} + QVector<int>(200, 0));
}

void TestIconDigit::pngNumberManyDecimalDigits()
{
    QFETCH(QString, number);
    QFETCH(int, decimalDigit);
    QFETCH(QVector<int>, offsets);
    writeIconSet(projectDir, allOffsets());
    const PngNumberRecord r = pngNumberOf(number, 4, decimalDigit);
    QCOMPARE(pngNumber_previewOffsets(r), offsets);
    // The strip may be far wider than the record, e.g. 64 decimals make 65 digits at 4 pixels plus
    // a 2-pixel point, 262 pixels, yet the image stays 200 wide.
    QCOMPARE(pngNumber_drawPreview(r).size(), QSize(200, iconHeight));
}

void TestIconDigit::pngNumberAlignment_data()
{
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("x");  // where the strip of "100" (12 pixels) starts
    QTest::newRow("left") << "Left" << 40 << 0;
    // The strip of 12 pixels centred in 41 starts at (41 - 12) / 2 = 14.5, rounded down to 14.
    QTest::newRow("middle") << "Middle" << 41 << 14;
    QTest::newRow("right") << "Right" << 40 << 28;
    // When the strip is wider than W, right alignment starts it at 0 rather than at 8 - 12 = -4.
    QTest::newRow("wider than W, right") << "Right" << 8 << 0;
}

void TestIconDigit::pngNumberAlignment()
{
    QFETCH(QString, alignment);
    QFETCH(int, w);
    QFETCH(int, x);
    writeIconSet(projectDir, allOffsets());
    PngNumberRecord r;
    r.w = qint16(w);
    r.firstIcon = iconName(0);
    r.lastIcon = iconName(11);
    r.alignment = alignment;
    // The record's own number is drawn, since defaultNumber is left as constructed; the expected
    // strip is "100".
    const QImage image = pngNumber_drawPreview(r);
    QCOMPARE(image.width(), w);
    if (x > 0)
        QCOMPARE(qAlpha(image.pixel(x - 1, 0)), 0);
    QCOMPARE(image.pixel(x, 0), colourOf(1));
    QCOMPARE(drawnOffsets(image).first(), 1);
}

void TestIconDigit::pngNumberBlanks()
{
    writeIconSet(projectDir, allOffsets());
    PngNumberRecord r;
    r.w = 30;
    r.h = 20;
    r.firstIcon = iconName(0);
    r.lastIcon = iconName(0);  // not above the first
    // When the last picture is not above the first there is no range, so a blank image of the
    // record's 30 x 20 is returned.
    QImage image = pngNumber_drawPreview(r);
    QCOMPARE(image.size(), QSize(30, 20));
    QCOMPARE(drawnOffsets(image), QVector<int>{});
    r.lastIcon.clear();
    QCOMPARE(drawnOffsets(pngNumber_drawPreview(r)), QVector<int>{});
    r.lastIcon = iconName(11);
    // A first picture that is not in the folder also yields a blank image of the record's size.
    r.firstIcon = QStringLiteral("0100_missing.png");
    image = pngNumber_drawPreview(r);
    QCOMPARE(image.size(), QSize(30, 20));
    QCOMPARE(drawnOffsets(image), QVector<int>{});
}

void TestIconDigit::pngNumberWithDigitsOnly()
{
    QVector<int> digits;
    for (int i = 0; i <= 9; ++i)
        digits.append(i);
    writeIconSet(projectDir, digits);
    PngNumberRecord r;
    r.w = 100;
    r.firstIcon = iconName(0);
    // The last picture does not exist, so point and minus have no pictures while digits still do.
    r.lastIcon = QStringLiteral("0111_none.png");
    r.defaultNumber = QStringLiteral("-1.5");
    r.decimalDigit = 1;
    // Point and minus add no width and draw nothing.
    const QImage image = pngNumber_drawPreview(r);
    QCOMPARE(drawnOffsets(image), (QVector<int>{1, 5}));
    // 1 covers x 0 to 3 and 5 covers x 4 to 7, so x 8 is blank: nothing was drawn for the minus or
    // the point.
    QCOMPARE(qAlpha(image.pixel(8, 0)), 0);
}

void TestIconDigit::listingPositionNotId()
{
    // Without the picture of id 105 the sixth picture of the listing (id 106) stands for 5.
    QVector<int> offsets = allOffsets();
    // Dropping offset 5 leaves ids 100 to 104 and 106 to 120, so positions in the listing and ids
    // part ways from 5 on.
    offsets.removeAll(5);
    writeIconSet(projectDir, offsets);
    PngNumberRecord r;
    r.w = 100;
    r.firstIcon = iconName(0);
    r.lastIcon = iconName(11);
    r.defaultNumber = QStringLiteral("54");
    // Digit 5 takes the sixth picture, id 106, whose colour reads as 6; digit 4 still takes id
    // 104.
    QCOMPARE(drawnOffsets(pngNumber_drawPreview(r)), (QVector<int>{6, 4}));
}

void TestIconDigit::rtcFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVector<int>>("offsets");
    QTest::addColumn<int>("width");
    QTest::newRow("YY/MM/DD HH:MM:SS") << "YY/MM/DD HH:MM:SS"
                                       << QVector<int>{2, 0, 2, 6, 11, 0, 3, 12, 0, 7, 1, 4, 10, 0, 5, 10, 0, 9}
                                       << 14 * 4 + 3 * 3 + 2 * 2;
    QTest::newRow("YY/MM/DD") << "YY/MM/DD" << QVector<int>{2, 0, 2, 6, 11, 0, 3, 12, 0, 7} << 8 * 4 + 6;
    // As wide as "YY/MM/" below, though the picture after the month is not drawn here, leaving its
    // 3 pixels blank.
    QTest::newRow("YY/MM") << "YY/MM" << QVector<int>{2, 0, 2, 6, 11, 0, 3} << 6 * 4 + 6;
    QTest::newRow("MM/DD") << "MM/DD" << QVector<int>{0, 3, 12, 0, 7} << 4 * 4 + 3;
    QTest::newRow("HH:MM:SS") << "HH:MM:SS" << QVector<int>{1, 4, 10, 0, 5, 10, 0, 9} << 6 * 4 + 4;
    QTest::newRow("HH:MM") << "HH:MM" << QVector<int>{1, 4, 10, 0, 5} << 4 * 4 + 2;
    QTest::newRow("MM:SS") << "MM:SS" << QVector<int>{0, 5, 10, 0, 9} << 4 * 4 + 2;
    QTest::newRow("YY/MM/DD/HH:MM:SS") << "YY/MM/DD/HH:MM:SS"
                                       << QVector<int>{2, 0, 2, 6, 11, 0, 3, 12, 0, 7, 13, 1, 4, 10, 0, 5, 10, 0, 9}
                                       << 14 * 4 + 3 * 3 + 2 * 2;
    QTest::newRow("YY/MM/DD/") << "YY/MM/DD/" << QVector<int>{2, 0, 2, 6, 11, 0, 3, 12, 0, 7, 13} << 8 * 4 + 9;
    QTest::newRow("YY/MM/") << "YY/MM/" << QVector<int>{2, 0, 2, 6, 11, 0, 3, 12} << 6 * 4 + 6;
    QTest::newRow("MM/DD/") << "MM/DD/" << QVector<int>{0, 3, 12, 0, 7, 13} << 4 * 4 + 6;
    // An unknown spelling falls back to the full date and time layout of the first row.
    QTest::newRow("misspelt as 0") << "yy" << QVector<int>{2, 0, 2, 6, 11, 0, 3, 12, 0, 7, 1, 4, 10, 0, 5, 10, 0, 9}
                                   << 14 * 4 + 3 * 3 + 2 * 2;
}

void TestIconDigit::rtcFormats()
{
    QFETCH(QString, format);
    QFETCH(QVector<int>, offsets);
    QFETCH(int, width);
    writeIconSet(projectDir, allOffsets());
    RTCRecord r;
    r.firstIcon = iconName(0);
    // The range up to offset 20 is needed for the weekday pictures at offsets 14 to 20.
    r.lastIcon = iconName(20);
    r.displayFormat = format;
    const QImage image = RTC_drawPreview(r);
    QCOMPARE(image.size(), QSize(width, iconHeight));
    QCOMPARE(drawnOffsets(image), offsets);
}

void TestIconDigit::rtcWeekAndBlanks()
{
    writeIconSet(projectDir, allOffsets());
    RTCRecord r;
    r.firstIcon = iconName(0);
    r.lastIcon = iconName(20);
    r.displayFormat = QStringLiteral("Week");
    QImage image = RTC_drawPreview(r);  // a Saturday: id 100 + 14 + 6
    // One weekday picture of width 5 makes the whole preview.
    QCOMPARE(image.size(), QSize(5, iconHeight));
    QCOMPARE(drawnOffsets(image), QVector<int>{20});

    setPreviewTimeSource([] { return PreviewTime{QDateTime(QDate(2026, 3, 8), QTime(0, 0)), QLocale::c()}; });
    QCOMPARE(drawnOffsets(RTC_drawPreview(r)), QVector<int>{14});  // Sunday
    r.lastIcon = iconName(0);  // the week ignores the range check
    QCOMPARE(drawnOffsets(RTC_drawPreview(r)), QVector<int>{14});

    QFile::remove(projectDir + QStringLiteral("Icon/") + iconName(14));
    // Without the weekday picture no image is returned at all, unlike the blank images of the
    // range checks.
    QVERIFY(RTC_drawPreview(r).isNull());  // no picture for Sunday

    r.displayFormat = QStringLiteral("YY/MM/DD");
    r.lastIcon = QStringLiteral("0110_x.png");  // not above first + 10
    // A failed range check for a date format returns a 20 x 20 blank, not a strip.
    QCOMPARE(RTC_drawPreview(r).size(), QSize(20, 20));
    r.lastIcon = iconName(20);
    r.firstIcon = QStringLiteral("0100_missing.png");
    QCOMPARE(RTC_drawPreview(r).size(), QSize(20, 20));
}

void TestIconDigit::uitimerFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QVector<int>>("offsets");
    QTest::addColumn<int>("width");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, drawn as 01:02:05 with the colon at offset
    // 10.
    QTest::newRow("HH:MM:SS") << "HH:MM:SS" << 3725 << 120 << QVector<int>{0, 1, 10, 0, 2, 10, 0, 5} << 6 * 4 + 4;
    QTest::newRow("HH:MM") << "HH:MM" << 3725 << 120 << QVector<int>{0, 1, 10, 0, 2} << 4 * 4 + 2;
    QTest::newRow("MM:SS drops hours") << "MM:SS" << 3725 << 120 << QVector<int>{0, 2, 10, 0, 5} << 4 * 4 + 2;
    // 65535 seconds are 18 hours, 12 minutes and 15 seconds.
    QTest::newRow("largest count") << "HH:MM:SS" << 65535 << 120 << QVector<int>{1, 8, 10, 1, 2, 10, 1, 5}
                                   << 6 * 4 + 4;
    // With SS the digit count follows the preset: 120 has three digits, so 5 shows as 005 and the
    // image is 12 wide.
    QTest::newRow("SS as wide as the preset") << "SS" << 5 << 120 << QVector<int>{0, 0, 5} << 3 * 4;
    // The largest 16-bit count and preset give five digits, 20 pixels.
    QTest::newRow("SS at most five digits") << "SS" << 65535 << 65535 << QVector<int>{6, 5, 5, 3, 5} << 5 * 4;
}

void TestIconDigit::uitimerFormats()
{
    QFETCH(QString, format);
    QFETCH(int, count);
    QFETCH(int, preset);
    QFETCH(QVector<int>, offsets);
    QFETCH(int, width);
    writeIconSet(projectDir, allOffsets());
    UitimerRecord r;
    r.firstIcon = iconName(0);
    // Offsets 0 to 10 cover the digits and the colon, all a uitimer preview draws.
    r.lastIcon = iconName(10);
    r.displayFormat = format;
    r.countAddr_value = quint16(count);
    r.presetAddr_value = quint16(preset);
    const QImage image = uitimer_drawPreview(r);
    QCOMPARE(image.size(), QSize(width, iconHeight));
    QCOMPARE(drawnOffsets(image), offsets);
}

void TestIconDigit::uitimerBlanks()
{
    writeIconSet(projectDir, allOffsets());
    UitimerRecord r;
    r.w = 33;
    r.h = 22;
    r.firstIcon = iconName(0);
    r.lastIcon = iconName(10);
    r.displayFormat = QStringLiteral("SS");
    r.presetAddr_value = 0;
    // A preset of 0 gives SS no digits, and then no image is returned.
    QVERIFY(uitimer_drawPreview(r).isNull());  // no digits
    r.displayFormat = QStringLiteral("NULL");
    // The format "NULL" draws nothing but returns a blank of the record's 33 x 22.
    QCOMPARE(uitimer_drawPreview(r).size(), QSize(33, 22));
    r.displayFormat = QStringLiteral("MM:SS");
    r.lastIcon = iconName(8);  // not above first + 8
    // A last picture not above first + 8 fails the range check, which returns 20 x 20 rather than
    // the record's size.
    QCOMPARE(uitimer_drawPreview(r).size(), QSize(20, 20));
    r.firstIcon = QStringLiteral("none.png");
    // A missing first picture returns a blank of the record's size, unlike the range check above.
    QCOMPARE(uitimer_drawPreview(r).size(), QSize(33, 22));
}

// No GUI application is needed; images are drawn and saved off screen.
QTEST_GUILESS_MAIN(TestIconDigit)
#include "tst_icondigit.moc"
