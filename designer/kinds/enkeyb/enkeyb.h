#pragma once
// The enkeyB kind: a text entry with an English keyboard. A touch on it (or the host's key
// code) opens the keyboard page over the page; the text typed there goes to the variables
// from writeAddr on. Its record, its configuration line and its compiled touch element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct EnkeyBRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0xFFFF;
    quint16 wordLength = 16;  // two characters a word
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 hostControl_triggerValue = 0;
    QString inputMode = QStringLiteral("New");  // "New" starts empty, any other text with the variable's text
    QString fontID;
    quint8 fontWidth = 16;
    quint8 fontHeight = 16;
    QString cursorColor = QStringLiteral("White");
    quint32 fontColor = 0;
    quint16 entryBox_X = 0;  // the entry box inside the keyboard page
    quint16 entryBox_Y = 0;
    QString pageID;          // the keyboard page's number
    quint16 keyboard_X = 0;  // the keyboard page's corner on the screen
    quint16 keyboard_Y = 0;
    QString displayFormat = QStringLiteral("normal");  // "Star" masks the text
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    QString backgroundPage;  // drawn behind the keyboard page while it is placed; never built
    QString hostControl = QStringLiteral("Disable");
    quint16 lockState = 1;
};

extern const KindDescriptor enkeyBKind;
extern EnkeyBRecord enkeyB_workRecord;

constexpr int enkeyBPayloadLength = pelmora::records::enkeyB::layout.payloadLength;
constexpr int enkeyBElementSize = pelmora::elements::kTouchHeaderSize + enkeyBPayloadLength;  // 34

void enkeyB_toCfgLine(QString &line, const EnkeyBRecord &record);
void enkeyB_fromCfgLine(EnkeyBRecord &record, const QString &line);

// The 34-byte touch element; returns 34. The keyboard page is placed on the panel and the
// entry box turned within that page (keyboardgeometry.h). Nothing goes to the parameter area.
int enkeyB_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
