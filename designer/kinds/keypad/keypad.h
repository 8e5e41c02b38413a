#pragma once
// The keypad kind: a numeric entry field. A touch on it (or the host's key code) opens
// the keypad page over the page; the number typed there goes to a variable, within limits
// when asked. Its record, its configuration line and its compiled touch element.

#include "designer/kinds/cfgline.h"
#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

// The fields that end a keypad, enkeyB or cnkeyB line: the shown name (the object name when
// it is empty), reportToHost, backgroundPage, hostControl, its trigger value and the lock state.
template <typename Record>
void readKeyboardLineEnd(CfgLineReader &in, Record &r)
{
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.reportToHost = enableText(in.option("Enable", true));
    r.backgroundPage = in.plainText(true);
    r.hostControl = enableText(in.option("Enable", true));
    r.hostControl_triggerValue = quint16(in.hex(true));
    r.lockState = readLockField(in);
}

struct KeypadRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0xFFFF;
    quint16 byteLength = 8;  // follows the data type at every table edit; never built
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 kpad_X = 0;  // the keypad page's corner on the screen
    quint16 kpad_Y = 0;
    quint16 input_X = 20;  // the typed text, inside the keypad page
    quint16 input_Y = 10;
    quint16 hostControl_triggerValue = 0;
    qint32 input_Max = 0;  // in the units of the written integer
    qint32 input_Min = 0;
    quint32 fontColor = 0;
    quint8 integerDigit = 20;
    quint8 decimalDigit = 0;
    quint8 fontWidth = 16;
    QString inputLimit = QStringLiteral("false");
    QString alignment = QStringLiteral("Left");
    QString cursorColor = QStringLiteral("Black");
    QString fontID;
    QString dataType = QStringLiteral("short");
    QString pageID;        // the keypad page's number
    QString reservedText;  // carried in the line, never shown nor built
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    QString backgroundPage;  // drawn behind the keypad page while it is placed; never built
    QString hostControl = QStringLiteral("Disable");
    quint16 lockState = 1;
};

extern const KindDescriptor keypadKind;
extern KeypadRecord keypad_workRecord;

constexpr int keypadPayloadLength = pelmora::records::keypad::layout.payloadLength;
constexpr int keypadElementSize = pelmora::elements::kTouchHeaderSize + keypadPayloadLength;  // 42

// The cursor colour of the entry kinds: 0 for exactly "Black", 1 (white) for any other text.
int keypad_colourBit(const QString &colour);

// The bytes of a variable of the data type: uchar and char 1, uint and int 4, longlong 8,
// any other 2.
quint16 keypad_byteLengthOf(const QString &dataType);

void keypad_toCfgLine(QString &line, const KeypadRecord &record);
void keypad_fromCfgLine(KeypadRecord &record, const QString &line);

// The 42-byte touch element; returns 42. The keypad page is placed on the panel and the
// typed text turned within that page (keyboardgeometry.h). Nothing goes to the parameter area.
int keypad_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
