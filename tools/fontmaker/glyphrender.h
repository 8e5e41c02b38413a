#pragma once
// Drawing one character of a system font into a glyph cell, measuring its ink and
// packing the cell into the pixel formats of the font files.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace glyvar {

constexpr int kMaxGlyphSize = 255;  // the font file records width and height in one byte

struct GlyphSettings {
    int width = 32;
    int height = 32;
    int pixelFormat = 0;  // 0 1 bit, 1 2 bits, 2 4 bits, 3 8 bits, 4 aRGB4444
    int threshold = 50;   // 1-bit limit: ink above it is set
    int x0 = 0;           // shift of the character in the cell
    int y0 = 0;
    bool bold = false;
    bool italic = false;
};

// The grey value of a pixel, (11 R + 16 G + 5 B) / 32.
int inkLevel(QRgb pixel);

// Draws text white on black into glyph (its current size), centred in a box a quarter
// of the cell height plus 4 pixels taller than the cell and shifted by x0 and y0; with
// leftAligned the leftmost inked column moves to column 0 instead of the x0 shift.
// font's weight and italic flag are set from the settings. scratch, when given, is
// reused between calls.
void drawCharacterGlyph(QImage &glyph, QFont &font, const QString &text, const GlyphSettings &settings,
                        bool leftAligned, QImage *scratch = nullptr);

// Columns from the first to the last inked one; 1 for a glyph without ink.
int measureInkedWidth(const QImage &glyph);

// The width x height pixels of glyph (black outside it) as one glyph bitmap.
void packGlyph1bpp(const QImage &glyph, const GlyphSettings &settings, uchar *out);
void packGlyph2bpp(const QImage &glyph, const GlyphSettings &settings, uchar *out);
void packGlyph4bpp(const QImage &glyph, const GlyphSettings &settings, uchar *out);
void packGlyph8bpp(const QImage &glyph, const GlyphSettings &settings, uchar *out);
void packGlyphArgb4444(const QImage &glyph, const GlyphSettings &settings, uchar *out);
// The packer of settings.pixelFormat (1 bit for a value outside 0..4).
void packGlyph(const QImage &glyph, const GlyphSettings &settings, uchar *out);

// Upper-case hexadecimal digits of value, left-filled with "0" to digits characters.
QString hexCodeText(uint value, int digits);
int hexPairToByte(QChar high, QChar low);
// The code of a code field: its first four characters as hexadecimal byte pairs.
int codeOfField(const QString &text);
// The character of a typed code in the encoding entry (0 GB2312, 1 BIG5, 2 GBK,
// 3 UniCode); empty for a text shorter than four characters.
QString characterOfCode(const QString &codeText, int encodingIndex);

// Paints the 3 x 3 cell of glyph pixel (x / 4, y / 4) on a preview canvas.
void fillPreviewCell(QImage &preview, int x, int y, const QColor &colour);

}  // namespace glyvar
