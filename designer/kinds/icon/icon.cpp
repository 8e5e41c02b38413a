/*
 * Turns the icon kind's configuration line into an IconRecord and back, works out the initial
 * value of its variable, and compiles it into a page or vice element. icon_fromCfgLine reads the
 * fields in the same order that icon_toCfgLine writes them, and it tidies the display id range and
 * the name as it reads. Both compile entry points parse the line again, write the header and the
 * payload fields, and then store the initial value word. When the context has an area, they also
 * place the parameter block there.
 */
#include "designer/kinds/icon/icon.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

// Each row holds a key, an English label and a Chinese label. icon_fillTable dereferences the
// lookup result for every key in iconRowKeys, so each of those keys must have a row here.
const ParamRow icon_paramNames[18] = {
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"firstIcon", "firstIcon", "首张图片"},
    {"lastIcon", "lastIcon", "末张图片"},
    {"dataFormat", "dataFormat", "图片取模格式"},
    {"defaultDisplayID", "defaultDisplayID", "变量初始值"},
    {"minDisplayID", "minDisplayID", "首张图片映射值"},
    {"maxDisplayID", "maxDisplayID", "末张图片映射值"},
    {"overlap", "overlap", "叠加使能"},
    {"overlay", "overlay", "叠加"},
};

// Linear scan with exact key match that returns the first matching row, or null when no row
// matches.
const ParamRow *icon_paramName(const char *key)
{
    for (const ParamRow &row : icon_paramNames)
        if (qstrcmp(row.key, key) == 0)
            return &row;
    return nullptr;
}

// The field order must match the reads in icon_fromCfgLine. The name comes after maxDisplayID, and
// the object name and lock state frame the line.
void icon_toCfgLine(QString &line, const IconRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .number(r.spareWord)
               .address(r.writeAddr)
               .number(r.byteLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.firstIcon)
               .plainText(r.lastIcon)
               .plainText(r.dataFormat)
               .plainText(r.defaultDisplayID)
               .number(r.minDisplayID)
               .number(r.maxDisplayID)
               .plainText(r.name)
               .plainText(r.overlap)
               .address(r.overlay)
               .finish(r.lockState);
}

void icon_fromCfgLine(IconRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    // Fields 1 to 10 end at "," only: a ";" belongs to them.
    r.parameterAddr = quint16(in.address());
    r.spareWord = quint16(in.number());
    r.writeAddr = quint16(in.hex());
    r.byteLength = quint16(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.firstIcon = in.plainText();
    r.lastIcon = in.plainText();
    r.dataFormat = in.plainText(true);
    r.defaultDisplayID = in.plainText(true);
    r.minDisplayID = quint16(in.number(true));
    if (r.minDisplayID == 0xFFFF)
        r.minDisplayID = 0xFFFE;  // room for the maximum above it
    r.maxDisplayID = quint16(in.number(true));
    // With the minimum capped at 0xFFFE, adding 1 never wraps. For example, a minimum of 10 and a
    // maximum of 5 become a minimum of 10 and a maximum of 11.
    if (r.maxDisplayID < r.minDisplayID)
        r.maxDisplayID = quint16(r.minDisplayID + 1);
    r.name = in.plainText(true);
    // An empty name falls back to the object name, so the table never shows a blank name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    // The text is normalised to exactly one of two values, because writePageElement compares it
    // with "Enable".
    r.overlap = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

bool icon_defaultValue(const IconRecord &r, int *value)
{
    const QString &text = r.defaultDisplayID;
    if (text.isEmpty())
        return false;
    // A dot at index 0 does not count. For example, "5.png" is read as an icon name. If firstIcon
    // has id 3, lastIcon has id 9 and minDisplayID is 100, it gives 100 + (5 − 3) = 102. A name
    // outside 3..9 gives maxDisplayID + 1.
    if (text.indexOf(QLatin1Char('.'), 1) > 0) {
        const int f = iconIdOf(r.firstIcon);
        const int l = iconIdOf(r.lastIcon);
        const int d = iconIdOf(text);
        *value = f <= d && d <= l ? r.minDisplayID + (d - f) : r.maxDisplayID + 1;
        return true;
    }
    bool ok = false;
    // Text that is not a number still returns true, with a value of 0. Larger numbers keep their
    // low 16 bits, so 70000 gives 4464 and −1 gives 65535.
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    *value = ok ? int(number & 0xFFFF) : 0;
    return true;
}

namespace {

// Returns the parsed record so that writeVariables can use it without parsing the line again.
IconRecord writePageElement(uchar *out, const QString &line, const CompileContext &c)
{
    IconRecord r;
    icon_fromCfgLine(r, line);
    // The line's own W and H are used only when no first icon is named.
    int w = r.w, h = r.h;
    if (!r.firstIcon.isEmpty()) {
        // The module shows the first icon's size; an unreadable file rotates a size of 0.
        const QSize size = imageSizeOf(resourceFilePath(c.projectFolder, "Icon", r.firstIcon));
        w = size.width();
        h = size.height();
    }
    namespace f = pelmora::records::icon;
    writeDisplayHeader(out, *displayKind(Icon), c.pagePassFlag, r.parameterAddr, f::layout.payloadLength,
                       r.overlap == QLatin1String("Enable"));
    int rx = 0, ry = 0, rw = 0, rh = 0;
    // The design rectangle goes through the pass's rotation, and only the rotated corner is
    // written to the payload.
    c.rotateRect(r.x, r.y, w, h, &rx, &ry, &rw, &rh);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::x, quint32(rx));
    putField(p, f::y, quint32(ry));
    putField(p, f::firstIcon, quint16(iconIdOf(r.firstIcon)));  // -1 (no id) is 0xFFFF
    putField(p, f::lastIcon, quint16(iconIdOf(r.lastIcon)));
    putField(p, f::minDisplayID, r.minDisplayID);
    putField(p, f::maxDisplayID, r.maxDisplayID);
    putField(p, f::overlay, r.overlay);
    return r;
}

void writeVariables(const IconRecord &r, const uchar *element, CompileContext &c)
{
    // Without an area, the element is still written, but no initial value or parameter block is
    // placed.
    if (!c.area)
        return;
    int value = 0;
    // The word lies at 2A and 2A + 1, high byte first; 2A + 1 must lie below the limit.
    if (icon_defaultValue(r, &value) && !storeWord(*c.area, r.writeAddr, quint16(value)))
        c.area->log(r.objectName, QStringLiteral(": write address is more than Max value"));
    // Copies iconBlockCount block words to parameterAddr, starting from the payload just after the
    // display header.
    c.area->placeBlock(r.parameterAddr, element + kDisplayHeaderSize, iconBlockCount, r.objectName,
                       displayKind(Icon)->messageWord, element[4]);
}

}  // namespace

// Always returns the fixed element size, whatever the line holds.
int icon_compilePage(uchar *out, const QString &line, CompileContext &context)
{
    const IconRecord r = writePageElement(out, line, context);
    writeVariables(r, out, context);
    return iconElementSize;
}

int icon_compileVicePage(uchar *out, const QString &line, CompileContext &context)
{
    // The page layout is built in a local buffer first. writeVariables reads the payload at
    // kDisplayHeaderSize of that layout, so it must run on the page buffer before the buffer is
    // converted into out.
    uchar page[iconElementSize];
    const IconRecord r = writePageElement(page, line, context);
    writeVariables(r, page, context);
    writeViceFromDisplay(out, page, iconElementSize, iconOverlayOffset);
    out[3] = 0;  // the type is a 16-bit word here: no page-pass byte
    return iconElementSize;
}

}  // namespace kestrune
