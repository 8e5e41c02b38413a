// The build's reading of the pages' widget lines for the resource steps (icon references,
// animated needles), the overlap groups of owner kinds read by their line layouts, and
// the cross-page files of the chip type that merges pages.
#include "tests/designer/flash/buildfixture.h"

#include "designer/flash/crosspagefiles.h"
#include "designer/flash/linereferences.h"
#include "designer/flash/overlapupdate.h"
#include "designer/flash/pagepart.h"
#include "designer/flash/vicepart.h"
#include "designer/project/pagefiles.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "shared/flashimage.h"
#include "shared/resourceparts.h"
#include "tests/designer/kinds/kindtests.h"
#include "tests/support/flashimagereader.h"
#include "tests/support/recordlines.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

using namespace kestrune;
using namespace buildtest;
namespace flash = pelmora::flash;

namespace {

// Formats v as "0x" and four upper-case hex digits: 5 gives "0x0005", 0xABC gives "0x0ABC";
// toUpper also turns the prefix into "0X", which replace turns back to "0x".
QString hex4(quint16 v) { return QStringLiteral("0x%1").arg(v, 4, 16, QLatin1Char('0')).toUpper().replace("0X", "0x"); }

// Builds an icon widget line from a slot, a rectangle, an icon range and an overlay group; slot
// fills both the key icon_N and the name iconN. The one three-value arg fills %6, %7 and %8 in a
// single pass, so first, last and the hex overlay land in that order. The default 0xFFFF is the
// overlay every ungrouped line carries in the expectations below.
QString iconLine(int slot, int x, int y, int w, int h, quint16 overlay = 0xFFFF,
                 const QString &first = QString(), const QString &last = QString())
{
    return QStringLiteral("icon_%1:0xFFFF,0,0x0010,2,%2,%3,%4,%5,%6,%7,RGB565,0,0,1,icon%1,Disable,%8,1;")
        .arg(slot).arg(x).arg(y).arg(w).arg(h).arg(first, last, hex4(overlay));
}

// Builds a button line whose unpressed picture may be empty; the two empty fields after it are
// left free for the pressed picture, which the "button" data row fills by rewriting ",,,user".
QString buttonLine(int slot, int x, int y, int w, int h, const QString &unpressed, quint16 overlay = 0xFFFF)
{
    return QStringLiteral("button_%1:%2,%3,%4,%5,0x0000,%6,,,user,Disable,Disable,0x0000,%7,1;")
        .arg(slot).arg(x).arg(y).arg(w).arg(h).arg(unpressed, hex4(overlay));
}

// pageGoto is spliced in as given, so a test can pass "2" or "Page2";
// cfcFilesNumberGroupsFromOneEach shows both read as target page 2.
QString slideMenuLine(const QString &pageGoto)
{
    return QStringLiteral("slidemenuPro_0:0x0000,0,0,100,50,0,menu,") + pageGoto
         + QStringLiteral(",Left,0,0,0,0,0,0,0,0,0,1;");
}

// A needle line: startAngle 9, finalAngle 10, step 11, pivotIcon 14, needleType 15, needle_L1 17,
// needleIcon 21, the number's icons 28 and 29 (positions behind the ":").
QString needleLine(int slot, const QString &type, int start, int final, int step, int l1, const QString &needleIcon,
                   const QString &background = QString(), const QString &pivot = QString(),
                   const QString &firstDigit = QString(), const QString &lastDigit = QString())
{
    // Starts from 35 fields of "0" and overwrites only the positions listed above; the empty
    // QString defaults leave those fields empty rather than "0". Field 34 holds the name needleN,
    // and the key and a trailing ",1;" wrap the joined fields.
    QStringList f;
    for (int i = 0; i < 35; ++i)
        f.append(QStringLiteral("0"));
    f[6] = background;
    f[9] = QString::number(start);
    f[10] = QString::number(final);
    f[11] = QString::number(step);
    f[14] = pivot;
    f[15] = type;
    f[17] = QString::number(l1);
    f[21] = needleIcon;
    f[28] = firstDigit;
    f[29] = lastDigit;
    f[34] = QStringLiteral("needle%1").arg(slot);
    return QStringLiteral("needle_%1:").arg(slot) + f.join(',') + QStringLiteral(",1;");
}

// Makes a line for a record kind whose line writer is passed as ToCfgLine: only the object name
// and the icon range are set, every other field keeps the record's default, and cfgLine renders
// the result.
template <typename Record, auto ToCfgLine>
QString rangeLine(const QString &name, const QString &first, const QString &last)
{
    Record r;
    r.objectName = name;
    r.firstIcon = first;
    r.lastIcon = last;
    return kestrune::test::cfgLine<Record, ToCfgLine>(r);
}

}  // namespace

// Tests the build's cross-page steps on single lines and on small projects: what iconReferencesOf
// reads per widget kind, how pageLinesWithOverlaps numbers groups, and what collectCrossPageMenus,
// writeCfcFiles and makeVicePageParaBin write for the merging chip type.
class TestCrossPage : public QObject {
    Q_OBJECT
private slots:
    void iconReferencesOfEveryReadableKind_data();
    void iconReferencesOfEveryReadableKind();
    void ownerLayoutsGroupTheirMembers_data();
    void ownerLayoutsGroupTheirMembers();
    void cfcFileHoldsThePageAndItsTarget();
    void cfcFilesNumberGroupsFromOneEach();
    void otherChipsWriteNoCfcFile();
    void unwritableCfcFileFailsTheBuild();
    void viceFrameComesFromTheOwnSection();
    void driverRendersNeedleFramesBehindTheIcons();
};

// Each row gives a widget line and what iconReferencesOf must read from it: the single icons in
// the reader's order, the range rule with its first and last icon, and the bitIcon and needle
// flags. For rProgress and rtouch the expected singles put the line's second picture before its
// first, so the order is the reader's, not the line's.
void TestCrossPage::iconReferencesOfEveryReadableKind_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("singles");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("bitIcon");
    QTest::addColumn<bool>("needle");
    const int none = int(IconRangeRule::None);
    const int digits = int(IconRangeRule::Digits);
    QTest::newRow("icon") << iconLine(0, 1, 2, 3, 4, 0xFFFF, "0001_a.png", "0004_d.png") << QStringList{}
                          << int(IconRangeRule::IconWidget) << "0001_a.png" << "0004_d.png" << false << false;
    // The only row with the bitIcon flag set; both of its pictures come back as singles, with no
    // range.
    QTest::newRow("bitIcon") << "bitIcon_0:0xFFFF,0x0010,0,1,2,3,4,0002_off.png,0003_on.png,Disable,user,0xFFFF,1;"
                             << QStringList{"0002_off.png", "0003_on.png"} << none << "" << "" << true << false;
    QTest::newRow("RTC") << rangeLine<RTCRecord, RTC_toCfgLine>("RTC_0", "0000_0.png", "0009_9.png")
                         << QStringList{} << int(IconRangeRule::TimeDigits) << "0000_0.png" << "0009_9.png" << false << false;
    QTest::newRow("uitimer") << rangeLine<UitimerRecord, uitimer_toCfgLine>("uitimer_0", "0010_0.png", "0019_9.png")
                             << QStringList{} << int(IconRangeRule::TimeDigits) << "0010_0.png" << "0019_9.png" << false
                             << false;
    QTest::newRow("pngNumber") << rangeLine<PngNumberRecord, pngNumber_toCfgLine>("pngNumber_0", "0020_0.png", "")
                               << QStringList{} << digits << "0020_0.png" << "" << false << false;
    // Inserting the pressed picture after the unpressed one makes both come back as singles,
    // unpressed first.
    QTest::newRow("button") << buttonLine(0, 0, 0, 10, 10, "0005_up.png").replace(",,,user", ",0006_down.png,,user")
                            << QStringList{"0005_up.png", "0006_down.png"} << none << "" << "" << false << false;
    QTest::newRow("batVar") << "batVar_0:0,0,10,10,0007_up.png,0008_down.png,,"
                               "0x0000,0xFFFF,0x0000,0xFFFF,0x0000,0xFFFF,0x0000,0xFFFF,0x0000,0xFFFF,0x0000,0xFFFF,"
                               "0x0000,0xFFFF,0x0000,0xFFFF,user,Disable,Disable,0x0000,0xFFFF,1;"
                            << QStringList{"0007_up.png", "0008_down.png"} << none << "" << "" << false << false;
    QTest::newRow("rProgress") << "rProgress_0:0xFFFF,0x0010,0,0,50,50,0001_fg.png,0002_bg.png,0,100,0,0,360,0,0,2,0,"
                                  "Left,0,0xFFFFFF,0010_0.png,0019_9.png,Enable,user,0xFFFF,1;"
                               << QStringList{"0002_bg.png", "0001_fg.png"} << digits << "0010_0.png" << "0019_9.png"
                               << false << false;
    QTest::newRow("progress") << "progress_0:0xFFFF,0x0010,0,0,50,10,0,0,L_to_R,0003_bar.png,0,100,0,0004_bg.png,user,1;"
                              << QStringList{"0003_bar.png", "0004_bg.png"} << none << "" << "" << false << false;
    QTest::newRow("rtouch") << "rtouch_0:0x0010,0,0,50,50,0001_fg.png,0002_bg.png,0003_btn.png,5,5,0,100,0,0,360,0,0,"
                               "2,0,Left,0,0xFFFFFF,0010_0.png,0019_9.png,Enable,user,Disable,1,0xFFFF,1;"
                            << QStringList{"0002_bg.png", "0001_fg.png", "0003_btn.png"} << digits << "0010_0.png"
                            << "0019_9.png" << false << false;
    // Background, pivot and needle icon come back as singles in that order, the digit pair as the
    // needle's range, and the needle flag is set.
    QTest::newRow("needle") << needleLine(0, "Line", 0, 90, 30, 6, "0004_n.png", "0001_bg.png", "0002_pv.png",
                                          "0010_0.png", "0019_9.png")
                            << QStringList{"0001_bg.png", "0002_pv.png", "0004_n.png"}
                            << int(IconRangeRule::NeedleDigits) << "0010_0.png" << "0019_9.png" << false << true;
}

void TestCrossPage::iconReferencesOfEveryReadableKind()
{
    QFETCH(QString, line);
    QFETCH(QStringList, singles);
    QFETCH(int, range);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, bitIcon);
    QFETCH(bool, needle);
    IconRefWidget w;
    QVERIFY2(iconReferencesOf(3, line, &w), qPrintable(line));
    QCOMPARE(w.page, 3);
    // lineKey is the line up to and including its first colon, "icon_0:" for the icon row.
    QCOMPARE(w.lineKey, line.left(line.indexOf(':') + 1));
    QCOMPARE(w.singles, singles);
    QCOMPARE(int(w.range), range);
    QCOMPARE(w.first, first);
    QCOMPARE(w.last, last);
    QCOMPARE(w.bitIcon, bitIcon);
    QCOMPARE(w.needle, needle);
    // A line cut short is not read by position.
    if (!line.startsWith("RTC") && !line.startsWith("uitimer") && !line.startsWith("pngNumber"))
        QVERIFY(!iconReferencesOf(0, line.left(line.indexOf(',', line.indexOf(':'))) + ";", &w));
}

// Each row starts the group counter at 5 and nextGroup is its value after the call: one group
// formed expects 6, two expect 7, none leaves 5. reset is what chip type 0 must return for the
// same lines.
void TestCrossPage::ownerLayoutsGroupTheirMembers_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("nextGroup");
    QTest::addColumn<QStringList>("reset");  // chip type 0: every group cleared
    const QString inside = labelLine({1, 10, 10, 20, 20, 0x40, 4, 0, QStringLiteral("in")});
    const QString insideG5 = labelLine({1, 10, 10, 20, 20, 0x40, 4, 0, QStringLiteral("in"), 5});
    // Label and button share the rectangle at 10,10 sized 20 by 20: a member whose edges meet its
    // owner's still counts as inside, and both lines get group 5.
    QTest::newRow("button with a picture, edges touching")
        << QStringList{buttonLine(0, 10, 10, 20, 20, "0001_up.png"), inside}
        << QStringList{buttonLine(0, 10, 10, 20, 20, "0001_up.png", 5), insideG5} << 6
        << QStringList{buttonLine(0, 10, 10, 20, 20, "0001_up.png"), inside};
    // A button 19 wide ends at x 29 while the label ends at 30, so the label is not inside, no
    // group forms and the counter stays at 5.
    QTest::newRow("member one pixel outside")
        << QStringList{buttonLine(0, 10, 10, 19, 20, "0001_up.png"), inside}
        << QStringList{buttonLine(0, 10, 10, 19, 20, "0001_up.png"), inside} << 5
        << QStringList{buttonLine(0, 10, 10, 19, 20, "0001_up.png"), inside};
    // The input button already carries group 7; without a picture it owns nothing and the expected
    // line is back at the default, so an old group number is cleared, not kept.
    QTest::newRow("button without a picture owns nothing")
        << QStringList{buttonLine(0, 0, 0, 100, 100, QString(), 7), inside}
        << QStringList{buttonLine(0, 0, 0, 100, 100, QString()), inside} << 5
        << QStringList{buttonLine(0, 0, 0, 100, 100, QString()), inside};
    // An icon inside a button joins the button's group and never owns one; the label
    // inside the icon lies inside the button too.
    QTest::newRow("icon inside a button")
        << QStringList{iconLine(0, 5, 5, 40, 40), buttonLine(0, 0, 0, 100, 100, "0001_up.png"), inside}
        << QStringList{iconLine(0, 5, 5, 40, 40, 5), buttonLine(0, 0, 0, 100, 100, "0001_up.png", 5), insideG5} << 6
        << QStringList{iconLine(0, 5, 5, 40, 40), buttonLine(0, 0, 0, 100, 100, "0001_up.png"), inside};
    // B inside A, L inside B: A's group takes B and L, then B's own group takes L.
    const QString l = labelLine({2, 12, 12, 4, 4, 0x40, 4, 0, QStringLiteral("L")});
    // Traced: the outer icon takes 5, the inner icon 6, the counter ends at 7, and the label keeps
    // the inner group's 6.
    QTest::newRow("icon inside an icon")
        << QStringList{iconLine(0, 0, 0, 50, 50), iconLine(1, 10, 10, 10, 10), l}
        << QStringList{iconLine(0, 0, 0, 50, 50, 5), iconLine(1, 10, 10, 10, 10, 6),
                       labelLine({2, 12, 12, 4, 4, 0x40, 4, 0, QStringLiteral("L"), 6})}
        << 7 << QStringList{iconLine(0, 0, 0, 50, 50), iconLine(1, 10, 10, 10, 10), l};
}

void TestCrossPage::ownerLayoutsGroupTheirMembers()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(int, nextGroup);
    QFETCH(QStringList, reset);
    // The counter goes in by pointer and is stepped once per group formed; each new group takes
    // the value it held before the step.
    int counter = 5;
    QCOMPARE(pageLinesWithOverlaps(lines, 3, &counter), expected);
    QCOMPARE(counter, nextGroup);
    // Chip type 0 forms no groups at all.
    int unchanged = 5;
    // Lines that came in with a group, such as the button with 7, come back at the default under
    // chip type 0 as well, and the counter is left alone.
    QCOMPARE(pageLinesWithOverlaps(lines, 0, &unchanged), reset);
    QCOMPARE(unchanged, 5);
}

// Page 1 is the only page with a menu line, so it alone gets a .cfc file: its own lines, a
// boundary line, page 2's lines and a closing boundary, joined by CRLF and written without a UTF-8
// byte order mark.
void TestCrossPage::cfcFileHoldsThePageAndItsTarget()
{
    Project p;
    p.setPages({QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("0002")});  // ids are the rows
    const QString label = labelLine({1, 10, 10, 20, 20, 0x40, 4, 0, QStringLiteral("a")});
    p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000"))});
    p.writePage(QStringLiteral("0001"), {pageHeaderLine(QStringLiteral("0001")), slideMenuLine("2"),
                                         iconLine(0, 0, 0, 50, 50), label});
    p.writePage(QStringLiteral("0002"), {pageHeaderLine(QStringLiteral("0002")),
                                         buttonLine(0, 0, 0, 100, 50, "0001_up.png"),
                                         numberLine(1, 5, 5, 0x60)});
    // A 5000-byte stale file at the same path; the exact compare below shows it is replaced whole
    // rather than overwritten with old bytes left behind.
    QFile stale(p.path("Plugin/Page0001.cfc"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(5000, 'x'));
    stale.close();
    BuildOptions o = p.options();
    o.chipType = kCrossPageChipType;
    BuildState state(p.session, o, p.pane);
    // collectCrossPageMenus must run before writeCfcFiles: it fills crossPageMap with the pages
    // that have a menu and crossPageTargets with the page each one shows, which the writer then
    // reads.
    collectCrossPageMenus(state);
    QCOMPARE(state.crossPageMap.keys(), QList<int>{1});
    QCOMPARE(state.crossPageTargets, QList<int>{2});
    QVERIFY(writeCfcFiles(state));
    const QByteArray bytes = fileBytes(p.path("Plugin/Page0001.cfc"));
    // Each section gets its own group number counted from 1: page 1's icon and label share group
    // 1, page 2's button and number group 2.
    const QStringList expected{pageHeaderLine(QStringLiteral("0001")), slideMenuLine("2"), iconLine(0, 0, 0, 50, 50, 1),
                               labelLine({1, 10, 10, 20, 20, 0x40, 4, 0, QStringLiteral("a"), 1}),
                               QStringLiteral("Mergerboundaryline;"), pageHeaderLine(QStringLiteral("0002")),
                               buttonLine(0, 0, 0, 100, 50, "0001_up.png", 2), numberLine(1, 5, 5, 0x60, 2),
                               QStringLiteral("Mergerboundaryline;")};
    QCOMPARE(QString::fromUtf8(bytes), expected.join("\r\n") + "\r\n");
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!QFile::exists(p.path("Plugin/Page0000.cfc")));
    QVERIFY(!QFile::exists(p.path("Plugin/Page0002.cfc")));
}

// Two pages point at the same target; each file counts its groups from 1 again, so the counter
// does not run on from one file to the next.
void TestCrossPage::cfcFilesNumberGroupsFromOneEach()
{
    Project p;
    p.setPages({QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("0002")});
    const QStringList grouped{iconLine(0, 0, 0, 50, 50), labelLine({1, 1, 1, 5, 5, 0x40, 4, 0, QStringLiteral("a")})};
    p.writePage(QStringLiteral("0000"), QStringList{pageHeaderLine(QStringLiteral("0000")), slideMenuLine("2")} + grouped);
    p.writePage(QStringLiteral("0001"), QStringList{pageHeaderLine(QStringLiteral("0001")), slideMenuLine("Page2")} + grouped);
    p.writePage(QStringLiteral("0002"), QStringList{pageHeaderLine(QStringLiteral("0002"))} + grouped);
    BuildOptions o = p.options();
    o.chipType = kCrossPageChipType;
    BuildState state(p.session, o, p.pane);
    collectCrossPageMenus(state);
    // "2" and "Page2" both resolve to target page 2.
    QCOMPARE(state.crossPageTargets, QList<int>({2, 2}));
    QVERIFY(writeCfcFiles(state));
    // Only pages 0 and 1 have menus, so only their files are checked; each holds two sections and
    // so two boundary lines.
    for (const char *file : {"Plugin/Page0000.cfc", "Plugin/Page0001.cfc"}) {
        const QString text = QString::fromUtf8(fileBytes(p.path(file)));
        // The page's own group is 1, its target's continues with 2.
        QCOMPARE(text.count(iconLine(0, 0, 0, 50, 50, 1)), 1);
        QCOMPARE(text.count(iconLine(0, 0, 0, 50, 50, 2)), 1);
        QCOMPARE(text.count("Mergerboundaryline;\r\n"), 2);
    }
}

// With the default chip type no .cfc file is written and an existing one keeps its bytes; only the
// merging chip type makes the full build write one.
void TestCrossPage::otherChipsWriteNoCfcFile()
{
    Project p;
    p.setPages({QStringLiteral("0000"), QStringLiteral("0001")});
    p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000")), slideMenuLine("1")});
    p.writePage(QStringLiteral("0001"), {pageHeaderLine(QStringLiteral("0001"))});
    QFile old(p.path("Plugin/Page0001.cfc"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QVERIFY(p.build().ok);
    QVERIFY(!QFile::exists(p.path("Plugin/Page0000.cfc")));
    QCOMPARE(fileBytes(p.path("Plugin/Page0001.cfc")), QByteArray("old"));
    // With the merging chip the same project gets its file through the build.
    BuildOptions o = p.options();
    o.chipType = kCrossPageChipType;
    const BuildResult merged = p.build(o);
    QVERIFY2(merged.ok, qPrintable(merged.failures.join('\n')));
    QVERIFY(fileBytes(p.path("Plugin/Page0000.cfc")).endsWith("Mergerboundaryline;\r\n"));
}

// A folder at the .cfc path makes the write fail; the build must then stop with a failure naming
// the file and leave no flash image behind.
void TestCrossPage::unwritableCfcFileFailsTheBuild()
{
    Project p;
    p.setPages({QStringLiteral("0000"), QStringLiteral("0001")});
    p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000")), slideMenuLine("1")});
    p.writePage(QStringLiteral("0001"), {pageHeaderLine(QStringLiteral("0001"))});
    // A folder where the file belongs cannot be replaced by it.
    QVERIFY(QDir().mkpath(p.path("Plugin/Page0000.cfc")));
    BuildOptions o = p.options();
    o.chipType = kCrossPageChipType;
    const BuildResult result = p.build(o);
    QVERIFY(!result.ok);
    QVERIFY2(result.failures.join('\n').contains("Page0000.cfc"), qPrintable(result.failures.join('\n')));
    QVERIFY(!QFile::exists(p.path("Pelmora_Flash.bin")));
}

// Page 0's menu shows page 1, whose own menu shows page 2. In page 0's vice list every
// member of page 1 (a number inside a button, before and after page 1's menu line) is
// turned upside down in page 1's picture, the frame its owner is turned in: page 1's menu
// line, met in the pass, does not change it.
void TestCrossPage::viceFrameComesFromTheOwnSection()
{
    // Each page's picture has its own size, so the frame used shows in the output: page 1's 200 by
    // 120 is the size set into the context below.
    Project p;
    const QList<QSize> pictures{{800, 480}, {200, 120}, {400, 300}};
    p.session.pageInfoList.clear();
    QDir().mkpath(p.path("Picture"));
    for (int i = 0; i < pictures.size(); ++i) {
        QImage picture(pictures.at(i), QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QVERIFY(picture.save(p.path(QStringLiteral("Picture/p%1.png").arg(i))));
        p.session.pageInfoList << QStringLiteral("Page000%1:p%1.png;P;RGBColor(0,0,0);").arg(i);
    }
    p.session.fillPageTable();
    p.writePage("0000", {pageHeaderLine("0000"), slideMenuLine("1")});
    p.writePage("0001", {pageHeaderLine("0001"), buttonLine(0, 0, 0, 100, 50, "0001_up.png"), numberLine(1, 5, 5, 0x60),
                         slideMenuLine("2"), buttonLine(1, 0, 60, 100, 50, "0001_up.png"), numberLine(2, 5, 65, 0x62)});
    p.writePage("0002", {pageHeaderLine("0002")});
    BuildOptions o = p.options();
    o.chipType = kCrossPageChipType;
    o.rotation = 2;
    BuildState state(p.session, o, p.pane);
    collectCrossPageMenus(state);
    // Both pages with a menu are mapped: page 0 shows page 1, page 1 shows page 2.
    QCOMPARE(state.crossPageMap.keys(), QList<int>({0, 1}));
    QVERIFY(writeCfcFiles(state));
    PartOutput out;
    // Writes page 0's vice list to Plugin/VicePage0000.bin, compared byte for byte at the end.
    QVERIFY(makeVicePageParaBin(state, 0, &out));

    // The numbers of page 1's section, compiled in the cross-page pass within page 1's picture.
    CompileContext c;
    // The expected bytes come from a context set up by hand: page 0's frame first, then the
    // cross-page pass flag and page 1's picture size, 200 by 120, as the vice page.
    prepareCompileContext(state, &c);
    setPageFrame(state, &c, 0);
    c.pagePassFlag = 1;
    c.vicePageWidth = 200;
    c.vicePageHeight = 120;
    const QStringList cfc = state.crossPageLines.value(0);
    // Page 0's .cfc lines hold page 0's section, then the boundary and page 1's section; taking
    // from the first boundary leaves page 1's lines, whose two numbers lie before and after page
    // 1's own menu line.
    const QStringList tail = cfc.mid(cfc.indexOf(QStringLiteral("Mergerboundaryline;")));
    const QStringList numbers = tail.filter(QRegularExpression("^number_"));
    QCOMPARE(numbers.size(), 2);
    QByteArray expected;
    for (const QString &line : numbers)
        expected += kindtests::compiled(number_compileVicePage, line, c);
    // The vice file must equal both numbers compiled in line order with that one context, so
    // neither takes page 2's frame.
    QCOMPARE(fileBytes(p.path("Plugin/VicePage0000.bin")), expected);
}

// Three needles of the types Animation, Icon and Line share one needle picture, and a png number
// adds a two-icon digit range.
void TestCrossPage::driverRendersNeedleFramesBehindTheIcons()
{
    Project p;
    p.setPages({QStringLiteral("0000")});
    QDir().mkpath(p.path("Icon"));
    QImage needle(4, 12, QImage::Format_ARGB32);
    needle.fill(qRgba(255, 0, 0, 255));
    QVERIFY(needle.save(p.path("Icon/0000_needle.png")));
    QImage digit(2, 2, QImage::Format_RGB32);
    digit.fill(qRgb(0, 0, 255));
    QVERIFY(digit.save(p.path("Icon/0001_digit.png")));
    QVERIFY(digit.save(p.path("Icon/0002_digit.png")));
    p.writePage(QStringLiteral("0000"),
                {pageHeaderLine(QStringLiteral("0000")), needleLine(0, "Animation", 0, 90, 30, 6, "0000_needle.png"),
                 needleLine(1, "Icon", 0, 90, 30, 8, "0000_needle.png"), needleLine(2, "Line", 0, 90, 30, 6, "0000_needle.png"),
                 rangeLine<PngNumberRecord, pngNumber_toCfgLine>("pngNumber_0", "0001_digit.png", "0002_digit.png")});
    const BuildResult result = p.build();
    QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    QVERIFY(p.pane.lines.contains("ndl_Ani_number:2"));
    QVERIFY(p.pane.lines.contains("Needle_Ani_Number:1"));
    // Four frames (0, 30, 60, 90 degrees) numbered on from the icons 0..2.
    const QStringList frames = QDir(p.path("Needle")).entryList({"*.png"}, QDir::Files, QDir::Name);
    // Sorted by name, frame i must start with 3 + i padded to four digits, so 0003_ to 0006_,
    // following the icons 0000 to 0002.
    QCOMPARE(frames.size(), 4);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(frames.at(i).startsWith(QStringLiteral("%1_").arg(3 + i, 4, 10, QLatin1Char('0'))),
                 qPrintable(frames.at(i)));
    // The icon part: three icons, then the frames; the needle picture and both digits are used.
    flash::FlashImageReader r(p.image());
    // Three icons plus four frames gives seven entries.
    QCOMPARE(r.partCount(flash::PartSlot::Icon), 7u);
    const quint32 table = r.partStart(flash::PartSlot::Icon);
    // Descriptors lie back to back from the part's start, entry id at table + id *
    // kPictureDescriptorSize; a nonzero length shows that each entry carries picture data.
    for (int id = 0; id < 7; ++id) {
        const pelmora::parts::PictureEntry e = pelmora::parts::readPictureEntry(
            reinterpret_cast<const uchar *>(r.bytesAt(table + quint32(id * pelmora::parts::kPictureDescriptorSize),
                                                      pelmora::parts::kPictureDescriptorSize).constData()));
        QVERIFY2(e.length > 0, qPrintable(QString::number(id)));
    }
}

QTEST_MAIN(TestCrossPage)
#include "tst_crosspage.moc"
