/*
 * Converts a clock widget's record to and from its configuration line, compiles the record into a
 * page element, and paints its canvas preview. The fields written by Clock_toCfgLine must follow
 * the same order that Clock_fromCfgLine reads them in. Both Clock_compilePage and
 * Clock_previewOfLine start by parsing the line with Clock_fromCfgLine. Compiling writes the
 * display header, the rotated position, the icon ids and the fields of all three hands. The
 * preview draws the dial picture, the three hands in fixed directions and then the centre icon.
 */
#include "designer/kinds/clock/clock.h"

#include "designer/common/colors.h"
#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/rgb565.h"

#include <QPainter>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void Clock_toCfgLine(QString &line, const ClockRecord &r)
{
    // There are twenty-two fields before the lock state. Any change in order or form here must
    // match the reads in Clock_fromCfgLine.
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.writeLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.hourHand_L).number(r.hourHand_S).number(r.hourHand_W).colour(r.hourHandColor)
               .number(r.minuteHand_L).number(r.minuteHand_S).number(r.minuteHand_W).colour(r.minuteHandColor)
               .number(r.secondHand_L).number(r.secondHand_S).number(r.secondHand_W).colour(r.secondHandColor)
               .plainText(r.background)
               .plainText(r.reservedText)
               .plainText(r.centerIcon)
               .address(r.parameterAddr)
               .plainText(r.name)
               .finish(r.lockState);
}

void Clock_fromCfgLine(ClockRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    // An empty write address reads as 0 through hex, while parameterAddr below uses address, which
    // gives 0xFFFF when empty.
    r.writeAddr = quint16(in.hex());
    // number keeps only the digits, so a field of "-5" reads as 5.
    r.writeLength = quint16(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    // Narrowing keeps the low 8 bits, so 300 becomes 44.
    r.hourHand_L = quint8(in.number());
    r.hourHand_S = quint8(in.number());
    r.hourHand_W = quint8(in.number());
    r.hourHandColor = quint32(in.hex());
    r.minuteHand_L = quint8(in.number());
    r.minuteHand_S = quint8(in.number());
    r.minuteHand_W = quint8(in.number());
    r.minuteHandColor = quint32(in.hex());
    r.secondHand_L = quint8(in.number());
    r.secondHand_S = quint8(in.number());
    r.secondHand_W = quint8(in.number());
    r.secondHandColor = quint32(in.hex());
    r.background = in.plainText();
    // From here on, fields also end at ';', so a field reached at the line's end never takes the
    // closing ';' into its text.
    r.reservedText = in.plainText(true);
    r.centerIcon = in.plainText(true);
    r.parameterAddr = quint16(in.address(true));
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.lockState = readLockField(in);
}

int Clock_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    ClockRecord r;
    Clock_fromCfgLine(r, line);
    namespace f = pelmora::records::analogClock;
    writeDisplayHeader(out, *displayKind(Clock), c.pagePassFlag, r.parameterAddr, clockPayloadLength);
    uchar *p = out + kDisplayHeaderSize;
    int x, y, w, h;
    // Only the rotated x and y are stored; w and h are computed but unused.
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::x, quint32(x));
    putField(p, f::y, quint32(y));
    putField(p, f::background, quint16(iconIdOf(r.background)));  // -1 (no id) is 0xFFFF
    // With this table, one loop writes the four fields of each hand in the same order.
    const struct {
        quint8 longEnd, shortEnd, width;
        quint32 colour;
        pelmora::records::Field fields[4];
    } hands[] = {
        {r.hourHand_L, r.hourHand_S, r.hourHand_W, r.hourHandColor,
         {f::hourLong, f::hourShort, f::hourWidth, f::hourColour}},
        {r.minuteHand_L, r.minuteHand_S, r.minuteHand_W, r.minuteHandColor,
         {f::minuteLong, f::minuteShort, f::minuteWidth, f::minuteColour}},
        {r.secondHand_L, r.secondHand_S, r.secondHand_W, r.secondHandColor,
         {f::secondLong, f::secondShort, f::secondWidth, f::secondColour}},
    };
    for (const auto &hand : hands) {
        putField(p, hand.fields[0], hand.longEnd);
        putField(p, hand.fields[1], hand.shortEnd);
        putField(p, hand.fields[2], hand.width);
        // The colour is converted to the page's colour format before it is stored.
        putField(p, hand.fields[3], pelmora::storedColour(hand.colour, c.colourFormat));
    }
    putField(p, f::centerIcon, quint16(iconIdOf(r.centerIcon)));
    // Without an area the payload is still written into out but not placed at parameterAddr.
    if (c.area)
        c.area->placeBlock(r.parameterAddr, p, clockPayloadLength, r.objectName, "Clock");
    // The element size is the same fixed value for every clock line.
    return clockElementSize;
}

namespace {

// One hand: a disc at each end and a bar between them, in its colour, pen width D.
// The hand's direction is (dx, dy): its tip lies L pixels that way from the pivot.
void drawHand(QPainter &painter, int cx, int cy, int dx, int dy, int longEnd, int shortEnd, int width,
              quint32 colour)
{
    const QColor c = rgb888ToColor(colour);
    // Example: width 5 gives d 2 and side 4. A hand pointing up with long end 40 gets a tip disc
    // at (cx-2, cy-42, 4, 4) and a bar from cy-38.
    const int d = width / 2;
    const int side = width - 1;
    painter.setPen(QPen(c, 1));
    painter.setBrush(c);
    painter.drawEllipse(QRect(cx + dx * longEnd - d, cy + dy * longEnd - d, side, side));
    painter.drawEllipse(QRect(cx - dx * shortEnd - d, cy - dy * shortEnd - d, side, side));
    // A square cap extends the bar half a width past each end, over the discs.
    painter.setPen(QPen(c, width, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPoint(cx + dx * (longEnd - d), cy + dy * (longEnd - d)),
                     QPoint(cx - dx * (shortEnd - d), cy - dy * (shortEnd - d)));
}

}  // namespace

QImage Clock_drawPreview(const ClockRecord &r, const QString &folder)
{
    const QImage dial = projectIconPicture(folder, r.background);
    const QImage centre = projectIconPicture(folder, r.centerIcon);
    // With no loaded dial the size comes from the record's w and h.
    const QSize size = dial.width() > 0 ? dial.size() : previewSize(r.w, r.h);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size yields a null image, which is returned as it is.
    if (picture.isNull())
        return picture;
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Antialiasing is off, so hands are drawn with whole-pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(0, 0, dial);
    // Integer halves put the pivot of a 240x240 dial at (120,120).
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    // The hands are fixed as hour up, minute left and second down, so the preview shows no
    // particular time.
    drawHand(painter, cx, cy, 0, -1, r.hourHand_L, r.hourHand_S, r.hourHand_W, r.hourHandColor);
    drawHand(painter, cx, cy, -1, 0, r.minuteHand_L, r.minuteHand_S, r.minuteHand_W, r.minuteHandColor);
    drawHand(painter, cx, cy, 0, 1, r.secondHand_L, r.secondHand_S, r.secondHand_W, r.secondHandColor);
    // The centre icon is drawn last so it covers the pivot ends of the hands; it is centred by
    // integer halves.
    if (!centre.isNull())
        painter.drawImage((size.width() - centre.width()) / 2, (size.height() - centre.height()) / 2, centre);
    return picture;
}

QImage Clock_previewOfLine(const QString &line)
{
    ClockRecord r;
    Clock_fromCfgLine(r, line);
    // A clock without a background gets no preview, whatever its hands are.
    if (r.background.isEmpty())
        return QImage();
    return Clock_drawPreview(r, projectDir);
}

}  // namespace kestrune
