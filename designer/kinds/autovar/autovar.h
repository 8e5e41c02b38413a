#pragma once
// The autoVar kind: an invisible element that steps a target variable on a timer between
// two limits while its control variable holds the loop or the once code. Its record, its
// configuration line and its compiled element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

#include <array>

namespace kestrune {

struct AutoVarRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 presetAddr = 0;
    quint16 presetAddr_value = 0;
    quint16 loopCode = 0;
    quint16 onceCode = 1;
    quint16 stopCode = 2;
    quint16 stepValue = 1;
    quint16 interval = 1;
    std::array<quint16, 8> writeAddr{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::array<quint16, 8> writeAddr_value{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    quint16 targetAddr = 0xFFFF;
    QString dataType = QStringLiteral("short");
    QString minValue = QStringLiteral("0");
    QString maxValue = QStringLiteral("100");
    QString gradation = QStringLiteral("+");
    QString reportToHost = QStringLiteral("Disable");
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

// The autoVar kind's descriptor and its one work record (defined in autovarkind.cpp).
extern const KindDescriptor autoVarKind;
extern AutoVarRecord autoVar_workRecord;

constexpr int autoVarElementSize = 70;
constexpr int autoVarPayloadLength = pelmora::records::autoVar::layout.payloadLength;

void autoVar_toCfgLine(QString &line, const AutoVarRecord &record);
// Reads a line; the control codes come out distinct (a once code equal to the loop code
// moves up by 1, a stop code equal to either moves past them), interval and lock at
// least 1, and a maximum below the minimum becomes the minimum + 1.
void autoVar_fromCfgLine(AutoVarRecord &record, const QString &line);

// A limit as lines keep it: the field's decimal digits, with a "-" only before the first
// of them; every other character is dropped.
QString autoVar_limitText(const QByteArray &field);
// A limit text as a signed 64-bit number; 0 for an empty text, a lone "-" or one past
// the 64-bit range.
qint64 autoVar_limitValue(const QString &text);

// The 70-byte display element, the control variable's start value and the parameter
// block; returns 70.
int autoVar_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
