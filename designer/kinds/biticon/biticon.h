#pragma once
// The bitIcon kind: one of two icons of the Icon folder, chosen by one bit of a 16-bit
// variable (the on-state icon while the bit is 1). Its record, its configuration line, its
// compiled page and vice elements with their parameter block, and its label table.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/kindtable.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct BitIconRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint8 bitIndex = 0;
    QString offStateIcon;
    QString onStateIcon;
    QString overlap = QStringLiteral("Disable");
    QString objectName;
    QString name;
    quint16 overlay = 0xFFFF;  // the owner id the build's overlap pass gives
    quint16 lockState = 1;
};

extern const KindDescriptor bitIconKind;
extern BitIconRecord bitIcon_workRecord;

constexpr int bitIconElementSize = 19;
constexpr int bitIconBlockCount = pelmora::records::bitIcon::layout.blockCount;
constexpr int bitIconOverlayOffset = pelmora::records::bitIcon::layout.overlayOffset;

// The label table: key, English label, Chinese label; "Parameter" and "Data" label the
// columns, "overlay" has no row.
extern const ParamRow bitIcon_paramNames[14];
const ParamRow *bitIcon_paramName(const char *key);

void bitIcon_toCfgLine(QString &line, const BitIconRecord &record);
void bitIcon_fromCfgLine(BitIconRecord &record, const QString &line);

// The 19-byte page element and the parameter block; returns 19.
int bitIcon_compilePage(uchar *out, const QString &line, CompileContext &context);
// The 19-byte vice element (owner first); the same block; returns 19.
int bitIcon_compileVicePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
