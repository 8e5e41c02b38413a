#pragma once
// What the picture keys (button, batVar, popbox) share: the touch area of their elements,
// which the host may take over with a key code, the icon and page words, the options
// they read as "Enable" or "Disable", and the size a key takes from its released picture.

#include "designer/kinds/cfgline.h"
#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/kindtable.h"
#include "shared/kindrecords.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace kestrune {

// Where the right and bottom edges of a key's touch area lie.
enum class KeyEdges { Inclusive, Exclusive };  // x + w - 1 or x + w

struct KeyAreaFields {
    pelmora::records::Field left, top, right, bottom;
};

// Writes the touch area of (x, y, w, h), turned in the frame of the current pass. A key
// fired by the host has 0xFFFF as its left edge and the key code as its top edge; its
// right and bottom edges are written all the same.
void putKeyArea(uchar *payload, const KeyAreaFields &f, const CompileContext &c, const QRect &rect, KeyEdges edges,
                bool hostControl, quint16 triggerValue);

// An option field that is exactly "Enable" (enableText gives the field back).
inline bool isEnabled(const QString &option) { return option == QLatin1String("Enable"); }

// The size of the picture projectDir + "Icon/" + fileName when it really loads; false (and
// the size untouched) for an empty name, a missing file or one that does not read.
bool keyIconSize(const QString &fileName, QSize *size);

// The end of a key's table edit: a locked key keeps its rectangle from before; a key whose
// released picture loads takes the picture's size (a picture that does not load leaves the
// size typed in the table); then the key is kept inside the page and its canvas label
// follows it.
template <typename Record>
void settleKeyRect(const KindDescriptor &kind, Record &r, const QRect &before, const PageFrame &frame)
{
    int x = r.x, y = r.y, w = r.w, h = r.h;
    if (r.lockState == 2)
        x = before.x(), y = before.y(), w = before.width(), h = before.height();
    QSize icon;
    if (keyIconSize(r.unpressedIcon, &icon))
        w = icon.width(), h = icon.height();
    fitRectInPage(&x, &y, &w, &h, frame.pageWidth, frame.pageHeight);
    r.x = qint16(x), r.y = qint16(y), r.w = qint16(w), r.h = qint16(h);
    placeCanvasLabel(kind, r.slot, QRect(r.x, r.y, r.w, r.h), frame.zoom);
}

}  // namespace kestrune
