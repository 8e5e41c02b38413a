#pragma once
// The icon kind: one picture out of a range of numbered icons of the Icon folder, chosen
// by the value of a 16-bit variable. Its record, its configuration line, its compiled page
// and vice elements with their parameter block and initial value, and its label table.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/kindtable.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct IconRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 spareWord = 2;  // carried from line to line; nothing reads it
    quint16 writeAddr = 0;
    quint16 byteLength = 2;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 minDisplayID = 0;
    quint16 maxDisplayID = 0;
    QString firstIcon;
    QString lastIcon;
    QString dataFormat;
    QString defaultDisplayID;  // empty, a decimal number or the file name of an icon of the range
    QString objectName;
    QString name;
    QString overlap = QStringLiteral("Disable");
    quint16 overlay = 0xFFFF;  // the owner id the build's overlap pass gives
    quint16 lockState = 1;
};

extern const KindDescriptor iconKind;
extern IconRecord icon_workRecord;

constexpr int iconElementSize = 21;
constexpr int iconBlockCount = pelmora::records::icon::layout.blockCount;
constexpr int iconOverlayOffset = pelmora::records::icon::layout.overlayOffset;

// The label table: key, English label, Chinese label; "Parameter" and "Data" label the
// columns, "overlay" has no row.
extern const ParamRow icon_paramNames[18];
// The entry of a key, or null.
const ParamRow *icon_paramName(const char *key);

void icon_toCfgLine(QString &line, const IconRecord &record);
void icon_fromCfgLine(IconRecord &record, const QString &line);

// The initial value of the variable: false when defaultDisplayID is empty. An icon name
// (a "." after the first character) maps into minDisplayID.., one outside the range
// gives maxDisplayID + 1; any other text is a decimal number (0 when it is none).
bool icon_defaultValue(const IconRecord &record, int *value);

// The 21-byte page element, the initial value and the parameter block; returns 21.
int icon_compilePage(uchar *out, const QString &line, CompileContext &context);
// The 21-byte vice element (owner first, type as a 16-bit word); the same value and block.
int icon_compileVicePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
