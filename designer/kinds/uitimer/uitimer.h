#pragma once
// The uitimer kind: a count of seconds drawn with numbered pictures of the Icon folder,
// driven by a preset, a count and a control variable, with up to eight writes when it
// runs out. Its record, its configuration line, its compiled element and its preview.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

#include <array>

namespace kestrune {

struct UitimerRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 presetAddr = 0;
    quint16 presetAddr_value = 120;
    quint16 countAddr = 1;
    quint16 countAddr_value = 0;
    quint16 controlAddr = 2;
    quint16 controlAddr_value = 1;
    std::array<quint16, 8> writeAddr{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    std::array<quint16, 8> writeAddr_value{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    QString firstIcon;
    QString lastIcon;
    QString displayFormat = QStringLiteral("MM:SS");
    QString countMode = QStringLiteral("+");
    QString globalCounting = QStringLiteral("Disable");
    QString reportToHost = QStringLiteral("Disable");
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

// The uitimer kind's descriptor and its one work record (defined in uitimerkind.cpp).
extern const KindDescriptor uitimerKind;
extern UitimerRecord uitimer_workRecord;

constexpr int uitimerElementSize = 53;
constexpr int uitimerPayloadLength = pelmora::records::uitimer::layout.payloadLength;

void uitimer_toCfgLine(QString &line, const UitimerRecord &record);
void uitimer_fromCfgLine(UitimerRecord &record, const QString &line);

// The control texts: codes 0 to 2, and the text of 3 for 3 and above.
QString uitimer_controlCodeText(int code);
// 0, 1 or 2 for a text beginning "0:", "1:" or "2:"; 3 for any other text.
int uitimer_parseControlCode(const QString &text);

// The 53-byte display element, the three start values and the parameter block; returns 53.
int uitimer_compilePage(uchar *out, const QString &line, CompileContext &context);

// The picture offsets the preview draws (digits, 10 the separator) for a format code and
// the record's count; empty for "NULL".
QVector<int> uitimer_previewOffsets(int formatCode, quint16 countValue, quint16 presetValue);
QImage uitimer_drawPreview(const UitimerRecord &record);
// The preview of a line for the canvas: a null image until both pictures are chosen.
QImage uitimer_previewOfLine(const QString &line);

}  // namespace kestrune
