// The RTC kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview, whose size the widget takes.
#include "designer/kinds/rtc/rtc.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "shared/options.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead because the constexpr descriptor takes their addresses before their definitions
// below.
int RTC_createWidget(const NewWidgetRequest &request);
void RTC_fillTable(QStandardItemModel *model, int languageIndex);
void RTC_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);

// The widget's rows of the variable lists.
QList<VariableListRow> RTC_variableListRows(const QString &line)
{
    // One Display row with blank write cells, since the record has no write address, and the
    // parameter address with 9 beside it.
    const RTCRecord r = recordOfLine<RTCRecord, RTC_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {QStringLiteral(" "), QStringLiteral(" "), hex4(r.parameterAddr), QStringLiteral("9")})};
}

// A restored clock shows the sample text of its display format until its pictures are chosen.
QString RTC_restoredText(const QString &line, const WidgetPlacement &)
{
    // The format code is cast to unsigned, so any code outside 0 to 11, a negative one included,
    // shows pattern 0.
    const RTCRecord r = recordOfLine<RTCRecord, RTC_fromCfgLine>(line);
    return RTC_sampleText(unsigned(pelmora::dateFormatCode(r.displayFormat)));
}

}  // namespace

// The only address span is the parameter block, rtcBlockCount blocks' worth of words at
// parameterAddr, which is the same block RTC_compilePage places; no write address is reserved, and
// no serial commands are exported.
constexpr KindDescriptor RTCKind = makeKind("RTC", ElementClass::Display, 16, "Error edit index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<RTCRecord, RTC_fromCfgLine>(line);
        return AddressSpans{{r.parameterAddr, blockWords(rtcBlockCount)}};
    })
    .withCreate(RTC_createWidget)
    .withRecord(placementOf<RTCRecord, RTC_fromCfgLine>, loadInto<&RTC_workRecord, RTC_fromCfgLine>,
                lineOf<&RTC_workRecord, RTC_toCfgLine>, lockStateOf<&RTC_workRecord>,
                storeLineOf<&RTC_workRecord, RTC_toCfgLine>)
    .withPreview(RTC_previewOfLine, pictureLook<&RTC_workRecord, RTC_drawPreview>)
    .withTable(RTC_fillTable, RTC_applyTable, nullptr)
    .withCompile(rtcElementSize, RTC_compilePage, RTC_compileVicePage)
    .withCanvas(previewIfSet("firstIcon", "lastIcon"), previewIfSet("firstIcon", "lastIcon"), createRule("RTC", 0))
    .withLiveResize(previewSizedResize("firstIcon", "lastIcon"))
    .withGeometry(rectOf<&RTC_workRecord>, setRectOf<&RTC_workRecord>)
    // Its picture fields, which the canvas tests before it draws the preview; the line has
    // no place field a drag could rewrite.
    .withLineFields(-1, iconRunField<RTCRecord, RTC_fromCfgLine>)
    .withBuildFields(overlapFieldsOf<RTCRecord, RTC_fromCfgLine>,
                     lineWithOverlay<RTCRecord, RTC_fromCfgLine, RTC_toCfgLine>)
    .asOverlapMember(true)
    .withIcons(iconRangeReader(IconRangeRule::TimeDigits, iconRangeOf<RTCRecord, RTC_fromCfgLine>))
    .withPageStep(PageStep::Last)
    .withFocus(previewIfSet("firstIcon", "lastIcon"))
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New RTC id is over the maximum"))
    .withRenumber(renumberOf<&RTC_workRecord, &RTCKind>)
    .withLockSetter(setLockStateOf<&RTC_workRecord>)
    .withLineRect(lineWithRectOf<RTCRecord, RTC_fromCfgLine, RTC_toCfgLine>)
    .withExportRows(nullptr, RTC_variableListRows)
    .withRestoreText(RTC_restoredText)
    .withLineLock(lineWithLockStateOf<RTCRecord, RTC_fromCfgLine, RTC_toCfgLine>);

// The record that the table, geometry, lock and preview operations share; loadInto fills it from a
// line before they run.
RTCRecord RTC_workRecord;

namespace {

// Entry positions are the model rows that RTC_fillTable and RTC_applyTable index by, so all three
// must change together.
const ParamRow rtcRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"firstIcon", "firstIcon", "首张图片"},
    {"lastIcon", "lastIcon", "末张图片"},
    {"displayFormat", "displayFormat", "显示形式"},
};

// Returns 0 when startNewWidget refuses the request; otherwise the new widget starts with the
// sample text of format code 0 until its pictures are chosen.
int RTC_createWidget(const NewWidgetRequest &request)
{
    RTCRecord r;
    if (!startNewWidget(RTCKind, request, RTC_sampleText(0), r))
        return 0;
    RTC_workRecord = r;
    return 1;
}

void RTC_fillTable(QStandardItemModel *model, int languageIndex)
{
    const RTCRecord &r = RTC_workRecord;
    const QStringList values = {
        r.name,      hexText(r.parameterAddr, 4), decText(r.x), decText(r.y), decText(r.w), decText(r.h),
        r.firstIcon, r.lastIcon,                  r.displayFormat,
    };
    fillParamTable(model, languageIndex, rtcRows, values);
}

// Rebuilds the line from the table in the record's field order. reserved has no row and keeps its
// value, the overlay field is left empty, and lockState is carried over.
void RTC_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    RTCRecord &r = RTC_workRecord;
    QStringList fields{cellText(model, 1), decText(r.reserved)};
    for (int row = 2; row <= 5; ++row)
        fields << cellText(model, row);
    fields << plainCell(model, 6, r.firstIcon) << plainCell(model, 7, r.lastIcon) << plainCell(model, 8, r.displayFormat);
    fields << plainCell(model, 0, r.name) << QString() << decText(r.lockState);
    // Kept so that settleRect can compare the old rectangle with the one the new line gives.
    const QRect before = rectOf(r);
    RTC_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(RTCKind, r, before, frame);
    // When the slot has a canvas label, its text is refreshed to the new format's sample, so a
    // clock still without pictures shows the changed format at once.
    if (QLabel *label = canvasWidgetAt(RTCKind, r.slot))
        label->setText(RTC_sampleText(unsigned(pelmora::dateFormatCode(r.displayFormat))));
}

}  // namespace

}  // namespace kestrune
