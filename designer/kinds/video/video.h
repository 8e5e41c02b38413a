#pragma once
// The video kind: a window of the page in which the module plays a file of the project's
// Video folder, with up to eight (address, value) writes when a single play ends. One per
// page. Its record, its configuration line and its 49-byte display element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

#include <array>

namespace kestrune {

constexpr int videoPairCount = pelmora::records::video::kWritePairs;

struct VideoRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    // Pair i writes writeAddr_value[i] to writeAddr[i]; address 0xFFFF: the pair is not in use.
    std::array<quint16, videoPairCount> writeAddr = filledPairs();
    std::array<quint16, videoPairCount> writeAddr_value = filledPairs();
    quint8 progress = 0;  // percent, at most 100
    QString mode = QStringLiteral("SinglePlay");
    QString videoID;  // the file name; its leading four digits are the video number
    QString spareOption = QStringLiteral("Disable");  // kept in the line, not built
    QString objectName;
    QString name;
    quint16 lockState = 1;

    static std::array<quint16, videoPairCount> filledPairs()
    {
        std::array<quint16, videoPairCount> a;
        a.fill(0xFFFF);
        return a;
    }
};

extern const KindDescriptor videoKind;
extern VideoRecord video_workRecord;

constexpr int videoPayloadLength = pelmora::records::video::layout.payloadLength;
constexpr int videoElementSize = pelmora::elements::kDisplayHeaderSize + videoPayloadLength;  // 49

void video_toCfgLine(QString &line, const VideoRecord &record);
void video_fromCfgLine(VideoRecord &record, const QString &line);

// The 49-byte display element; returns 49. The parameter block goes to the area; one that
// does not fit is logged.
int video_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
