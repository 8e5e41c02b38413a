// The curve kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview.
#include "designer/kinds/curve/curve.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/tablecells.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// These forward declarations let curveKind, defined below, name the functions before their bodies
// appear.
int curve_createWidget(const NewWidgetRequest &request);
QImage curve_look();
void curve_fillTable(QStandardItemModel *model, int languageIndex);
void curve_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame);
RowEditor curve_rowEditor(int row);
constexpr PreviewRule styleOnly = styleOnlyRule();

// The widget's rows of the variable lists.
QList<VariableListRow> curve_variableListRows(const QString &line)
{
    // The single row goes to the display list. Its cells are two blanks, the parameter address as
    // four hex digits, and "20".
    const CurveRecord r = recordOfLine<CurveRecord, curve_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {QStringLiteral(" "), QStringLiteral(" "), hex4(r.parameterAddr), QStringLiteral("20")})};
}

}  // namespace

// The descriptor gathers every operation the designer calls for this kind. The functions that take
// &curve_workRecord all read or write that one shared record.
constexpr KindDescriptor curveKind = makeKind("curve", ElementClass::Display, 12, "Error edit index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<CurveRecord, curve_fromCfgLine>(line);
        // The one address span starts at parameterAddr and covers the words of the curve's
        // parameter blocks.
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::curve::layout.blockCount)}};
    })
    .withCreate(curve_createWidget)
    .withRecord(placementOf<CurveRecord, curve_fromCfgLine>, loadInto<&curve_workRecord, curve_fromCfgLine>,
                lineOf<&curve_workRecord, curve_toCfgLine>, lockStateOf<&curve_workRecord>,
                storeLineOf<&curve_workRecord, curve_toCfgLine>)
    .withPreview(curve_previewOfLine, curve_look)
    .withTable(curve_fillTable, curve_applyTable, curve_rowEditor)
    .withCompile(curveElementSize, curve_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Curve id is over the maximum"))
    .withTrace("Draw curve")
    .withCanvas(styleOnly, styleOnly, createRule("Curve", 0))
    .withPagePreview(PagePreviewSource::Omitted)  // a page preview leaves curves out
    .withLiveResize(alwaysPreviewResize(ResizeMode::PictureSized, ResizeWidgetFirst | ResizeUnframed))
    .withGeometry(rectOf<&curve_workRecord>, setRectOf<&curve_workRecord>)
    .withPageStep(PageStep::Last)
    .withFocus(styleOnly)
    .withRenumber(renumberOf<&curve_workRecord, &curveKind>)
    .withLockSetter(setLockStateOf<&curve_workRecord>)
    .withLineRect(lineWithRectOf<CurveRecord, curve_fromCfgLine, curve_toCfgLine>)
    .withExportRows(nullptr, curve_variableListRows)
    .withRestoreText(restoredUserName)
    .withRestorePicture(alwaysPreviewRule())
    .withAppliedLook(AppliedFrame::None)
    .withLineLock(lineWithLockStateOf<CurveRecord, curve_fromCfgLine, curve_toCfgLine>);

// This is the shared work record that loading, the table, the geometry and the preview functions
// act on. A widget must be loaded into it before its table or preview is used.
CurveRecord curve_workRecord;

namespace {

// The row order matches the value order of curve_tableValues. Row 8 is lineColor, which
// curve_rowEditor opens with the colour chooser.
const ParamRow curveRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"y_ReferenceLine", "y_ReferenceLine", "y_ReferenceLine"},
    {"y_ReferenceLine_referenceValue", "    _referenceValue", "    _referenceValue"},
    {"lineColor", "lineColor", "曲线颜色"},
    {"channel", "channel", "曲线通道"},
    {"x_Spacing(Pixels)", "x_Spacing(Pixels)", "描点间隔(Pixels)"},
    {"lineWidth", "lineWidth", "线宽"},
    {"direction", "direction", "描点方向"},
    {"maxData", "maxData", "最大值"},
    {"minData", "minData", "最小值"},
};

// A new curve puts its reference line and value at half its height; it takes no variable.
int curve_createWidget(const NewWidgetRequest &request)
{
    CurveRecord r;
    // When the widget cannot be started, the call returns 0 and the work record keeps its old
    // contents.
    if (!startNewWidget(curveKind, request, QString(), r))
        return 0;
    // For example, a height of 41 puts both the reference row and the reference value at 20.
    r.y_ReferenceLine = quint16(r.h / 2);
    r.y_ReferenceLine_referenceValue = quint16(r.h / 2);
    curve_workRecord = r;
    return 1;
}

QImage curve_look()
{
    return curve_drawPreview(curve_workRecord);
}

QStringList curve_tableValues(const CurveRecord &r)
{
    // There are fifteen cells in curveRows order, with the address as four hex digits and the
    // colour as six.
    return {
        r.name, hexText(r.parameterAddr, 4), decText(r.x), decText(r.y), decText(r.w), decText(r.h),
        decText(r.y_ReferenceLine), decText(r.y_ReferenceLine_referenceValue), hexText(r.lineColor, 6),
        decText(r.channel), decText(r.x_Spacing), decText(r.lineWidth), r.direction, r.maxData, r.minData,
    };
}

void curve_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, curveRows, curve_tableValues(curve_workRecord));
}

// The rows in the line's order, the scale after the reference value and the name after
// the line width; a cell holding "," or ";" keeps its old value, with a message.
void curve_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    CurveRecord &r = curve_workRecord;
    // Cell indices: 0 is name, 1 to 7 are parameterAddr through the reference value, 8 to 11 are
    // lineColor through lineWidth, 12 is direction, and 13 and 14 are maxData and minData.
    const QStringList cells = acceptedCells(model, curve_tableValues(r));
    QStringList fields = cells.mid(1, 7);
    // The fields are rebuilt in the configuration line's order, with the stored yScale and
    // lockState placed between them.
    fields << decText(r.yScale) << cells.mid(8, 4);
    fields << cells.at(0) << cells.at(12) << cells.at(13) << cells.at(14) << decText(r.lockState);
    // The old rectangle is taken before parsing so that settleRect can compare it with the edited
    // one.
    const QRect before = rectOf(r);
    // Running the rebuilt line through the parser applies the same normalisation as loading:
    // defaults for empty bounds, the minData reset, and the direction check.
    curve_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(curveKind, r, before, frame);
}

RowEditor curve_rowEditor(int row)
{
    return row == 8 ? RowEditor::ColourChooser : RowEditor::InPlace;
}

}  // namespace

}  // namespace kestrune
