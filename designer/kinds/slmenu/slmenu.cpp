/*
 * Reads and writes an slmenu configuration line, compiles it into a touch element, and builds the
 * band picture that stands for it on the canvas. slmenu_fromCfgLine fills every field, raises a
 * maximum below the minimum and clamps the default. The compiler then places the rectangle in the
 * page frame through the shared rotation code and encodes the axis and wrap flag with
 * slmenu_directionCode. The preview path runs from a line or a record through slmenu_bandImageOf,
 * which gathers sizes, margins and picture paths into SlmenuBandParams for slmenuBandImage.
 */
#include "designer/kinds/slmenu/slmenu.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/options.h"
#include "shared/rotation.h"

#include <QPainter>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

namespace {

// A margin field: its digits and minus signs read as one decimal number, kept in 16 bits
// (so "-1" is 65535); 0 when they make no number.
quint16 marginField(CfgLineReader &in)
{
    return quint16(signedDigitsValue(in.nextField()) & 0xFFFF);
}

// An empty path or an unreadable file gives a null image, which slmenuBandImage then treats as a
// picture of zero size.
QImage pictureOrEmpty(const QString &path)
{
    QImage image;
    if (path.isEmpty() || !loadPictureFile(path, &image))
        return QImage();
    return image;
}

}  // namespace

// The field order must match slmenu_fromCfgLine: margins and pictures before the value fields,
// defaultValue between maxValue and adjStep, and the lock state last.
void slmenu_toCfgLine(QString &line, const SlmenuRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.L1).number(r.L2)
               .plainText(r.direction)
               .plainText(r.foreground)
               .plainText(r.background)
               .number(r.minValue).number(r.maxValue)
               .number(r.defaultValue).number(r.adjStep)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .finish(r.lockState);
}

void slmenu_fromCfgLine(SlmenuRecord &r, const QString &line)
{
    // Unlike the slider reader, this does not reset r first; every field is assigned below, so
    // nothing of an earlier read survives.
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.writeAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.L1 = marginField(in);
    r.L2 = marginField(in);
    r.direction = in.plainText(true);
    r.foreground = in.plainText(true);
    r.background = in.plainText(true);
    // The bounds are unsigned. A maximum below the minimum becomes minimum + 1, so min 5 with max
    // 3 gives max 6, while an equal pair is kept; the default is then clamped between them.
    r.minValue = quint16(in.number(true));
    r.maxValue = quint16(in.number(true));
    if (r.maxValue < r.minValue)
        r.maxValue = quint16(r.minValue + 1);
    r.defaultValue = quint16(in.number(true));
    if (r.defaultValue < r.minValue)
        r.defaultValue = r.minValue;
    if (r.defaultValue > r.maxValue)
        r.defaultValue = r.maxValue;
    r.adjStep = quint16(in.number(true));
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.reportToHost = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.lockState = readLockField(in);
}

int slmenu_directionCode(const QString &direction, int screenRotation)
{
    // Bit 0 is the exclusive-or of the design's horizontal orientation (menuOrientationCode 1) and
    // a sideways screen turn. Example: orientation code 0, no turn and a word without -Loop give
    // 0x00 | 0x80 = 0x80; the same with a sideways turn gives 0x81.
    const bool horizontal = (pelmora::menuOrientationCode(direction) == 1) != pelmora::turnsSideways(screenRotation);
    const bool wraps = direction == QLatin1String("Vertical-Loop") || direction == QLatin1String("Horizontal-Loop");
    return (horizontal ? 0x01 : 0x00) | (wraps ? 0x00 : 0x80);
}

int slmenu_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    SlmenuRecord r;
    slmenu_fromCfgLine(r, line);
    namespace f = pelmora::records::slmenu;
    writeTouchHeader(out, *touchKindByPrefix("slmenu"), r.reportToHost, c.pagePassFlag, slmenuPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // The menu lies in its page's frame in every pass.
    const quint64 rect = pelmora::rotateRectInFrame(
        quint32(quint16(r.x)) | (quint32(quint16(r.y)) << 16), quint32(quint16(r.w)) | (quint32(quint16(r.h)) << 16),
        c.screenRotation, c.pagePictureWidth, c.pagePictureHeight);
    // The turned rectangle comes back packed as left, top, width and height in successive 16-bit
    // fields from bit 0 up.
    const quint32 left = quint32(rect & 0xFFFF), top = quint32((rect >> 16) & 0xFFFF);
    const quint32 width = quint32((rect >> 32) & 0xFFFF), height = quint32((rect >> 48) & 0xFFFF);
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::left, left);
    putField(p, f::top, top);
    // Right and bottom lie one past the rectangle: left 10 with width 100 gives right 110.
    putField(p, f::right, left + width);
    putField(p, f::bottom, top + height);
    putField(p, f::L1, r.L1);
    putField(p, f::L2, r.L2);
    putField(p, f::direction, quint32(slmenu_directionCode(r.direction, c.screenRotation)));
    const int foreground = iconIdOf(r.foreground), background = iconIdOf(r.background);
    // A picture name without an icon id (negative) is stored as 0xFFFF.
    putField(p, f::foreground, foreground < 0 ? 0xFFFFu : quint32(foreground));
    putField(p, f::background, background < 0 ? 0xFFFFu : quint32(background));
    putField(p, f::minValue, r.minValue);
    putField(p, f::maxValue, r.maxValue);
    putField(p, f::adjStep, r.adjStep);
    // When the compile collects initial values, the variable at writeAddr starts at the clamped
    // defaultValue.
    if (c.area)
        storeWord(*c.area, r.writeAddr, r.defaultValue);
    return slmenuElementSize;
}

QImage slmenuBandImage(const SlmenuBandParams &params, QSize *fullSize)
{
    const QImage background = pictureOrEmpty(params.backgroundPath);
    // The foreground is converted to the result's premultiplied ARGB32 format, so its scanlines
    // can be copied pixel for pixel as QRgb.
    const QImage foreground =
        pictureOrEmpty(params.foregroundPath).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool horizontal = params.horizontal != 0;
    const int fullWidth = horizontal ? params.W : background.width();
    const int fullHeight = horizontal ? background.height() : params.H;
    if (fullSize)
        *fullSize = QSize(fullWidth, fullHeight);
    // Only the part the page can show is made; its pixels are those of the whole picture.
    const QSize shown = previewSize(fullWidth, fullHeight);
    const int width = shown.width();
    const int height = shown.height();
    if (width <= 0 || height <= 0)
        return QImage();
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        // The painter ends with this scope, before the loop below writes through scanLine
        // directly.
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, background);
    }
    // The band runs along the whole axis, made or not.
    const int length = horizontal ? fullWidth : fullHeight;
    // Example: a vertical menu with H 200, L1 30 and L2 30 has a band of 140, so rows 30 to 169
    // are copied. L1 + L2 at or beyond the length leaves the background alone.
    const int band = length - int(params.L1) - int(params.L2);
    if (band <= 0)
        return result;
    // The band's pixels replace the result's, alpha included; outside the foreground
    // picture the background stays.
    const int fromColumn = horizontal ? params.L1 : 0;
    // Each limit is also capped by the foreground picture and by the part that is made, so neither
    // image is read or written past its edge; a null foreground has width 0 and copies nothing.
    const int toColumn = qMin(qMin(horizontal ? length - params.L2 : width, foreground.width()), width);
    const int fromRow = horizontal ? 0 : params.L1;
    const int toRow = qMin(qMin(horizontal ? height : length - params.L2, foreground.height()), height);
    for (int y = fromRow; y < toRow; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(foreground.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = fromColumn; x < toColumn; ++x)
            dst[x] = src[x];
    }
    return result;
}

QImage slmenu_bandImageOf(const SlmenuRecord &r, QSize *fullSize)
{
    SlmenuBandParams params;
    // The record's signed w and h are taken as 16-bit unsigned, and the axis is the design's
    // orientation with no screen rotation applied.
    params.W = quint16(r.w);
    params.H = quint16(r.h);
    params.L1 = r.L1;
    params.L2 = r.L2;
    params.horizontal = quint8(pelmora::menuOrientationCode(r.direction));
    params.foregroundPath = resourceFilePath(projectDir, "Icon", r.foreground);
    params.backgroundPath = resourceFilePath(projectDir, "Icon", r.background);
    return slmenuBandImage(params, fullSize);
}

QImage slmenu_previewOfLine(const QString &line)
{
    SlmenuRecord r;
    slmenu_fromCfgLine(r, line);
    if (r.foreground.isEmpty())
        return QImage();
    return slmenu_bandImageOf(r);
}

}  // namespace kestrune
