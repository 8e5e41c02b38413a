// Truncated and randomly spoilt images go through every drawing operation of the engine
// without a crash and without a read outside the image (run it under SANITIZE=address).

#include "emulator/engine/enginestate.h"
#include "tests/emulator/engine/enginefuzz.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;

class TestEngineFuzz : public QObject
{
    Q_OBJECT

private slots:
    void seedImageDraws()
    {
        const QByteArray seed = fuzzSeedImage();
        exerciseEngine(seed, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10));
        // The seed is well formed: its icons reached the screen.
        QCOMPARE(engine.layers.displayLayer.size(), QSize(96, 64));
        const QImage &screen = engine.layers.displayLayer;
        int drawn = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                drawn += screen.pixel(x, y) != 0xFF000000u;
        QVERIFY(drawn > 17 * 10);
    }

    void truncatedImages()
    {
        const QByteArray seed = fuzzSeedImage();
        QRandomGenerator random(17);
        for (int cut = 0; cut < seed.size(); cut += 1 + int(random.bounded(97))) {
            QByteArray steer(32, '\0');
            for (char &c : steer)
                c = char(random.bounded(256));
            exerciseEngine(seed.left(cut), steer);
        }
    }

    void corruptedImages()
    {
        const QByteArray seed = fuzzSeedImage();
        QRandomGenerator random(4711);
        for (int round = 0; round < 300; ++round) {
            QByteArray image = seed;
            const int changes = 1 + int(random.bounded(40));
            for (int i = 0; i < changes; ++i) {
                // Mostly the tables and data; now and then the directory and settings.
                const int from = random.bounded(4) == 0 ? 0 : 384;
                image[from + int(random.bounded(image.size() - from))] = char(random.bounded(256));
            }
            QByteArray steer(48, '\0');
            for (char &c : steer)
                c = char(random.bounded(256));
            exerciseEngine(image, steer);
        }
    }
};

QTEST_MAIN(TestEngineFuzz)
#include "tst_engine_fuzz.moc"
