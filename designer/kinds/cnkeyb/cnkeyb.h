#pragma once
// The cnkeyB kind: a text entry with a Chinese pinyin keyboard. A touch on it (or the
// host's key code) opens the keyboard page over the page; the typed letters and the
// candidate characters are shown inside that page, and the chosen text goes to the
// variables from writeAddr on. Its record, its configuration line and its compiled touch
// element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct CnkeyBRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0xFFFF;
    quint16 wordLength = 16;  // two bytes a word
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    QString displayMode = QStringLiteral("New");  // "New" starts empty, any other text with the variable's text
    QString textFont;
    quint8 textWidth = 16;
    quint8 textHeight = 16;
    QString pinyinFont;  // the font of the typed letters and the candidates
    quint8 pinyinWidth = 16;
    quint8 pinyinHeight = 16;
    QString cursorColor = QStringLiteral("White");
    quint32 inputTextColor = 0;
    quint16 inputText_X = 0;  // points inside the keyboard page
    quint16 inputText_Y = 0;
    quint32 hintColor = 0;
    quint16 pinyinHint_X = 10;
    quint16 pinyinHint_Y = 24;
    quint16 charHint_X = 10;
    quint16 charHint_Y = 48;
    quint16 textSpacing = 3;  // between candidates; built as its low byte
    quint16 hostControl_triggerValue = 0;
    QString pageID;          // the keyboard page's number
    quint16 keyboard_X = 0;  // the keyboard page's corner on the screen
    quint16 keyboard_Y = 0;
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    QString backgroundPage;  // drawn behind the keyboard page while it is placed; never built
    QString hostControl = QStringLiteral("Disable");
    quint16 lockState = 1;
};

extern const KindDescriptor cnkeyBKind;
extern CnkeyBRecord cnkeyB_workRecord;

constexpr int cnkeyBPayloadLength = pelmora::records::cnkeyB::layout.payloadLength;
constexpr int cnkeyBElementSize = pelmora::elements::kTouchHeaderSize + cnkeyBPayloadLength;  // 48

void cnkeyB_toCfgLine(QString &line, const CnkeyBRecord &record);
void cnkeyB_fromCfgLine(CnkeyBRecord &record, const QString &line);

// The 48-byte touch element; returns 48. The keyboard page is placed on the panel and the
// text, letter and candidate points turned within that page (keyboardgeometry.h). Nothing
// goes to the parameter area.
int cnkeyB_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
