#pragma once
// Pinyin input of the Chinese keyboard: the typed letters, their lookup in the image's pinyin
// table (directory word 16: 16-byte syllable records, letters in bytes 0-6, the candidates'
// offset from the table's start in two-byte units big-endian in 7-8, their count in 9-10)
// and the candidate line, eight two-byte GB2312 characters a page.

#include <QtGlobal>

namespace vimbrel::elements {

constexpr int kPinyinLetters = 6;
constexpr int kCandidatesPerPage = 8;
constexpr int kSearchedRecords = 420;
constexpr int kPinyinRecordSize = 16;

struct PinyinState {
    quint8 letters[kPinyinLetters] = {};
    quint8 letterCount = 0;
    quint8 candidatePage = 0;
    quint16 candidateCount = 0;   // of the matched syllable; 0 none
    quint32 candidateOffset = 0;  // bytes from the table's start
    quint8 pageBytes = 0;         // bytes of the shown page's candidates (2 each)
    quint8 buffer[kPinyinRecordSize] = {};  // the record read last, then the shown candidates
};

PinyinState &pinyinState();
void resetPinyin();

// Draws the letters on the pinyin line, looks them up and draws the candidate line: the
// syllable whose first letter equals the typed one and that begins with all typed letters,
// searched in table order; a record whose first letter lies above the typed one, or the end
// of the searched records, finds nothing. Without candidates but with letters the candidate
// line shows "Null".
void pinyin_search();
// While the finger is down: a touch strictly inside a shown candidate's cell appends the
// candidate when the text has room for both bytes; the letters are then cleared and the
// screen follows at the release (keyPressed 2). True when a candidate was taken.
bool pinyin_pick();
// Restores the pinyin line and the candidate line from the keyboard picture.
void pinyin_restoreLines();
// Restores the candidate line only.
void pinyin_restoreCandidates();

}  // namespace vimbrel::elements
