// The screen picture kept between frames: whatever part of a frame changed, at whatever
// zoom and backlight, the label shows the same pixels as the whole frame scaled at once.
#include "emulator/window/screenview.h"

#include <QLabel>
#include <QtTest>

using namespace vimbrel;

namespace {

// The frame size is chosen only for the tests.
constexpr int kWidth = 400;
constexpr int kHeight = 250;

// Opaque pixels of every colour, different for every seed, so that any blend of the
// wrong neighbours shows.
void fillNoise(QImage &image, const QRect &rect, quint32 seed, int alpha = 255)
{
    // The seed is spread by a multiplicative hash, then each pixel steps a linear congruential
    // generator. The colour comes from the top three bytes of the state, so a given seed always
    // gives the same noise.
    quint32 state = seed * 2654435761u + 12345u;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            state = state * 1664525u + 1013904223u;
            // Colours are premultiplied to match the ARGB32_Premultiplied frame. Below 255, alpha
            // also darkens them.
            row[x] = qPremultiply(qRgba(int(state >> 24), int(state >> 16) & 0xFF, int(state >> 8) & 0xFF, alpha));
        }
    }
}

QImage noiseFrame()
{
    QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    fillNoise(frame, frame.rect(), 1);
    return frame;
}

// The label's picture as the whole frame scaled at once would give it.
QImage wholeFrameShown(const QImage &frame, int pwm, float zoom)
{
    // The expected picture goes through QPixmap and back just as the label's does, so both pass
    // through the same conversion.
    return QPixmap::fromImage(shownFrame(frame, pwm, frame.width(), frame.height(), zoom)).toImage();
}

QString firstDifference(const QImage &shown, const QImage &expected)
{
    // Returns the first differing pixel in row order, or the size and format when those differ. An
    // empty string means the images are equal.
    if (shown.size() != expected.size() || shown.format() != expected.format())
        return QStringLiteral("size or format differ: %1x%2 format %3, expected %4x%5 format %6")
            .arg(shown.width()).arg(shown.height()).arg(shown.format())
            .arg(expected.width()).arg(expected.height()).arg(expected.format());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is %3, expected %4")
                    .arg(x).arg(y).arg(shown.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
        }
    }
    return QString();
}

// Applies zoomedIn repeatedly from 1.0. The resulting float may differ from a typed-in literal,
// which is why some rows use it.
float zoomAfterSteps(int steps)
{
    float zoom = 1.0f;
    for (int i = 0; i < steps; ++i)
        zoom = zoomedIn(zoom);
    return zoom;
}

}  // namespace

class TestScreenScaling : public QObject
{
    Q_OBJECT
private slots:
    void changedRectBoundsTheDifferences_data()
    {
        QTest::addColumn<QVector<QPoint>>("changedPixels");
        QTest::addColumn<QRect>("bounds");
        // Equal frames give a null rectangle.
        QTest::newRow("equal") << QVector<QPoint>{} << QRect();
        QTest::newRow("one pixel") << QVector<QPoint>{{17, 9}} << QRect(17, 9, 1, 1);
        QTest::newRow("first and last pixel") << QVector<QPoint>{{0, 0}, {kWidth - 1, kHeight - 1}}
                                              << QRect(0, 0, kWidth, kHeight);
        QTest::newRow("left one lower, right one higher")
            << QVector<QPoint>{{30, 200}, {300, 5}, {120, 100}} << QRect(QPoint(30, 5), QPoint(300, 200));
        QTest::newRow("narrower row after a wide one")
            << QVector<QPoint>{{10, 50}, {390, 50}, {200, 51}} << QRect(QPoint(10, 50), QPoint(390, 51));
    }
    void changedRectBoundsTheDifferences()
    {
        QFETCH(QVector<QPoint>, changedPixels);
        QFETCH(QRect, bounds);
        const QImage before = noiseFrame();
        QImage after = before;
        for (const QPoint &p : changedPixels)
            after.setPixel(p, ~after.pixel(p) | 0xFF000000u);
        QCOMPARE(changedRect(before, after), bounds);
    }

    void picturesThatCannotBeComparedChangeWhole()
    {
        const QImage frame = noiseFrame();
        // Frames of different size or format count as changed over the whole of the second one. An
        // RGB16 picture counts as changed even against itself.
        QCOMPARE(changedRect(frame, frame.copy(0, 0, 100, 100)), QRect(0, 0, 100, 100));
        QCOMPARE(changedRect(frame, frame.convertToFormat(QImage::Format_RGB32)), frame.rect());
        const QImage small = frame.convertToFormat(QImage::Format_RGB16);
        QCOMPARE(changedRect(small, small), small.rect());
    }

    // Each rectangle in turn gets new pixels; after each frame the label must hold what
    // scaling the whole frame gives.
    void changedFramesShowAsScaledWhole_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("pwm");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QVector<QRect>>("changes");
        const QVector<QRect> inner{QRect(50, 40, 30, 20), QRect(51, 41, 1, 1), QRect(200, 10, 120, 3)};
        // These rectangles touch the frame's borders and corners, where scaling meets the frame
        // edge.
        const QVector<QRect> edges{QRect(0, 0, 1, kHeight), QRect(0, 0, kWidth, 1), QRect(kWidth - 1, kHeight - 1, 1, 1),
                                   QRect(kWidth - 2, 30, 2, 40), QRect(100, kHeight - 2, 50, 2), QRect(0, 0, kWidth, kHeight)};
        const QVector<QRect> apart{QRect(3, 3, 2, 2), QRect(380, 230, 5, 5)};
        QTest::newRow("zoom 1, inside") << 1.0f << 0 << 255 << inner;
        QTest::newRow("zoom 1, edges, dimmed") << 1.0f << 127 << 255 << edges;
        QTest::newRow("zoom 2, inside") << 2.0f << 0 << 255 << inner;
        QTest::newRow("zoom 2, edges") << 2.0f << 0 << 255 << edges;
        QTest::newRow("zoom 2, dimmed") << 2.0f << 7 << 255 << (inner + edges);
        QTest::newRow("zoom 2 as five steps in make it") << zoomAfterSteps(5) << 0 << 255 << (inner + apart);
        // Alpha 128 makes the new pixels half see-through after premultiplying.
        QTest::newRow("zoom 2, see-through pixels") << 2.0f << 0 << 128 << (inner + apart);
        QTest::newRow("zoom 1, see-through pixels") << 1.0f << 0 << 128 << inner;
        QTest::newRow("zoom 1.5") << 1.5f << 0 << 255 << (inner + apart);
        QTest::newRow("zoom 1.4 as two steps in make it") << zoomAfterSteps(2) << 0 << 255 << inner;
        QTest::newRow("zoom 0.6") << 0.6f << 0 << 255 << (inner + apart);
        QTest::newRow("zoom 0.6, dimmed") << 0.6f << 127 << 255 << edges;
        QTest::newRow("zoom 3") << 3.0f << 0 << 255 << inner;
    }
    void changedFramesShowAsScaledWhole()
    {
        QFETCH(float, zoom);
        QFETCH(int, pwm);
        QFETCH(int, alpha);
        QFETCH(QVector<QRect>, changes);
        QLabel label;
        ScreenPicture picture;
        QImage frame = noiseFrame();
        QVERIFY(picture.show(&label, frame, pwm, zoom));
        QCOMPARE(firstDifference(label.pixmap(Qt::ReturnByValue).toImage(), wholeFrameShown(frame, pwm, zoom)),
                 QString());
        for (int n = 0; n < changes.size(); ++n) {
            frame = frame.copy();
            // Seed n + 2 keeps each change different from the base frame's seed 1 and from the
            // other changes.
            fillNoise(frame, changes.at(n), quint32(n + 2), alpha);
            QVERIFY(picture.show(&label, frame, pwm, zoom));
            const QImage shown = label.pixmap(Qt::ReturnByValue).toImage();
            QVERIFY2(firstDifference(shown, wholeFrameShown(frame, pwm, zoom)).isEmpty(),
                     qPrintable(QStringLiteral("after change %1: ").arg(n)
                                + firstDifference(shown, wholeFrameShown(frame, pwm, zoom))));
            // The picture's reported size must follow the shown picture at every zoom.
            QCOMPARE(picture.size(), shown.size());
        }
    }

    void equalFrameLeavesTheLabelAlone_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::newRow("zoom 1") << 1.0f;
        QTest::newRow("zoom 2") << 2.0f;
        QTest::newRow("zoom 0.6") << 0.6f;
    }
    void equalFrameLeavesTheLabelAlone()
    {
        QFETCH(float, zoom);
        QLabel label;
        ScreenPicture picture;
        const QImage frame = noiseFrame();
        QVERIFY(picture.show(&label, frame, 0, zoom));
        // The cache key identifies the label's pixmap. If it stays the same, the label was not
        // given a new picture.
        const qint64 shownKey = label.pixmap(Qt::ReturnByValue).cacheKey();
        // Neither the same frame nor an equal deep copy counts as a change, so show returns false.
        QVERIFY(!picture.show(&label, frame, 0, zoom));
        QVERIFY(!picture.show(&label, frame.copy(), 0, zoom));
        QCOMPARE(label.pixmap(Qt::ReturnByValue).cacheKey(), shownKey);
        // The same frame at another backlight or zoom is shown anew.
        QVERIFY(picture.show(&label, frame, 1, zoom));
        QCOMPARE(firstDifference(label.pixmap(Qt::ReturnByValue).toImage(), wholeFrameShown(frame, 1, zoom)), QString());
        QVERIFY(picture.show(&label, frame, 1, zoomedIn(zoom)));
        QCOMPARE(firstDifference(label.pixmap(Qt::ReturnByValue).toImage(), wholeFrameShown(frame, 1, zoomedIn(zoom))),
                 QString());
    }

    // Dimmed and woken again, the screen shows its bright picture again unscaled; a frame
    // that changed meanwhile still shows as the whole frame scaled.
    void wakingShowsTheBrightPictureAgain_data()
    {
        QTest::addColumn<bool>("changedWhileDim");
        QTest::newRow("same frame") << false;
        QTest::newRow("frame changed while dim") << true;
    }
    void wakingShowsTheBrightPictureAgain()
    {
        QFETCH(bool, changedWhileDim);
        QLabel label;
        ScreenPicture picture;
        QImage frame = noiseFrame();
        QVERIFY(picture.show(&label, frame, 0, 2.0f));
        const qint64 brightKey = label.pixmap(Qt::ReturnByValue).cacheKey();
        // A backlight of 200 gives a different pixmap, which is the dimmed picture.
        QVERIFY(picture.show(&label, frame, 200, 2.0f));
        QVERIFY(label.pixmap(Qt::ReturnByValue).cacheKey() != brightKey);
        if (changedWhileDim) {
            frame = frame.copy();
            fillNoise(frame, QRect(10, 10, 5, 5), 9);
            QVERIFY(picture.show(&label, frame, 200, 2.0f));
        }
        // Back at 0 with the same frame, the very pixmap shown before dimming comes back, as its
        // cache key shows. After a change it must match the whole frame scaled.
        QVERIFY(picture.show(&label, frame, 0, 2.0f));
        QCOMPARE(firstDifference(label.pixmap(Qt::ReturnByValue).toImage(), wholeFrameShown(frame, 0, 2.0f)), QString());
        if (!changedWhileDim)
            QCOMPARE(label.pixmap(Qt::ReturnByValue).cacheKey(), brightKey);
    }

    void nullFrameShowsNothing()
    {
        QLabel label;
        ScreenPicture picture;
        QVERIFY(picture.show(&label, noiseFrame(), 0, 1.0f));
        // A null frame counts as a change, clears the label and leaves the picture with size 0×0.
        QVERIFY(picture.show(&label, QImage(), 0, 1.0f));
        QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(picture.size(), QSize(0, 0));
    }
};

QTEST_MAIN(TestScreenScaling)
#include "tst_screenscaling.moc"
