#pragma once
// The textroll kind: a text in a FontBin font inside a rectangle that the module can
// scroll in a loop. Its record, its configuration line, its compiled element and its
// preview.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct TextrollRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 wordLength = 32;
    quint8 fontWidth = 24;
    quint8 fontHeight = 24;
    quint8 fontID = 0;
    quint8 encoding = 0;
    quint32 fontColor = 0x000000;
    quint32 backgroundColor = 0x0000FF;
    quint16 trailingSpace = 64;
    quint16 interval = 50;
    quint8 multiLanguage = 0;
    QString alignment = QStringLiteral("Left");
    QString scrollMode = QStringLiteral("Enable");
    QString transparency = QStringLiteral("Disable");
    QString defaultText;
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

// The textroll kind's descriptor and its one work record (defined in textrollkind.cpp).
extern const KindDescriptor textrollKind;
extern TextrollRecord textroll_workRecord;

constexpr int textrollElementSize = 33;
constexpr int textrollPayloadLength = pelmora::records::textroll::layout.payloadLength;

void textroll_toCfgLine(QString &line, const TextrollRecord &record);
void textroll_fromCfgLine(TextrollRecord &record, const QString &line);

// The 33-byte display element, the initial text (cut to wordLength words, with a log
// line, when longer) and the parameter block; returns 33.
int textroll_compilePage(uchar *out, const QString &line, CompileContext &context);

// The widget's look in design pixels: W x H, its background unless transparent, its text
// in its font; fully transparent when no font file has its font id.
QImage textroll_drawPreview(const TextrollRecord &record);
QImage textroll_previewOfLine(const QString &line);

}  // namespace kestrune
