/*
 * Looks up the typed pinyin letters in the image's pinyin table in flash and lets a touch pick a
 * Chinese character from the candidate line. pinyin_search draws the letters, scans the table's
 * records in order for the syllable, then reads and draws one page of its candidates, moving
 * candidatePage back to the last page when it lies beyond it. pinyin_pick reads that page again
 * and maps the touch to a cell, appending the two bytes of the candidate under it to the input
 * text. The one buffer holds the record read last during a search and the shown candidates
 * otherwise, so each user fills it before reading it.
 */
#include "emulator/elements/touchkinds/pinyin.h"

#include "emulator/elements/touchkinds/cnkeybrecord.h"
#include "emulator/elements/touchkinds/keyboardinput.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/text.h"
#include "shared/flashimage.h"

#include <algorithm>
#include <cstring>

namespace vimbrel::elements {

namespace {

namespace fl = pelmora::flash;
namespace ck = cnkeyb;

// The module's only state; resetPinyin replaces it with a fresh PinyinState.
PinyinState pinyin;

// Found stops with the record's candidates, Nothing stops with none, and Next reads the following
// record.
enum class Lookup { Found, Nothing, Next };

quint16 bigEndian16(const quint8 *p) { return quint16(p[0] << 8 | p[1]); }

quint32 tableStart() { return engine.directory[fl::PinyinStart]; }
// Records searched: the first 420, no more than the table holds.
int searchedRecords() { return int(std::min<quint32>(kSearchedRecords, engine.directory[fl::PinyinLength] / kPinyinRecordSize)); }

// With no letters typed, first is 0: a record starting with a byte above 0 gives Nothing, one
// starting with 0 gives Found. Only the typed letters are compared, so "ba" matches the first
// record whose letters begin with "ba".
Lookup lookUp(const quint8 *record)
{
    const quint8 first = pinyin.letterCount ? pinyin.letters[0] : 0;
    if (pinyin.letterCount == 0 || first != record[0])
        return first < record[0] ? Lookup::Nothing : pinyin.letterCount == 0 ? Lookup::Found : Lookup::Next;
    for (int i = 0; i < pinyin.letterCount; ++i)
        if (pinyin.letters[i] != record[i])
            return Lookup::Next;
    return Lookup::Found;
}

void search()
{
    // Cleared first so that Nothing or running out of records leaves no candidates.
    pinyin.candidateCount = 0;
    pinyin.candidateOffset = 0;
    const int records = searchedRecords();
    for (int n = 0; n < records; ++n) {
        flashRead(pinyin.buffer, tableStart() + quint32(n) * kPinyinRecordSize, kPinyinRecordSize);
        const Lookup result = lookUp(pinyin.buffer);
        if (result == Lookup::Nothing)
            return;
        if (result == Lookup::Found) {
            pinyin.candidateCount = bigEndian16(pinyin.buffer + 9);
            // The record's offset counts two-byte units; doubling gives bytes from the table's
            // start.
            pinyin.candidateOffset = quint32(bigEndian16(pinyin.buffer + 7)) * 2;
            return;
        }
    }
}

quint16 lineLeft(int xAt) { return quint16(keyboardState().pictureX + cnkeyBField16(xAt)); }
quint16 lineTop(int yAt) { return quint16(keyboardState().pictureY + cnkeyBField16(yAt)); }
const quint8 *record() { return cnkeyBRecord(); }
// One candidate's cell: a glyph's width plus the text spacing.
int candidateCell() { return record()[ck::pinyinWidth] + record()[ck::textSpacing]; }

// Hint-line text in GBK mode with the pinyin font, alignment 3 and the hint colour; its box is
// placed relative to the keyboard picture at the record's x and y fields.
TextRequest hintText(const quint8 *text, int length, int xAt, int yAt, int width)
{
    TextRequest r;
    r.mode = ModeGbk;
    r.fontAddress = cnkeyBField32(ck::pinyinFontAddress);
    r.glyphWidth = record()[ck::pinyinWidth];
    r.glyphHeight = record()[ck::pinyinHeight];
    r.alignment = 3;
    r.paint = keyboardPaint(cnkeyBColour(ck::hintColour));
    r.left = lineLeft(xAt);
    r.top = lineTop(yAt);
    r.right = quint16(r.left + width - 1);
    r.bottom = quint16(r.top + r.glyphHeight - 1);
    r.text = text;
    r.length = quint16(length);
    return r;
}

void readShownPage()
{
    std::memset(pinyin.buffer, 0, sizeof pinyin.buffer);
    // Page n starts 16 bytes (eight two-byte characters) per page past the syllable's candidates;
    // zeroing first leaves zeros after a short last page.
    flashRead(pinyin.buffer, tableStart() + pinyin.candidateOffset + 16u * pinyin.candidatePage, pinyin.pageBytes);
}

}  // namespace

PinyinState &pinyinState() { return pinyin; }

void resetPinyin() { pinyin = PinyinState(); }

void pinyin_search()
{
    drawText(hintText(pinyin.letters, kPinyinLetters, ck::pinyinHintX, ck::pinyinHintY,
                      kPinyinLetters * record()[ck::pinyinWidth]));
    search();
    if (pinyin.candidateCount != 0) {
        // Pages round up: 19 candidates make 3 pages; pages 0 and 1 hold 16 bytes, and page 2, or
        // any later page moved back to it, shows 19 − 16 = 3 candidates in 6 bytes.
        const int pages = (pinyin.candidateCount + kCandidatesPerPage - 1) / kCandidatesPerPage;
        if (pinyin.candidatePage + 1 < pages) {
            pinyin.pageBytes = 2 * kCandidatesPerPage;
        } else {
            pinyin.candidatePage = quint8(pages - 1);
            pinyin.pageBytes = quint8(2 * (pinyin.candidateCount - kCandidatesPerPage * pinyin.candidatePage));
        }
        readShownPage();
        TextRequest r = hintText(pinyin.buffer, pinyin.pageBytes, ck::charHintX, ck::charHintY,
                                 kCandidatesPerPage * candidateCell());
        r.spacing = record()[ck::textSpacing];
        drawText(r);
        return;
    }
    // No letters and no candidates: the candidate line is restored from the keyboard picture
    // rather than showing "Null".
    if (pinyin.letterCount == 0) {
        pinyin_restoreCandidates();
        return;
    }
    static const quint8 null[] = {'N', 'u', 'l', 'l'};
    drawText(hintText(null, int(sizeof null), ck::charHintX, ck::charHintY, kCandidatesPerPage * candidateCell()));
}

bool pinyin_pick()
{
    // The buffer may still hold the last looked-up record, so the shown page is read again.
    readShownPage();
    KeyboardState &k = keyboardState();
    const int x = engineRuntime.touch.x, y = engineRuntime.touch.y;
    const int top = lineTop(ck::charHintY), bottom = top + record()[ck::pinyinHeight];
    if (y <= top || y >= bottom)
        return false;
    for (int n = 0; n < pinyin.pageBytes / 2; ++n) {
        const int left = lineLeft(ck::charHintX) + n * candidateCell();
        if (x <= left || x >= left + candidateCell())
            continue;
        // wordLength counts two-byte characters, so it is doubled and then capped at the input
        // buffer's size.
        const int bound = std::min(2 * int(cnkeyBField16(ck::wordLength)), kInputTextSize);
        if (k.textLength + 2 > bound)
            return false;
        appendInputByte(pinyin.buffer[2 * n], bound);
        appendInputByte(pinyin.buffer[2 * n + 1], bound);
        k.keyPressed = 2;
        pinyin.letterCount = 0;
        std::memset(pinyin.letters, 0, sizeof pinyin.letters);
        return true;
    }
    return false;
}

void pinyin_restoreCandidates()
{
    // Restores the same rectangle the candidate line is drawn in: eight cells wide, one glyph
    // high.
    restoreFromKeyboard(lineLeft(ck::charHintX), lineTop(ck::charHintY), kCandidatesPerPage * candidateCell(),
                        record()[ck::pinyinHeight]);
}

void pinyin_restoreLines()
{
    restoreFromKeyboard(lineLeft(ck::pinyinHintX), lineTop(ck::pinyinHintY), kPinyinLetters * record()[ck::pinyinWidth],
                        record()[ck::pinyinHeight]);
    pinyin_restoreCandidates();
}

}  // namespace vimbrel::elements
