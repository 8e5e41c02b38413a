#pragma once
// Drawing one character of a font of the flash image (shared/fontbinformat.h): the glyph
// is found by the encoding mode and the character's bytes, its pixel levels become colours
// over the background of the character's cell (cell width x glyph height), and the cell is
// put on a layer. Glyphs are found the way the font maker stores them (code-page rows from
// the lead byte of the font's start code); a character the font does not hold, or a glyph
// whose bytes do not lie in the image, leaves the cell's background only.

#include "shared/fontbinformat.h"

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

#include <optional>

namespace vimbrel {

// FontBinEncoding modes the routines take.
enum GlyphMode : int { ModeGb2312 = 0, ModeGbk = 1, ModeBig5 = 2, ModeUnicode = 3, ModeAscii = 4,
                       ModeUnicodeWidth = 6, ModeCustomList = 9 };

struct FontRef {
    quint8 mode = ModeAscii;
    quint32 address = 0;     // flash address of the font's header
    quint8 glyphWidth = 0;   // the element gives width and height, not the font
    quint8 glyphHeight = 0;
    quint8 pixelFormat = 0;  // 0 1 bit, 1 2 bits, 2 4 bits; others have no glyph pixels
};

// The picture a text is drawn on (background source 1).
struct GivenPicture {
    quint32 origin = 0;      // screen x in bits 0-15, y in bits 16-31
    quint16 width = 0;       // row length in pixels
    quint32 address = 0;
    quint32 colour = 0;      // format 16
    quint8 format = 16;
};

struct TextPaint {
    quint32 foreground = 0;
    quint32 background = 0;
    quint8 fillBackground = 0;   // non-zero: filled cell, 2- and 4-bit levels mixed
    quint8 backgroundSource = 0; // 0 current page, 1 given picture, 2 textBackdropLayer
    GivenPicture picture;
};

// The head of the font at a flash address, decoded by the shared reader (fontbin::parseHeader);
// bytes outside the image read as 0. An "SS" font's entry count is its startCode.
pelmora::fontbin::Header fontHeaderAt(quint32 address);
// The font at a flash address as the text routines take it: the mode, glyph width and glyph
// height the element gives, and the pixel format byte of the head as stored (a value above 4
// is kept, where fontHeaderAt's reads as 0: such a font draws no glyph pixels).
FontRef fontRefAt(quint8 mode, quint32 address, quint8 glyphWidth, quint8 glyphHeight);

// What the text routines and the renderer read of a font: its head, and for mode 9 the
// code list (sized by the font's own count, never cut: a list the image does not wholly
// hold has no code). The list is indexed by code at the view's first lookup and the index
// kept with the view, which belongs to the one text (and thread) drawing it.
class FontView
{
public:
    explicit FontView(const FontRef &font);

    const FontRef &font() const { return m_font; }
    int depth() const { return m_depth; }          // bits per pixel, 0 for no glyph pixels
    qint64 glyphBytes() const { return m_glyphBytes; }
    quint16 startCode() const { return m_start; }
    quint16 endCode() const { return m_end; }
    int asciiWidth(int c) const;                   // inked width of ASCII 0x20..0x7E, else 0
    int listIndex(quint16 code) const;             // mode 9: first position of code, -1 none
    // Flash address of the glyph's first byte in the font's mode, -1 when the font holds
    // no glyph for the character.
    qint64 glyphAddress(quint8 c0, quint8 c1) const;
    qint64 asciiGlyphAddress(int c) const;
    // Address of the width byte in front of a mode 6 or mode 9 glyph record; -1 none.
    qint64 recordWidthAddress(quint8 c0, quint8 c1) const;
    // The glyph of a character given in mode 4 (ASCII: character[0] only) or in the font's
    // own mode (character[0] and character[1]); -1 none.
    qint64 characterGlyph(quint8 mode, const quint8 *character) const;

private:
    FontRef m_font;
    int m_depth = 0;
    qint64 m_glyphBytes = 0;
    quint16 m_start = 0;
    quint16 m_end = 0;
    quint8 m_asciiWidths[95] = {};
    mutable std::optional<pelmora::fontbin::StringCodeIndex> m_codes;  // mode 9, made by listIndex
};

// The three members of the renderer take the font as read once per text (its view) and the
// character in mode 4 (ASCII characters of every font) or in the font's own mode.
// Cell background into composeLayer, glyph over it, cell onto displayLayer at (x, y) (a cell
// wholly on the screen is composed in place on displayLayer, with the same pixels).
// backgroundOnDisplay: the caller has just put the cell's background on displayLayer under
// the cell (a cell composed in place then takes it as it is).
void drawGlyph(const FontView &view, quint8 mode, const TextPaint &paint, int x, int y, int cellWidth,
               const quint8 *character, bool backgroundOnDisplay = false);
// The same for texts on an animated region: source 0 is overlayBackdropLayer and the cell
// goes into overlayLayer.
void drawGlyphOverGif(const FontView &view, quint8 mode, const TextPaint &paint, int x, int y, int cellWidth,
                      const quint8 *character);
// The glyph at glyphAddress (looked up by the caller, as its layout walk found it; -1 none)
// straight into composeLayer at (x, y): no background of its own, no copy.
void drawGlyphComposed(const FontView &view, qint64 glyphAddress, quint32 foreground, quint32 background,
                       bool fill, int x, int y, int cellWidth);

// Whether the cell's background (x, y, cellWidth, height of the screen) is written over the
// whole cell: a filled cell of a valid colour, the text backdrop, or the current page with no
// pop-up open whose pixels lie in the image.
bool glyphCellBackgroundCovers(const TextPaint &paint, int x, int y, int cellWidth, int height);

}  // namespace vimbrel
