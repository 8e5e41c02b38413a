#pragma once
// The button kind: a touch key with a released and a pressed picture that reports a value
// to the host and may switch the page; the host may fire it by a key code instead. Its
// record, its configuration line and its compiled touch element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct ButtonRecord {
    quint16 slot = 0xFFFF;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 returnValue = 0x0020;
    quint16 hostControl_triggerValue = 0;
    QString unpressedIcon;
    QString pressedIcon;
    QString pageGoto;  // "Page" and the page number; empty: stay on the page
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    QString hostControl = QStringLiteral("Disable");
    quint16 overlay = 0xFFFF;  // the overlap group the build gives; 0xFFFF none
    quint16 lockState = 1;
};

extern const KindDescriptor buttonKind;
extern ButtonRecord button_workRecord;

constexpr int buttonPayloadLength = pelmora::records::button::layout.payloadLength;
constexpr int buttonElementSize = pelmora::elements::kTouchHeaderSize + buttonPayloadLength;  // 21

void button_toCfgLine(QString &line, const ButtonRecord &record);
void button_fromCfgLine(ButtonRecord &record, const QString &line);

// The 21-byte touch element; returns 21. Nothing goes to the parameter area.
int button_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
