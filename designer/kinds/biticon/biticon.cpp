/*
 * Converts bitIcon records to and from configuration lines and compiles a line into a display
 * element, either for a page or for a vice page. Both compile paths share writePageElement and
 * placeBlock. The vice path builds the page element in a local buffer and places the parameter
 * block from that buffer. It then writes the vice form of that buffer into out.
 */
#include "designer/kinds/biticon/biticon.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

#include <algorithm>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

// These are the property rows that bitIcon_paramName searches by key.
const ParamRow bitIcon_paramNames[14] = {
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"bitIndex", "bitIndex", "状态位选择"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"offStateIcon", "offStateIcon", "关状态图标"},
    {"onStateIcon", "onStateIcon", "开状态图标"},
    {"overlap", "overlap", "叠加使能"},
    {"overlay", "overlay", "叠加"},
};

const ParamRow *bitIcon_paramName(const char *key)
{
    // The search is linear and returns the first row whose key matches; an unknown key gives
    // nullptr.
    for (const ParamRow &row : bitIcon_paramNames)
        if (qstrcmp(row.key, key) == 0)
            return &row;
    return nullptr;
}

void bitIcon_toCfgLine(QString &line, const BitIconRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .address(r.writeAddr)
               .number(r.bitIndex)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.offStateIcon)
               .plainText(r.onStateIcon)
               .plainText(r.overlap)
               .plainText(r.name)
               .address(r.overlay)
               .finish(r.lockState);
}

void bitIcon_fromCfgLine(BitIconRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.writeAddr = quint16(in.hex());
    r.bitIndex = quint8(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    // The icon names end at "," only: a ";" belongs to them.
    r.offStateIcon = in.plainText();
    r.onStateIcon = in.plainText();
    // overlap is kept only as "Enable" or "Disable", whatever text the line held.
    r.overlap = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

namespace {

BitIconRecord writePageElement(uchar *out, const QString &line, const CompileContext &c)
{
    BitIconRecord r;
    bitIcon_fromCfgLine(r, line);
    namespace f = pelmora::records::bitIcon;
    // The header's overlap flag is set only when overlap is exactly "Enable".
    writeDisplayHeader(out, *displayKind(BitIcon), c.pagePassFlag, r.parameterAddr, f::layout.payloadLength,
                       r.overlap == QLatin1String("Enable"));
    int rx = 0, ry = 0, rw = 0, rh = 0;
    // The stored x and y are taken from the rectangle after c.rotateRect, not from the record.
    c.rotateRect(r.x, r.y, r.w, r.h, &rx, &ry, &rw, &rh);
    uchar *p = out + kDisplayHeaderSize;
    std::fill(p, p + f::layout.payloadLength, uchar(0));  // the reserved byte 11 stays 0
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::x, quint32(rx));
    putField(p, f::y, quint32(ry));
    putField(p, f::bitIndex, r.bitIndex);
    putField(p, f::offStateIcon, quint16(iconIdOf(r.offStateIcon)));  // -1 (no id) is 0xFFFF
    putField(p, f::onStateIcon, quint16(iconIdOf(r.onStateIcon)));
    putField(p, f::overlay, r.overlay);
    return r;
}

void placeBlock(const BitIconRecord &r, const uchar *element, CompileContext &c)
{
    // With no parameter area, nothing is placed. Otherwise the payload after the display header
    // becomes the block for parameterAddr.
    if (c.area)
        c.area->placeBlock(r.parameterAddr, element + kDisplayHeaderSize, bitIconBlockCount, r.objectName,
                           displayKind(BitIcon)->messageWord, element[4]);
}

}  // namespace

int bitIcon_compilePage(uchar *out, const QString &line, CompileContext &context)
{
    const BitIconRecord r = writePageElement(out, line, context);
    placeBlock(r, out, context);
    return bitIconElementSize;
}

int bitIcon_compileVicePage(uchar *out, const QString &line, CompileContext &context)
{
    // The page form is built on the stack so its block can be placed before out receives the vice
    // form.
    uchar page[bitIconElementSize];
    const BitIconRecord r = writePageElement(page, line, context);
    placeBlock(r, page, context);
    writeViceFromDisplay(out, page, bitIconElementSize, bitIconOverlayOffset);
    // The returned size is the page element's size, the same as for bitIcon_compilePage.
    return bitIconElementSize;
}

}  // namespace kestrune
