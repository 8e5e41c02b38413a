#pragma once
// The RTC kind: the module's date and time drawn with numbered pictures of the Icon
// folder in one of twelve display formats. Its record, its configuration line, its
// compiled elements, its sample text and its preview.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct RTCRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 reserved = 2;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    QString firstIcon;
    QString lastIcon;
    QString displayFormat = QStringLiteral("YY/MM/DD HH:MM:SS");
    QString objectName;
    QString name;
    quint16 overlay = 0xFFFF;
    quint16 lockState = 1;
};

// The RTC kind's descriptor and its one work record (defined in rtckind.cpp).
extern const KindDescriptor RTCKind;
extern RTCRecord RTC_workRecord;

constexpr int rtcElementSize = 16;
constexpr int rtcBlockCount = pelmora::records::rtc::layout.blockCount;
constexpr int rtcOverlayOffset = pelmora::records::rtc::layout.overlayOffset;

void RTC_toCfgLine(QString &line, const RTCRecord &record);
void RTC_fromCfgLine(RTCRecord &record, const QString &line);

// The 16-byte page element and the parameter block; returns 16.
int RTC_compilePage(uchar *out, const QString &line, CompileContext &context);
// The 16-byte vice element (owner first) and the same block; returns 16.
int RTC_compileVicePage(uchar *out, const QString &line, CompileContext &context);

// The preview clock's date and time in the sample pattern of a format code (12 or more:
// code 0), as the canvas label shows it before its pictures are chosen.
QString RTC_sampleText(unsigned int formatCode);

// The picture offsets the preview draws for a format at a time (digits 0..9, 10 the time
// separator, 11..13 the marks after year, month and day); -1 stands for a gap of the
// month mark's width. Format 7 ("Week") is not a sequence and gives an empty list.
QVector<int> RTC_previewOffsets(int formatCode, const QDateTime &time, bool dayMark);
// The preview at the preview clock's time; a blank 20 x 20 image when the pictures
// cannot be found or the set is too short.
QImage RTC_drawPreview(const RTCRecord &record);
// The preview of a line for the canvas: a null image until both pictures are chosen.
QImage RTC_previewOfLine(const QString &line);

}  // namespace kestrune
