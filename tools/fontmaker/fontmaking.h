#pragma once
// The font makers: lay out a whole font file in memory, one glyph at a time, in the
// byte layout of shared/fontbinformat.h.

#include "shared/fontbinformat.h"
#include "tools/fontmaker/glyphrender.h"

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QVector>
#include <functional>

namespace glyvar {

// Called after every glyph with the progress bar's value.
using ProgressFn = std::function<void(int progress)>;

// Draws, measures and packs glyphs with one font and one set of glyph settings.
class GlyphWriter
{
public:
    GlyphWriter(const QFont &font, const GlyphSettings &settings);
    qint64 glyphBytes() const { return m_glyphBytes; }
    // Draws text, packs it to out (glyphBytes bytes) and returns its inked width.
    int write(const QString &text, bool leftAligned, uchar *out);

private:
    QFont m_font;
    GlyphSettings m_settings;
    QImage m_glyph;
    QImage m_scratch;
    qint64 m_glyphBytes;
};

struct FontRequest {
    QFont font;
    GlyphSettings settings;
    int spaceDivisor = 3;
    int startCode = 0;
    int endCode = 0;
};

// The refusal message of a code range outside a code page's limits; empty when the
// range is accepted. encoding is GB2312, BIG5 or GBK.
QString codePageRangeRefusal(pelmora::fontbin::Encoding encoding, int startCode, int endCode);

// "AS": the 95 ASCII glyphs.
QByteArray makeAsciiFont(const FontRequest &request, const ProgressFn &progress = {});
// "SS": the distinct UTF-16 code units of text in their order of first appearance.
QVector<ushort> stringFontCharacters(const QString &text);
QByteArray makeStringFont(const FontRequest &request, const QVector<ushort> &characters,
                          const ProgressFn &progress = {});
// "GB", "BG", "GK": whole rows from the start code's lead byte to the end code's.
// For GBK, *widthList receives the inked widths of lead byte A3 (trail A0 and up).
QByteArray makeCodePageFont(const FontRequest &request, pelmora::fontbin::Encoding encoding,
                            const ProgressFn &progress = {}, QString *widthList = nullptr);
// "un": one width byte and glyph per UTF-16 code unit of the range.
QByteArray makeUnicodeFont(const FontRequest &request, const ProgressFn &progress = {});

}  // namespace glyvar
