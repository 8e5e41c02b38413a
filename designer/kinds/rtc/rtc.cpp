/*
 * Turns an RTC widget's configuration line into its record and back, compiles it to a 16-byte
 * display or vice element plus a parameter block, and draws the designer's clock preview from
 * digit pictures. RTC_fromCfgLine feeds every other function. writePageElement fills the element
 * that both compile paths share, and each path places the payload as the parameter block when a
 * compile area exists. The preview maps the display format to a code, takes the picture sequence
 * for the preview clock's time from RTC_previewOffsets, sizes the image from picture widths and
 * draws the pictures in runs split at gaps.
 */
#include "designer/kinds/rtc/rtc.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/previewclock.h"
#include "shared/options.h"

#include <QPainter>
#include <QVector>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

// Writes the fields in the exact order RTC_fromCfgLine reads them back; slot is not written as a
// field.
void RTC_toCfgLine(QString &line, const RTCRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .number(r.reserved)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.firstIcon)
               .plainText(r.lastIcon)
               .plainText(r.displayFormat)
               .plainText(r.name)
               .address(r.overlay)
               .finish(r.lockState);
}

// An empty name falls back to objectName, so the record has a name whenever objectName is
// non-empty.
void RTC_fromCfgLine(RTCRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.reserved = quint16(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.firstIcon = in.plainText();
    r.lastIcon = in.plainText();
    r.displayFormat = in.plainText(true);
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

namespace {

// Fills the display header and payload from the line and returns the parsed record, so callers can
// place its parameter block under its address and object name.
RTCRecord writePageElement(uchar *out, const QString &line, const CompileContext &c)
{
    RTCRecord r;
    RTC_fromCfgLine(r, line);
    namespace f = pelmora::records::rtc;
    writeDisplayHeader(out, *displayKind(Rtc), c.pagePassFlag, r.parameterAddr, f::layout.payloadLength);
    uchar *p = out + kDisplayHeaderSize;
    // rotatePoint packs the page position into one word, with x in the low 16 bits and y in the
    // high 16, as the next two fields unpack it.
    const quint32 position = c.rotatePoint(r.x, r.y);
    putField(p, f::x, position & 0xFFFF);
    putField(p, f::y, position >> 16);
    putField(p, f::firstIcon, quint16(iconIdOf(r.firstIcon)));
    putField(p, f::lastIcon, quint16(iconIdOf(r.lastIcon)));
    putField(p, f::displayFormat, quint32(pelmora::dateFormatCode(r.displayFormat)));
    putField(p, f::overlay, r.overlay);
    return r;
}

}  // namespace

// The payload after the header doubles as the parameter block of rtcBlockCount blocks at
// parameterAddr and is placed only when a compile area exists; the element size is returned either
// way.
int RTC_compilePage(uchar *out, const QString &line, CompileContext &context)
{
    const RTCRecord r = writePageElement(out, line, context);
    if (context.area)
        context.area->placeBlock(r.parameterAddr, out + kDisplayHeaderSize, rtcBlockCount, r.objectName, "RTC");
    return rtcElementSize;
}

int RTC_compileVicePage(uchar *out, const QString &line, CompileContext &context)
{
    // The display element is built in a local buffer first because out receives the converted vice
    // form, which writeViceFromDisplay derives using the overlay offset.
    uchar page[rtcElementSize];
    const RTCRecord r = writePageElement(page, line, context);
    if (context.area)
        context.area->placeBlock(r.parameterAddr, page + kDisplayHeaderSize, rtcBlockCount, r.objectName, "RTC");
    return writeViceFromDisplay(out, page, rtcElementSize, rtcOverlayOffset);
}

// Codes 8 to 11 reuse the patterns of 0 to 3, and code 7 gives the short day name; any code of 12
// or more falls back to pattern 0, all formatted in the preview clock's locale.
QString RTC_sampleText(unsigned int formatCode)
{
    static const char *const patterns[12] = {
        "yyyy/MM/dd hh:mm:ss", "yyyy/MM/dd", "yyyy/MM", "MM/dd", "hh:mm:ss", "hh:mm",
        "mm:ss", "ddd", "yyyy/MM/dd hh:mm:ss", "yyyy/MM/dd", "yyyy/MM", "MM/dd",
    };
    const PreviewTime time = previewTime();
    return time.locale.toString(time.now, QLatin1String(patterns[formatCode < 12 ? formatCode : 0]));
}

// Each number becomes its decimal digits, four for the year and two for the rest, with 10 between
// hour, minute and second; for example, 09:05:30 under code 4 gives 0 9 10 0 5 10 3 0. Where code
// 0 always leaves the -1 gap, code 8 puts the day mark 13 when dayMark is set.
QVector<int> RTC_previewOffsets(int code, const QDateTime &time, bool dayMark)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    auto two = [](int v) { return QVector<int>{(v / 10) % 10, v % 10}; };
    const int year = date.year() % 10000;
    const QVector<int> Y{year / 1000, (year / 100) % 10, (year / 10) % 10, year % 10};
    const QVector<int> M = two(date.month());
    const QVector<int> D = two(date.day());
    const QVector<int> hms = two(clock.hour()) + QVector<int>{10} + two(clock.minute()) + QVector<int>{10}
                             + two(clock.second());
    const QVector<int> mark13 = dayMark ? QVector<int>{13} : QVector<int>{};
    switch (code) {
    case 0:
        return Y + QVector<int>{11} + M + QVector<int>{12} + D + QVector<int>{-1} + hms;
    case 1:
        return Y + QVector<int>{11} + M + QVector<int>{12} + D;
    case 2:
        return Y + QVector<int>{11} + M;
    case 3:
        return M + QVector<int>{12} + D;
    case 4:
        return hms;
    case 5:
        return two(clock.hour()) + QVector<int>{10} + two(clock.minute());
    case 6:
        return two(clock.minute()) + QVector<int>{10} + two(clock.second());
    case 8:
        return Y + QVector<int>{11} + M + QVector<int>{12} + D + (dayMark ? mark13 : QVector<int>{-1}) + hms;
    case 9:
        return Y + QVector<int>{11} + M + QVector<int>{12} + D + mark13;
    case 10:
        return Y + QVector<int>{11} + M + QVector<int>{12};
    case 11:
        return M + QVector<int>{12} + D + mark13;
    default:
        return {};
    }
}

QImage RTC_drawPreview(const RTCRecord &r)
{
    const QImage blank = transparentImage(20, 20);
    const IconSet icons(r.firstIcon);
    if (!icons.found())
        return blank;
    const PreviewTime time = previewTime();
    const int code = pelmora::dateFormatCode(r.displayFormat);
    const int firstId = iconIdOf(r.firstIcon);

    // Format 7 draws a single picture: the one among offsets 11 to 20 whose id is firstId + 14 +
    // the weekday. Wednesday (3), for example, needs firstId + 17; if none matches, the result is
    // a null image.
    if (code == 7) {
        const int dayOfWeek = time.now.date().dayOfWeek() % 7;  // 0 Sunday .. 6 Saturday
        for (int offset = 11; offset <= 20; ++offset) {
            if (icons.idAt(offset) >= 0 && icons.idAt(offset) == firstId + 14 + dayOfWeek) {
                const QImage day = icons.picture(offset);
                if (day.isNull())
                    return QImage();
                QImage result = transparentImage(day.width(), day.height());
                QPainter painter(&result);
                painter.drawImage(0, 0, day);
                return result;
            }
        }
        return QImage();
    }
    // The marks start at offset 11, so a set whose last id does not pass firstId + 10 cannot draw
    // a date or time.
    if (iconIdOf(r.lastIcon) <= firstId + 10)
        return blank;

    const QImage digit0 = icons.picture(0);
    const int d = digit0.width();
    const int w10 = icons.picture(10).width();
    const int w11 = icons.picture(11).width();
    const int w12 = icons.picture(12).width();
    // The day mark counts only when offset 13 holds exactly firstId + 13.
    const bool dayMark = icons.idAt(13) >= 0 && icons.idAt(13) == firstId + 13;
    const int w13 = dayMark ? icons.picture(13).width() : w11;
    // Widths assume every digit is as wide as digit 0, plus the marks and separators the format
    // uses; code 5 with d 12 and w10 6 gives 4 x 12 + 6 = 54.
    int width = 0;
    switch (code) {
    case 0:
    case 8:
        width = 14 * d + w11 + w12 + w13 + 2 * w10;
        break;
    case 1:
        width = 8 * d + w11 + w12;
        break;
    case 2:
        width = 6 * d + w11 + w12;
        break;
    case 3:
        width = 4 * d + w12;
        break;
    case 4:
        width = 6 * d + 2 * w10;
        break;
    case 5:
    case 6:
        width = 4 * d + w10;
        break;
    case 9:
        width = 8 * d + w11 + w12 + w13;
        break;
    case 10:
        width = 6 * d + w11 + w12;
        break;
    case 11:
        width = 4 * d + w12 + w13;
        break;
    default:
        break;
    }
    QImage result = transparentImage(width, digit0.height());
    if (result.isNull())
        return result;
    QPainter painter(&result);
    int x = 0;
    QVector<int> run;
    // Offsets gather into runs; each -1 draws the run so far and moves x on by the month mark's
    // width before the next run starts.
    for (const int offset : RTC_previewOffsets(code, time.now, dayMark)) {
        if (offset >= 0) {
            run.append(offset);
            continue;
        }
        x = icons.draw(painter, run, x) + w12;  // the gap between date and time
        run.clear();
    }
    // Draws whatever run follows the last gap, which is the whole sequence when there is none.
    icons.draw(painter, run, x);
    return result;
}

QImage RTC_previewOfLine(const QString &line)
{
    RTCRecord r;
    RTC_fromCfgLine(r, line);
    // A restored widget shows its pictures only once both are chosen.
    if (r.firstIcon.isEmpty() || r.lastIcon.isEmpty())
        return QImage();
    return RTC_drawPreview(r);
}

}  // namespace kestrune
