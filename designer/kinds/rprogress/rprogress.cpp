/*
 * Handles a rotary progress widget: a ring picture revealed over a background through an angle
 * proportional to its value, with a number beside it in some modes. Lines are parsed with range
 * checks into the record and written back in the same field order. Compiling writes the display
 * element, turns coordinates with the page and, with a parameter area, stores the start value and
 * places the parameter block. The previews stack the background, the cut ring and the number,
 * drawn either with a font file or with digit pictures.
 */
#include "designer/kinds/rprogress/rprogress.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindsupport.h"
#include "shared/fontrender.h"
#include "shared/options.h"
#include "shared/rgb565.h"
#include "shared/trigtables.h"

#include <QPainter>
#include <QPolygon>
#include <QVector>

#include <cmath>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

namespace {

// A signed field: its digits and minus signs read as one decimal number; 0 when it holds
// none or they make no number.
int signedField(CfgLineReader &in)
{
    return signedDigitsValue(in.nextField());
}

// The number picture as drawn with the font file of fontID from projectDir + "FontBin/".
QImage fontNumber(const RProgressRecord &r, const QString &text)
{
    const QString folder = projectDir + QStringLiteral("FontBin/");
    // The first font file whose id's low byte matches fontID wins; with no match the number is
    // left out.
    for (const QString &file : listFontBins(folder)) {
        if ((fontIdOf(file) & 0xFF) == r.fontID)
            return pelmora::renderFontBinText(quint16(r.w), quint16(r.h), text, folder + file, r.fontColor);
    }
    return QImage();
}

// The number picture drawn with the digit pictures counted from firstIcon in the sorted
// Icon listing: digit k at offset k, any other character (the point) at offset 10.
QImage iconNumber(const RProgressRecord &r, const QString &text)
{
    // Only firstIcon chooses the pictures; lastIcon just has to be named.
    if (r.firstIcon.isEmpty() || r.lastIcon.isEmpty())
        return QImage();
    const IconSet icons(r.firstIcon);
    if (!icons.found())
        return QImage();
    const QImage first = icons.picture(0);
    // Each character takes the first picture's width: "12.5" becomes four cells with offsets 1, 2,
    // 10 and 5.
    QImage number = transparentImage(first.width() * text.size(), first.height());
    if (number.isNull())
        return number;
    QVector<int> offsets;
    for (const QChar ch : text)
        offsets << (ch.isDigit() ? ch.digitValue() : 10);
    QPainter painter(&number);
    icons.draw(painter, offsets, 0);
    return number;
}

}  // namespace

void rProgress_toCfgLine(QString &line, const RProgressRecord &r)
{
    // The order of fields is the one rProgress_fromCfgLine reads; both change together.
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.foreground)
               .plainText(r.background)
               .number(r.minValue).number(r.maxValue).number(r.defaultValue)
               .number(r.startAngle).number(r.finalAngle)
               .number(r.promptNum_X).number(r.promptNum_Y)
               .number(r.integerDigit).number(r.decimalDigit)
               .plainText(r.alignment)
               .number(r.fontID)
               .colour(r.fontColor)
               .plainText(r.firstIcon)
               .plainText(r.lastIcon)
               .plainText(r.digitDisplayMode)
               .plainText(r.name)
               .address(r.overlay)
               .finish(r.lockState);
}

void rProgress_fromCfgLine(RProgressRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.writeAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.foreground = in.plainText(true);
    r.background = in.plainText(true);
    r.minValue = qint16(signedField(in));
    r.maxValue = qint16(signedField(in));
    // A maximum below the minimum is raised to minimum + 1, capped at 32767: min 50 and max 10
    // give max 51.
    if (r.maxValue < r.minValue)
        r.maxValue = qint16(qMin(r.minValue + 1, 32767));
    // The start value is held between the corrected bounds, which is why the maximum is fixed
    // first.
    r.defaultValue = qBound(r.minValue, qint16(signedField(in)), r.maxValue);
    // The angles are held to their range before they are kept in 16 bits.
    r.startAngle = qint16(qMin(in.number(), 359));
    r.finalAngle = qint16(qMin(in.number(), 360));
    // A final angle before the start becomes start + 1: start 300 and final 100 give 301.
    if (r.finalAngle < r.startAngle)
        r.finalAngle = qint16(r.startAngle + 1);
    r.promptNum_X = quint16(signedField(in));
    r.promptNum_Y = quint16(signedField(in));
    r.integerDigit = quint8(signedField(in));
    r.decimalDigit = quint8(signedField(in));
    boundDigitCounts(r.integerDigit, r.decimalDigit);
    r.alignment = in.plainText();
    bool ok = false;
    // Read as trimmed decimal text, unlike the numbers above; anything that is not a whole number
    // gives 0.
    r.fontID = QString::fromUtf8(in.nextField()).trimmed().toInt(&ok);
    if (!ok)
        r.fontID = 0;
    r.fontColor = quint32(in.hex());
    r.firstIcon = in.plainText(true);
    r.lastIcon = in.plainText(true);
    r.digitDisplayMode = in.plainText(true);
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

int rProgress_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    RProgressRecord r;
    rProgress_fromCfgLine(r, line);
    namespace f = pelmora::records::rProgress;
    writeDisplayHeader(out, *displayKind(RProgress), c.pagePassFlag, r.parameterAddr, rProgressPayloadLength);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);
    // Turned within the page frame in every pass of the page builder, as the needle.
    int x, y, w, h;
    c.rotateRectInPage(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::x, quint32(x));
    putField(p, f::y, quint32(y));
    putField(p, f::foreground, iconIdWord(r.foreground));
    putField(p, f::background, iconIdWord(r.background));
    putField(p, f::minValue, quint16(r.minValue));
    putField(p, f::maxValue, quint16(r.maxValue));
    putField(p, f::startAngle, quint16(r.startAngle));
    putField(p, f::finalAngle, quint16(r.finalAngle));
    // The number's offset is relative to the widget, so it is added to the widget's origin and
    // turned as a page point; the result packs x in its low 16 bits and y in its high 16.
    const quint32 anchor = c.rotatePointInPage(r.x + r.promptNum_X, r.y + r.promptNum_Y);
    putField(p, f::numberX, anchor & 0xFFFF);
    putField(p, f::numberY, anchor >> 16);
    putField(p, f::integerDigits, r.integerDigit);
    putField(p, f::decimalDigits, r.decimalDigit);
    putField(p, f::alignment, quint32(pelmora::horizontalAlignmentOf(r.alignment)));
    // Only the font id's low byte is kept, the same byte fontNumber matches.
    putField(p, f::fontID, quint32(r.fontID) & 0xFF);
    putField(p, f::fontColor, pelmora::storedColour(r.fontColor, c.colourFormat));
    putField(p, f::firstIcon, iconIdWord(r.firstIcon));
    putField(p, f::lastIcon, iconIdWord(r.lastIcon));
    putField(p, f::numberMode, quint32(pelmora::numSourceCode(r.digitDisplayMode)));
    putField(p, f::overlay, r.overlay);

    if (c.area) {
        // The start value goes into the write word; an address outside the area is logged and
        // compiling continues.
        if (!storeWord(*c.area, r.writeAddr, quint16(r.defaultValue)))
            c.area->log(r.objectName, QStringLiteral(": write address is more than Max value"));
        c.area->placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName,
                           displayKind(RProgress)->messageWord);
    }
    return rProgressElementSize;
}

int rProgress_sweptAngle(const RProgressRecord &r)
{
    // An empty angle or value range reveals nothing and avoids dividing by zero.
    if (r.finalAngle <= r.startAngle || r.maxValue <= r.minValue)
        return 0;
    // Integer arithmetic on the raw value: start 0, final 360, min 0, max 100 and value 25 give
    // 360 * 25 / 100 = 90 degrees.
    const int a = (r.finalAngle - r.startAngle) * r.defaultValue / (r.maxValue - r.minValue);
    // A negative value (below a negative minValue's zero) reveals nothing.
    return qBound(0, a, 360);
}

QImage rProgress_cutRing(const QImage &ring, int angle)
{
    QImage cut = transparentImage(ring.width(), ring.height());
    if (cut.isNull())
        return cut;
    QPainter painter(&cut);
    // Source mode stays set, so the transparent shapes drawn later clear the ring's pixels instead
    // of blending over them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, ring);
    const int a = qBound(0, angle, 360);
    // At 360 or more the whole ring shows; below it the unswept part is cleared.
    if (a >= 360)
        return cut;

    const int fw = ring.width();
    const int fh = ring.height();
    const int cx = fw / 2;
    const int cy = fh / 2;
    // d: the tangent of n degrees (0..45) times a half side, truncated.
    const auto d = [](int n, int half) { return int(pelmora::tanDeg(n) * float(half)); };
    QVector<QRect> rects;
    QPolygon polygon;
    // The sweep starts at the bottom centre and turns clockwise (bottom, left, top, right); each
    // branch clears the quarters not yet reached plus a polygon that trims the current quarter.
    // Example: a 200x200 ring at 30 degrees has cx=cy=100 and d(30,100)=57, so the bottom-left
    // wedge from x=43 to x=100 on the bottom edge stays.
    if (a <= 45) {
        // Rects that reach past the image edge are clipped, so QRect(cx, cy, fw, fh) clears the
        // whole bottom-right quarter.
        rects << QRect(0, 0, fw, cy) << QRect(cx, cy, fw, fh);
        polygon << QPoint(0, cy) << QPoint(0, fh) << QPoint(cx - d(a, cy), fh) << QPoint(cx, cy);
    } else if (a <= 90) {
        rects << QRect(0, 0, fw, cy) << QRect(cx, cy, fw, fh);
        // At exactly 90 degrees d(0, cx) is 0, the triangle collapses, and the whole bottom-left
        // quarter shows.
        polygon << QPoint(0, cy) << QPoint(0, cy + d(90 - a, cx)) << QPoint(cx, cy);
    } else if (a <= 135) {
        rects << QRect(cx, 0, fw, fh);
        polygon << QPoint(0, 0) << QPoint(cx, 0) << QPoint(cx, cy) << QPoint(0, cy - d(a - 90, cx));
    } else if (a <= 180) {
        rects << QRect(cx, 0, fw, fh);
        polygon << QPoint(cx, 0) << QPoint(cx, cy) << QPoint(cx - d(180 - a, cy), 0);
    } else if (a <= 225) {
        rects << QRect(cx, cy, fw, fh);
        polygon << QPoint(cx + d(a - 180, cy), 0) << QPoint(fw, 0) << QPoint(fw, cy) << QPoint(cx, cy);
    } else if (a <= 270) {
        rects << QRect(cx, cy, fw, fh);
        polygon << QPoint(fw, cy - d(270 - a, cx)) << QPoint(fw, cy) << QPoint(cx, cy);
    } else if (a <= 315) {
        polygon << QPoint(fw, cy + d(a - 270, cx)) << QPoint(fw, fh) << QPoint(cx, fh) << QPoint(cx, cy);
    } else {
        polygon << QPoint(cx, cy) << QPoint(cx + d(360 - a, cy), fh) << QPoint(cx, fh);
    }
    // Antialiasing off keeps the cut edges hard, so no half-cleared pixels remain.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0, 0), 1));
    painter.setBrush(QColor(0, 0, 0, 0));
    if (!rects.isEmpty())
        painter.drawRects(rects);
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    return cut;
}

QString rProgress_numberText(const RProgressRecord &r)
{
    const bool icons = pelmora::numSourceCode(r.digitDisplayMode) == 2;
    // Digit pictures have no minus sign (any non-digit draws offset 10), so icon mode shows the
    // magnitude: -125 with one decimal is "-12.5" in a font and "12.5" in pictures.
    const int value = icons ? std::abs(int(r.defaultValue)) : int(r.defaultValue);
    if (r.decimalDigit == 0)
        return decText(value);
    const double scale = std::pow(10.0, double(r.decimalDigit));
    return QString::number(double(value) / scale, 'f', r.decimalDigit);
}

QImage rProgress_dialogPreviewNumber(const RProgressRecord &r)
{
    // Mode code 1 draws with a font file and 2 with digit pictures; any other code shows no
    // number.
    switch (pelmora::numSourceCode(r.digitDisplayMode)) {
    case 1: return fontNumber(r, rProgress_numberText(r));
    case 2: return iconNumber(r, rProgress_numberText(r));
    default: return QImage();
    }
}

QImage rProgress_drawPreview(const RProgressRecord &r, const QString &folder)
{
    const QImage background = projectIconPicture(folder, r.background);
    const QImage ring = projectIconPicture(folder, r.foreground);
    // The canvas takes the background's size, else the ring's, else previewSize of W x H; the
    // pictures are drawn unscaled at the top left.
    const QSize size = background.width() != 0 ? background.size()
                       : ring.width() != 0      ? ring.size()
                                                : previewSize(r.w, r.h);
    QImage preview = transparentImage(size.width(), size.height());
    if (preview.isNull())
        return preview;
    QPainter painter(&preview);
    if (!background.isNull())
        painter.drawImage(0, 0, background);
    if (!ring.isNull())
        painter.drawImage(0, 0, rProgress_cutRing(ring, rProgress_sweptAngle(r)));
    const QImage number = rProgress_dialogPreviewNumber(r);
    if (!number.isNull()) {
        // Its x comes from promptNumberLeft, given the anchor, the number's width and the
        // alignment.
        painter.drawImage(promptNumberLeft(r.promptNum_X, number.width(), r.alignment), r.promptNum_Y, number);
    }
    return preview;
}

QImage rProgress_previewOfLine(const QString &line)
{
    RProgressRecord r;
    rProgress_fromCfgLine(r, line);
    if (r.background.isEmpty() && r.foreground.isEmpty())
        return QImage();
    return rProgress_drawPreview(r, projectDir);
}

QImage rProgress_dialogPreview(const RProgressRecord &r, const QString &folder)
{
    const QImage background = projectIconPicture(folder, r.background);
    const QImage ring = projectIconPicture(folder, r.foreground);
    // Sized by the background alone; the ring never sets the size.
    QImage preview = transparentImage(background.width(), background.height());
    if (preview.isNull())
        return preview;
    QPainter painter(&preview);
    painter.drawImage(0, 0, background);
    if (!ring.isNull()) {
        const int half = ring.height() / 2;
        // Only the ring's lower-left quarter is drawn, in place: for a 200x200 ring the rect (0,
        // 100, 100, 100) lands at (0, 100).
        painter.drawImage(QPoint(0, half), ring, QRect(0, half, ring.width() / 2, half));
    }
    return preview;
}

}  // namespace kestrune
