#pragma once
// The kbkey kind: one touch key of a keyboard page. Its rectangle is its place on the
// keyboard page; the open keyboard (keypad, enkeyB, cnkeyB) takes its code, and while it is
// held the pressPage page's picture shows the key pressed. Its record, its configuration
// line and its touch element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct KbkeyRecord {
    quint16 slot = 0xFFFF;
    qint16 x = 0;  // design pixels, relative to the keyboard page
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 keyCode = 0x0020;
    QString pressPage;  // its digits give the page; empty: none
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    quint16 lockState = 1;
};

// The kbkey kind's descriptor and its one work record (defined in kbkeykind.cpp).
extern const KindDescriptor kbkeyKind;
extern KbkeyRecord kbkey_workRecord;

constexpr int kbkeyPayloadLength = pelmora::records::kbkey::layout.payloadLength;
constexpr int kbkeyElementSize = pelmora::elements::kTouchHeaderSize + kbkeyPayloadLength;  // 15

void kbkey_toCfgLine(QString &line, const KbkeyRecord &record);
void kbkey_fromCfgLine(KbkeyRecord &record, const QString &line);

// The 15-byte touch element: type 5 (+0x4000 report, +0x0100 in the cross-page pass), the
// key rectangle turned in the frame of the pass (right and bottom inclusive), the key code
// and the pressed-look page (0xFFFF for none). Returns 15.
int kbkey_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
