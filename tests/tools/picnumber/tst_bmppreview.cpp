#include "tests/support/fstree.h"
#include "tools/picnumber/bmppreview.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace cadrith;

namespace {
void putU32(QByteArray &data, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A BMP head of 54 bytes followed by the given pixel bytes.
QByteArray bmp(int width, int height, int bits, int compression, const QByteArray &pixels)
{
    QByteArray data(54, '\0');
    data[0] = 'B';
    data[1] = 'M';
    putU32(data, 2, quint32(54 + pixels.size()));
    putU32(data, 10, 54);
    putU32(data, 14, 40);
    putU32(data, 18, quint32(width));
    putU32(data, 22, quint32(height));
    data[26] = 1;
    data[28] = char(bits);
    data[30] = char(compression);
    return data + pixels;
}
}  // namespace

class TestBmpPreview : public QObject
{
    Q_OBJECT
private slots:
    void pathChecks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("jpeg") << "C:/p/a.jpg" << 10 << QStringList({"strLen:10", "strPos:-1"});
        QTest::newRow("bmp not at end") << "C:/p/a.bmp.jpg" << 11 << QStringList({"strLen:14", "strPos:6"});
        QTest::newRow("only at start") << ".bmp" << 10 << QStringList({"strLen:4", "strPos:0"});
        QTest::newRow("missing file") << "/nonexistent/a.bmp" << 3 << QStringList({"strLen:18", "strPos:14"});
    }

    void pathChecks()
    {
        QFETCH(QString, path);
        QFETCH(int, result);
        QFETCH(QStringList, log);
        QImage canvas(100, 100, QImage::Format_ARGB32);
        QStringList lines;
        QCOMPARE(loadBmpPreview(path, canvas, lines), result);
        QCOMPARE(lines, log);
    }

    void decodesPixels_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("compression");
        QTest::addColumn<QByteArray>("pixels");
        QTest::addColumn<QRgb>("bottomLeft");
        QTest::addColumn<QRgb>("bottomRight");
        QTest::addColumn<QRgb>("topLeft");
        // Two by two pictures; rows padded to four bytes, the bottom row first.
        QTest::newRow("24 bits") << 24 << 0
                                 << pelmora::test::hexBytes("0000FF 00FF00 0000  FF0000 FFFFFF 0000")
                                 << qRgb(255, 0, 0) << qRgb(0, 255, 0) << qRgb(0, 0, 255);
        QTest::newRow("32 bits") << 32 << 0
                                 << pelmora::test::hexBytes("0000FF00 00FF0000 FF000000 FFFFFF00")
                                 << qRgb(255, 0, 0) << qRgb(0, 255, 0) << qRgb(0, 0, 255);
        // 1-5-5-5: 0x7C00 red, 0x03E0 green, 0x001F blue.
        QTest::newRow("16 bits 555") << 16 << 0 << pelmora::test::hexBytes("007C E003 1F00 0000")
                                     << qRgb(248, 0, 0) << qRgb(0, 248, 0) << qRgb(0, 0, 248);
        // 5-6-5: 0xF800 red, 0x07E0 green, 0x001F blue.
        QTest::newRow("16 bits 565") << 16 << 3 << pelmora::test::hexBytes("00F8 E007 1F00 0000")
                                     << qRgb(248, 0, 0) << qRgb(0, 252, 0) << qRgb(0, 0, 248);
    }

    void decodesPixels()
    {
        QFETCH(int, bits);
        QFETCH(int, compression);
        QFETCH(QByteArray, pixels);
        QFETCH(QRgb, bottomLeft);
        QFETCH(QRgb, bottomRight);
        QFETCH(QRgb, topLeft);
        QTemporaryDir dir;
        const QString path = pelmora::test::writeFixture(dir.path(), "p.bmp", bmp(2, 2, bits, compression, pixels));
        QImage canvas(100, 100, QImage::Format_ARGB32);
        QStringList log;
        QCOMPARE(loadBmpPreview(path, canvas, log), 0);
        QCOMPARE(canvas.size(), QSize(2, 2));
        QCOMPARE(canvas.pixel(0, 1), bottomLeft);
        QCOMPARE(canvas.pixel(1, 1), bottomRight);
        QCOMPARE(canvas.pixel(0, 0), topLeft);
    }

    void refusesOrSkipsOddPictures_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("result");
        QTest::addColumn<QSize>("canvasSize");
        QTest::newRow("8 bits") << bmp(2, 2, 8, 0, QByteArray(8, '\0')) << 2 << QSize(2, 2);
        QTest::newRow("4 bits draws nothing") << bmp(3, 1, 4, 0, QByteArray(4, '\0')) << 0 << QSize(3, 1);
        QTest::newRow("zero width") << bmp(0, 2, 24, 0, QByteArray()) << 0 << QSize(0, 0);
        QTest::newRow("short header") << QByteArray("BM12345") << 12 << QSize(100, 100);
        QTest::newRow("huge") << bmp(100000, 100000, 24, 0, QByteArray()) << 12 << QSize(100, 100);
        // The file must hold the pixels its header announces before the canvas is resized.
        QTest::newRow("pixel offset past end") << bmp(2, 2, 24, 0, QByteArray()) << 12 << QSize(100, 100);
        QTest::newRow("header alone announcing 512 x 131072") << bmp(512, 131072, 24, 0, QByteArray()) << 12
                                                              << QSize(100, 100);
        QTest::newRow("8 bits, one row of two") << bmp(2, 2, 8, 0, QByteArray(4, '\0')) << 12 << QSize(100, 100);
        QTest::newRow("4 bits, header alone") << bmp(4096, 4096, 4, 0, QByteArray()) << 12 << QSize(100, 100);
        QTest::newRow("last row without its padding") << bmp(2, 2, 24, 0, QByteArray(8 + 6, '\0')) << 0 << QSize(2, 2);
        QTest::newRow("last row one byte short") << bmp(2, 2, 24, 0, QByteArray(8 + 5, '\0')) << 12 << QSize(100, 100);
    }

    void refusesOrSkipsOddPictures()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, result);
        QFETCH(QSize, canvasSize);
        QTemporaryDir dir;
        const QString path = pelmora::test::writeFixture(dir.path(), "p.bmp", file);
        QImage canvas(100, 100, QImage::Format_ARGB32);
        QStringList log;
        QCOMPARE(loadBmpPreview(path, canvas, log), result);
        QCOMPARE(canvas.size(), canvasSize);
    }

    void emptyCanvasStaysEmpty()
    {
        QTemporaryDir dir;
        const QString zero = pelmora::test::writeFixture(dir.path(), "z.bmp", bmp(0, 0, 24, 0, QByteArray()));
        const QString good = pelmora::test::writeFixture(dir.path(), "g.bmp",
                                                          bmp(1, 1, 24, 0, pelmora::test::hexBytes("FFFFFF00")));
        QImage canvas(100, 100, QImage::Format_ARGB32);
        QStringList log;
        QCOMPARE(loadBmpPreview(zero, canvas, log), 0);
        QVERIFY(canvas.isNull());
        QCOMPARE(loadBmpPreview(good, canvas, log), 0);
        QVERIFY(canvas.isNull());
    }

    void truncatedFileLeavesCanvasAsItWas()
    {
        QTemporaryDir dir;
        // Bottom row complete (2 pixels + pad), top row one pixel and a half.
        const QString path = pelmora::test::writeFixture(
            dir.path(), "t.bmp", bmp(2, 2, 24, 0, pelmora::test::hexBytes("FFFFFF FFFFFF 0000 0000FF 00FF")));
        QImage canvas(3, 3, QImage::Format_ARGB32);
        canvas.fill(qRgb(1, 2, 3));
        const QImage before = canvas;
        QStringList log;
        QCOMPARE(loadBmpPreview(path, canvas, log), 12);
        QCOMPARE(canvas, before);
        QCOMPARE(log, QStringList({"strLen:" + QString::number(path.size()), "strPos:" + QString::number(path.size() - 4)}));
    }
};

QTEST_GUILESS_MAIN(TestBmpPreview)
#include "tst_bmppreview.moc"
