// The module's colour words: RGB565 of 0xRRGGBB (and of a QRgb, whose alpha is ignored),
// and the colour value a project of either colour format stores.
#include "shared/rgb565.h"

#include <QColor>
#include <QtTest>


class TestRgb565 : public QObject
{
    Q_OBJECT
private slots:
    void rgb888ToRgb565_data()
    {
        QTest::addColumn<quint32>("rgb");
        QTest::addColumn<int>("word");
        QTest::newRow("white") << quint32(0xFFFFFF) << 0xFFFF;
        QTest::newRow("red") << quint32(0xFF0000) << 0xF800;
        QTest::newRow("green") << quint32(0x00FF00) << 0x07E0;
        QTest::newRow("blue") << quint32(0x0000FF) << 0x001F;
        // 0x80 >> 3 = 16 for red and blue and 0x80 >> 2 = 32 for green give 0x8000 | 0x0400 |
        // 0x0010.
        QTest::newRow("grey") << quint32(0x808080) << 0x8410;
        QTest::newRow("low bits dropped") << quint32(0x07FF07) << 0x07E0;
        // 0x08 >> 3, 0x04 >> 2 and 0x08 >> 3 are each 1, the smallest values that survive the
        // shifts.
        QTest::newRow("lowest kept bits") << quint32(0x080408) << 0x0821;
        QTest::newRow("black") << quint32(0) << 0;
        QTest::newRow("top byte ignored") << quint32(0xAB000000) << 0;
        // 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10 give 0x1000 | 0x01A0 | 0x000A = 0x11AA,
        // whatever the alpha.
        QTest::newRow("QRgb, opaque") << quint32(qRgb(0x12, 0x34, 0x56)) << 0x11AA;
        QTest::newRow("QRgb, transparent") << quint32(qRgba(0x12, 0x34, 0x56, 0)) << 0x11AA;
    }
    void rgb888ToRgb565()
    {
        QFETCH(quint32, rgb);
        QFETCH(int, word);
        QCOMPARE(int(pelmora::rgb888ToRgb565(rgb)), word);
        // Component by component: the high 5, 6 and 5 bits, red on top.
        const QRgb p = rgb;
        // qRed, qGreen and qBlue read bits 16-23, 8-15 and 0-7, so the same formula serves plain
        // 0xRRGGBB values.
        QCOMPARE(int(pelmora::rgb888ToRgb565(rgb)), ((qRed(p) >> 3) << 11) | ((qGreen(p) >> 2) << 5) | (qBlue(p) >> 3));
    }

    void storedColour_data()
    {
        QTest::addColumn<quint32>("rgb");
        QTest::addColumn<int>("colourFormat");
        QTest::addColumn<quint32>("stored");
        QTest::newRow("16-bit red") << quint32(0xFF0000) << 0 << quint32(0xF800);
        // Format 0 stores the RGB565 word: 31 in the top five bits and 0x80 >> 2 = 32 in green
        // give 0xFC00.
        QTest::newRow("16-bit orange") << quint32(0xFF8000) << 0 << quint32(0xFC00);
        QTest::newRow("24-bit keeps the colour") << quint32(0xFF8000) << 1 << quint32(0xFF8000);
        QTest::newRow("24-bit drops the top byte") << quint32(0xFF123456) << 1 << quint32(0x123456);
        QTest::newRow("any non-zero format is 24-bit") << quint32(0x123456) << 2 << quint32(0x123456);
        // Only the low 24 bits count here too: 0xFF0000FF gives pure blue.
        QTest::newRow("16-bit ignores the top byte") << quint32(0xFF0000FF) << 0 << quint32(0x001F);
    }
    void storedColour()
    {
        QFETCH(quint32, rgb);
        QFETCH(int, colourFormat);
        QFETCH(quint32, stored);
        QCOMPARE(pelmora::storedColour(rgb, colourFormat), stored);
    }
};

QTEST_GUILESS_MAIN(TestRgb565)
#include "tst_rgb565.moc"
