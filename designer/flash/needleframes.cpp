/*
 * Renders the frames of animated needles. buildNeedleAnimations keeps the needles whose type code
 * is 3 or 5 and bounds their angles as the needle element does. It refuses the invalid ones and
 * merges the rest into distinct animations. It then renders every frame, numbering them
 * consecutively from firstFrameNumber. renderNeedleFrame draws the picture on a canvas 2·L1−1
 * pixels tall, rotates it, and crops it with cropOf, which works in tenths of a pixel per
 * quadrant. The frame's offset within the square of side sqrt(pw² + (2·L1)²) becomes part of the
 * file name built by needleFrameName.
 */
#include "designer/flash/needleframes.h"

#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/export/cleanup.h"
#include "designer/flash/partbuild.h"
#include "designer/kinds/needle/needle.h"
#include "shared/options.h"
#include "shared/pathparts.h"
#include "shared/trigtables.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace kestrune {

namespace {

// The side of the transparent frame returned when a needle cannot be drawn.
constexpr int placeholderSide = 20;

QImage transparentImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// value / 10 truncated, plus 1 when the remainder is above `above`.
int tenthsRounded(int value, int above)
{
    // Example with above 5: 123 gives 12 and 127 gives 13; with above 4, 125 gives 13. Division
    // truncates toward zero, so -127 gives -12.
    const int q = value / 10;
    return q + (value - 10 * q > above ? 1 : 0);
}

struct Crop {
    int x0 = 0, y0 = 0, w = 0, h = 0;
};

Crop cropOf(int n, int cw, int ch, int pw, int ph, int l, int t)
{
    // All lengths here are tenths of a pixel: hw is half the picture width, and c and s are t
    // projected by the angle m within its quadrant.
    const double hw = 5.0 * pw;
    const int quadrantStart = n < 90 ? 0 : n < 180 ? 90 : n < 270 ? 180 : 270;
    const int m = n - quadrantStart;
    const double c = 10.0 * t * pelmora::cosDeg(m);
    const double s = 10.0 * t * pelmora::sinDeg(m);
    double x0 = 0, y0 = 0, w = 0, h = 0;
    // At exact right angles the crop is the picture's own size (width and height swapped at 90 and
    // 270); only at 0 and 270 is it shifted, depending on whether L1 reaches past the picture
    // height.
    if (n == 0) {
        y0 = l <= ph ? 5.0 * ch - 10.0 * t : 5.0 * ch + 10.0 * (l - ph + 1);
        w = 10.0 * pw;
        h = 10.0 * ph;
    } else if (n < 90) {
        y0 = 5.0 * ch - c - hw;
        w = 5.0 * cw + s + hw;
        h = 5.0 * ch + c + hw;
    } else if (n == 90) {
        w = 10.0 * ph;
        h = 10.0 * pw;
    } else if (n < 180) {
        w = 5.0 * cw + c + hw;
        h = 5.0 * ch + s + hw;
    } else if (n == 180) {
        w = 10.0 * pw;
        h = 10.0 * ph;
    } else if (n < 270) {
        x0 = 5.0 * cw - s - hw;
        w = 5.0 * cw + s + hw;
        h = 5.0 * ch + c + hw;
    } else if (n == 270) {
        x0 = l <= ph ? 5.0 * cw - 10.0 * t : 10.0 * cw - 10.0 * (ph + 1);
        w = 10.0 * ph;
        h = 10.0 * pw;
    } else {
        x0 = 5.0 * cw - c - hw;
        y0 = 5.0 * ch - s - hw;
        w = 5.0 * cw + c + hw;
        h = 5.0 * ch + s + hw;
    }
    // s16 truncates to int and keeps the low 16 bits as a signed value; x0 and y0 are then rounded
    // with tenthsRounded, while w and h are truncated. Example: at n == 180, w = 10 * pw, which
    // gives crop.w = pw.
    const auto s16 = [](double v) { return int(qint16(int(v))); };
    Crop crop;
    crop.x0 = tenthsRounded(s16(x0), 5);
    crop.y0 = tenthsRounded(s16(y0), 5);
    crop.w = s16(w) / 10;
    crop.h = s16(h) / 10;
    return crop;
}

bool sameAnimation(const NeedleAnimation &a, const NeedleUse &b)
{
    // needleL1 is not compared, so two needles that differ only in L1 share the frames of
    // whichever came first.
    return a.startAngle == b.startAngle && a.finalAngle == b.finalAngle && a.step == b.step
           && a.needleIcon == b.needleIcon;
}

}  // namespace

QString needleFrameName(int frameNumber, int x, int y, const QString &needleIcon)
{
    // A frame is a file of Needle/ itself: an icon in a sub-folder of Icon/ lends only its
    // file name.
    const QString name = pelmora::pathFileName(needleIcon);
    const QFileInfo info(name);
    // Only the last suffix and its dot are removed: "a.tar.gz" becomes "a.tar", and a name without
    // a suffix is kept whole.
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
    return zeroPadText(frameNumber, 4) + QLatin1Char('_') + decText(x) + QLatin1Char('_') + decText(y) + QLatin1Char('_')
           + base + QStringLiteral(".png");
}

bool needleFitsFrames(int pictureWidth, int needleL1)
{
    const qint64 w = pictureWidth;
    const qint64 l = 2 * qint64(needleL1);
    // Squares are compared in 64 bits, so no square root is needed and large L1 values cannot
    // overflow.
    return w * w + l * l <= qint64(maxNeedleFrameSide) * maxNeedleFrameSide;
}

QImage renderNeedleFrame(const QImage &needle, int needleL1, int angle, int rotationIndex, int *x, int *y)
{
    *x = 0;
    *y = 0;
    // A null picture or a needle that does not fit yields the placeholder, with the offsets left
    // at 0.
    if (needle.isNull() || needle.width() <= 0 || needleL1 <= 0 || !needleFitsFrames(needle.width(), needleL1))
        return transparentImage(placeholderSide, placeholderSide);
    const int pw = needle.width();
    const int ph = needle.height();
    const int l = needleL1;
    // The picture is drawn at the top of a canvas 2·L1−1 tall, so the rows of a taller picture
    // below that are cut off; t is how far the picture height reaches past L1, or 0.
    QImage canvas = transparentImage(pw, 2 * l - 1);
    {
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, needle.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    const int t = ph < l ? 0 : ph - l;
    // The diagonal of the frame square: pw 10 and L1 12 give sqrt(100 + 576) = 26.
    const float d = std::sqrt(float(pw) * float(pw) + float(2 * l) * float(2 * l));
    const int k = rotationIndex;
    // The display rotation adds 90 degrees per step: angle 30 with k 1 gives r −60, and n then
    // becomes 120.
    const int r = (k >= 1 && k <= 3) ? angle - 180 + 90 * k : angle - 180;
    const QImage rotated = canvas.transformed(QTransform().rotate(r), Qt::SmoothTransformation);
    const int cw = rotated.width();
    const int ch = rotated.height();
    // This maps r back into 0..359 even when r is negative: r −200 gives (−20 % 360 + 360) % 360 =
    // 340.
    const int n = ((r + 180) % 360 + 360) % 360;
    Crop crop = cropOf(n, cw, ch, pw, ph, l, t);
    // The offset centres the rotated picture in the square of side d: d 26 and cw 20 give 10 · 6 /
    // 2 = 30, hence 3. The x value is rounded above 4 and the y value above 5.
    const int ox = tenthsRounded(int(10.0f * (d - float(cw)) / 2.0f), 4);
    const int oy = tenthsRounded(int(10.0f * (d - float(ch)) / 2.0f), 5);
    // When L1 passes the picture height, each crop side is capped at pw/2 + ph (pw 10, ph 8 give
    // 13). The excess is taken from the left for n of 180 or more, and from the top for n below 90
    // or of 270 or more.
    if (l > ph) {
        const int lim = pw / 2 + ph;
        const bool cutLeft = n >= 180;
        const bool cutTop = n < 90 || n >= 270;
        if (crop.w > lim) {
            if (cutLeft)
                crop.x0 += crop.w - lim;
            crop.w = lim;
        }
        if (crop.h > lim) {
            if (cutTop)
                crop.y0 += crop.h - lim;
            crop.h = lim;
        }
    }
    *x = ox + crop.x0;
    *y = oy + crop.y0;
    // A rectangle without area still gives a (transparent) frame of one pixel.
    QImage frame = transparentImage(qMax(1, crop.w), qMax(1, crop.h));
    QPainter p(&frame);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Only the cropped region of the rotated image is copied, with Source composition so
    // transparency is kept.
    p.drawImage(0, 0, rotated.convertToFormat(QImage::Format_ARGB32_Premultiplied), crop.x0, crop.y0, crop.w, crop.h);
    return frame;
}

const NeedleAnimation *findNeedleAnimation(const QVector<NeedleAnimation> &animations, const NeedleUse &needle)
{
    // The pointer returned points into animations and is valid only while that vector is
    // unchanged.
    for (const NeedleAnimation &a : animations) {
        if (sameAnimation(a, needle))
            return &a;
    }
    return nullptr;
}

bool buildNeedleAnimations(const QString &projectDir, const QVector<NeedleUse> &needles, int firstFrameNumber,
                           int rotationIndex, QVector<NeedleAnimation> &animations, StorageLog &log)
{
    // The table is emptied first, so no old entries remain after an early return.
    animations.clear();
    const QString folder = projectDir + QStringLiteral("Needle");
    if (QFileInfo(folder).isDir()) {
        // An existing folder has its old frames removed; otherwise the folder is created.
        deleteBinPngFiles(folder);
    } else if (!QDir(projectDir).mkdir(QStringLiteral("Needle"))) {
        log.append(QStringLiteral("Error: can't make the folder ") + folder);
        return false;
    }
    QVector<const NeedleUse *> counted;
    for (const NeedleUse &use : needles) {
        const int type = pelmora::needleTypeCode(use.needleType);
        // Only these two type codes get frames; every other needle is left out and not counted.
        if (type == 3 || type == 5)
            counted.append(&use);
    }
    log.append(QStringLiteral("ndl_Ani_number:") + decText(counted.size()));
    if (counted.isEmpty())
        return true;
    QHash<QString, QImage> pictures;
    // Each picture is loaded once per name, and a failed load is cached as a null image, so a
    // missing file is tried only once.
    const auto pictureOf = [&](const QString &name) {
        auto it = pictures.find(name);
        if (it == pictures.end()) {
            QImage picture;
            const QString path = resourceFilePath(projectDir, "Icon", name);
            if (!path.isEmpty())
                loadPictureFile(path, &picture);
            it = pictures.insert(name, picture);
        }
        return it.value();
    };
    for (const NeedleUse *found : counted) {
        // The angles as the needle's element has them: its frames are looked up by them.
        NeedleUse use = *found;
        quint16 start = quint16(use.startAngle);
        quint16 final = quint16(use.finalAngle);
        needle_boundAngles(start, final);
        use.startAngle = start;
        use.finalAngle = final;
        const auto refuse = [&](const QString &why) {
            log.append(QStringLiteral("Page") + decText(use.page) + QStringLiteral(": ") + use.lineKey + QLatin1Char(' ')
                       + why + QStringLiteral(": the needle gets no frames"));
        };
        // The icon names a file of Icon/: a name that leaves the folder or passes a symbolic
        // link below it is refused before anything is read or written. (No icon at all still
        // gets the placeholder frames.)
        QString refusal;
        if (!use.needleIcon.isEmpty() && resourceFilePath(projectDir, "Icon", use.needleIcon, &refusal).isEmpty()) {
            refuse(QStringLiteral("needleIcon ") + refusal);
            continue;
        }
        // A step of 0 or less matters only when the final angle lies above the start; otherwise
        // the frame loop below never uses the step.
        if (use.step <= 0 && use.finalAngle > use.startAngle) {
            refuse(QStringLiteral("step must be above 0"));
            continue;
        }
        if (use.needleL1 <= 0) {
            refuse(QStringLiteral("needle_L1 must be above 0"));
            continue;
        }
        // A missing picture has width 0, so the fit then depends on L1 alone; such a needle still
        // gets placeholder frames.
        if (!needleFitsFrames(pictureOf(use.needleIcon).width(), use.needleL1)) {
            refuse(QStringLiteral("needle_L1 ") + decText(use.needleL1) + QStringLiteral(" with a picture ")
                   + decText(pictureOf(use.needleIcon).width()) + QStringLiteral(" wide makes frames above ")
                   + decText(maxNeedleFrameSide) + QStringLiteral(" pixels"));
            continue;
        }
        // A needle matching an earlier animation adds nothing here and later shares that
        // animation's frames.
        if (findNeedleAnimation(animations, use))
            continue;
        // Past the cap, each further distinct animation logs a line and gets no frames.
        if (animations.size() >= maxNeedleAnimations) {
            log.append(QStringLiteral("Needle's animation is over than 256"));
            continue;
        }
        NeedleAnimation a;
        a.startAngle = use.startAngle;
        a.finalAngle = use.finalAngle;
        a.step = use.step;
        a.needleL1 = use.needleL1;
        a.needleIcon = use.needleIcon;
        animations.append(a);
    }
    log.append(QStringLiteral("Needle_Ani_Number:") + decText(animations.size()));

    // Example: f 100 with start 0, final 30 and step 10 renders 100 at 0, 101 at 10, 102 at 20 and
    // 103 at 30. lastFrame is then 103, and the next animation starts at 104.
    int f = firstFrameNumber;
    for (NeedleAnimation &a : animations) {
        const QImage needle = pictureOf(a.needleIcon);
        const auto render = [&](int frameNumber, int angle) {
            int x = 0;
            int y = 0;
            const QImage frame = renderNeedleFrame(needle, a.needleL1, angle, rotationIndex, &x, &y);
            const QString path = folder + QLatin1Char('/') + needleFrameName(frameNumber, x, y, a.needleIcon);
            QByteArray png;
            QBuffer buffer(&png);
            // The frame is encoded to PNG in memory; any failure stops the whole step, and frames
            // already written stay on disk.
            if (!buffer.open(QIODevice::WriteOnly) || !frame.save(&buffer, "PNG", 100)
                || !writeScratchFile(path, png)) {
                log.append(QStringLiteral("Error: can't write ") + path);
                return false;
            }
            return true;
        };
        a.firstFrame = f;
        if (!render(f, a.startAngle))
            return false;
        // The 64-bit sum keeps start + j·step from overflowing before it is compared with the
        // final angle.
        for (qint64 j = 1; qint64(a.startAngle) + j * a.step < a.finalAngle; ++j) {
            ++f;
            if (!render(f, int(a.startAngle + j * a.step)))
                return false;
        }
        // The final angle always gets its own frame, so start == final gives two frames of the
        // same angle.
        a.lastFrame = f + 1;
        if (!render(f + 1, a.finalAngle))
            return false;
        f += 2;
    }
    return true;
}

}  // namespace kestrune
