/*
 * Turns the slide menu's configuration line into a record and back, and compiles the record into a
 * touch element. slidemenuPro_fromCfgLine reads the fields in the order slidemenuPro_toCfgLine
 * writes them. Both slidemenuPro_compilePage and slidemenuPro_targetVicePage parse the line again
 * and, when pageGoto has text, pass the target page number to the context's setVicePageOfTarget.
 * The direction byte depends on the screen rotation held in the context.
 */
#include "designer/kinds/slidemenupro/slidemenupro.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/rotation.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

namespace {

// Normalises an option field to exactly "Enable" or "Disable"; stop and reportToHost both pass
// through it.
QString optionOf(CfgLineReader &in)
{
    return in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
}

}  // namespace

void slidemenuPro_toCfgLine(QString &line, const SlidemenuProRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.ID)
               .plainText(r.background)
               .plainText(r.pageGoto)
               .plainText(r.direction)
               .plainText(r.stop)
               .number(r.frameWidth).number(r.frameHeight)
               .plainText(r.sIcon)
               .plainText(r.eIcon)
               .number(r.intervalV).number(r.intervalH)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .finish(r.lockState);
}

void slidemenuPro_fromCfgLine(SlidemenuProRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.writeAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.ID = in.number();
    r.background = in.plainText(true);
    r.pageGoto = in.plainText(true);
    r.direction = in.plainText();  // a ";" does not end it
    r.stop = optionOf(in);
    r.frameWidth = qint16(in.number());
    r.frameHeight = qint16(in.number());
    r.sIcon = in.plainText();
    r.eIcon = in.plainText();
    r.intervalV = qint16(in.number());
    r.intervalH = qint16(in.number());
    r.name = in.plainText(true);
    // An empty name takes the object name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.reportToHost = optionOf(in);
    r.lockState = readLockField(in);
}

int slidemenuPro_directionCode(const QString &direction, int screenRotation)
{
    const bool turned = pelmora::turnsSideways(screenRotation);
    const bool vertical = direction == QLatin1String("Vertical") || direction == QLatin1String("Vertical-Loop");
    const bool wraps = direction == QLatin1String("Vertical-Loop") || direction == QLatin1String("Horizontal-Loop");
    // Bit 0 is set when the design's axis and the turned panel agree on horizontal. Unturned,
    // "Vertical" gives 0x00 and "Horizontal-Loop" gives 0x81; turned sideways, "Vertical" gives
    // 0x01.
    return (vertical == turned ? 0x01 : 0x00) | (wraps ? 0x80 : 0x00);
}

int slidemenuPro_targetPage(const QString &pageGoto)
{
    // Both compilePage and targetVicePage go through here, so they name the same page for one
    // pageGoto text.
    return parseDecField(pageGoto);
}

int slidemenuPro_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    SlidemenuProRecord r;
    slidemenuPro_fromCfgLine(r, line);
    namespace f = pelmora::records::slidemenuPro;
    writeTouchHeader(out, *touchKindByPrefix("slidemenuPro"), r.reportToHost, c.pagePassFlag,
                     slidemenuProPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // The window lies in its page's frame in every pass.
    int x = 0, y = 0, w = 0, h = 0;
    c.rotateRectInPage(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    const quint32 left = quint32(x), top = quint32(y), width = quint32(w), height = quint32(h);
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::left, left);
    putField(p, f::top, top);
    // Right and bottom are inclusive: a window at x 10 with width 100 has right 109.
    putField(p, f::right, left + width - 1);
    putField(p, f::bottom, top + height - 1);
    putField(p, f::ID, quint32(r.ID));
    const int page = slidemenuPro_targetPage(r.pageGoto);
    // A pageGoto with no page number is stored as 0xFFFF.
    putField(p, f::pageGoto, page < 0 ? 0xFFFFu : quint32(page));
    // The vice page is set whenever pageGoto has text, even when it yields -1.
    if (!r.pageGoto.isEmpty())
        c.setVicePageOfTarget(page, r.objectName);
    putField(p, f::direction, quint32(slidemenuPro_directionCode(r.direction, c.screenRotation)));
    putField(p, f::stop, r.stop == QLatin1String("Enable") ? 1u : 0u);
    // Widening through quint16 stores a negative value as its 16-bit two's-complement word, so -1
    // becomes 0xFFFF.
    putField(p, f::frameWidth, quint32(quint16(r.frameWidth)));
    putField(p, f::frameHeight, quint32(quint16(r.frameHeight)));
    putField(p, f::sIcon, iconIdWord(r.sIcon));
    putField(p, f::eIcon, iconIdWord(r.eIcon));
    putField(p, f::intervalV, quint32(quint16(r.intervalV)));
    putField(p, f::intervalH, quint32(quint16(r.intervalH)));
    // Only the low 16 bits of ID become the initial value: 70000 is stored as 4464.
    if (c.area)
        storeWord(*c.area, r.writeAddr, quint16(r.ID & 0xFFFF));
    return slidemenuProElementSize;
}

// Uses the same parse and target lookup as compilePage without writing an element; a line with no
// pageGoto leaves the context as it is.
void slidemenuPro_targetVicePage(const QString &line, CompileContext &context)
{
    SlidemenuProRecord r;
    slidemenuPro_fromCfgLine(r, line);
    if (!r.pageGoto.isEmpty())
        context.setVicePageOfTarget(slidemenuPro_targetPage(r.pageGoto), r.objectName);
}

}  // namespace kestrune
