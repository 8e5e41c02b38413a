/*
 * Turns a slider's configuration line into a record and back, compiles the record into a touch
 * element for a page, and draws its previews. Reading always goes through slider_fromCfgLine,
 * which resets the record and clamps the value range, so compilation and the line preview see the
 * same corrected values. drawSlider serves both the canvas and the dialog; the mode decides only
 * whether the canvas grows to hold the bar and whether the touch area is shaded. The direction
 * text becomes a code through slider_turnedDirection: unturned for previews, turned by the screen
 * rotation when compiling.
 */
#include "designer/kinds/slider/slider.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

#include <QPainter>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

namespace {

// A value field: its digits and minus signs in their order as one decimal number, kept in
// 16 bits; a text that is then no 32-bit number (such as 1-2) gives 0.
qint16 signedValue(const QByteArray &field)
{
    return qint16(signedDigitsValue(field));
}

// A fully transparent premultiplied ARGB canvas; a zero or negative width or height gives a null
// image, which the callers take as nothing to draw.
QImage transparentCanvas(const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

enum class PreviewMode { Canvas, Touch };

// Draws background, bar and knob in that order, so the knob stays on top. The canvas is the
// background picture's size when one loads; otherwise it is the widget's preview size, which the
// canvas mode widens to cover the bar picture so the bar is not cut off.
QImage drawSlider(const SliderRecord &r, const QString &folder, PreviewMode mode)
{
    const QImage background = projectIconPicture(folder, r.background);
    const QImage bar = projectIconPicture(folder, r.barIcon);
    const QImage knob = projectIconPicture(folder, r.slideButton);
    const QSize widget = previewSize(r.w, r.h);
    QSize size = widget;
    if (!background.isNull())
        size = background.size();
    else if (mode == PreviewMode::Canvas)
        size = size.expandedTo(bar.size());
    QImage image = transparentCanvas(size);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    if (!background.isNull())
        painter.drawImage(0, 0, background);
    if (!bar.isNull())
        painter.drawImage(r.bar_X, r.bar_Y, bar);
    if (!knob.isNull()) {
        // The knob's axis follows the canvas shape, not the direction text: a square or wide
        // canvas slides horizontally.
        const bool horizontal = image.height() <= image.width();
        const int span = int(r.maxValue) - int(r.minValue);
        // part(t) is the initial value's share of the free travel t, and 0 when defaultValue is
        // not positive or the span is 0. Example: min 0, max 100, default 25, bar 200 wide, knob
        // 20 wide: t = 180, part = 25 * 180 / 100 = 45.
        const auto part = [&](int t) {
            return r.defaultValue > 0 && span != 0 ? (int(r.defaultValue) - int(r.minValue)) * t / span : 0;
        };
        // Rotation 0 keeps the design's code. Horizontally, code 0 (L_to_R) measures from the
        // bar's left end and any other code from its right end: in the example above, left is
        // bar_X + 45 for L_to_R and bar_X + 135 otherwise. Vertically, code 2 (U_to_D) measures
        // from the top and any other code from the bottom.
        const int d = slider_turnedDirection(r.direction, 0);
        int left, top;
        if (horizontal) {
            // The knob is centred across the bar; a knob larger than the bar gets a negative
            // offset and overhangs it.
            top = r.bar_Y + (bar.height() - knob.height()) / 2;
            const int t = bar.width() - knob.width();
            left = d == 0 ? r.bar_X + part(t) : r.bar_X + t - part(t);
        } else {
            left = r.bar_X + (bar.width() - knob.width()) / 2;
            const int t = bar.height() - knob.height();
            top = d == 2 ? r.bar_Y + part(t) : r.bar_Y + t - part(t);
        }
        painter.drawImage(left, top, knob);
    }
    // Only the canvas preview shades the touch area, with a translucent fill and a 4-pixel border,
    // in coordinates relative to the widget.
    if (mode == PreviewMode::Canvas) {
        const QColor shade(0, 0, 0, 50);
        painter.setPen(QPen(shade, 4));
        painter.setBrush(shade);
        painter.drawRect(QRect(r.touch_X, r.touch_Y, r.touch_W, r.touch_H));
    }
    return image;
}

}  // namespace

void slider_toCfgLine(QString &line, const SliderRecord &r)
{
    // Writes the fields in exactly the order slider_fromCfgLine reads them, with name after
    // direction and the lock state last; a change on one side needs the same change on the other.
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.touch_X).number(r.touch_Y).number(r.touch_W).number(r.touch_H)
               .number(r.minValue).number(r.maxValue).number(r.defaultValue)
               .number(r.bar_X).number(r.bar_Y)
               .plainText(r.barIcon)
               .plainText(r.slideButton)
               .plainText(r.background)
               .plainText(r.direction)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .finish(r.lockState);
}

void slider_fromCfgLine(SliderRecord &r, const QString &line)
{
    CfgLineReader in(line);
    // Starting from a default record leaves nothing of an earlier read in fields the line does not
    // set.
    r = SliderRecord();
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.writeAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.touch_X = quint16(in.number());
    r.touch_Y = quint16(in.number());
    r.touch_W = quint16(in.number());
    r.touch_H = quint16(in.number());
    const QByteArray minField = in.nextField(true);
    const QByteArray maxField = in.nextField(true);
    const QByteArray defaultField = in.nextField(true);
    // Empty bounds fall back to 0 and 100. A maximum not above the minimum becomes minimum + 1, so
    // min 50 with max 20 gives max 51; the initial value is then clamped into that range.
    r.minValue = minField.isEmpty() ? 0 : signedValue(minField);
    r.maxValue = maxField.isEmpty() ? 100 : signedValue(maxField);
    if (r.maxValue <= r.minValue)
        r.maxValue = qint16(r.minValue + 1);
    r.defaultValue = defaultField.isEmpty() ? 0 : signedValue(defaultField);
    if (r.defaultValue < r.minValue)
        r.defaultValue = r.minValue;
    if (r.defaultValue > r.maxValue)
        r.defaultValue = r.maxValue;
    r.bar_X = quint16(in.number());
    r.bar_Y = quint16(in.number());
    r.barIcon = in.plainText();
    r.slideButton = in.plainText(true);
    r.background = in.plainText(true);
    r.direction = in.plainText(true);
    r.name = in.plainText(true);
    // A line without its own name shows the object name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    // The field is kept as one of the two words Enable or Disable, which the touch header reads.
    r.reportToHost = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.lockState = readLockField(in);
}

int slider_turnedDirection(const QString &direction, int screenRotation)
{
    int code = 0;
    if (direction == QLatin1String("R_to_L"))
        code = 1;
    else if (direction == QLatin1String("U_to_D"))
        code = 2;
    else if (direction == QLatin1String("D_to_U"))
        code = 3;
    // The row is the rotation and the column the unturned code. Example: rotation 1 and "U_to_D"
    // (2) give turned[1][2] = 1, the R_to_L code. A rotation outside 1 to 3 returns the code
    // unturned.
    static const int turned[4][4] = {{0, 1, 2, 3}, {2, 3, 1, 0}, {1, 0, 3, 2}, {3, 2, 0, 1}};
    return screenRotation >= 1 && screenRotation <= 3 ? turned[screenRotation][code] : code;
}

int slider_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    SliderRecord r;
    slider_fromCfgLine(r, line);
    namespace f = pelmora::records::slider;
    // The header comes first; the slider's fields follow it at out + kTouchHeaderSize.
    writeTouchHeader(out, *touchKindByPrefix("slider"), r.reportToHost, c.pagePassFlag, sliderPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // An unreadable bar picture is placed as the 20 x 20 stand-in.
    const QSize bar = loadImageOrPlaceholder(resourceFilePath(c.projectFolder, "Icon", r.barIcon)).size();
    int x, y, w, h;
    // The bar's rectangle is the widget origin plus bar_X, bar_Y, sized by the bar picture itself,
    // and is turned into panel coordinates by the screen rotation; only its origin is stored.
    c.rotateRect(r.x + r.bar_X, r.y + r.bar_Y, bar.width(), bar.height(), &x, &y, &w, &h);
    putField(p, f::barX, quint32(x));
    putField(p, f::barY, quint32(y));
    putField(p, f::barIcon, iconIdWord(r.barIcon));
    putField(p, f::writeAddr, r.writeAddr);
    c.rotateRect(r.x + r.touch_X, r.y + r.touch_Y, r.touch_W, r.touch_H, &x, &y, &w, &h);
    putField(p, f::touchLeft, quint32(x));
    putField(p, f::touchTop, quint32(y));
    // The touch area is stored as inclusive edges: x 10 and width 100 give left 10 and right 109.
    putField(p, f::touchRight, quint32(x + w - 1));
    putField(p, f::touchBottom, quint32(y + h - 1));
    putField(p, f::slideButton, iconIdWord(r.slideButton));
    putField(p, f::direction, quint32(slider_turnedDirection(r.direction, c.screenRotation)));
    // The signed bounds go out as their 16-bit two's-complement patterns, so -5 is written as
    // 65531.
    putField(p, f::maxValue, quint16(r.maxValue));
    putField(p, f::minValue, quint16(r.minValue));
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::x, quint32(x));
    putField(p, f::y, quint32(y));
    putField(p, f::background, iconIdWord(r.background));
    // When the compile collects initial values, the variable at writeAddr starts at the clamped
    // defaultValue.
    if (c.area)
        storeWord(*c.area, r.writeAddr, quint16(r.defaultValue));
    return sliderElementSize;
}

QImage slider_drawPreview(const SliderRecord &record, const QString &folder)
{
    return drawSlider(record, folder, PreviewMode::Canvas);
}

QImage slider_dialogPreviewTouch(const SliderRecord &record, const QString &folder)
{
    return drawSlider(record, folder, PreviewMode::Touch);
}

QImage slider_dialogPreview(const SliderRecord &record, const QString &folder)
{
    const QImage background = projectIconPicture(folder, record.background);
    QImage image = transparentCanvas(background.isNull() ? previewSize(record.w, record.h) : background.size());
    if (!image.isNull() && !background.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, background);
    }
    return image;
}

QImage slider_previewOfLine(const QString &line)
{
    SliderRecord r;
    // A fresh record is read, so the work record is left untouched.
    slider_fromCfgLine(r, line);
    if (r.barIcon.isEmpty())
        return QImage();
    return slider_drawPreview(r, projectDir);
}

}  // namespace kestrune
