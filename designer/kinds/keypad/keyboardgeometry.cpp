#include "designer/kinds/keypad/keyboardgeometry.h"

#include "designer/common/valuetext.h"
#include "shared/rotation.h"

namespace kestrune {

quint16 KeyboardGeometry::pointX(int x, int y) const
{
    switch (rotation) {
    case 1: return quint16(page.height() - y);
    case 2: return quint16(page.width() - x);
    case 3: return quint16(y);
    default: return quint16(x);
    }
}

quint16 KeyboardGeometry::pointY(int x, int y) const
{
    switch (rotation) {
    case 1: return quint16(x);
    case 2: return quint16(page.height() - y);
    case 3: return quint16(page.width() - x);
    default: return quint16(y);
    }
}

KeyboardGeometry keyboardGeometry(const CompileContext &c, const QString &pageID, int x, int y)
{
    KeyboardGeometry g;
    g.rotation = c.screenRotation;
    g.page = c.pageBackgroundSize(parseDecField(pageID));
    const int frameW = c.panelWidth > 0 ? c.panelWidth : c.pagePictureWidth;
    const int frameH = c.panelHeight > 0 ? c.panelHeight : c.pagePictureHeight;
    const quint32 position = quint32(x & 0xFFFF) | (quint32(y & 0xFFFF) << 16);
    const quint32 size = quint32(g.page.width() & 0xFFFF) | (quint32(g.page.height() & 0xFFFF) << 16);
    const quint64 turned = pelmora::rotateRectInFrame(position, size, c.screenRotation, frameW, frameH);
    g.cornerX = quint16(turned & 0xFFFF);
    g.cornerY = quint16((turned >> 16) & 0xFFFF);
    return g;
}

}  // namespace kestrune
