/*
 * Writes a key's touch area into its element's payload fields, and reads the size of a key's
 * picture from the project's Icon folder.
 */
#include "designer/kinds/button/touchkey.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using pelmora::records::putField;

void putKeyArea(uchar *p, const KeyAreaFields &f, const CompileContext &c, const QRect &rect, KeyEdges edges,
                bool hostControl, quint16 triggerValue)
{
    int x, y, w, h;
    // The rectangle is turned first, so all four edges lie in the frame of the current pass.
    c.rotateRect(rect.x(), rect.y(), rect.width(), rect.height(), &x, &y, &w, &h);
    const int inset = edges == KeyEdges::Inclusive ? 1 : 0;
    putField(p, f.left, hostControl ? 0xFFFFu : quint32(x));
    putField(p, f.top, hostControl ? quint32(triggerValue) : quint32(y));
    // Masked to 16 bits. With inclusive edges, x 0 and w 0 give -1, which is written as 0xFFFF.
    putField(p, f.right, quint32(x + w - inset) & 0xFFFF);
    putField(p, f.bottom, quint32(y + h - inset) & 0xFFFF);
}


bool keyIconSize(const QString &fileName, QSize *size)
{
    if (fileName.isEmpty())
        return false;
    // A size with zero or negative width or height counts as a failed load.
    const QSize s = imageSizeOf(resourceFilePath(projectDir, "Icon", fileName));
    if (s.width() <= 0 || s.height() <= 0)
        return false;
    *size = s;
    return true;
}

}  // namespace kestrune
