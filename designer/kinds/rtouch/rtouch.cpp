/*
 * Turns the ring slider's configuration line into a record and back, compiles the record into a
 * touch element with the variable's initial value, and draws its canvas and dialog pictures. The
 * writer and the reader visit the fields in one fixed order, so a field added to one must be added
 * to the other at the same place. Every other entry point parses the line with rtouch_fromCfgLine
 * first, so its clamping of the value range, the default value and the angles holds for the
 * compiled element and for the previews. The previews borrow the rProgress kind's ring cutting and
 * number drawing, and feed the number drawing a record built by numberRecordOf.
 */
#include "designer/kinds/rtouch/rtouch.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "shared/options.h"
#include "shared/rgb565.h"
#include "shared/trigtables.h"

#include <QPainter>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

namespace {

// A field of digits and minus signs read as one decimal number; 0 when it holds none or
// they make no number ("1-2"). The caller keeps it in the field's width.
int signedField(CfgLineReader &in)
{
    // Characters other than digits and '-' are dropped, so "-12px" reads as -12 and "a5" reads as
    // 5.
    QByteArray kept;
    for (const char ch : in.nextField())
        if ((ch >= '0' && ch <= '9') || ch == '-')
            kept += ch;
    bool ok = false;
    // An empty kept text fails toInt, so a field with no digit gives 0.
    const int value = kept.toInt(&ok);
    return ok ? value : 0;
}

quint32 iconIdOrNone(const QString &name)
{
    const int id = iconIdOf(name);
    // 0xFFFF is written where the icon name has no id, that is, where iconIdOf returns a negative
    // number.
    return id < 0 ? 0xFFFFu : quint32(id);
}

// The ring gauge record that draws the same prompt number: the rProgress kind's number
// pictures read these fields alone.
RProgressRecord numberRecordOf(const RtouchRecord &r)
{
    // Fields not copied here keep RProgressRecord's defaults.
    RProgressRecord n;
    n.w = r.w;
    n.h = r.h;
    n.defaultValue = r.defaultValue;
    n.promptNum_X = r.promptNum_x;
    n.promptNum_Y = r.promptNum_y;
    n.integerDigit = r.integerDigit;
    n.decimalDigit = r.decimalDigit;
    n.alignment = r.alignment;
    n.fontID = r.fontID;
    n.fontColor = r.fontColor;
    n.firstIcon = r.firstIcon;
    n.lastIcon = r.lastIcon;
    n.digitDisplayMode = r.digitDisplayMode;
    return n;
}

}  // namespace

void rtouch_toCfgLine(QString &line, const RtouchRecord &r)
{
    // Fields go out in the order rtouch_fromCfgLine reads them: the variable address and the
    // overlay use the writer's address form, the font colour its colour form, and the lock state
    // closes the line.
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.foreground)
               .plainText(r.background)
               .plainText(r.slideButton)
               .number(r.slide_R).number(r.touch_R)
               .number(r.minValue).number(r.maxValue).number(r.defaultValue)
               .number(r.startAngle).number(r.finalAngle)
               .number(r.promptNum_x).number(r.promptNum_y)
               .number(r.integerDigit).number(r.decimalDigit)
               .plainText(r.alignment)
               .number(r.fontID)
               .colour(r.fontColor)
               .plainText(r.firstIcon)
               .plainText(r.lastIcon)
               .plainText(r.digitDisplayMode)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .number(r.touch)
               .address(r.overlay)
               .finish(r.lockState);
}

void rtouch_fromCfgLine(RtouchRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.writeAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.foreground = in.plainText(true);
    r.background = in.plainText(true);
    r.slideButton = in.plainText(true);
    // The radii and the value range go through signedField, so stray characters around their
    // digits are ignored.
    r.slide_R = quint16(signedField(in));
    r.touch_R = quint16(signedField(in));
    r.minValue = qint16(signedField(in));
    r.maxValue = qint16(signedField(in));
    // minValue + 1, held to 16 bits: a range that starts at 32767 stays empty.
    if (r.maxValue < r.minValue)
        r.maxValue = qint16(qMin(r.minValue + 1, 32767));
    r.defaultValue = qint16(signedField(in));
    // The default value is held inside the range just settled: with 0..100, a default of 150
    // becomes 100 and -5 becomes 0.
    if (r.defaultValue < r.minValue)
        r.defaultValue = r.minValue;
    if (r.defaultValue > r.maxValue)
        r.defaultValue = r.maxValue;
    // The angles are held to their range before they are kept in 16 bits.
    r.startAngle = qint16(qMin(in.number(), 359));
    r.finalAngle = qint16(qMin(in.number(), 360));
    // A final angle below the start becomes one past it, so start 200 and final 90 give 201. With
    // start 359 this yields 360, which is still inside finalAngle's limit.
    if (r.finalAngle < r.startAngle)
        r.finalAngle = qint16(r.startAngle + 1);
    r.promptNum_x = quint16(signedField(in));
    r.promptNum_y = quint16(signedField(in));
    r.integerDigit = quint8(signedField(in));
    r.decimalDigit = quint8(signedField(in));
    r.alignment = in.plainText();
    bool ok = false;
    // The font id must be a whole number; any other text, an empty field included, gives 0.
    r.fontID = QString::fromUtf8(in.nextField()).toInt(&ok);
    if (!ok)
        r.fontID = 0;
    r.fontColor = quint32(in.hex());
    r.firstIcon = in.plainText(true);
    r.lastIcon = in.plainText(true);
    r.digitDisplayMode = in.plainText(true);
    r.name = in.plainText(true);
    // An empty name takes the object name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    // Only the two words are kept, so later comparisons with "Enable" see exactly one of them.
    r.reportToHost = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.touch = quint8(in.number());
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

int rtouch_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    RtouchRecord r;
    // The record here carries the reader's clamped values. The header comes first, and the payload
    // starts kTouchHeaderSize bytes into out.
    rtouch_fromCfgLine(r, line);
    namespace f = pelmora::records::rtouch;
    writeTouchHeader(out, *touchKindByPrefix("rtouch"), r.reportToHost, c.pagePassFlag, rtouchPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // The ring lies in its page's frame in every pass; only the type word tells the passes apart.
    int x = 0, y = 0, w = 0, h = 0;
    // Only the turned corner x, y is put into the payload; the turned w and h are not part of it.
    c.rotateRectInPage(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    // The anchor is turned as an absolute page point, the widget corner plus the promptNum offset.
    // It comes back packed with x in the low 16 bits and y in the high 16, as the two puts below
    // unpack it.
    const quint32 anchor = c.rotatePointInPage(r.x + r.promptNum_x, r.y + r.promptNum_y);
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::x, quint32(x));
    putField(p, f::y, quint32(y));
    putField(p, f::foreground, iconIdOrNone(r.foreground));
    putField(p, f::background, iconIdOrNone(r.background));
    putField(p, f::slideButton, iconIdOrNone(r.slideButton));
    putField(p, f::slideR, r.slide_R);
    // Only the low byte of touch_R is kept: 300 is stored as 44.
    putField(p, f::touchR, r.touch_R & 0xFFu);
    putField(p, f::minValue, quint16(r.minValue));
    putField(p, f::maxValue, quint16(r.maxValue));
    putField(p, f::startAngle, quint16(r.startAngle));
    putField(p, f::finalAngle, quint16(r.finalAngle));
    putField(p, f::numberX, anchor & 0xFFFF);
    putField(p, f::numberY, anchor >> 16);
    putField(p, f::integerDigits, r.integerDigit);
    putField(p, f::decimalDigits, r.decimalDigit);
    putField(p, f::alignment, quint32(pelmora::horizontalAlignmentOf(r.alignment)));
    // The font id is likewise cut to its low byte.
    putField(p, f::fontID, quint32(r.fontID) & 0xFF);
    // The colour is stored in the build's colour format rather than as the record's raw value.
    putField(p, f::fontColor, pelmora::storedColour(r.fontColor, c.colourFormat));
    putField(p, f::firstIcon, iconIdOrNone(r.firstIcon));
    putField(p, f::lastIcon, iconIdOrNone(r.lastIcon));
    putField(p, f::numberMode, quint32(pelmora::numSourceCode(r.digitDisplayMode)));
    putField(p, f::touch, r.touch);
    putField(p, f::overlay, r.overlay);
    // A variable outside the area (0xFFFF: none) gets no initial value.
    if (c.area)
        storeWord(*c.area, r.writeAddr, quint16(r.defaultValue));
    return rtouchElementSize;
}

int rtouch_sweptAngle(const RtouchRecord &r)
{
    // A value range that does not increase would make the divisor zero or negative, and an angle
    // span that does not increase has nothing to sweep; both give 0.
    if (r.finalAngle <= r.startAngle || r.maxValue <= r.minValue)
        return 0;
    // Integer arithmetic truncates. With min 0, max 100, default 25, start 0 and final 360, the
    // result is 25 x 360 / 100 + 0 = 90.
    const int a = (int(r.defaultValue) - r.minValue) * (int(r.finalAngle) - r.startAngle) /
                      (int(r.maxValue) - r.minValue) + r.startAngle;
    // A record that did not pass the line reader may lie outside its range.
    return qBound(0, a, 360);
}

QPoint rtouch_buttonCentre(const RtouchRecord &r, int a, int cx, int cy)
{
    const float radius = float(r.slide_R);
    const auto s = [radius](int n) { return int(pelmora::sinDeg(n) * radius); };
    const auto c = [radius](int n) { return int(pelmora::cosDeg(n) * radius); };
    // Angle 0 is straight below the centre, and the angle runs on to the left, the top and the
    // right, with each quadrant folded to an offset of 0..90 for sinDeg and cosDeg. With slide_R
    // 50 and centre (100, 100), angle 0 gives (100, 150), 90 gives (50, 100), 180 gives (100, 50)
    // and 270 gives (150, 100).
    if (a <= 90)
        return QPoint(cx - s(a), cy + c(a));
    if (a <= 180)
        return QPoint(cx - c(a - 90), cy - s(a - 90));
    if (a <= 270)
        return QPoint(cx + c(270 - a), cy - s(270 - a));
    return QPoint(cx + c(a - 270), cy + s(a - 270));
}

QImage rtouch_drawPreview(const RtouchRecord &r, const QString &folder)
{
    const QImage background = projectIconPicture(folder, r.background);
    const QImage ring = projectIconPicture(folder, r.foreground);
    const QImage button = projectIconPicture(folder, r.slideButton);
    // The canvas takes the background's size, else the ring's, else W x H through previewSize.
    const QSize size = background.width() > 0 ? background.size()
                       : ring.width() > 0      ? ring.size()
                                               : previewSize(r.w, r.h);
    QImage preview = transparentImage(size.width(), size.height());
    // When transparentImage gives a null image, it is returned before any painting.
    if (preview.isNull())
        return preview;
    const int angle = rtouch_sweptAngle(r);
    QPainter painter(&preview);
    if (!background.isNull())
        painter.drawImage(0, 0, background);
    if (!ring.isNull())
        painter.drawImage(0, 0, rProgress_cutRing(ring, angle));
    if (!button.isNull()) {
        // The button's centre is offset from the ring picture's centre; with no ring picture that
        // centre is (0, 0).
        const QPoint centre = rtouch_buttonCentre(r, angle, ring.width() / 2, ring.height() / 2);
        painter.drawImage(centre.x() - button.width() / 2, centre.y() - button.height() / 2, button);
    }
    const QImage number = rProgress_dialogPreviewNumber(numberRecordOf(r));
    if (!number.isNull()) {
        // The number's left edge depends on alignment and the number's width. Its top is
        // promptNum_y, in the canvas's own frame.
        painter.drawImage(promptNumberLeft(r.promptNum_x, number.width(), r.alignment), r.promptNum_y, number);
    }
    return preview;
}

QImage rtouch_previewOfLine(const QString &line)
{
    RtouchRecord r;
    rtouch_fromCfgLine(r, line);
    // A null image comes back when neither ring nor background is named, before any picture is
    // loaded.
    if (r.background.isEmpty() && r.foreground.isEmpty())
        return QImage();
    return rtouch_drawPreview(r, projectDir);
}

QImage rtouch_dialogPreview(const RtouchRecord &r, const QString &folder)
{
    const QImage background = projectIconPicture(folder, r.background);
    const QImage ring = projectIconPicture(folder, r.foreground);
    // Unlike the canvas preview there is no W x H fallback, so with neither picture the size is
    // empty.
    const QSize size = background.width() > 0 ? background.size() : ring.size();
    QImage preview = transparentImage(size.width(), size.height());
    if (preview.isNull())
        return preview;
    QPainter painter(&preview);
    if (!background.isNull())
        painter.drawImage(0, 0, background);
    if (!ring.isNull()) {
        // The source rectangle is the left half of the ring's lower half, drawn at the same place,
        // so the ring's lower-left quarter covers the background.
        const int half = ring.height() / 2;
        painter.drawImage(QPoint(0, half), ring, QRect(0, half, ring.width() / 2, half));
    }
    return preview;
}

QImage rtouch_dialogPreviewNumber(const RtouchRecord &r)
{
    const QImage number = rProgress_dialogPreviewNumber(numberRecordOf(r));
    // The 10 x 10 transparent picture stands in when the rProgress helper draws no number.
    return number.isNull() ? transparentImage(10, 10) : number;
}

}  // namespace kestrune
