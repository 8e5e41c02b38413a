#pragma once
// The popbox kind: a picture key that opens another page of the project as a pop-up box
// at a place of the panel, optionally dimming the screen behind it and clearing the last
// box first; the host may fire it by a key code instead. Its record, its configuration
// line and its compiled touch element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace kestrune {

struct PopboxRecord {
    quint16 slot = 0xFFFF;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 returnValue = 0;
    quint16 hostControl_triggerValue = 0;
    QString unpressedIcon;
    QString pressedIcon;
    QString pageGoto;  // the page opened as the box ("Page" and its number)
    qint16 box_X = 0;  // the box's corner in design pixels of the screen
    qint16 box_Y = 0;
    QString dimming = QStringLiteral("Disable");
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    QString clearLastPopupBox = QStringLiteral("Disable");
    QString hostControl = QStringLiteral("Disable");
    QString backgroundPage;  // shown behind the box while it is placed; never built
    quint16 lockState = 1;
};

extern const KindDescriptor popboxKind;
extern PopboxRecord popbox_workRecord;

constexpr int popboxPayloadLength = pelmora::records::popbox::layout.payloadLength;
constexpr int popboxElementSize = pelmora::elements::kTouchHeaderSize + popboxPayloadLength;  // 24
constexpr int popboxDimmingBit = 0x01;
constexpr int popboxClearLastBit = 0x02;

void popbox_toCfgLine(QString &line, const PopboxRecord &record);
void popbox_fromCfgLine(PopboxRecord &record, const QString &line);

// The 24-byte touch element; returns 24. The box's place is turned on the whole panel
// (the context's panel size, its page frame while that is 0) with the size of its page
// (the context's pageBackgroundSize), whatever the pass. Nothing goes to the parameter area.
int popbox_compilePage(uchar *out, const QString &line, CompileContext &context);
// The same with the size of the pop-up page given.
int popbox_compileWithPageSize(uchar *out, const PopboxRecord &record, const QSize &popupPage,
                               const CompileContext &context);

}  // namespace kestrune
