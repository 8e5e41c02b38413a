#pragma once
// The batVar kind: a picture key that writes up to eight (address, value) pairs into the
// variables when it is released, may report to the host and switch the page; the host may
// fire it by a key code instead. Its record, its configuration line and its touch element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

#include <array>

namespace kestrune {

constexpr int batVarPairCount = pelmora::records::batVar::kWritePairs;

struct BatVarRecord {
    quint16 slot = 0xFFFF;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 hostControl_triggerValue = 0;
    QString unpressedIcon;
    QString pressedIcon;
    QString pageGoto;
    // Pair i writes writeAddr_value[i] to writeAddr[i]; address 0xFFFF: the pair is not in use.
    std::array<quint16, batVarPairCount> writeAddr = filledPairs();
    std::array<quint16, batVarPairCount> writeAddr_value = filledPairs();
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    QString hostControl = QStringLiteral("Disable");
    quint16 overlay = 0xFFFF;
    quint16 lockState = 1;

    static std::array<quint16, batVarPairCount> filledPairs()
    {
        std::array<quint16, batVarPairCount> a;
        a.fill(0xFFFF);
        return a;
    }
};

extern const KindDescriptor batVarKind;
extern BatVarRecord batVar_workRecord;

constexpr int batVarPayloadLength = pelmora::records::batVar::layout.payloadLength;
constexpr int batVarElementSize = pelmora::elements::kTouchHeaderSize + batVarPayloadLength;  // 51

void batVar_toCfgLine(QString &line, const BatVarRecord &record);
void batVar_fromCfgLine(BatVarRecord &record, const QString &line);

// The 51-byte touch element; returns 51. Nothing goes to the parameter area.
int batVar_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
