// The autoVar kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. On the canvas it is a plain box.
#include "designer/kinds/autovar/autovar.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/tablecells.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int autoVar_createWidget(const NewWidgetRequest &request);
void autoVar_fillTable(QStandardItemModel *model, int languageIndex);
void autoVar_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor autoVar_rowEditor(int row);
// The same style-only rule serves both canvas states and the focus.
constexpr PreviewRule styleOnly = styleOnlyRule();

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> autoVar_serialCommands(const QString &line)
{
    // The line is read through autoVar_fromCfgLine, so the command carries the adjusted start
    // value.
    const AutoVarRecord r = recordOfLine<AutoVarRecord, autoVar_fromCfgLine>(line);
    // The preset is unsigned: sent as ushort, so that values above 32767 keep their value.
    return {commandOf(r, r.presetAddr, decText(r.presetAddr_value), FrameData::Ushort)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> autoVar_variableListRows(const QString &line)
{
    const AutoVarRecord r = recordOfLine<AutoVarRecord, autoVar_fromCfgLine>(line);
    // The display-list row holds the control variable's address, "2", the parameter address and
    // "65", in that order.
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.presetAddr), QStringLiteral("2"), hex4(r.parameterAddr), QStringLiteral("65")})};
}

}  // namespace

// The record, geometry, renumber and lock operations act on autoVar_workRecord, which loadInto
// fills from a line. The table functions read that same record and write it back.
constexpr KindDescriptor autoVarKind = makeKind("autoVar", ElementClass::Display, 64, "Error AutoVar index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<AutoVarRecord, autoVar_fromCfgLine>(line);
        // Two spans are claimed: the parameter block's words and one word at the control variable.
        // The target and write addresses are not claimed.
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::autoVar::layout.blockCount)},
                            {r.presetAddr, 1}};
    })
    .withHeaderMacro("AUTOVAR", headerMacroOf<AutoVarRecord, autoVar_fromCfgLine, &AutoVarRecord::presetAddr>)
    .withCreate(autoVar_createWidget)
    .withRecord(placementOf<AutoVarRecord, autoVar_fromCfgLine>, loadInto<&autoVar_workRecord, autoVar_fromCfgLine>,
                lineOf<&autoVar_workRecord, autoVar_toCfgLine>, lockStateOf<&autoVar_workRecord>,
                storeLineOf<&autoVar_workRecord, autoVar_toCfgLine>)
    .withTable(autoVar_fillTable, autoVar_applyTable, autoVar_rowEditor)
    .withCompile(autoVarElementSize, autoVar_compilePage)
    .withCanvas(styleOnly, styleOnly, createRule("AutoVar", 1))
    .withLiveResize(followWidgetResize())
    .withGeometry(rectOf<&autoVar_workRecord>, setRectOf<&autoVar_workRecord>)
    .withPageStep(PageStep::Last)
    .withFocus(styleOnly)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New autoVar id is over the maximum"))
    .withRenumber(renumberOf<&autoVar_workRecord, &autoVarKind>)
    .withLockSetter(setLockStateOf<&autoVar_workRecord>)
    .withLineRect(lineWithRectOf<AutoVarRecord, autoVar_fromCfgLine, autoVar_toCfgLine>)
    .withExportRows(autoVar_serialCommands, autoVar_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<AutoVarRecord, autoVar_fromCfgLine, autoVar_toCfgLine>);

// This is the single shared record that loadInto, autoVar_createWidget and autoVar_applyTable
// overwrite, and that autoVar_fillTable shows.
AutoVarRecord autoVar_workRecord;

namespace {

// Rows 0 to 18, then the eight write pairs; a pair's address row is labelled with its number.
const ParamRow autoVarRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"presetAddr", "presetAddr", "变量地址"},
    {"presetAddr_value", "    _value", "    _初始化值"},
    {"loopCode", "loopCode", "循环控制值"},
    {"onceCode", "onceCode", "单次执行值"},
    {"stopCode", "stopCode", "停止控制值"},
    {"stepValue", "stepValue", "步进"},
    {"interval(10ms)", "interval(10ms)", "步进间隔(10ms)"},
    {"targetAddr", "targetAddr", "目标变量地址"},
    {"dataType", "    dataType", "    _数据类型"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"gradation", "gradation", "自动变化模式"},
    {"reportToHost", "reportToHost", "串口反馈使能"},
    {"writeAddr", "writeAddr0", "操作变量地址0"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr1", "操作变量地址1"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr2", "操作变量地址2"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr3", "操作变量地址3"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr4", "操作变量地址4"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr5", "操作变量地址5"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr6", "操作变量地址6"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr7", "操作变量地址7"}, {"writeAddr_value", "    _value", "    _赋值"},
};

// A new autoVar takes one variable word, its control variable.
int autoVar_createWidget(const NewWidgetRequest &request)
{
    AutoVarRecord r;
    // When startNewWidget refuses, 0 is returned and the work record keeps its old content.
    if (!startNewWidget(autoVarKind, request, QString(), r))
        return 0;
    // Exactly one word is requested for the control variable; the target and write addresses stay
    // at their record defaults.
    r.presetAddr = takeWriteAddress(request, 1);
    autoVar_workRecord = r;
    return 1;
}

// The values follow autoVarRows one for one: 19 single rows, then 8 address/value pairs, 35 in
// all.
QStringList autoVar_tableValues(const AutoVarRecord &r)
{
    QStringList values = {
        r.name, hexText(r.parameterAddr, 4), decText(r.x), decText(r.y), decText(r.w), decText(r.h),
        hexText(r.presetAddr, 4), decText(r.presetAddr_value), decText(r.loopCode), decText(r.onceCode),
        decText(r.stopCode), decText(r.stepValue), decText(r.interval), hexText(r.targetAddr, 4),
        r.dataType, r.minValue, r.maxValue, r.gradation, r.reportToHost,
    };
    // Each pair gives its address and then its value, both as 4-digit hex, matching the two rows
    // per pair.
    for (size_t i = 0; i < r.writeAddr.size(); ++i)
        values << hexText(r.writeAddr[i], 4) << hexText(r.writeAddr_value[i], 4);
    return values;
}

void autoVar_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, autoVarRows, autoVar_tableValues(autoVar_workRecord));
}

// The rows in the line's order (name after the write pairs); a cell holding "," or ";"
// keeps its old value, with a message.
void autoVar_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    AutoVarRecord &r = autoVar_workRecord;
    const QStringList cells = acceptedCells(model, autoVar_tableValues(r));
    // Rows 1 to 34 already follow the line's field order (parameterAddr through the last write
    // value). The name from row 0 is appended after them, then the unchanged lock state.
    QStringList fields = cells.mid(1, 34);
    fields << cells.at(0) << decText(r.lockState);
    // The old rectangle is kept so settleRect can compare it with the edited one.
    const QRect before = rectOf(r);
    // Parsing the rebuilt line applies the same adjustments to table edits as to loaded lines:
    // distinct codes, an interval of at least 1 and a raised maximum.
    autoVar_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(autoVarKind, r, before, frame);
}

RowEditor autoVar_rowEditor(int row)
{
    switch (row) {
    // Row 14 is dataType and row 18 is reportToHost in autoVarRows.
    case 14: return RowEditor::DataTypeChooser;
    case 18: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

}  // namespace

}  // namespace kestrune
