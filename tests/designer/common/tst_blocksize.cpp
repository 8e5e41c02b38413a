// The rounding of part sizes to flash blocks.
#include "designer/common/blocksize.h"
#include "designer/common/designerstate.h"

#include <QtTest>

using namespace kestrune;

class TestBlockSize : public QObject
{
    Q_OBJECT
private slots:
    // Resets flashBlockSizeKB and the other designer state before each run, because each row below
    // changes the block size.
    void init() { resetDesignerState(); }

    void roundUpToBlock_data()
    {
        QTest::addColumn<int>("blockKB");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rounded");
        QTest::newRow("128: zero") << 128 << 0 << 0;
        // A block is blockKB×1024 bytes, so 128 KB is 131072. Any size from 1 to 131072 rounds to
        // one block, and 131073 rounds to two blocks, 262144.
        QTest::newRow("128: one") << 128 << 1 << 131072;
        QTest::newRow("128: one block") << 128 << 131072 << 131072;
        QTest::newRow("128: one above") << 128 << 131073 << 262144;
        QTest::newRow("256: one block") << 256 << 262144 << 262144;
        QTest::newRow("256: one above") << 256 << 262145 << 524288;
        QTest::newRow("256: zero") << 256 << 0 << 0;
        // A block size of 0 returns n unchanged.
        QTest::newRow("unset block size") << 0 << 12345 << 12345;
        QTest::newRow("unset block size, zero") << 0 << 0 << 0;
        // Rounding 2147483647 up to a block boundary would exceed int, so the value comes back
        // unchanged.
        QTest::newRow("beyond int") << 128 << 2147483647 << 2147483647;
    }
    void roundUpToBlock()
    {
        QFETCH(int, blockKB);
        QFETCH(int, n);
        QFETCH(int, rounded);
        flashBlockSizeKB = blockKB;
        QCOMPARE(kestrune::roundUpToBlock(n), rounded);
    }
};

QTEST_GUILESS_MAIN(TestBlockSize)
#include "tst_blocksize.moc"
