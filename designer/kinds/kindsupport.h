#pragma once
// What several widget kinds share beyond the line reader and the element frames: the
// overlay and lock fields of a line, the placement the canvas reads from any record, the
// anchor point turned for the screen, initial values of typed variables, text bytes for a
// font's encoding and initial texts cut to their variable.

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/compilecontext.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kinds.h"

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QSize>

#include <QByteArray>
#include <QString>

class QStandardItemModel;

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

// Digit counts of a number kind as lines are read: the decimal digits at most
// kMaxShownDecimals, the integer digits at most what kMaxShownDigits leaves of them.
void boundDigitCounts(quint8 &integerDigits, quint8 &decimalDigits);

// The size a widget's preview is drawn at: its own W and H (negative as 0), cut to the
// page the canvas shows (to the design size before a page is shown, to
// previewSideWithoutPage when there is neither), so an outsize line costs no more than
// the page.
constexpr int previewSideWithoutPage = 4096;
QSize previewSize(int w, int h);
// The page the canvas shows, in design pixels, as previewSize bounds sides by it.
QSize shownPageSize();
// The part of a widget's rectangle that lies on a page of the given size (0, 0 to its
// sides): every picture cut from or over the page by a widget's rectangle is made this
// size, so a rectangle larger than any page costs no more than the page. Empty when no
// part lies there (a rectangle of width or height 0 or less has none).
QRect partOnPage(const QRect &rect, const QSize &page);
// A picture whose 0, 0 is a widget's corner, holding source's rectangle part laid at `at`
// from the corner (where the part lies when the widget begins left of or above the page)
// and transparent elsewhere. It reaches to the part's far side, no further than bound
// (the page, at the zoom where one applies), so it never costs more than the page.
QImage laidFromCorner(const QImage &source, const QRect &part, const QPoint &at, const QSize &bound);

// The text of a restored widget that shows the name the user gave it (its "name" row).
inline QString restoredUserName(const QString &, const WidgetPlacement &placement)
{
    return placement.userName;
}

// The anchor x of a point kind: X for alignment 0, X + W/2 for 1, X + W for 2.
int anchorX(int x, int w, int alignment);

// Stores a typed initial value at byte 2*A, high byte first, its width by the data type
// code (bit 7 cleared): 0 one byte at 2A + 1, 4 one byte at 2A, 1 two, 2 four, any other
// eight. False (nothing written) when its last byte does not lie below the area's limit.
bool storeTypedValue(pelmora::elements::ParameterArea &area, int writeAddr, int dataTypeCode, qint64 value);
// The width storeTypedValue writes for a data type code.
int typedValueWidth(int dataTypeCode);
// The words a variable of the named data type takes (its code with bit 7 cleared): 0 and 1
// (and names that are no data type) one word, 2 two, every other code four.
int dataTypeWordWidth(const QString &dataType);

// Stores a 16-bit word high byte first at byte 2*A when 2A + 1 lies below the limit.
bool storeWord(pelmora::elements::ParameterArea &area, int wordAddr, quint16 value);

// The longest leading part of the text whose pelmora::fontTextBytes fit in maxBytes bytes; whole
// characters only (a surrogate pair or a two-byte character is never split).
QByteArray fontTextBytesCut(const QString &text, int encoding, int maxBytes, bool *cut);
// The UTF-8 bytes of a text cut to at most maxBytes bytes at a character boundary.
QByteArray utf8BytesCut(const QString &text, int maxBytes, bool *cut);

// --- the operation set ----------------------------------------------------------
// X, Y, W and H of a new widget from its canvas rectangle, divided by the zoom and truncated.
template <typename Record>
void setDesignRect(Record &r, const QRect &canvasRect, float zoom)
{
    r.x = qint16(truncated(canvasRect.x() / double(zoom)));
    r.y = qint16(truncated(canvasRect.y() / double(zoom)));
    r.w = qint16(truncated(canvasRect.width() / double(zoom)));
    r.h = qint16(truncated(canvasRect.height() / double(zoom)));
}

// The common part of adding a widget: the kind's lowest free slot, its canvas label
// (showing labelText, the object name when null) and the record's slot, object name, name
// and design rectangle. False when every slot is taken (nothing changes then).
template <typename Record>
bool startNewWidget(const KindDescriptor &kind, const NewWidgetRequest &request, const QString &labelText, Record &r,
                    QLabel **label = nullptr)
{
    const int slot = freeSlot(kind);
    if (slot < 0)
        return false;
    const QString name = QLatin1String(kind.prefix) + QLatin1Char('_') + decText(slot);
    QLabel *canvasLabel = createCanvasLabel(kind, slot, name, request.rect, request.canvas, request.normalStyle);
    if (!canvasLabel)
        return false;
    canvasLabel->setText(labelText.isNull() ? name : labelText);
    canvasLabel->show();
    r.slot = quint16(slot);
    setDesignRect(r, request.rect, request.zoom > 0 ? request.zoom : 1.0f);
    r.objectName = name;
    r.name = name;
    if (label)
        *label = canvasLabel;
    return true;
}

// The next free variable word of the request, which then grows by the kind's words; 0
// when the request carries none.
quint16 takeWriteAddress(const NewWidgetRequest &request, int words);

// The left edge of a prompt number width pixels wide anchored at x by its alignment: x
// itself for "Left" (or any other text), half the width before it for "Middle", the whole
// width for "Right".
int promptNumberLeft(int x, int width, const QString &alignment);

// Column 1 of a table row; empty for a row that does not exist.
QString cellText(const QStandardItemModel *model, int row);
// A plain-text cell that would shift the line's fields (holding "," or ";") keeps the old text.
QString plainCell(const QStandardItemModel *model, int row, const QString &old);
// The plain cells of a table whose line stores the name (row 0) after the other rows: rows
// 1 to nameAt - 1, row 0, then rows nameAt to lastRow (none when lastRow < nameAt).
QStringList cellsWithNameAt(const QStandardItemModel *model, const QStringList &old, int nameAt, int lastRow);
// The line of an edited table: object name, ":", the fields joined by ",", then ";".
QString tableLine(const QString &objectName, const QStringList &fields);

// Moves the canvas label of a slot to a design rectangle times the zoom (truncated).
void placeCanvasLabel(const KindDescriptor &kind, int slot, const QRect &design, float zoom);

// The end of applying a table or a property edit: a locked widget keeps its rectangle from
// before, the rectangle is kept inside the page and the canvas label follows it.
template <typename Record>
void settleRect(const KindDescriptor &kind, Record &r, const QRect &before, const PageFrame &frame)
{
    int x = r.x, y = r.y, w = r.w, h = r.h;
    if (r.lockState == 2)
        x = before.x(), y = before.y(), w = before.width(), h = before.height();
    fitRectInPage(&x, &y, &w, &h, frame.pageWidth, frame.pageHeight);
    r.x = qint16(x), r.y = qint16(y), r.w = qint16(w), r.h = qint16(h);
    placeCanvasLabel(kind, r.slot, QRect(r.x, r.y, r.w, r.h), frame.zoom);
}
template <typename Record>
QRect rectOf(const Record &r)
{
    return QRect(r.x, r.y, r.w, r.h);
}
// The look of an icon-digit kind's work record after an edit: its preview, whose size the
// widget takes once both its pictures are chosen (an image of width 0 changes nothing).
template <auto *Work, auto DrawPreview>
QImage pictureLook()
{
    const QImage image = DrawPreview(*Work);
    if (!Work->firstIcon.isEmpty() && !Work->lastIcon.isEmpty() && image.width() > 0) {
        Work->w = qint16(image.width());
        Work->h = qint16(image.height());
    }
    return image;
}

}  // namespace kestrune
