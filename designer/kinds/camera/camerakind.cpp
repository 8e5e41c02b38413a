// The camera kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. The canvas shows a plain box.
#include "designer/kinds/camera/camera.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/tablecells.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead so that the constexpr descriptor below can take their addresses.
int camera_createWidget(const NewWidgetRequest &request);
void camera_fillTable(QStandardItemModel *model, int languageIndex);
void camera_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
// One rule serves both canvas states and the focus, so the camera is always drawn as a styled box
// with no picture.
constexpr PreviewRule styleOnly = styleOnlyRule();

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> camera_serialCommands(const QString &line)
{
    // A single command writes "1" for ON and "0" otherwise to the control variable at writeAddr,
    // matching the start value the compile stores.
    const CameraRecord r = recordOfLine<CameraRecord, camera_fromCfgLine>(line);
    const QString on = r.defaultState == QLatin1String("ON") ? QStringLiteral("1") : QStringLiteral("0");
    return {commandOf(r, r.writeAddr, on, FrameData::Short)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> camera_variableListRows(const QString &line)
{
    // Parsed into a fresh record. The Display row gives both addresses in four hex digits, each
    // followed by its size text as it stands.
    const CameraRecord r = recordOfLine<CameraRecord, camera_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.writeAddr), QStringLiteral("2"), hex4(r.parameterAddr), QStringLiteral("18")})};
}

}  // namespace

// The address spans cover the parameter block at parameterAddr and one word at writeAddr. The
// record, table, geometry and lock operations all act on camera_workRecord.
constexpr KindDescriptor cameraKind = makeKind("camera", ElementClass::Display, 4, "Error Camera index:")
    .withAddressSpans(blockAndWriteSpans<CameraRecord, camera_fromCfgLine,
                      pelmora::records::camera::layout.blockCount, 1>)
    .withCreate(camera_createWidget)
    .withRecord(placementOf<CameraRecord, camera_fromCfgLine>, loadInto<&camera_workRecord, camera_fromCfgLine>,
                lineOf<&camera_workRecord, camera_toCfgLine>, lockStateOf<&camera_workRecord>,
                storeLineOf<&camera_workRecord, camera_toCfgLine>)
    .withTable(camera_fillTable, camera_applyTable, nullptr)
    .withCompile(cameraElementSize, camera_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New camera id is over the maximum"))
    .withCanvas(styleOnly, styleOnly, createRule("Camera", 1))
    .withLiveResize(followWidgetResize())
    .withGeometry(rectOf<&camera_workRecord>, setRectOf<&camera_workRecord>)
    // X and Y follow the two addresses.
    .withLineFields(2)
    .withPageStep(PageStep::Last)
    .withFocus(styleOnly)
    .withRenumber(renumberOf<&camera_workRecord, &cameraKind>)
    .withLockSetter(setLockStateOf<&camera_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&camera_workRecord, &CameraRecord::writeAddr>)
    .withLineRect(lineWithRectOf<CameraRecord, camera_fromCfgLine, camera_toCfgLine>)
    .withExportRows(camera_serialCommands, camera_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<CameraRecord, camera_fromCfgLine, camera_toCfgLine>);

// The one record the create, fill and apply functions share.
CameraRecord camera_workRecord;

namespace {

// The row order must match camera_tableValues, whose indices camera_applyTable uses (name 0,
// fields 1-14, default state 15).
const ParamRow cameraRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"direction", "direction", "画面方向"},
    {"system", "system", "系统"},
    {"channel", "channel", "通道数"},
    {"contrast", "contrast", "反差"},
    {"bright", "bright", "明亮度"},
    {"saturation", "saturation", "饱和度"},
    {"hue", "hue", "色调"},
    {"blueMode", "blueMode", "蓝色模式"},
    {"defaultState", "defaultState", "默认状态"},
};

// A new camera takes one variable word for its control variable, which starts "ON".
int camera_createWidget(const NewWidgetRequest &request)
{
    // Returns 0 and leaves the work record unchanged when startNewWidget refuses. Otherwise it
    // takes one fresh word and keeps the record's "ON" default.
    CameraRecord r;
    if (!startNewWidget(cameraKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    camera_workRecord = r;
    return 1;
}

QStringList camera_tableValues(const CameraRecord &r)
{
    // Sixteen values, one for each row of cameraRows, in the same order.
    return {r.name,          hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.x),
            decText(r.y),    decText(r.w),                decText(r.h),            decText(r.direction),
            decText(r.system), decText(r.channel),        decText(r.contrast),     decText(r.bright),
            decText(r.saturation), decText(r.hue),        decText(r.blueMode),     r.defaultState};
}

void camera_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, cameraRows, camera_tableValues(camera_workRecord));
}

// The line is rebuilt from the table: rows 1-14, the name (row 0), the default state (row
// 15) and the lock state.
void camera_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    CameraRecord &r = camera_workRecord;
    // The values before the edit are the fallback for cells the table does not accept.
    const QStringList cells = acceptedCells(model, camera_tableValues(r));
    // Rows 1-14 run from parameterAddr to blueMode, which is the line's order before the name.
    QStringList fields = cells.mid(1, 14);
    // The name, default state and lock state follow in the order camera_fromCfgLine reads them.
    fields << cells.at(0) << cells.at(15) << decText(r.lockState);
    const QRect before = rectOf(r);
    // Reparsing normalises the values. A default-state cell that option does not match as "ON" is
    // stored as "OFF", and the settings are cut to 8 bits.
    camera_fromCfgLine(r, tableLine(r.objectName, fields));
    // The rectangle from before the edit and the page frame go to settleRect, which settles the
    // edited rectangle.
    settleRect(cameraKind, r, before, frame);
}

}  // namespace

}  // namespace kestrune
