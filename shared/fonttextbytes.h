#pragma once
// A text as the bytes a module font draws: UTF-16 code units for the Unicode and string
// fonts, code-page bytes (GBK, or BIG5 for BIG5 fonts) for the others. The designer's
// element and part writers and the glyph layout of both programs use these.

#include <QByteArray>
#include <QString>

namespace pelmora {

// True for the font encodings whose texts are UTF-16 code units: 3 (Unicode),
// 6 (Unicode with widths) and 9 (string fonts).
bool isUtf16FontEncoding(int encoding);

// The GBK bytes of a text, turned into BIG5 (code page 950) when big5 is set; what GBK or
// BIG5 cannot hold becomes "?". A NUL character gives a 0 byte.
QByteArray codePageTextBytes(const QString &text, bool big5);

// A text for a font of the encoding: UTF-16 code units high byte first for 3, 6 and 9;
// else codePageTextBytes, as BIG5 for 2. Nothing is cut: a NUL character stays.
QByteArray fontTextBytes(const QString &text, int encoding);

// The text up to its first NUL character; all of it when it holds none.
QString textBeforeNul(const QString &text);

}  // namespace pelmora
