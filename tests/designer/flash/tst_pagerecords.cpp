// What the page steps of a build make of a page itself: the swipe or sliding page record of
// its header line, first in its touch list; the frame its widgets are turned in (its own
// background picture); and the element compilers that read pictures from the build's
// project rather than the open one.
#include "tests/designer/flash/buildfixture.h"

#include "designer/common/designerstate.h"
#include "designer/flash/buildinput.h"
#include "designer/flash/pagepart.h"
#include "designer/flash/pageswipe.h"
#include "designer/flash/vicepart.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/slider/slider.h"
#include "designer/project/pageproperties.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/kindrecords.h"
#include "shared/rotation.h"
#include "shared/swiperecord.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QImage>
#include <QtTest>

#include <algorithm>
#include <iterator>

using namespace kestrune;
using namespace buildtest;
namespace flash = pelmora::flash;

namespace {

// A header line as the page table writes it.
QString headerLine(const PageProperties &page) { return kestrune::pageHeaderLine(page); }

// Base page for every swipe row: it has a picture, a colour and a user name but no neighbour page,
// so its header line alone yields no swipe record, and reporting and sliding start disabled so
// each row turns on only what it tests.
PageProperties linkedPage()
{
    PageProperties page;
    page.pageImage = QStringLiteral("bg.png");
    page.pageColor = QStringLiteral("RGBColor(1,2,3)");
    page.name = QStringLiteral("Start");
    page.slideEffect = QStringLiteral("Disable");
    page.reportToHost = QStringLiteral("Disable");
    return page;
}

// Links only the right neighbour, to page 5 with return value 0x0012; in the expected bytes this
// becomes 05 00 12 00, the page number and then the value, each as 16 bits low byte first.
PageProperties rightToPage5()
{
    PageProperties page = linkedPage();
    page.rightPage = QStringLiteral("Page0005");
    page.rightPage_returnValue = 0x0012;
    return page;
}

// Runs the swipe compiler on one header line and hands back both the byte count it reports
// (through size) and the bytes it wrote.
QByteArray swipeBytes(const QString &line, int rotation, int *size)
{
    uchar out[pelmora::swiperecord::kMaxSize];
    // Every byte starts as 0xAA, so a byte that is counted in the size but never written shows up
    // as AA in the compared hex.
    std::fill(std::begin(out), std::end(out), uchar(0xAA));
    StringListLog log;
    *size = compilePageSwipeRecord(out, line, rotation, log);
    // A negative size is clamped to 0, so the array is then empty while *size still holds the
    // reported value for the caller to compare.
    return QByteArray(reinterpret_cast<const char *>(out), qMax(0, *size));
}

// Writes a solid-colour PNG of the given size, creating its folder first; the frame and compiler
// tests read only the picture's dimensions, not its colour.
void savePicture(const QString &path, const QSize &size)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    QVERIFY(picture.save(path, "PNG"));
}

// The display and touch lists of page 0 in the page part of a build state.
struct PageLists {
    // Display records of the page, as cut out of the page part.
    QByteArray display;
    // Touch records of the page; a swipe record, when present, is expected at its front.
    QByteArray touch;
};

// Builds the page part at a base address and uses the page's entry to cut out its two lists; if
// the build fails or the part is too short to hold the entry, both lists come back empty, which
// makes the callers' size checks fail.
PageLists pageLists(BuildState &state, int page)
{
    PartOutput out;
    // The entry addresses are absolute, so each list's offset in the part is its address minus
    // this base: an address of 0x10040 means offset 0x40.
    const quint32 start = 0x10000;
    PageLists lists;
    if (!buildPageParaAll(state, start, &out))
        return lists;
    const QByteArray part = fileBytes(state.partPath(flash::PartSlot::Page));
    // Entries are fixed-size and stored one after another, so page n needs (n + 1) entries' worth
    // of bytes before its entry can be read.
    if (part.size() < (page + 1) * flash::kPageEntrySize)
        return lists;
    const flash::PageEntry e =
        flash::readPageEntry(reinterpret_cast<const uchar *>(part.constData()) + page * flash::kPageEntrySize);
    lists.display = part.mid(int(e.displayAddress - start), e.displayLength);
    lists.touch = part.mid(int(e.touchAddress - start), e.touchLength);
    return lists;
}

// A number widget in the given slot at (x, y); the last argument is 0x200 plus the slot, so each
// slot gets its own value there.
QString numberAt(int slot, int x, int y) { return numberLine(slot, x, y, 0x200 + slot); }

// A record of the kind's slot 0 at the rectangle.
template <typename Record>
Record placed(const char *prefix, const QRect &rect)
{
    Record r;
    r.slot = 0;
    r.objectName = QLatin1String(prefix) + QStringLiteral("_0");
    r.x = qint16(rect.x());
    r.y = qint16(rect.y());
    r.w = qint16(rect.width());
    r.h = qint16(rect.height());
    return r;
}

// Reads one field of a compiled element, skipping the element's header first so that the field
// offsets count from the record body, and passing only the bytes that remain after it.
quint32 field(const QByteArray &element, int header, const pelmora::records::Field &f)
{
    return pelmora::records::getField(reinterpret_cast<const uchar *>(element.constData()) + header,
                                      element.size() - header, f);
}

}  // namespace

// Each slot builds its input in memory or in a temporary project and compares the bytes or log
// lines a build step produces.
class TestPageRecords : public QObject {
    Q_OBJECT
private slots:
    void swipeRecordOfTheHeaderLine_data();
    void swipeRecordOfTheHeaderLine();
    void headerLineLogsItsThreeFields();
    void swipeRecordLeadsThePagesTouchList();
    void pageFrameIsThePagesOwnPicture_data();
    void pageFrameIsThePagesOwnPicture();
    void viceFrameAndOpenedPageSizes_data();
    void viceFrameAndOpenedPageSizes();
    void rProgressTurnsInThePageFrameInTheCrossPagePass_data();
    void rProgressTurnsInThePageFrameInTheCrossPagePass();
    void compilersReadTheBuildsProjectNotTheOpenOne();
};

// Rows pair a header line and rotation with the size the swipe compiler should return and the
// exact bytes it should write; a size of 0 with no bytes means the page gets no record.
void TestPageRecords::swipeRecordOfTheHeaderLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("bytes");
    // An empty direction: FFFF where a page number would go and a zero return value.
    const QByteArray none = QByteArray::fromHex("FFFF0000");
    const QByteArray right = QByteArray::fromHex("05001200");
    // The three leading bytes as the rows expect them for a plain, non-reporting swipe record;
    // they are compared as given.
    const QByteArray swipeHead = QByteArray::fromHex("008010");
    // With no neighbour page, turning sliding on in the next row still gives no record.
    QTest::newRow("no links") << headerLine(linkedPage()) << 0 << 0 << QByteArray();
    PageProperties sliding = linkedPage();
    sliding.slideEffect = QStringLiteral("Enable");
    sliding.slideAreaTop = 10;
    sliding.slideAreaBottom = 200;
    QTest::newRow("no links, sliding") << headerLine(sliding) << 0 << 0 << QByteArray();
    // A swipe record is the 3 leading bytes and four 4-byte directions, 3 + 4 * 4 = 19; across the
    // four rotations the right link moves from the fourth direction to the second, third and
    // first.
    QTest::newRow("right, rotation 0") << headerLine(rightToPage5()) << 0 << 19
                                       << swipeHead + none + none + none + right;
    QTest::newRow("right, rotation 1") << headerLine(rightToPage5()) << 1 << 19
                                       << swipeHead + none + right + none + none;
    QTest::newRow("right, rotation 2") << headerLine(rightToPage5()) << 2 << 19
                                       << swipeHead + none + none + right + none;
    QTest::newRow("right, rotation 3") << headerLine(rightToPage5()) << 3 << 19
                                       << swipeHead + right + none + none + none;
    PageProperties reporting = rightToPage5();
    reporting.reportToHost = QStringLiteral("Enable");
    // Enabling the report changes only the second leading byte, from 80 to C0; the directions stay
    // as in rotation 0.
    QTest::newRow("reporting swipe") << headerLine(reporting) << 0 << 19
                                     << QByteArray::fromHex("00C010") + none + none + none + right;
    // A sliding page keeps the order top, bottom, left, right in every rotation.
    PageProperties slidingRight = rightToPage5();
    // Sliding adds a 4-byte tail after the directions, so the size grows to 19 + 4 = 23.
    slidingRight.slideEffect = QStringLiteral("Enable");
    slidingRight.topPage = QStringLiteral("Page0002");
    slidingRight.topPage_returnValue = 0xABCD;
    // 70000 - 65536 = 4464 = 0x1170, written low byte first as 70 11; the bottom of 300 = 0x012C
    // follows as 2C 01.
    slidingRight.slideAreaTop = 70000;  // cut to 16 bits: 4464
    slidingRight.slideAreaBottom = 300;
    slidingRight.reportToHost = QStringLiteral("Enable");
    // In rotation 2 the directions stay in the order top (page 2, value 0xABCD as CD AB), bottom,
    // left, right, unlike the turned order of the plain rows above.
    QTest::newRow("sliding, rotation 2")
        << headerLine(slidingRight) << 2 << 23
        << QByteArray::fromHex("0CC014") + QByteArray::fromHex("0200CDAB") + none + none + right
               + QByteArray::fromHex("70112C01");
    PageProperties named = linkedPage();
    named.leftPage = QStringLiteral("Home");
    // Only a name with digits counts as a link, so Home on the left adds nothing and the size
    // stays 0.
    QTest::newRow("a name without digits is no link") << headerLine(named) << 0 << 0 << QByteArray();
    named.topPage = QStringLiteral("Page0003");
    // Once page 3 is linked at the top a record is made, and the left slot still reads as empty
    // rather than taking the Home name.
    QTest::newRow("beside a link") << headerLine(named) << 0 << 19
                                   << swipeHead + QByteArray::fromHex("03000000") + none + none + none;
}

void TestPageRecords::swipeRecordOfTheHeaderLine()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, size);
    QFETCH(QByteArray, bytes);
    int written = -1;
    // written starts at -1, so a call that never sets the size fails the comparison instead of
    // passing by chance.
    const QByteArray record = swipeBytes(line, rotation, &written);
    QCOMPARE(written, size);
    QCOMPARE(record.toHex(), bytes.toHex());
}

void TestPageRecords::headerLineLogsItsThreeFields()
{
    uchar out[pelmora::swiperecord::kMaxSize];
    StringListLog log;
    // The log is checked for exactly three lines, in this order, from the same line that the swipe
    // tests compile.
    compilePageSwipeRecord(out, headerLine(rightToPage5()), 0, log);
    QCOMPARE(log.lines, (QStringList{QStringLiteral("Page picture Name: bg.png"),
                                     QStringLiteral("Page color: RGBColor(1,2,3)"),
                                     QStringLiteral("Page User Name: Start")}));
}

// Ahead of the widgets' touch records, whatever the line order.
void TestPageRecords::swipeRecordLeadsThePagesTouchList()
{
    Project p;
    p.setPages({QStringLiteral("0000")});
    QString slider;
    slider_toCfgLine(slider, placed<SliderRecord>("slider", QRect(0, 0, 100, 20)));
    // The header line sits between the slider and the number, so the test shows the record is
    // placed first because of what it is, not because of where the line stands.
    p.writePage(QStringLiteral("0000"), {slider, headerLine(rightToPage5()), numberAt(1, 10, 40)});
    p.writeFont(0, asciiFont());
    BuildState state(p.session, p.options(), p.pane);
    const PageLists lists = pageLists(state, 0);
    int size = 0;
    // The same bytes the stand-alone compiler makes for this header line are what the build must
    // put at the head of the touch list.
    const QByteArray swipe = swipeBytes(headerLine(rightToPage5()), 0, &size);
    QCOMPARE(size, 19);
    // Strictly longer: the slider's touch record must follow the swipe record.
    QVERIFY(lists.touch.size() > swipe.size());
    QCOMPARE(lists.touch.left(swipe.size()).toHex(), swipe.toHex());
    QVERIFY(state.log.lines().contains(QStringLiteral("Page User Name: Start")));

    // A page without links gets no record: its touch list holds the slider alone.
    p.writePage(QStringLiteral("0000"), {slider, headerLine(linkedPage())});
    // A fresh state for the page without links, so nothing from the first build carries over into
    // this one.
    BuildState plain(p.session, p.options(), p.pane);
    const PageLists without = pageLists(plain, 0);
    // The difference in size is exactly the swipe record, and what is left matches byte for byte,
    // so removing the links changes nothing else.
    QCOMPARE(without.touch.size(), lists.touch.size() - swipe.size());
    QCOMPARE(without.touch, lists.touch.mid(swipe.size()));
}

void TestPageRecords::pageFrameIsThePagesOwnPicture_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("picture");  // empty: a colour page
    QTest::addColumn<QSize>("frame");
    // Panel 800 x 480.
    QTest::newRow("rotation 0, small picture") << 0 << QSize(300, 200) << QSize(300, 200);
    // In turned rotations 1 and 3 the picture's sides are swapped, 300 x 500 becoming a 500 x 300
    // frame; rotations 0 and 2 keep it as it is.
    QTest::newRow("rotation 1, small picture") << 1 << QSize(300, 500) << QSize(500, 300);
    QTest::newRow("rotation 2, small picture") << 2 << QSize(300, 200) << QSize(300, 200);
    QTest::newRow("rotation 3, small picture") << 3 << QSize(300, 500) << QSize(500, 300);
    // A colour page has no picture, and its frame is the 800 x 480 panel even in the turned
    // rotations.
    QTest::newRow("rotation 1, colour page") << 1 << QSize() << QSize(800, 480);
    QTest::newRow("rotation 3, colour page") << 3 << QSize() << QSize(800, 480);
}

void TestPageRecords::pageFrameIsThePagesOwnPicture()
{
    QFETCH(int, rotation);
    QFETCH(QSize, picture);
    QFETCH(QSize, frame);
    Project p;
    // A page-info entry with an empty picture field makes page 0 a colour page; otherwise it names
    // page.png, which is saved below with the row's size.
    p.session.pageInfoList = QStringList{picture.isEmpty() ? QStringLiteral("Page0000:;P;RGBColor(0,0,0);")
                                                           : QStringLiteral("Page0000:page.png;P;RGBColor(0,0,0);")};
    p.session.fillPageTable();
    if (!picture.isEmpty())
        savePicture(p.path(QStringLiteral("Picture/page.png")), picture);
    const QString number = numberAt(1, 10, 20);
    // One number widget at (10, 20) besides the header, so that a single display record follows
    // the header of the list.
    p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000")), number});
    p.writeFont(0, asciiFont());
    BuildOptions options = p.options();
    options.rotation = rotation;
    options.panelWidth = 800;
    options.panelHeight = 480;
    BuildState state(p.session, options, p.pane);
    const PageLists lists = pageLists(state, 0);
    // The frame used for page 0 is read from the build log; the message on failure lists every log
    // line.
    const QString logLine = QStringLiteral("Page 0 backImageW.H = %1, %2").arg(frame.width()).arg(frame.height());
    QVERIFY2(state.log.lines().contains(logLine), qPrintable(state.log.lines().join('\n')));

    // The number's anchor, turned in that frame.
    const quint32 anchor = pelmora::rotatePoint(10 | (20u << 16), quint16(frame.width()), quint16(frame.height()), rotation);
    // Beyond the header, so the number's fields can be read.
    QVERIFY(lists.display.size() > pelmora::elements::kDisplayHeaderSize);
    namespace f = pelmora::records::number;
    // The anchor packs x in the low 16 bits and y in the high 16 bits, and the record's x and y
    // must match those halves.
    QCOMPARE(field(lists.display, pelmora::elements::kDisplayHeaderSize, f::x), anchor & 0xFFFF);
    QCOMPARE(field(lists.display, pelmora::elements::kDisplayHeaderSize, f::y), anchor >> 16);

    // The vice part turns the page's grouped widgets in the same frame.
    PartOutput out;
    // Building the vice part logs the frame again, so the line has to appear exactly twice, once
    // for each part and with the same size.
    QVERIFY(makeVicePageParaBin(state, 0x20000, &out));
    QCOMPARE(state.log.lines().count(logLine), 2);
}

// A slide menu's strip frame is in the panel's orientation, as the page frame; the size of
// a page that a pop-up box or keyboard opens stays the picture's own (the design screen for
// a colour page).
void TestPageRecords::viceFrameAndOpenedPageSizes_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("vice");
    QTest::newRow("rotation 0") << 0 << QSize(2000, 480);
    QTest::newRow("rotation 1") << 1 << QSize(480, 2000);
    QTest::newRow("rotation 2") << 2 << QSize(2000, 480);
    QTest::newRow("rotation 3") << 3 << QSize(480, 2000);
}

void TestPageRecords::viceFrameAndOpenedPageSizes()
{
    QFETCH(int, rotation);
    QFETCH(QSize, vice);
    QTemporaryDir project;
    // The strip picture is 2000 x 480, wider than the 800 x 480 panel, so a strip frame can be
    // told apart from the page frame.
    savePicture(project.filePath(QStringLiteral("Picture/strip.png")), QSize(2000, 480));
    const bool turned = rotation == 1 || rotation == 3;
    CompileContext c;
    c.screenRotation = rotation;
    c.pagePictureWidth = 800;  // the panel
    c.pagePictureHeight = 480;
    // The design screen is the panel as the designer sees it, its sides swapped in rotations 1 and
    // 3.
    c.designWidth = turned ? 480 : 800;
    c.designHeight = turned ? 800 : 480;
    c.projectFolder = project.path() + QLatin1Char('/');
    // Background 0 is a colour and background 1 is the strip picture, by page index.
    c.pageBackgrounds = QStringList{QStringLiteral("RGBColor(0,0,0)"), QStringLiteral("strip.png")};
    // Targeting page 1 sets the vice frame from the strip, in the panel's orientation: 2000 x 480
    // turns to 480 x 2000 in rotations 1 and 3.
    c.setVicePageOfTarget(1, QStringLiteral("slidemenuPro_0"));
    QCOMPARE(QSize(c.vicePageWidth, c.vicePageHeight), vice);
    // Targeting colour page 0 falls back to the 800 x 480 picture size set above.
    c.setVicePageOfTarget(0, QStringLiteral("slidemenuPro_0"));
    QCOMPARE(QSize(c.vicePageWidth, c.vicePageHeight), QSize(800, 480));
    // The background size is the picture's own 2000 x 480 in every rotation, unlike the vice
    // frame.
    QCOMPARE(c.pageBackgroundSize(1), QSize(2000, 480));
    // With no picture, the size of page 0 is the design screen, so it swaps in the turned
    // rotations.
    QCOMPARE(c.pageBackgroundSize(0), QSize(c.designWidth, c.designHeight));
}

void TestPageRecords::rProgressTurnsInThePageFrameInTheCrossPagePass_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    // Every rotation is crossed with both passes: pass 0 is the page pass and pass 1 the
    // cross-page pass.
    for (int rotation = 0; rotation < 4; ++rotation)
        for (int pass = 0; pass < 2; ++pass)
            QTest::addRow("rotation %d, %s", rotation, pass ? "cross-page pass" : "page pass") << rotation << pass;
}

void TestPageRecords::rProgressTurnsInThePageFrameInTheCrossPagePass()
{
    QFETCH(int, rotation);
    QFETCH(int, pass);
    // Placed at (10, 20) with size 100 x 60 inside an 800 x 480 frame.
    RProgressRecord r = placed<RProgressRecord>("rProgress", QRect(10, 20, 100, 60));
    r.promptNum_X = 5;
    r.promptNum_Y = 6;
    QString line;
    rProgress_toCfgLine(line, r);
    CompileContext c;
    c.screenRotation = rotation;
    c.pagePassFlag = pass;
    c.pagePictureWidth = 800;
    c.pagePictureHeight = 480;
    // A vice frame different from the page frame, so the check below would fail if either pass
    // turned the record in it.
    c.vicePageWidth = 300;  // a slide menu's strip
    c.vicePageHeight = 200;
    uchar out[flash::kElementScratchSize];
    const int size = rProgress_compilePage(out, line, c);
    QVERIFY(size > pelmora::elements::kDisplayHeaderSize);
    const QByteArray element(reinterpret_cast<const char *>(out), size);
    // Rectangle origin and size are packed as x | y << 16 and w | h << 16; only the low 32 bits of
    // the result, x and y, are checked.
    const quint64 rect = pelmora::rotateRectInFrame(10 | (20u << 16), 100 | (60u << 16), rotation, 800, 480);
    // The number's anchor is the rectangle origin plus its prompt offset: (10 + 5, 20 + 6) = (15,
    // 26), turned in the same 800 x 480 frame.
    const quint32 anchor = pelmora::rotatePoint(15 | (26u << 16), 800, 480, rotation);
    namespace f = pelmora::records::rProgress;
    const int header = pelmora::elements::kDisplayHeaderSize;
    // The same expected values hold in both passes, so the cross-page pass also turns the record
    // in the page frame.
    QCOMPARE(field(element, header, f::x), quint32(rect & 0xFFFF));
    QCOMPARE(field(element, header, f::y), quint32((rect >> 16) & 0xFFFF));
    QCOMPARE(field(element, header, f::numberX), anchor & 0xFFFF);
    QCOMPARE(field(element, header, f::numberY), anchor >> 16);
}

// A build of a project other than the open one (projectDir) places the bar pictures and
// the icon by the pictures of its own Icon folder.
void TestPageRecords::compilersReadTheBuildsProjectNotTheOpenOne()
{
    Project p;
    p.setPages({QStringLiteral("0000")});
    savePicture(p.path(QStringLiteral("Icon/0001_bar.png")), QSize(40, 10));
    savePicture(p.path(QStringLiteral("Icon/0002_icon.png")), QSize(30, 24));
    // The slider and the progress bar share the 40 x 10 bar picture; the icon uses the 30 x 24
    // picture for both its first and last frame.
    SliderRecord slider = placed<SliderRecord>("slider", QRect(100, 50, 200, 30));
    slider.barIcon = QStringLiteral("0001_bar.png");
    ProgressRecord progress = placed<ProgressRecord>("progress", QRect(100, 150, 200, 30));
    progress.barIcon = QStringLiteral("0001_bar.png");
    IconRecord icon = placed<IconRecord>("icon", QRect(300, 300, 10, 10));
    icon.firstIcon = QStringLiteral("0002_icon.png");
    icon.lastIcon = icon.firstIcon;
    QString sliderText, progressText, iconText;
    slider_toCfgLine(sliderText, slider);
    progress_toCfgLine(progressText, progress);
    icon_toCfgLine(iconText, icon);
    p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000")), sliderText, progressText, iconText});
    BuildOptions options = p.options();
    options.rotation = 2;  // the pictures' sizes decide the turned corners

    // The elements as the open project compiles them.
    QList<QByteArray> expected;
    {
        // The expected elements are compiled while the project is still the open one, inside a
        // scope so that this state is gone before the build under test starts.
        BuildState state(p.session, options, p.pane);
        CompileContext c;
        prepareCompileContext(state, &c);
        uchar out[flash::kElementScratchSize];
        // One buffer serves all three compilers; each result is copied into its own array before
        // the next compile writes over the buffer.
        expected << QByteArray(reinterpret_cast<const char *>(out), slider_compilePage(out, sliderText, c));
        expected << QByteArray(reinterpret_cast<const char *>(out), progress_compilePage(out, progressText, c));
        expected << QByteArray(reinterpret_cast<const char *>(out), icon_compilePage(out, iconText, c));
    }
    // The build's input is captured while the project is open, before the open folder is switched
    // below.
    BuildInput input = captureBuildInput(p.session);
    QTemporaryDir other;
    // The open folder now points to an empty temporary directory, so pictures looked up there
    // would not be found and the sizes would differ.
    projectDir = other.path() + QLatin1Char('/');  // another project is open meanwhile
    // The input is moved in, so this build works only from what was captured.
    BuildState state(std::move(input), options, p.pane);
    const PageLists lists = pageLists(state, 0);
    // Each element has to be non-empty, so a failed compile cannot pass by matching an empty
    // array.
    for (const QByteArray &element : expected) {
        QVERIFY(!element.isEmpty());
        // An element may land in either list, so both lists are searched together; the message on
        // failure shows the missing element in hex.
        QVERIFY2((lists.display + lists.touch).contains(element), element.toHex().constData());
    }
}

QTEST_MAIN(TestPageRecords)
#include "tst_pagerecords.moc"
