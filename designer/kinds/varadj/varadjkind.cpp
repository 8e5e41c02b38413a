// The varAdj kind's operations that the designer calls through its descriptor: the work
// record, adding a key, its property table and its picture, whose size the key takes.
#include "designer/kinds/varadj/varadj.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/tablecells.h"
#include "shared/datatypes.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int varAdj_createWidget(const NewWidgetRequest &request);
void varAdj_fillTable(QStandardItemModel *model, int languageIndex);
void varAdj_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor varAdj_rowEditor(int row);
QString varAdj_fieldText(const QString &line, const char *field);

// The widget's rows of the variable lists.
QList<VariableListRow> varAdj_variableListRows(const QString &line)
{
    const VarAdjRecord r = recordOfLine<VarAdjRecord, varAdj_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {hex4(r.writeAddr), QStringLiteral("2"), QStringLiteral(" "), QStringLiteral(" "),
                                               hexText(pelmora::dataTypeCode(r.dataType), 2)})};
}

}  // namespace

constexpr KindDescriptor varAdjKind = makeKind("varAdj", ElementClass::Touch, 256, "Error varAdj index:")
    .withAddressSpans(writeWordSpan<VarAdjRecord, varAdj_fromCfgLine>)
    .withHeaderMacro("VARADJ", headerMacroOf<VarAdjRecord, varAdj_fromCfgLine, &VarAdjRecord::writeAddr>)
    .withCreate(varAdj_createWidget)
    .withRecord(placementOf<VarAdjRecord, varAdj_fromCfgLine>, loadInto<&varAdj_workRecord, varAdj_fromCfgLine>,
                lineOf<&varAdj_workRecord, varAdj_toCfgLine>, lockStateOf<&varAdj_workRecord>,
                storeLineOf<&varAdj_workRecord, varAdj_toCfgLine>)
    .withPreview(varAdj_previewOfLine)
    .withTable(varAdj_fillTable, varAdj_applyTable, varAdj_rowEditor)
    .withCompile(varAdjElementSize, varAdj_compilePage)
    .withCanvas(iconPictureRule("unpressedIcon"), iconPictureRule("unpressedIcon"), createRule("VarAdjust", 1))
    // A resized key takes the size of its unpressed picture only when that picture loads (its
    // preview is null otherwise): a missing file's stand-in never shrinks the key.
    .withLiveResize(previewSizedResize("unpressedIcon"))
    .withGeometry(rectOf<&varAdj_workRecord>, setRectOf<&varAdj_workRecord>)
    // X is the first field of the line; the picture field is what the canvas tests.
    .withLineFields(0, varAdj_fieldText)
    // Both pictures by their places in the line (unpressedIcon 12, pressedIcon 13).
    .withIcons(iconFields(14, 12, 13, -1))
    .withPageStep(PageStep::Last)
    .withFocus(iconPictureRule("unpressedIcon"))
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New varAdj id is over the maximum"))
    .withRenumber(renumberOf<&varAdj_workRecord, &varAdjKind>)
    .withLockSetter(setLockStateOf<&varAdj_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&varAdj_workRecord, &VarAdjRecord::writeAddr>)
    .withLineRect(lineWithRectOf<VarAdjRecord, varAdj_fromCfgLine, varAdj_toCfgLine>)
    .withExportRows(nullptr, varAdj_variableListRows)
    .withRestoreText(restoredUserName)
    .withAppliedLook(AppliedFrame::ModeOne, ClearedPicture::UserName)
    .withLineLock(lineWithLockStateOf<VarAdjRecord, varAdj_fromCfgLine, varAdj_toCfgLine>);

VarAdjRecord varAdj_workRecord;

namespace {

const ParamRow varAdjRows[] = {
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"adjStep", "adjStep", "步进"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"dataType", "dataType", "数据类型"},
    {"gradation", "gradation", "变量变化方向"},
    {"cyclicalCounting", "cyclicalCounting", "是否循环"},
    {"longPress", "longPress", "长按"},
    {"unpressedIcon", "unpressedIcon", "未按图标"},
    {"pressedIcon", "pressedIcon", "按下图标"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// A new key takes one variable word, whatever its data type.
int varAdj_createWidget(const NewWidgetRequest &request)
{
    VarAdjRecord r;
    if (!startNewWidget(varAdjKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    varAdj_workRecord = r;
    return 1;
}

QStringList varAdj_tableValues(const VarAdjRecord &r)
{
    return {
        r.name, decText(r.x), decText(r.y), decText(r.w), decText(r.h), hexText(r.writeAddr, 4),
        decText(r.adjStep), decText(r.minValue), decText(r.maxValue), r.dataType, r.gradation,
        r.cyclicalCounting, r.longPress, r.unpressedIcon, r.pressedIcon, r.reportToHost, r.hostControl,
        hexText(r.hostControl_triggerValue, 4),
    };
}

void varAdj_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, varAdjRows, varAdj_tableValues(varAdj_workRecord));
}

// The rows in the line's order (name after the pictures); a cell holding "," or ";" keeps
// its old value, with a message. The limits are fitted to the data type, an unpressed
// picture that really loads gives the key its size, and the key stays on the page (a
// locked key keeps its rectangle).
void varAdj_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    VarAdjRecord &r = varAdj_workRecord;
    const QStringList cells = acceptedCells(model, varAdj_tableValues(r));
    QStringList fields = cells.mid(1, 14);
    fields << cells.at(0) << cells.at(15) << cells.at(16) << cells.at(17) << decText(r.lockState);
    const QRect before = rectOf(r);
    varAdj_fromCfgLine(r, tableLine(r.objectName, fields));
    varAdj_fitLimits(r);
    const QSize picture = varAdj_pictureSize(r);
    if (!picture.isEmpty()) {
        r.w = qint16(picture.width());
        r.h = qint16(picture.height());
    }
    settleRect(varAdjKind, r, before, frame);
}

RowEditor varAdj_rowEditor(int row)
{
    switch (row) {
    case 9: return RowEditor::DataTypeChooser;
    case 15:
    case 16: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

QString varAdj_fieldText(const QString &line, const char *field)
{
    VarAdjRecord r;
    varAdj_fromCfgLine(r, line);
    if (qstrcmp(field, "unpressedIcon") == 0)
        return r.unpressedIcon;
    if (qstrcmp(field, "pressedIcon") == 0)
        return r.pressedIcon;
    return QString();
}

}  // namespace

}  // namespace kestrune
