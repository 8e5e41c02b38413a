#pragma once
// The constant text part (Plugin/Constant_para_all.bin): one u32 address per (language,
// constant number) row, language-major, then the encoded records of every row that has a
// text, each with its colour and font id.

#include "designer/flash/fontscan.h"
#include "designer/flash/partbuild.h"

namespace kestrune {

// Texts longer than this many encoded bytes cannot be drawn by the module.
constexpr int maxConstantTextBytes = 1023;

// The most text bytes a record's 16-bit count holds.
constexpr int kMaxConstantRecordText = 0xFFFF;

// One record: colour (u24: RGB565 for colourFormat 0, else 0xRRGGBB), font id, count,
// then the text (UTF-16 big-endian for encodings 3, 6 and 9; else GBK, BIG5 for 2, up to
// the first NUL character). A text longer than kMaxConstantRecordText bytes is cut at a
// whole character unit.
QByteArray encodeConstantText(const QString &text, quint32 colour, quint8 fontId, int encoding, int colourFormat);

// Scans the fonts (scan is refreshed), reads projectDir + "Constant_text.csv" with the
// context's language count (one count, at least 1, for the rows and the table) and
// writes Plugin/Constant_para.bin and Plugin/Constant_para_all.bin. Directory pair: the
// start and the constant count N. A text longer than maxConstantTextBytes, or a file
// that cannot be written, fails the part.
PartResult buildConstantParaAll(const PartContext &context, FontScan &scan);

}  // namespace kestrune
