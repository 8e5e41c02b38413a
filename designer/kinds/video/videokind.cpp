// The video kind's operations that the designer calls through its descriptor: the work
// record, adding the page's one video and its property table. Once a video file is chosen
// the canvas shows the window's placeholder picture (the scratch picture of the canvas).
#include "designer/kinds/video/video.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/tablecells.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int video_createWidget(const NewWidgetRequest &request);
void video_fillTable(QStandardItemModel *model, int languageIndex);
void video_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
QString video_fieldText(const QString &line, const char *field);
using LS = LockedStyle;

// The widget's rows of the variable lists.
QList<VariableListRow> video_variableListRows(const QString &line)
{
    const VideoRecord r = recordOfLine<VideoRecord, video_fromCfgLine>(line);
    // The video element's parameter block is 44 bytes.
    return {listRowOf(VariableList::Display, r,
                      {QStringLiteral(" "), QStringLiteral(" "), hex4(r.parameterAddr), QStringLiteral("44")})};
}

}  // namespace

// The page redraw shows the placeholder once one is drawn; the look asks for a video id.
// A rubber band catches a video by its top-left corner.
constexpr KindDescriptor videoKind = makeKind("video", ElementClass::Display, 1, "Error Video index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<VideoRecord, video_fromCfgLine>(line);
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::video::layout.blockCount)}};
    })
    .withoutPageRangeCheck()
    .withCreate(video_createWidget)
    .withRecord(placementOf<VideoRecord, video_fromCfgLine>, loadInto<&video_workRecord, video_fromCfgLine>,
                lineOf<&video_workRecord, video_toCfgLine>, lockStateOf<&video_workRecord>,
                storeLineOf<&video_workRecord, video_toCfgLine>)
    .withTable(video_fillTable, video_applyTable, nullptr)
    .withCompile(videoElementSize, video_compilePage)
    .withFullMessage("New Video id is over the maximum", true)
    .withCanvas(previewRule(PreviewSource::ScratchImage, PreviewCondition::ScratchWide, nullptr, nullptr, LS::Never),
                previewRule(PreviewSource::ScratchImage, PreviewCondition::AllSet, "videoID", nullptr, LS::IfNoPreview),
                createRule("Video", 0), BandRule::TopLeftInside)
    .withLiveResize(makeResizeRule(ResizeMode::PictureSized, previewRule(PreviewSource::ScratchImage,
                                                                         PreviewCondition::AllSet, "videoID",
                                                                         nullptr, LS::Never)))
    .withGeometry(rectOf<&video_workRecord>, setRectOf<&video_workRecord>)
    // X and Y follow the parameter address.
    .withLineFields(1, video_fieldText)
    .withPageStep(PageStep::Last)
    .withFocus(styleOnlyRule())
    .withRenumber(renumberOf<&video_workRecord, &videoKind>)
    .withLockSetter(setLockStateOf<&video_workRecord>)
    .withLineRect(lineWithRectOf<VideoRecord, video_fromCfgLine, video_toCfgLine>)
    .withExportRows(nullptr, video_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<VideoRecord, video_fromCfgLine, video_toCfgLine>);

VideoRecord video_workRecord;

namespace {

constexpr int firstPairRow = 9;

const ParamRow videoRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"videoID", "videoID", "视频ID"},
    {"progress", "progress", "进度"},
    {"mode", "mode'", "播放模式"},
    // Rows 9 to 24: writeAddr0 / _value ... writeAddr7 / _value.
    {"writeAddr", "writeAddr0", "操作地址0"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr1", "操作地址1"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr2", "操作地址2"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr3", "操作地址3"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr4", "操作地址4"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr5", "操作地址5"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr6", "操作地址6"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr7", "操作地址7"}, {"writeAddr_value", "    _value", "    _赋值"},
};

// A new video takes no variable address: its pairs start unused.
int video_createWidget(const NewWidgetRequest &request)
{
    VideoRecord r;
    if (!startNewWidget(videoKind, request, QString(), r))
        return 0;
    video_workRecord = r;
    return 1;
}

QStringList video_tableValues(const VideoRecord &r)
{
    QStringList values = {r.name,       hexText(r.parameterAddr, 4), decText(r.x), decText(r.y), decText(r.w),
                          decText(r.h), r.videoID, decText(r.progress), r.mode};
    for (int i = 0; i < videoPairCount; ++i)
        values << hexText(r.writeAddr[size_t(i)], 4) << hexText(r.writeAddr_value[size_t(i)], 4);
    return values;
}

void video_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, videoRows, video_tableValues(video_workRecord));
}

// The line is rebuilt from the table: rows 1-8, the spare option (no row shows it), the
// name (row 0), rows 9-24 and the lock state.
void video_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    VideoRecord &r = video_workRecord;
    const QStringList cells = acceptedCells(model, video_tableValues(r));
    QStringList fields = cells.mid(1, firstPairRow - 1);
    fields << r.spareOption << cells.at(0) << cells.mid(firstPairRow) << decText(r.lockState);
    const QRect before = rectOf(r);
    video_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(videoKind, r, before, frame);
}

QString video_fieldText(const QString &line, const char *field)
{
    VideoRecord r;
    video_fromCfgLine(r, line);
    return qstrcmp(field, "videoID") == 0 ? r.videoID : QString();
}

}  // namespace

}  // namespace kestrune
