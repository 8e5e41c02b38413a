// After keepFreedMemoryForReuse a large block comes from the heap and, freed, stays with
// the process for the next one (by default glibc maps it apart and unmaps it on free).
#include "designer/common/memoryreuse.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TestMemoryReuse : public QObject
{
    Q_OBJECT
private slots:
    void freedBlockStaysWithTheProcess()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("only glibc's own allocator has these settings");
#else
        kestrune::keepFreedMemoryForReuse();
        const size_t size = size_t(8) << 20;
        const struct mallinfo2 before = mallinfo2();
        auto *block = static_cast<char *>(std::malloc(size));
        QVERIFY(block);
        std::memset(block, 1, size);
        const volatile char touched = block[size / 2];
        QCOMPARE(int(touched), 1);
        const struct mallinfo2 held = mallinfo2();
        QCOMPARE(held.hblkhd, before.hblkhd);  // no mapping of its own
        std::free(block);
        const struct mallinfo2 after = mallinfo2();
        QVERIFY(after.arena >= held.arena);  // the heap was not cut back
        // The next block of the size is served from what the first one left: the heap does
        // not grow and no mapping is made. (How much free space the heap held before the test
        // depends on the allocator's state when it starts, so no count of free bytes is taken.)
        auto *next = static_cast<char *>(std::malloc(size));
        QVERIFY(next);
        std::memset(next, 2, size);
        const volatile char again = next[size / 2];
        QCOMPARE(int(again), 2);
        const struct mallinfo2 reused = mallinfo2();
        std::free(next);
        QCOMPARE(reused.arena, after.arena);
        QCOMPARE(reused.hblkhd, before.hblkhd);
#endif
    }
};

QTEST_APPLESS_MAIN(TestMemoryReuse)
#include "tst_memoryreuse.moc"
