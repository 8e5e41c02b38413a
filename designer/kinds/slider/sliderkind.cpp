// The slider kind's operations that the designer calls through its descriptor: the work
// record, adding a slider, its property table and its preview.
#include "designer/kinds/slider/slider.h"

#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/tablecells.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int slider_createWidget(const NewWidgetRequest &request);
QImage slider_look();
void slider_fillTable(QStandardItemModel *model, int languageIndex);
void slider_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor slider_rowEditor(int row);
QString slider_fieldText(const QString &line, const char *field);
}  // namespace

// The adjustment dialog sets the touch area (rows 6 to 9) and the bar position (13, 14).
constexpr AdjustModeRows sliderAdjust[] = {{0, {6, 7, 8, 9, 13, 14}, 6}};

namespace {

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> slider_serialCommands(const QString &line)
{
    const SliderRecord r = recordOfLine<SliderRecord, slider_fromCfgLine>(line);
    return {commandOf(r, r.writeAddr, decText(r.defaultValue), FrameData::Short)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> slider_variableListRows(const QString &line)
{
    const SliderRecord r = recordOfLine<SliderRecord, slider_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {hex4(r.writeAddr), QStringLiteral("2"), QStringLiteral(" "), QStringLiteral(" ")})};
}

}  // namespace

// The page redraw gives a locked slider the locked style even over its picture.
constexpr KindDescriptor sliderKind = makeKind("slider", ElementClass::Touch, 32, "Error Slider index:")
    .withAddressSpans(writeWordSpan<SliderRecord, slider_fromCfgLine>)
    .withHeaderMacro("SLIDER", headerMacroOf<SliderRecord, slider_fromCfgLine, &SliderRecord::writeAddr>)
    .withCreate(slider_createWidget)
    .withRecord(placementOf<SliderRecord, slider_fromCfgLine>, loadInto<&slider_workRecord, slider_fromCfgLine>,
                lineOf<&slider_workRecord, slider_toCfgLine>, lockStateOf<&slider_workRecord>,
                storeLineOf<&slider_workRecord, slider_toCfgLine>)
    .withPreview(slider_previewOfLine, slider_look)
    .withTable(slider_fillTable, slider_applyTable, slider_rowEditor)
    .withCompile(sliderElementSize, slider_compilePage)
    .withCanvas(previewIfSet("barIcon", nullptr, LockedStyle::Always), previewIfSet("barIcon"),
                createRule("Slider", 1))
    .withLiveResize(previewSizedResize("barIcon", nullptr, ResizePictureSizeIfField, "background"))
    .withGeometry(rectOf<&slider_workRecord>, setRectOf<&slider_workRecord>)
    // X is the second field of the line (after writeAddr).
    .withLineFields(1, slider_fieldText)
    // Its three pictures by their places in the line (barIcon 14, slideButton 15, background 16).
    .withIcons(iconFields(17, 14, 15, 16))
    .withPageStep(PageStep::Last)
    .withFocus(previewIfSet("barIcon"))
    .withAdjustRows(sliderAdjust, true)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Slider id is over the maximum"))
    .withRenumber(renumberOf<&slider_workRecord, &sliderKind>)
    .withLockSetter(setLockStateOf<&slider_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&slider_workRecord, &SliderRecord::writeAddr>)
    .withLineRect(lineWithRectOf<SliderRecord, slider_fromCfgLine, slider_toCfgLine>)
    .withLineLock(lineWithLockStateOf<SliderRecord, slider_fromCfgLine, slider_toCfgLine>)
    .withExportRows(slider_serialCommands, slider_variableListRows);

SliderRecord slider_workRecord;

namespace {

const ParamRow sliderRows[] = {
    {"name", "name", "控件名称"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"touch_X", "touch_X", "触摸区域X坐标"},
    {"touch_Y", "touch_Y", "触摸区域Y坐标"},
    {"touch_W", "touch_W", "触摸区域宽度"},
    {"touch_H", "touch_H", "触摸区域高度"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"defaultValue", "defaultValue", "默认值"},
    {"bar_X", "bar_X", "滑条前景图X坐标"},
    {"bar_Y", "bar_Y", "滑条前景图Y坐标"},
    {"barIcon", "barIcon", "滑条前景图"},
    {"slideButton", "slideButton", "滑动按钮图标"},
    {"background", "background", "滑条背景图"},
    {"direction", "direction", "滑动方向"},
    {"reportToHost", "reportToHost", "串口返回使能"},
};

// A new slider's touch area lies 5 pixels inside every edge (16-bit arithmetic).
int slider_createWidget(const NewWidgetRequest &request)
{
    SliderRecord r;
    if (!startNewWidget(sliderKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    r.touch_W = quint16(r.w - 10);
    r.touch_H = quint16(r.h - 10);
    slider_workRecord = r;
    return 1;
}

QImage slider_look()
{
    return slider_drawPreview(slider_workRecord, projectDir);
}

QStringList slider_tableValues(const SliderRecord &r)
{
    return {
        r.name, hexText(r.writeAddr, 4), decText(r.x), decText(r.y), decText(r.w), decText(r.h),
        decText(r.touch_X), decText(r.touch_Y), decText(r.touch_W), decText(r.touch_H), decText(r.minValue),
        decText(r.maxValue), decText(r.defaultValue), decText(r.bar_X), decText(r.bar_Y), r.barIcon,
        r.slideButton, r.background, r.direction, r.reportToHost,
    };
}

void slider_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, sliderRows, slider_tableValues(slider_workRecord));
}

// The rows in the line's order (name after direction); a cell holding "," or ";" keeps
// its old value, with a message. The slider stays on the page and a locked one keeps its
// rectangle.
void slider_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    SliderRecord &r = slider_workRecord;
    const QStringList cells = acceptedCells(model, slider_tableValues(r));
    QStringList fields = cells.mid(1, 18);
    fields << cells.at(0) << cells.at(19) << decText(r.lockState);
    const QRect before = rectOf(r);
    slider_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(sliderKind, r, before, frame);
}

RowEditor slider_rowEditor(int row)
{
    return row == 19 ? RowEditor::EnableChooser : RowEditor::InPlace;
}

QString slider_fieldText(const QString &line, const char *field)
{
    SliderRecord r;
    slider_fromCfgLine(r, line);
    if (qstrcmp(field, "barIcon") == 0)
        return r.barIcon;
    if (qstrcmp(field, "slideButton") == 0)
        return r.slideButton;
    if (qstrcmp(field, "background") == 0)
        return r.background;
    return QString();
}

}  // namespace

}  // namespace kestrune
