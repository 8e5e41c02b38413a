/*
 * Gives the build its font lookup and its coordinate turning. Rectangles and points are packed as
 * 16-bit halves for the pelmora rotation functions. They are turned within one of three frames:
 * the current pass's page, the page picture or the panel. The current pass's page is the vice page
 * while pagePassFlag is set. setVicePageOfTarget sets the size that this frame uses, so it must
 * run before any turning in a vice pass.
 */
#include "designer/kinds/compilecontext.h"

#include "designer/common/picturepreview.h"
#include "shared/rotation.h"

namespace kestrune {

BuildFont CompileContext::fontFor(int fontId, const QString &objectName) const
{
    // The id must be below both fontCount and the number of loaded fonts; with fontCount 4 and
    // three fonts, id 3 is logged and gets a default BuildFont.
    if (fontId >= 0 && fontId < fontCount && fontId < int(fonts.size()))
        return fonts[size_t(fontId)];
    if (area)
        area->log(objectName, QStringLiteral(": fontlib id is more than max value"));
    return BuildFont{};
}

void CompileContext::setVicePageOfTarget(int page, const QString &objectName)
{
    // An out-of-range page leaves the vice size as it was, without a log.
    if (page < 0 || page >= pageBackgrounds.size())
        return;
    // A background whose text holds "RGBColor" counts as having no picture, like one whose size
    // comes back empty.
    const QSize size = pageBackgrounds.at(page).contains(QLatin1String("RGBColor")) ? QSize() : pageBackgroundSize(page);
    if (size.isEmpty()) {
        if (area)
            area->log(objectName, QStringLiteral(": its page %1 has no picture, the strip takes the page size").arg(page));
        vicePageWidth = pagePictureWidth;
        vicePageHeight = pagePictureHeight;
        return;
    }
    const QSize turned = pelmora::designSizeOf(size, screenRotation);
    vicePageWidth = turned.width();
    vicePageHeight = turned.height();
}

QSize CompileContext::pageBackgroundSize(int page) const
{
    // The design size is used when designWidth is set; otherwise the page picture's size stands
    // in.
    const QSize design = designWidth > 0 ? QSize(designWidth, designHeight) : QSize(pagePictureWidth, pagePictureHeight);
    return pageSizeOf(page, pageBackgrounds, projectFolder, design);
}

namespace {

void rotateRectInFrame(const CompileContext &c, int frameWidth, int frameHeight, int x, int y, int w, int h, int *rx,
                       int *ry, int *rw, int *rh)
{
    // Each value keeps its low 16 bits, so x = -1 is packed as 0xFFFF.
    const quint32 position = quint32(x & 0xFFFF) | (quint32(y & 0xFFFF) << 16);
    const quint32 size = quint32(w & 0xFFFF) | (quint32(h & 0xFFFF) << 16);
    // The result holds x, y, w and h as four 16-bit fields, from the low end up.
    const quint64 r = pelmora::rotateRectInFrame(position, size, c.screenRotation, frameWidth, frameHeight);
    *rx = int(r & 0xFFFF);
    *ry = int((r >> 16) & 0xFFFF);
    *rw = int((r >> 32) & 0xFFFF);
    *rh = int((r >> 48) & 0xFFFF);
}

quint32 rotatePointInFrame(const CompileContext &c, int frameWidth, int frameHeight, int x, int y)
{
    return pelmora::rotatePoint(quint32(x & 0xFFFF) | (quint32(y & 0xFFFF) << 16), quint16(frameWidth),
                                quint16(frameHeight), c.screenRotation);
}

}  // namespace

void CompileContext::rotateRect(int x, int y, int w, int h, int *rx, int *ry, int *rw, int *rh) const
{
    // In a vice pass the frame is the size that setVicePageOfTarget stored.
    const bool vice = pagePassFlag != 0;
    rotateRectInFrame(*this, vice ? vicePageWidth : pagePictureWidth, vice ? vicePageHeight : pagePictureHeight, x, y,
                      w, h, rx, ry, rw, rh);
}

void CompileContext::rotateRectInPage(int x, int y, int w, int h, int *rx, int *ry, int *rw, int *rh) const
{
    rotateRectInFrame(*this, pagePictureWidth, pagePictureHeight, x, y, w, h, rx, ry, rw, rh);
}

void CompileContext::rotateRectInPanel(int x, int y, int w, int h, int *rx, int *ry, int *rw, int *rh) const
{
    // A panel size of zero falls back to the page picture's size.
    rotateRectInFrame(*this, panelWidth > 0 ? panelWidth : pagePictureWidth,
                      panelHeight > 0 ? panelHeight : pagePictureHeight, x, y, w, h, rx, ry, rw, rh);
}

quint32 CompileContext::rotatePoint(int x, int y) const
{
    const bool vice = pagePassFlag != 0;
    return rotatePointInFrame(*this, vice ? vicePageWidth : pagePictureWidth, vice ? vicePageHeight : pagePictureHeight,
                              x, y);
}

quint32 CompileContext::rotatePointInPage(int x, int y) const
{
    return rotatePointInFrame(*this, pagePictureWidth, pagePictureHeight, x, y);
}

}  // namespace kestrune
