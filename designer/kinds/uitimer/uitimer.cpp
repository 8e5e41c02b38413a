/*
 * Converts UI timer records to and from configuration lines, compiles a line into the module's
 * display element, and draws a preview made of digit icons. The writer and reader share one field
 * order, ending with a fixed number of address and value pairs and then the lock state. Compiling
 * also stores the preset, count and control start values and places the parameter block, but only
 * when a parameter area is present. The control-code helpers turn codes 0 to 3 into labels and
 * back.
 */
#include "designer/kinds/uitimer/uitimer.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindsupport.h"
#include "shared/options.h"

#include <QPainter>
#include <QVector>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void uitimer_toCfgLine(QString &line, const UitimerRecord &r)
{
    CfgLineWriter out(r.objectName);
    out.address(r.parameterAddr)
        .number(r.x).number(r.y).number(r.w).number(r.h)
        .address(r.presetAddr).number(r.presetAddr_value)
        .address(r.countAddr).number(r.countAddr_value)
        .address(r.controlAddr).number(r.controlAddr_value)
        .plainText(r.firstIcon).plainText(r.lastIcon).plainText(r.displayFormat)
        .plainText(r.countMode).plainText(r.globalCounting).plainText(r.reportToHost)
        .plainText(r.name);
    // The number of pairs comes from the array size, so the writer, the reader and the compiler
    // loop always agree. Values are written in address form, and the reader reads them the same
    // way.
    for (size_t i = 0; i < r.writeAddr.size(); ++i)
        out.address(r.writeAddr[i]).address(r.writeAddr_value[i]);
    line = out.finish(r.lockState);
}

void uitimer_fromCfgLine(UitimerRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    // The preset, count and control addresses are read as hex, while parameterAddr is read as an
    // address; each of them is followed by its decimal start value.
    r.presetAddr = quint16(in.hex());
    r.presetAddr_value = quint16(in.number());
    r.countAddr = quint16(in.hex());
    r.countAddr_value = quint16(in.number());
    r.controlAddr = quint16(in.hex());
    r.controlAddr_value = quint16(in.number());
    r.firstIcon = in.plainText();
    r.lastIcon = in.plainText();
    r.displayFormat = in.plainText(true);
    r.countMode = in.plainText(true);
    r.globalCounting = in.plainText(true);
    r.reportToHost = in.plainText(true);
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    for (size_t i = 0; i < r.writeAddr.size(); ++i) {
        r.writeAddr[i] = quint16(in.address(true));
        r.writeAddr_value[i] = quint16(in.address(true));
    }
    r.lockState = readLockField(in);
}

// Any code outside 0 to 2, including negative ones, gets the label for 3, so 7 reads "3:Show timer
// at pause state".
QString uitimer_controlCodeText(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("0:Pause the timer");
    case 1:
        return QStringLiteral("1:Start the timer");
    case 2:
        return QStringLiteral("2:Cancel the timer");
    default:
        return QStringLiteral("3:Show timer at pause state");
    }
}

// Only the prefix is compared, so each label from uitimer_controlCodeText parses back to its code.
// Any other text gives 3.
int uitimer_parseControlCode(const QString &text)
{
    if (text.startsWith(QLatin1String("0:")))
        return 0;
    if (text.startsWith(QLatin1String("1:")))
        return 1;
    if (text.startsWith(QLatin1String("2:")))
        return 2;
    return 3;
}

int uitimer_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    UitimerRecord r;
    uitimer_fromCfgLine(r, line);
    writeDisplayHeader(out, *displayKind(Uitimer), c.pagePassFlag, r.parameterAddr, uitimerPayloadLength);
    namespace f = pelmora::records::uitimer;
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::presetAddr, r.presetAddr);
    putField(p, f::countAddr, r.countAddr);
    putField(p, f::controlAddr, r.controlAddr);
    // The rotated point comes packed, with x in the low 16 bits and y in the high 16 bits.
    const quint32 position = c.rotatePoint(r.x, r.y);
    putField(p, f::x, position & 0xFFFF);
    putField(p, f::y, position >> 16);
    putField(p, f::firstIcon, quint16(iconIdOf(r.firstIcon)));
    putField(p, f::displayFormat, quint32(pelmora::timeFormatCode(r.displayFormat)));
    // Only "+" sets countUp; any other text writes 0.
    putField(p, f::countUp, r.countMode == QLatin1String("+") ? 1 : 0);
    putField(p, f::globalCounting, r.globalCounting == QLatin1String("Enable") ? 1 : 0);
    putField(p, f::reportToHost, r.reportToHost == QLatin1String("Enable") ? 1 : 0);
    // Ties the record's array length to the element's pair count, so the loop cannot run past
    // either one.
    static_assert(std::tuple_size<decltype(r.writeAddr)>::value == f::kWritePairs, "one field value per pair");
    for (int i = 0; i < f::kWritePairs; ++i) {
        putField(p, f::writeAddr, r.writeAddr[size_t(i)], i);
        putField(p, f::writeValue, r.writeAddr_value[size_t(i)], i);
    }
    if (c.area) {
        // A start value whose word lies outside the area is dropped with an error line; the
        // block comes last, so where they overlap the block wins.
        const bool stored = storeWord(*c.area, r.presetAddr, r.presetAddr_value)
                            & storeWord(*c.area, r.countAddr, r.countAddr_value)
                            & storeWord(*c.area, r.controlAddr, r.controlAddr_value);
        if (!stored)
            c.area->log(r.objectName, QStringLiteral(": write address is more than Max value"));
        c.area->placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName, "UITimer");
    }
    return uitimerElementSize;
}

// Returns icon indices, where 0 to 9 are digits and 10 is drawn between groups. For format 1, v
// 3725 is 1 h 2 min 5 s, which gives {0,1,10,0,2,10,0,5}; hours above 99 keep only their last two
// digits.
QVector<int> uitimer_previewOffsets(int code, quint16 v, quint16 preset)
{
    auto two = [](int n) { return QVector<int>{(n / 10) % 10, n % 10}; };
    const int hours = v / 3600;
    const int minutes = (v % 3600) / 60;
    const int seconds = v % 60;
    switch (code) {
    case 1:
        return two(hours) + QVector<int>{10} + two(minutes) + QVector<int>{10} + two(seconds);
    case 2:
        return two(hours) + QVector<int>{10} + two(minutes);
    case 3:
        return two(minutes) + QVector<int>{10} + two(seconds);
    // The number of digits is the digit count of preset, at most 5. With preset 300 and v 42 this
    // gives {0,4,2}, while a preset of 0 gives no digits.
    case 4: {
        int n = 0;
        for (int p = preset; p > 0 && n < 5; p /= 10)
            ++n;
        QVector<int> digits;
        int rest = v;
        for (int i = 0; i < n; ++i, rest /= 10)
            digits.prepend(rest % 10);
        return digits;
    }
    default:
        return {};
    }
}

QImage uitimer_drawPreview(const UitimerRecord &r)
{
    const IconSet icons(r.firstIcon);
    const int code = pelmora::timeFormatCode(r.displayFormat);
    if (!icons.found() || code == 0) {
        const QSize size = previewSize(r.w, r.h);
        return transparentImage(size.width(), size.height());
    }
    // The last icon's id must be more than 8 above the first: first 20 with last 28 gives the 20 x
    // 20 placeholder, while last 29 draws.
    if (iconIdOf(r.lastIcon) <= iconIdOf(r.firstIcon) + 8)
        return transparentImage(20, 20);
    const QImage digit0 = uitimer_loadIconIfExists(r.firstIcon);
    const int d = digit0.width();
    const int w10 = icons.picture(10).width();
    const QVector<int> offsets = uitimer_previewOffsets(code, r.countAddr_value, r.presetAddr_value);
    int width = 0;
    // Each digit takes the width of digit 0 and each separator the width of icon 10. Format 1 with
    // d 16 and w10 8 gives 6·16 + 2·8 = 112.
    if (code == 1)
        width = 6 * d + 2 * w10;
    else if (code == 2 || code == 3)
        width = 4 * d + w10;
    else
        width = offsets.size() * d;
    QImage result = transparentImage(width, digit0.height());
    if (result.isNull())
        return result;
    QPainter painter(&result);
    icons.draw(painter, offsets, 0);
    return result;
}

QImage uitimer_previewOfLine(const QString &line)
{
    UitimerRecord r;
    uitimer_fromCfgLine(r, line);
    // A restored widget shows its pictures only once both are chosen.
    if (r.firstIcon.isEmpty() || r.lastIcon.isEmpty())
        return QImage();
    return uitimer_drawPreview(r);
}

}  // namespace kestrune
