#pragma once
// What several widget kinds share beyond the line reader and the element frames: the
// overlay and lock fields of a line, the placement the canvas reads from any record, the
// anchor point turned for the screen, initial values of typed variables, text bytes for a
// font's encoding and initial texts cut to their variable.

#include "designer/common/valuetext.h"
#include "designer/widgets/cfgline.h"
#include "designer/widgets/compilecontext.h"
#include "designer/widgets/kinds.h"

#include <QByteArray>
#include <QString>

namespace kestrune {

// The overlay field: empty 0xFFFF; else parseHexAddrField, 0x8000..0xFFFE read as 0x7FFF.
quint16 readOverlayField(CfgLineReader &in);
// The lock state field: its digits, 0 (or empty) read as 1.
quint16 readLockField(CfgLineReader &in, bool endsAtSemicolon = true);
// A number text as lines keep it: the digits, the first "." and a "-" before any other kept
// character; a second "." ends it, every other character is skipped.
QString numberTextOf(const QByteArray &field);
// A field read whole as a decimal number (a text that is no number gives 0), kept in 16 bits.
quint16 readWholeNumberField(CfgLineReader &in, bool endsAtSemicolon = false);

// The canvas placement of a line, read through the kind's own reader. Records share the
// field names objectName, slot, x, y, w, h and lockState.
template <typename Record, void (*fromCfgLine)(Record &, const QString &)>
bool readPlacementOf(const QString &line, WidgetPlacement *placement)
{
    if (textBeforeColon(line).isEmpty())
        return false;
    Record r;
    fromCfgLine(r, line);
    placement->name = r.objectName;
    placement->slot = r.slot;
    placement->x = r.x;
    placement->y = r.y;
    placement->w = r.w;
    placement->h = r.h;
    placement->lockState = r.lockState;
    return true;
}

// The anchor point (x, y) turned for the screen in the frame of the current pass:
// x in the low, y in the high 16 bits.
quint32 rotateAnchor(const CompileContext &c, int x, int y);
// The anchor x of a point kind: X for alignment 0, X + W/2 for 1, X + W for 2.
int anchorX(int x, int w, int alignment);

// Stores a typed initial value at byte 2*A, high byte first, its width by the data type
// code (bit 7 cleared): 0 one byte at 2A + 1, 4 one byte at 2A, 1 two, 2 four, any other
// eight. False (nothing written) when its last byte does not lie below the area's limit.
bool storeTypedValue(pelmora::elements::ParameterArea &area, int writeAddr, int dataTypeCode, qint64 value);
// The width storeTypedValue writes for a data type code.
int typedValueWidth(int dataTypeCode);

// Stores a 16-bit word high byte first at byte 2*A when 2A + 1 lies below the limit.
bool storeWord(pelmora::elements::ParameterArea &area, int wordAddr, quint16 value);

// A text as a font of the encoding keeps it: UTF-16 code units high byte first for
// encodings 3, 6 and 9; else its GBK bytes, turned into code page 950 for BIG5 (2).
QByteArray fontTextBytes(const QString &text, int encoding);
// The longest leading part of the text whose fontTextBytes fit in maxBytes bytes; whole
// characters only (a surrogate pair or a two-byte character is never split).
QByteArray fontTextBytesCut(const QString &text, int encoding, int maxBytes, bool *cut);
// The UTF-8 bytes of a text cut to at most maxBytes bytes at a character boundary.
QByteArray utf8BytesCut(const QString &text, int maxBytes, bool *cut);

}  // namespace kestrune
