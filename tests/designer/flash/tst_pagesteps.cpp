/*
 * Tests three page build steps: the vice part that lists grouped widgets per page, the overlap
 * update that rewrites page cfg files, and the font id check. Each test writes cfg lines for its
 * pages into a Project fixture and makes a BuildState from the project's session, options and
 * pane. It then runs one step and inspects what that step leaves behind: the part file, the page
 * files, the variable area or the log.
 */
#include "tests/designer/flash/buildfixture.h"

#include "designer/flash/fontpart.h"
#include "designer/flash/overlapupdate.h"
#include "designer/flash/vicepart.h"
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/kinds/label/label.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/packedtext.h"
#include "tests/support/elementrecordreader.h"

#include <QFile>
#include <QtTest>

using namespace kestrune;
using namespace buildtest;
namespace flash = pelmora::flash;

class TestPageSteps : public QObject {
    Q_OBJECT
private slots:
    void viceListsHoldGroupedWidgets();
    void overlapUpdateRewritesOnlyChangedPages();
    void overlapUpdateKeepsUnreadablePages_data();
    void overlapUpdateKeepsUnreadablePages();
    void fontCheck_data();
    void fontCheck();
};

void TestPageSteps::viceListsHoldGroupedWidgets()
{
    Project p;
    p.setPages({QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("0002")});
    // The trailing 0x0003 groups this label; the vice element read back below reports owner 3.
    const QString grouped = labelLine({1, 10, 10, 50, 20, 0x40, 4, 0, QStringLiteral("G"), 0x0003});
    p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000")), grouped,
                                         labelLine({2, 10, 40, 50, 20, 0x50, 4, 0, QStringLiteral("free")}),
                                         numberLine(1, 0, 0, 0x60, 0x0003)});
    p.writePage(QStringLiteral("0001"), {pageHeaderLine(QStringLiteral("0001"))});
    p.writePage(QStringLiteral("0002"), {pageHeaderLine(QStringLiteral("0002")), numberLine(2, 0, 0, 0x70, 0x0001)});
    BuildState state(p.session, p.options(), p.pane);
    PartOutput out;
    // Three 6-byte entries, 18 bytes in all, come before the lists. So page 0's list starts at
    // 100000 + 18 = 100018.
    const quint32 start = 100000;
    QVERIFY(makeVicePageParaBin(state, start, &out));
    QVERIFY(out.present);
    QCOMPARE(out.count, 3u);
    const QByteArray part = fileBytes(state.partPath(flash::PartSlot::Vice));
    QCOMPARE(part.left(18).size(), 18);
    const auto *t = reinterpret_cast<const uchar *>(part.constData());
    const flash::ViceEntry e0 = flash::readViceEntry(t), e1 = flash::readViceEntry(t + 6),
                           e2 = flash::readViceEntry(t + 12);
    QCOMPARE(e0.address, start + 18);
    QCOMPARE(e1.address, e0.address + e0.length);
    // Page 0001 has no grouped widget, so its entry is empty and page 0002's entry shares its
    // address.
    QCOMPARE(e1.length, quint16(0));
    QCOMPARE(e2.address, e1.address);
    // The part holds the entry table and the lists of pages 0 and 2. Page 1 adds no bytes.
    QCOMPARE(part.size(), 18 + e0.length + e2.length);
    // Page 0: the grouped label and number, owner first, in line order; the free label is not there.
    const QByteArray list0 = part.mid(18, e0.length);
    pelmora::elements::ViceView v;
    QVERIFY(pelmora::elements::readViceElement(list0, 0, &v));
    QCOMPARE(v.ownerId, quint16(3));
    QCOMPARE(v.code, int(pelmora::elements::Label));
    QVERIFY(pelmora::elements::readViceElement(list0, v.size, &v));
    QCOMPARE(v.code, int(pelmora::elements::Number));
    // The list holds exactly one label element and one number element, so the ungrouped label was
    // left out.
    QCOMPARE(list0.size(), labelElementSize + v.size);
    // The same list is also written as a per-page file under the project's Plugin folder.
    QCOMPARE(fileBytes(p.path(QStringLiteral("Plugin/VicePage0000.bin"))), list0);
    // The grouped label's initial text reaches the variable memory through the vice part.
    QCOMPARE(state.area.bytes.mid(2 * 0x40, 1), QByteArray("G"));
}

// The update drops group fields from pages whose groups are stale and must leave every other page
// file untouched.
void TestPageSteps::overlapUpdateRewritesOnlyChangedPages()
{
    Project p;
    p.setPages({QStringLiteral("0000"), QStringLiteral("0001")});
    const QStringList stale{pageHeaderLine(QStringLiteral("0000")),
                            labelLine({1, 0, 0, 10, 10, 0x10, 4, 0, QStringLiteral("a"), 0x0007})};
    const QStringList clean{pageHeaderLine(QStringLiteral("0001")),
                            labelLine({2, 0, 0, 10, 10, 0x20, 4, 0, QStringLiteral("b")})};
    p.writePage(QStringLiteral("0000"), stale);
    p.writePage(QStringLiteral("0001"), clean);
    const QString cleanPath = pageCfgPath(projectDir, QStringLiteral("0001"));
    // A page whose groups do not change is not written at all (here it could not be).
    QVERIFY(QFile::setPermissions(cleanPath, QFile::ReadOwner));
    BuildState state(p.session, p.options(), p.pane);
    QVERIFY(updateOverlapsInCfg(state));
    // If the read-only page had been rewritten, the write would fail and the state would report
    // it.
    QVERIFY(!state.failed());
    // Writing is allowed again so the file stays usable after the test.
    QFile::setPermissions(cleanPath, QFile::ReadOwner | QFile::WriteOwner);
    const QStringList now = readPageCfgLines(p.session, pageCfgPath(projectDir, QStringLiteral("0000")));
    // The label keeps every field except its 0x0007 group, and the header line is kept as it was.
    QCOMPARE(now, QStringList({stale.at(0), labelLine({1, 0, 0, 10, 10, 0x10, 4, 0, QStringLiteral("a")})}));
    // Running the clean page through the overlap rewrite returns its lines unchanged, which is why
    // its file needs no write.
    QCOMPARE(pageLinesWithOverlaps(clean, 3), clean);
}

void TestPageSteps::overlapUpdateKeepsUnreadablePages_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("packed under another stamp") << pelmora::packText("label_1:0x0010;\r\n", 0x12345678u);
    QTest::newRow("empty") << QByteArray();
}

// An unreadable page file, either empty or packed under a stamp other than the expected one, is
// not an error: the step succeeds and the bytes stay identical.
void TestPageSteps::overlapUpdateKeepsUnreadablePages()
{
    QFETCH(QByteArray, content);
    Project p;
    pelmora::test::ScriptedDialogs dialogs;
    p.setPages({QStringLiteral("0000")});
    const QString path = pageCfgPath(projectDir, QStringLiteral("0000"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    BuildState state(p.session, p.options(), p.pane);
    QVERIFY(updateOverlapsInCfg(state));
    QCOMPARE(fileBytes(path), content);
}

void TestPageSteps::fontCheck_data()
{
    QTest::addColumn<int>("fontCount");
    QTest::addColumn<int>("fontId");
    QTest::addColumn<QString>("line");
    QTest::newRow("inside") << 4 << 3 << QString();
    // Ids run from 0 to count - 1, so an id equal to the count is missing. The log prints the id
    // with at least two digits, as in 03.
    QTest::newRow("at the count") << 3 << 3 << "Page1: label_2:03_Fontxxx isn't in the FontBin folder";
    QTest::newRow("beyond") << 1 << 150 << "Page1: label_2:150_Fontxxx isn't in the FontBin folder";
}

void TestPageSteps::fontCheck()
{
    QFETCH(int, fontCount);
    QFETCH(int, fontId);
    QFETCH(QString, line);
    Project p;
    p.setPages({QStringLiteral("0000"), QStringLiteral("0001")});
    p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000"))});
    p.writePage(QStringLiteral("0001"), {pageHeaderLine(QStringLiteral("0001")),
                                         labelLine({2, 0, 0, 10, 10, 0, 4, fontId, QStringLiteral("x")})});
    BuildState state(p.session, p.options(), p.pane);
    // One flag per available font. The check sets the flag of each font a label uses.
    QVector<char> flags(fontCount, 0);
    checkFontId(state, flags);
    const bool inside = fontId < fontCount;
    // Inside the range, the used font's flag becomes 1. Beyond it, no flag is set at all and only
    // the log records the problem.
    QCOMPARE(inside ? int(flags.at(fontId)) : int(flags.count(1)), inside ? 1 : 0);
    // "Page1" in the message names page 0001, the page that holds label_2.
    QCOMPARE(state.log.lines().contains(line), !inside);
}

QTEST_MAIN(TestPageSteps)
#include "tst_pagesteps.moc"
