/*
 * Decodes text one character at a time according to its mode and splits it into lines that fit a
 * width and a box height. Walk::at reads the character at a byte position and returns its kind,
 * its size in bytes and its advance in pixels, with End for anything the mode rejects. measureLine
 * adds up advances from a position until the text ends, a line feed comes, or the next character
 * would not fit. layOut chains measureLine calls, stepping over each line feed, to collect every
 * line's width and the counted characters.
 */
#include "emulator/engine/textlayout.h"

#include "emulator/engine/flashaccess.h"

namespace vimbrel::textlayout {

bool isTwoByteMode(int mode)
{
    return mode == ModeUnicode || mode == ModeUnicodeWidth || mode == ModeCustomList;
}

bool isValidMode(int mode)
{
    return (mode >= ModeGb2312 && mode <= ModeAscii) || mode == ModeUnicodeWidth || mode == ModeCustomList;
}

TextChar Walk::at(int pos) const
{
    TextChar ch;
    const auto ascii = [&](int c, int size) {
        ch.size = size;
        ch.c0 = quint8(c);
        if (c == 0x0A) {
            ch.kind = TextChar::LineFeed;
        } else if (c < 0x20 || c == 0x7F) {
            ch.kind = TextChar::Skip;  // control characters have no glyph and take no room
        } else {
            ch.kind = TextChar::Ascii;
            ch.advance = view->asciiWidth(c) + spacing + 2;
        }
        return ch;
    };
    // Kind End with size 0 is the default result. Running past the length, a zero byte and every
    // rejected character all end the text.
    if (pos >= length)
        return ch;
    if (!isTwoByteMode(mode)) {
        const int b = text[pos];
        if (b >= 1 && b <= 0x7F)
            return ascii(b, 1);
        // A high byte in mode 4, or a lead byte with nothing after it, ends the text.
        if (b == 0 || mode == ModeAscii || pos + 1 >= length)
            return ch;
        const int t = text[pos + 1];
        bool twoByte = false;
        // GB2312 accepts any trail byte; GBK and Big5 need a trail byte of 0x40 or above.
        if (mode == ModeGb2312)
            twoByte = b >= 0xA1 && b <= 0xFE;
        else if (mode == ModeGbk)
            twoByte = b >= 0x81 && b != 0xFF && t >= 0x40;
        else if (mode == ModeBig5)
            twoByte = b >= 0xA1 && t >= 0x40;
        if (!twoByte)
            return ch;
        ch.kind = TextChar::Double;
        ch.size = 2;
        ch.c0 = quint8(b);
        ch.c1 = quint8(t);
        ch.advance = glyphWidth + spacing;
        return ch;
    }
    if (pos + 1 >= length)
        return ch;
    const int code = text[pos] << 8 | text[pos + 1];
    if (mode == ModeCustomList) {
        // In the custom list only 0x000A is special. Other codes below 0x80 are looked up like any
        // code, and a code without a width record ends the text.
        if (code == 0x000A) {
            ch.kind = TextChar::LineFeed;
            ch.size = 2;
            return ch;
        }
        const qint64 record = view->recordWidthAddress(quint8(code >> 8), quint8(code));
        if (record < 0)
            return ch;
        ch.kind = TextChar::Double;
        ch.size = 2;
        ch.c0 = quint8(code >> 8);
        ch.c1 = quint8(code);
        ch.advance = flashU8(quint64(record)) + spacing + 2;
        return ch;
    }
    if (code >= 1 && code <= 0x7F) {
        // The lambda fills ch by reference, so its return value is not needed; the two bytes count
        // as one ASCII character.
        ascii(code, 2);
        return ch;
    }
    if (code == 0 || code < view->startCode() || code > view->endCode())
        return ch;
    ch.kind = TextChar::Double;
    ch.size = 2;
    ch.c0 = quint8(code >> 8);
    ch.c1 = quint8(code);
    if (mode == ModeUnicode) {
        ch.advance = glyphWidth + spacing;
    } else {
        const qint64 record = view->recordWidthAddress(ch.c0, ch.c1);
        // A mode-6 character missing from the width records still advances by spacing +
        // unicodeWidthExtra.
        ch.advance = (record < 0 ? 0 : flashU8(quint64(record))) + spacing + unicodeWidthExtra;
    }
    return ch;
}

Line measureLine(const Walk &walk, int pos, int fitWidth)
{
    Line line;
    for (;;) {
        const TextChar ch = walk.at(pos);
        if (ch.kind == TextChar::End) {
            line.atEnd = true;
            break;
        }
        if (ch.kind == TextChar::LineFeed) {
            line.lineFeed = true;
            break;
        }
        if (ch.kind != TextChar::Skip) {
            // The first character that would pass fitWidth is left for the next line. A character
            // wider than fitWidth on its own gives a zero-width line that does not advance pos.
            if (line.width + ch.advance > fitWidth)
                break;
            line.width += ch.advance;
            ++line.counted;
        }
        pos += ch.size;
    }
    // next points at the line feed, the character that did not fit, or the end, never past it.
    line.next = pos;
    return line;
}

Layout layOut(const Walk &walk, int fitWidth, int boxHeight, int step)
{
    Layout layout;
    int pos = 0;
    for (;;) {
        const Line line = measureLine(walk, pos, fitWidth);
        layout.widths.append(line.width);
        layout.lastWidth = line.width;
        layout.counted += line.counted;
        const qint64 k = layout.widths.size();
        if ((k + 1) * step > boxHeight || line.atEnd || step <= 0)
            break;
        pos = line.next;
        if (line.lineFeed) {
            pos += walk.at(pos).size;
            // In these three modes the line feed also counts toward counted, which sets the
            // password's star count.
            if (walk.mode == ModeBig5 || walk.mode == ModeUnicode || walk.mode == ModeUnicodeWidth)
                ++layout.counted;
        }
    }
    return layout;
}

}  // namespace vimbrel::textlayout
