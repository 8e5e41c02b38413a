/*
 * Converts autoVar records to and from configuration lines and compiles a line into a display
 * element. Compiling first parses the line through autoVar_fromCfgLine, so its adjustments to the
 * control codes, the interval and the limits reach the element. It then fills the payload fields
 * and stores the control variable's start value. When a parameter area is present, it places the
 * payload there as the parameter block.
 */
#include "designer/kinds/autovar/autovar.h"

#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/datatypes.h"

#include <limits>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void autoVar_toCfgLine(QString &line, const AutoVarRecord &r)
{
    // The field order must match the order in which autoVar_fromCfgLine reads. The write pairs
    // follow reportToHost, and the name and lock state come last.
    CfgLineWriter out(r.objectName);
    out.address(r.parameterAddr)
        .number(r.x).number(r.y).number(r.w).number(r.h)
        .address(r.presetAddr)
        .number(r.presetAddr_value).number(r.loopCode).number(r.onceCode).number(r.stopCode)
        .number(r.stepValue).number(r.interval)
        .address(r.targetAddr)
        .plainText(r.dataType).plainText(r.minValue).plainText(r.maxValue)
        .plainText(r.gradation).plainText(r.reportToHost);
    for (size_t i = 0; i < r.writeAddr.size(); ++i)
        out.address(r.writeAddr[i]).address(r.writeAddr_value[i]);
    out.plainText(r.name);
    line = out.finish(r.lockState);
}

QString autoVar_limitText(const QByteArray &field)
{
    QString text;
    // Every non-digit is dropped except a leading "-". For example, "a-1b2" gives "-12" and "1-2"
    // gives "12".
    for (const char c : field) {
        if (c >= '0' && c <= '9')
            text += QLatin1Char(c);
        else if (c == '-' && text.isEmpty())
            text += QLatin1Char(c);
    }
    return text;
}

qint64 autoVar_limitValue(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

void autoVar_fromCfgLine(AutoVarRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.presetAddr = quint16(in.hex());
    r.presetAddr_value = quint16(in.number());
    r.loopCode = quint16(in.number());
    r.onceCode = quint16(in.number());
    // Worked case: with loop 5 and once 5, once becomes 6. A stop of 5 then becomes 7. With loop
    // 5, once 7 and stop 5, stop becomes 7 and then 8.
    if (r.onceCode == r.loopCode)
        ++r.onceCode;
    r.stopCode = quint16(in.number());
    if (r.stopCode == r.loopCode)
        r.stopCode = quint16(r.stopCode + 2);
    if (r.stopCode == r.onceCode)
        ++r.stopCode;
    r.stepValue = quint16(in.number());
    r.interval = quint16(in.number());
    // An interval of 0 is read as 1.
    if (r.interval == 0)
        r.interval = 1;
    r.targetAddr = quint16(in.hex());
    r.dataType = in.plainText();
    r.minValue = autoVar_limitText(in.nextField());
    r.maxValue = autoVar_limitText(in.nextField());
    // maxValue lies above minValue; the largest minValue has no value above it and keeps
    // maxValue equal.
    const qint64 minValue = autoVar_limitValue(r.minValue);
    // The limits are compared as numbers, not as text, so min "50" with max "10" gives max "51".
    if (minValue > autoVar_limitValue(r.maxValue))
        r.maxValue = QString::number(minValue < std::numeric_limits<qint64>::max() ? minValue + 1 : minValue);
    r.gradation = in.plainText();
    r.reportToHost = in.plainText();
    for (size_t i = 0; i < r.writeAddr.size(); ++i) {
        r.writeAddr[i] = quint16(in.address());
        r.writeAddr_value[i] = quint16(in.address());
    }
    r.name = in.plainText(true);
    r.lockState = readLockField(in);
}

int autoVar_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    AutoVarRecord r;
    autoVar_fromCfgLine(r, line);
    // The kind never carries the page-pass flag: the element draws nothing.
    writeDisplayHeader(out, *displayKind(AutoVar), 0, r.parameterAddr, autoVarPayloadLength);
    namespace f = pelmora::records::autoVar;
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::targetAddr, r.targetAddr);
    putField(p, f::dataType, pelmora::dataTypeCode(r.dataType));
    putField(p, f::presetAddr, r.presetAddr);
    putField(p, f::loopCode, r.loopCode);
    putField(p, f::onceCode, r.onceCode);
    putField(p, f::stopCode, r.stopCode);
    // Casting to unsigned keeps the two's-complement bits of a negative limit. Byte i takes bits
    // 63−8i down, so the value is stored high byte first. For example, -1 gives eight 0xFF bytes
    // and 100 gives seven zeros, then 0x64.
    const quint64 minValue = quint64(autoVar_limitValue(r.minValue));
    const quint64 maxValue = quint64(autoVar_limitValue(r.maxValue));
    for (int i = 0; i < 8; ++i) {
        putField(p, f::minValue, quint32(minValue >> (56 - 8 * i)) & 0xFF, i);
        putField(p, f::maxValue, quint32(maxValue >> (56 - 8 * i)) & 0xFF, i);
    }
    putField(p, f::stepValue, r.stepValue);
    putField(p, f::interval, r.interval);
    static_assert(std::tuple_size<decltype(r.writeAddr)>::value == f::kWritePairs, "one field value per pair");
    for (int i = 0; i < f::kWritePairs; ++i) {
        putField(p, f::writeAddr, r.writeAddr[size_t(i)], i);
        putField(p, f::writeValue, r.writeAddr_value[size_t(i)], i);
    }
    // Only "-" gives 0; any other gradation text gives 1.
    putField(p, f::gradation, r.gradation == QLatin1String("-") ? 0 : 1);
    // Only the exact text "Enable" gives 1.
    putField(p, f::reportToHost, r.reportToHost == QLatin1String("Enable") ? 1 : 0);
    // With no parameter area, neither the start value nor the block is placed, but the element is
    // still written.
    if (c.area) {
        // A control variable outside the area gets no start value, without a message.
        storeWord(*c.area, r.presetAddr, r.presetAddr_value);
        c.area->placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName, "autoVar");
    }
    return autoVarElementSize;
}

}  // namespace kestrune
