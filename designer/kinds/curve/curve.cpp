/*
 * Reads and writes the curve's configuration line, compiles it into its display element and
 * parameter block, and draws its preview. curve_fromCfgLine fills a CurveRecord field by field and
 * normalises the data bounds. curve_compilePage parses the line itself, writes the header, turns
 * the rectangle for the current pass, and takes the scale from curve_scale rather than from the
 * stored yScale. The two preview functions parse a line and draw the record's reference line.
 */
#include "designer/kinds/curve/curve.h"

#include "designer/kinds/cfgline.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindsupport.h"
#include "shared/rgb565.h"

#include <QPainter>
#include <QPen>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

namespace {

// Keeps only the ASCII digits of the field's bytes, so "-5" reads as "5" and "1a2" as "12".
QString digitsOf(const QByteArray &field)
{
    QString digits;
    for (const char c : field)
        if (c >= '0' && c <= '9')
            digits += QLatin1Char(c);
    return digits;
}

// A digits text as a number; 0 for one too long for 64 bits.
qint64 dataValue(const QString &digits)
{
    // toLongLong fails on an empty text or on one beyond the 64-bit range, and either case gives
    // 0.
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

}  // namespace

void curve_toCfgLine(QString &line, const CurveRecord &r)
{
    // The field order here must match the reads in curve_fromCfgLine. yScale is written back
    // unchanged, while the build recomputes it.
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.y_ReferenceLine).number(r.y_ReferenceLine_referenceValue).number(r.yScale)
               .colour(r.lineColor)
               .number(r.channel).number(r.x_Spacing).number(r.lineWidth)
               .plainText(r.name).plainText(r.direction).plainText(r.maxData).plainText(r.minData)
               .finish(r.lockState);
}

void curve_fromCfgLine(CurveRecord &r, const QString &line)
{
    // Each reader call consumes the next field, so the reads below must keep the line's order.
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.y_ReferenceLine = quint16(in.number());
    r.y_ReferenceLine_referenceValue = quint16(in.number());
    r.yScale = quint16(in.number());
    r.lineColor = quint32(in.hex());
    r.channel = quint8(in.number());
    r.x_Spacing = quint8(in.number());
    r.lineWidth = quint8(in.number());
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    // Only an exact "L-R" keeps that direction; any other text or a missing field becomes "R-L".
    r.direction = in.option("L-R", true) ? QStringLiteral("L-R") : QStringLiteral("R-L");
    // Any non-digit characters are dropped before the empty check, so a field with no digits at
    // all becomes "256".
    r.maxData = digitsOf(in.nextField(true));
    if (r.maxData.isEmpty())
        r.maxData = QStringLiteral("256");
    r.minData = digitsOf(in.nextField(true));
    if (r.minData.isEmpty())
        r.minData = QStringLiteral("0");
    // For example, maxData "100" and minData "200" make minData "0". A maxData too long for 64
    // bits counts as 0 here, so any positive minData is then reset.
    if (dataValue(r.maxData) < dataValue(r.minData))
        r.minData = QStringLiteral("0");
    r.lockState = readLockField(in);
}

quint16 curve_scale(int h, const QString &maxData, const QString &minData, bool *equal)
{
    // Only the record's own height and the data range enter. The result is the scale times 256,
    // kept to one decimal through the extra factor of 10.
    const qint64 range = dataValue(maxData) - dataValue(minData);
    *equal = range == 0;
    // Equal bounds would divide by zero, so the fixed scale 256 is returned instead.
    if (range == 0)
        return 256;
    // q is ten times the scale, truncated. For h 100, max 150, min 0: q = 256000 / 150 = 1706, s =
    // 170, and the tenth is 6, so the result is 171. With max 300 instead, q = 853 and the tenth
    // is 3, so the result is 85.
    const qint64 q = qint64(h) * 2560 / range;
    qint64 s = q / 10;
    if (q - 10 * s > 5)
        ++s;
    return quint16(s);
}

int curve_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    CurveRecord r;
    curve_fromCfgLine(r, line);
    // The kind never carries the page-pass flag.
    writeDisplayHeader(out, *displayKind(Curve), 0, r.parameterAddr, curvePayloadLength);
    namespace f = pelmora::records::curve;
    // The curve fields follow the fixed-size display header.
    uchar *p = out + kDisplayHeaderSize;
    int x, y, w, h;
    // The corners are inclusive. For example, x 10 and w 100 give x1 10 and x2 109.
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::x1, quint32(x));
    putField(p, f::y1, quint32(y));
    putField(p, f::x2, quint32(x + w - 1));
    putField(p, f::y2, quint32(y + h - 1));
    putField(p, f::referenceLine, r.y_ReferenceLine);
    putField(p, f::referenceValue, r.y_ReferenceLine_referenceValue);
    bool equal = false;
    // The scale uses the unrotated r.h, not the turned height h.
    putField(p, f::scale, curve_scale(r.h, r.maxData, r.minData, &equal));
    putField(p, f::lineColor, pelmora::storedColour(r.lineColor, c.colourFormat));
    // The direction shares the channel byte as bit 7. For example, channel 3 with "L-R" gives
    // 0x83.
    putField(p, f::channel, r.channel | (r.direction == QLatin1String("L-R") ? 0x80u : 0u));
    putField(p, f::spacing, r.x_Spacing);
    putField(p, f::lineWidth, r.lineWidth);
    // Without a parameter area the element is still written, but nothing is logged or placed.
    if (c.area) {
        if (equal)
            c.area->log(r.objectName, QStringLiteral(": maxData equals minData"));
        // The payload just written is placed as the parameter block at parameterAddr.
        c.area->placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName, "Curve");
    }
    return curveElementSize;
}

QImage curve_drawPreview(const CurveRecord &r)
{
    // A null image, returned as is, leaves the caller with no picture to show.
    const QSize size = previewSize(r.w, r.h);
    QImage image = transparentImage(size.width(), size.height());
    if (image.isNull())
        return image;
    QPainter painter(&image);
    QPen pen(QColor(255, 0, 0));
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    // With pen width 1 the dashes are 3 pixels drawn and 4 pixels skipped. The flat caps keep each
    // dash from growing past its length.
    pen.setDashPattern({3, 4});
    painter.setPen(pen);
    // A reference row at or below the picture's height falls outside the picture and draws
    // nothing.
    painter.drawLine(0, r.y_ReferenceLine, size.width() - 1, r.y_ReferenceLine);
    return image;
}

QImage curve_previewOfLine(const QString &line)
{
    CurveRecord r;
    curve_fromCfgLine(r, line);
    return curve_drawPreview(r);
}

}  // namespace kestrune
