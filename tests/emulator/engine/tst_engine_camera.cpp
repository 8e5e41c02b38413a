// Camera frames turned into images: bytes per line, scan direction, mirror modes, and the
// surface that hands them on.

#include "emulator/engine/mediafeed.h"

#include <QAbstractVideoBuffer>
#include <QSignalSpy>
#include <QtTest>

using namespace vimbrel;

namespace {

// A 3 x 2 frame whose lines carry padding after their pixels; pixel (x, y) is
// 0xFF000000 | (y + 1) << 16 | (x + 1).
class PaddedBuffer : public QAbstractVideoBuffer
{
public:
    // Three pixels of 4 bytes fill 12 of the 20 bytes of each line.
    static constexpr int kBytesPerLine = 20;  // 12 bytes of pixels, 8 of padding
    // Padding is filled with 0x5A, so a wrong line stride shows up as foreign pixels.
    PaddedBuffer() : QAbstractVideoBuffer(NoHandle), m_bytes(2 * kBytesPerLine, char(0x5A))
    {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // For x 2, y 1 this is 0xFF020003: red 2, blue 3.
                const quint32 pixel = 0xFF000000u | quint32(y + 1) << 16 | quint32(x + 1);
                std::memcpy(m_bytes.data() + y * kBytesPerLine + 4 * x, &pixel, 4);
            }
        }
    }
    MapMode mapMode() const override { return m_mode; }
    // Records the mode and counts the call; the frame has 40 bytes with 20 per line.
    uchar *map(MapMode mode, int *numBytes, int *bytesPerLine) override
    {
        m_mode = mode;
        ++maps;
        *numBytes = m_bytes.size();
        *bytesPerLine = kBytesPerLine;
        return reinterpret_cast<uchar *>(m_bytes.data());
    }
    void unmap() override
    {
        m_mode = NotMapped;
        ++unmaps;
    }
    // Static, because the QVideoFrame owns each buffer; each test row resets them.
    static int maps;
    static int unmaps;

private:
    MapMode m_mode = NotMapped;
    QByteArray m_bytes;
};
int PaddedBuffer::maps = 0;
int PaddedBuffer::unmaps = 0;

QVideoFrame paddedFrame()
{
    return QVideoFrame(new PaddedBuffer, QSize(3, 2), QVideoFrame::Format_RGB32);
}

// The pixels as (x + 1, y + 1) codes of the source, row by row.
QString layout(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            // Blue then red, i.e. x + 1 then y + 1: the untouched frame reads "112131/122232".
            const QRgb p = image.pixel(x, y);
            row += QStringLiteral("%1%2").arg(qBlue(p)).arg(qRed(p));
        }
        rows << row;
    }
    return rows.join(QLatin1Char('/'));
}

}  // namespace

class TestEngineCamera : public QObject
{
    Q_OBJECT

private slots:
    void framesFollowBytesPerLineAndScanDirection_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expected");
        const int down = QVideoSurfaceFormat::TopToBottom;
        const int up = QVideoSurfaceFormat::BottomToTop;
        // Top line first: upright, turned half round, mirrored left to right.
        QTest::newRow("mode 0, top first") << 0 << down << "112131/122232";
        // Mode 1 reverses both rows and columns, mode 2 only the columns; mode 7 matches mode 0.
        QTest::newRow("mode 1, top first") << 1 << down << "322212/312111";
        QTest::newRow("mode 2, top first") << 2 << down << "312111/322212";
        QTest::newRow("mode 7, top first") << 7 << down << "112131/122232";
        // Bottom line first: the modes act on the frame as stored.
        QTest::newRow("mode 0, bottom first") << 0 << up << "122232/112131";
        QTest::newRow("mode 1, bottom first") << 1 << up << "312111/322212";
        QTest::newRow("mode 2, bottom first") << 2 << up << "322212/312111";
    }

    void framesFollowBytesPerLineAndScanDirection()
    {
        QFETCH(int, mode);
        QFETCH(int, direction);
        QFETCH(QString, expected);
        PaddedBuffer::maps = PaddedBuffer::unmaps = 0;
        const QVideoFrame frame = paddedFrame();
        const QImage image = cameraImage(frame, QVideoSurfaceFormat::Direction(direction), mode);
        QCOMPARE(image.size(), QSize(3, 2));
        QCOMPARE(layout(image), expected);
        // Exactly one map and one unmap per conversion, and the frame ends unmapped.
        QCOMPARE(PaddedBuffer::maps, 1);
        QCOMPARE(PaddedBuffer::unmaps, 1);
        QVERIFY(!frame.isMapped());
    }

    void imageOwnsItsPixels()
    {
        QImage source(2, 2, QImage::Format_RGB32);
        source.fill(qRgb(1, 2, 3));
        QVideoFrame frame(source);
        const QImage image = cameraImage(frame, QVideoSurfaceFormat::BottomToTop, 0);
        QVERIFY(!frame.isMapped());
        QCOMPARE(image.pixel(1, 1), qRgb(1, 2, 3));
        // Refilling the source must not change the converted image.
        source.fill(qRgb(9, 9, 9));
        QCOMPARE(image.pixel(1, 1), qRgb(1, 2, 3));
    }

    void unusableFramesGiveNoImage()
    {
        QVERIFY(cameraImage(QVideoFrame(), QVideoSurfaceFormat::TopToBottom, 0).isNull());
        // Too few bytes for the lines the frame announces.
        QVideoFrame shortFrame(8, QSize(4, 4), 16, QVideoFrame::Format_RGB32);
        QVERIFY(cameraImage(shortFrame, QVideoSurfaceFormat::TopToBottom, 0).isNull());
        // Even a refused frame is left unmapped.
        QVERIFY(!shortFrame.isMapped());
    }

    void mirrorModesOfDirections_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("mode");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("3") << 3 << 0;
        QTest::newRow("4") << 4 << 2;
    }

    void mirrorModesOfDirections()
    {
        QFETCH(int, direction);
        QFETCH(int, mode);
        QCOMPARE(mirrorModeOfDirection(direction), mode);
    }

    void surfaceEmitsImagesAndAnswersFalse()
    {
        CameraVideoSurface surface;
        QCOMPARE(surface.supportedPixelFormats(), QList<QVideoFrame::PixelFormat>({QVideoFrame::Format_RGB32}));
        // The same single format is offered for a GL texture handle.
        QCOMPARE(surface.supportedPixelFormats(QAbstractVideoBuffer::GLTextureHandle),
                 QList<QVideoFrame::PixelFormat>({QVideoFrame::Format_RGB32}));
        QSignalSpy spy(&surface, &CameraVideoSurface::sndImage);
        surface.mirrorMode = 2;
        // present answers false even when it emits an image; an invalid frame emits nothing.
        QVERIFY(!surface.present(paddedFrame()));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(layout(spy.at(0).at(0).value<QImage>()), QString("312111/322212"));
        QVERIFY(!surface.present(QVideoFrame()));
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestEngineCamera)
#include "tst_engine_camera.moc"
