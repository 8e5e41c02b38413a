#pragma once
// The two enlarged previews of a glyph: as the system draws it ("System Pattern") and
// as it is stored in the chosen pixel format ("User Pattern"), four canvas pixels per
// glyph pixel.

#include <QImage>
#include <QRect>

namespace glyvar {

constexpr int kPreviewAreaWidth = 501;
constexpr int kPreviewAreaHeight = 502;

// A black canvas of (4w + 1) x (4h + 1) pixels.
QImage clearedPreviewCanvas(int w, int h);
// The glyph magnified four times in grey levels, without a grid.
QImage systemPatternImage(const QImage &glyph, int w, int h);
// One 3 x 3 cell per glyph pixel on a grey grid, in the levels of the pixel format.
QImage userPatternImage(const QImage &glyph, int w, int h, int pixelFormat, int threshold);
// The grey of a User Pattern cell for a glyph pixel's grey value.
int userPatternLevel(int gray, int pixelFormat, int threshold);
// Where a preview picture of that size stands in its 501 x 502 area.
QRect previewGeometry(int previewWidth, int previewHeight);

}  // namespace glyvar
