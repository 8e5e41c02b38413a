// The page swipe and sliding page records: exact bytes, the slot order per rotation, the
// "no link, no record" rule and the reader that maps slots back to directions.
#include "shared/swiperecord.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace pelmora;

// Each row puts the right link in one slot of a 19-byte record: three header bytes, then four
// 4-byte slots, each a little-endian page and return value. Empty slots are written as FF FF 00
// 00. Which slot takes the right link depends on the rotation: rotation 0 puts it last (index 3)
// and rotation 3 puts it first (index 0).
class TestSwipeRecord : public QObject
{
    Q_OBJECT
private slots:
    void rightLinkSlotByRotation_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QByteArray>("bytes");
        const char *none = "FF FF 00 00 ";
        const char *right = "05 00 12 00 ";
        auto rec = [&](int slot) {
            QByteArray hex("00 80 10 ");
            for (int i = 0; i < 4; ++i)
                hex += i == slot ? right : none;
            return test::hexBytes(hex.constData());
        };
        QTest::newRow("0 degrees: slot 4") << 0 << rec(3);
        QTest::newRow("90 degrees: slot 2") << 1 << rec(1);
        QTest::newRow("180 degrees: slot 3") << 2 << rec(2);
        QTest::newRow("270 degrees: slot 1") << 3 << rec(0);
    }
    void rightLinkSlotByRotation()
    {
        QFETCH(int, rotation);
        QFETCH(QByteArray, bytes);
        // Only the right link is set, so the other three slots must be written empty and read back
        // as kNoPage.
        PageSwipe s;
        s.right = {5, 0x12};
        uchar out[swiperecord::kMaxSize];
        QCOMPARE(writeSwipeRecord(out, s, rotation), swiperecord::kSwipeSize);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), swiperecord::kSwipeSize), bytes);
        PageSwipe back;
        // Reading with the same rotation must map the slot back to the right link.
        QVERIFY(readSwipeRecord(out, swiperecord::kSwipeSize, rotation, &back));
        QCOMPARE(back.right.page, quint16(5));
        QCOMPARE(back.right.returnValue, quint16(0x12));
        QCOMPARE(back.top.page, swiperecord::kNoPage);
        QVERIFY(!back.sliding);
    }

    // A sliding record ignores the rotation: at rotation 2, top still lands in the first slot and
    // left in the third. The slots are followed by slideTop and slideBottom, little-endian.
    // quint16(70000) wraps to 4464 = 0x1170, written as 70 11, and 400 = 0x0190 is written as 90
    // 01. The record is therefore 23 bytes, and its third header byte 0x14 = 20 is four more than
    // a plain swipe's 0x10.
    void slidingPageKeepsRotationZeroOrder()
    {
        PageSwipe s;
        s.sliding = true;
        s.report = true;
        s.top = {1, 0};
        s.left = {3, 0x0102};
        s.slideTop = quint16(70000);
        s.slideBottom = 400;
        uchar out[swiperecord::kMaxSize];
        QCOMPARE(writeSwipeRecord(out, s, 2), swiperecord::kSlidingSize);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), swiperecord::kSlidingSize),
                 test::hexBytes("0C C0 14 01 00 00 00 FF FF 00 00 03 00 02 01 FF FF 00 00 70 11 90 01"));
        PageSwipe back;
        QVERIFY(readSwipeRecord(out, swiperecord::kSlidingSize, 2, &back));
        QVERIFY(back.sliding && back.report);
        QCOMPARE(back.left.page, quint16(3));
        QCOMPARE(back.slideTop, quint16(4464));
    }

    void noLinkNoRecord_data()
    {
        QTest::addColumn<bool>("sliding");
        QTest::newRow("swipe") << false;
        QTest::newRow("sliding with band") << true;
    }
    // With no link set, the writer writes nothing and returns 0, even for a sliding page that has
    // a band.
    void noLinkNoRecord()
    {
        QFETCH(bool, sliding);
        PageSwipe s;
        s.sliding = sliding;
        s.slideTop = 10;
        s.slideBottom = 200;
        uchar out[swiperecord::kMaxSize];
        QCOMPARE(writeSwipeRecord(out, s, 0), 0);
    }

    // Each row must be refused: fewer bytes than a record, a first byte the reader does not take,
    // a third byte that does not match the slots, and a sliding header whose data stops three
    // bytes short of 23.
    void readerRefusesOtherData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("short") << test::hexBytes("00 80 10 FF FF");
        QTest::newRow("other type") << test::hexBytes("01 80 10 FF FF 00 00 FF FF 00 00 FF FF 00 00 05 00 00 00");
        QTest::newRow("wrong length") << test::hexBytes("00 80 11 FF FF 00 00 FF FF 00 00 FF FF 00 00 05 00 00 00");
        QTest::newRow("sliding cut") << test::hexBytes("0C 80 14 FF FF 00 00 FF FF 00 00 FF FF 00 00 05 00 00 00 01");
    }
    void readerRefusesOtherData()
    {
        QFETCH(QByteArray, data);
        PageSwipe s;
        QVERIFY(!readSwipeRecord(reinterpret_cast<const uchar *>(data.constData()), data.size(), 0, &s));
    }
};

QTEST_GUILESS_MAIN(TestSwipeRecord)
#include "tst_swiperecord.moc"
