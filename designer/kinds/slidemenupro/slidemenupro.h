#pragma once
// The slidemenuPro kind: a window of its page through which the user drags the picture of
// another page (pageGoto), one per page. Its record, its configuration line and its touch
// element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct SlidemenuProRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    qint32 ID = 1;
    qint16 frameWidth = 0;
    qint16 frameHeight = 0;   // "frameHeigth" in its table's keys
    QString pageGoto;         // "Page" and the target page's number; empty for none
    QString stop = QStringLiteral("Disable");
    QString direction = QStringLiteral("Vertical");
    QString background;       // kept in the line, never compiled
    QString sIcon;
    QString eIcon;
    qint16 intervalV = 0;
    qint16 intervalH = 0;
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    quint16 lockState = 1;
};

// The slidemenuPro kind's descriptor and its one work record (defined in slidemenuprokind.cpp).
extern const KindDescriptor slidemenuProKind;
extern SlidemenuProRecord slidemenuPro_workRecord;

constexpr int slidemenuProPayloadLength = pelmora::records::slidemenuPro::layout.payloadLength;
constexpr int slidemenuProElementSize = pelmora::elements::kTouchHeaderSize + slidemenuProPayloadLength;

void slidemenuPro_toCfgLine(QString &line, const SlidemenuProRecord &record);
void slidemenuPro_fromCfgLine(SlidemenuProRecord &record, const QString &line);

// The direction byte: bit 0 set for a strip that moves horizontally on the panel (a turn
// of 90 or 270 degrees swaps the design's axis), bit 7 set for the two "-Loop" words (the
// strip wraps). Texts other than the four words are "Horizontal".
int slidemenuPro_directionCode(const QString &direction, int screenRotation);

// The page number of a pageGoto text (its digits), -1 when it has none.
int slidemenuPro_targetPage(const QString &pageGoto);

// The 30-byte touch element (right and bottom the last pixels of the window, always in
// the page frame) and the low 16 bits of ID as the variable's initial value; returns 30.
int slidemenuPro_compilePage(uchar *out, const QString &line, CompileContext &context);
// The vice frame of the build becomes the size of the menu's target page's picture (nothing
// without a target): the widgets of that page are compiled as vice elements in its frame.
void slidemenuPro_targetVicePage(const QString &line, CompileContext &context);

}  // namespace kestrune
