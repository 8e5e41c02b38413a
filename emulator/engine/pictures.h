#pragma once
// Drawing the flash image's pictures onto the layers: whole pictures, rectangles cut out of
// them, the page background under a rectangle, and icons by number in the current
// language. Pictures with transparency are composed over a backdrop layer (selector 0 page
// background, 1 display, 2 restore, 3 text backdrop, 5 overlay backdrop). A picture whose
// data do not lie wholly in the image draws nothing.

#include <QImage>
#include <QtGlobal>

namespace vimbrel {

// Draws the rectangle (sx, sy, w, h) of the picture at address (row length stride pixels)
// onto target at (dx, dy). 0 when w is 0, otherwise 1 (also when nothing was drawn).
int drawPicture(int dx, int dy, QImage &target, int sx, int sy, int stride, quint32 address, int w, int h,
                int format);
// Whether a picture's data length covers its width x height pixels (rows padded as they
// are drawn) in the plain forms; compressed pictures and plain colours are checked by
// their own readers and pass.
bool pictureDataCovers(int width, int height, quint32 address, quint32 length, int format);
// Draws a whole picture (the descriptor's first five fields) at (dx, dy) of target.
void drawPictureOnto(int width, int height, quint32 address, quint32 length, int format, int backdrop, int dx,
                     int dy, int w, int h, QImage &target);
// Draws the rectangle (sx, sy, w, h) of a picture onto displayLayer at (dx, dy), the page
// background standing behind its transparent pixels; format 16 fills with colour.
void drawPictureCut(int dx, int dy, int sx, int sy, int w, int h, int stride, quint32 address, quint32 colour,
                    int format);
// The page (or pop-up) background under the screen rectangle (sx, sy, w, h) into
// composeLayer at (dx, dy).
void composePageBackground(int dx, int dy, int sx, int sy, int w, int h);
// Icon n of the current language at (x, y); its descriptor stays in lastPictureDescriptor.
void drawIcon(int n, int x, int y, quint8 backdrop, quint8 overlay);

}  // namespace vimbrel
