// The rtouch kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table, its preview (whose size the widget takes
// once it names a ring or background picture) and its edit columns.
#include "designer/kinds/rtouch/rtouch.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int rtouch_createWidget(const NewWidgetRequest &request);
QImage rtouch_look();
void rtouch_fillTable(QStandardItemModel *model, int languageIndex);
void rtouch_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor rtouch_rowEditor(int row);
QString rtouch_fieldText(const QString &line, const char *field);
}  // namespace

// The adjustment dialog moves the slide button (slide_R, row 9) in mode 1 and the prompt
// number (rows 16 and 17) in the other modes.
constexpr AdjustModeRows rtouchAdjust[] = {{1, {9}, 1}, {0, {16, 17}, 2}};
namespace {

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> rtouch_serialCommands(const QString &line)
{
    const RtouchRecord r = recordOfLine<RtouchRecord, rtouch_fromCfgLine>(line);
    return {commandOf(r, r.writeAddr, decText(r.defaultValue), FrameData::Short)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> rtouch_variableListRows(const QString &line)
{
    const RtouchRecord r = recordOfLine<RtouchRecord, rtouch_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {hex4(r.writeAddr), QStringLiteral("2"), QStringLiteral(" "), QStringLiteral(" ")})};
}

}  // namespace

// One of the two ring pictures is enough for a preview.
constexpr KindDescriptor rtouchKind = makeKind("rtouch", ElementClass::Touch, 32, "Error RTouch index:")
    .withAddressSpans(writeWordSpan<RtouchRecord, rtouch_fromCfgLine>)
    .withHeaderMacro("RTOUCH", headerMacroOf<RtouchRecord, rtouch_fromCfgLine, &RtouchRecord::writeAddr>)
    .withCreate(rtouch_createWidget)
    .withRecord(placementOf<RtouchRecord, rtouch_fromCfgLine>, loadInto<&rtouch_workRecord, rtouch_fromCfgLine>,
                lineOf<&rtouch_workRecord, rtouch_toCfgLine>, lockStateOf<&rtouch_workRecord>,
                storeLineOf<&rtouch_workRecord, rtouch_toCfgLine>)
    .withPreview(rtouch_previewOfLine, rtouch_look)
    .withTable(rtouch_fillTable, rtouch_applyTable, rtouch_rowEditor)
    .withCompile(rtouchElementSize, rtouch_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New RTouch id is over the maximum"))
    .withCanvas(previewIfEither("background", "foreground"), previewIfEither("foreground", "background"),
                createRule("RingTouch", 1))
    .withLiveResize(previewSizedIfEither("background", "foreground"))
    .withGeometry(rectOf<&rtouch_workRecord>, setRectOf<&rtouch_workRecord>)
    .withLineFields(1, rtouch_fieldText)
    .withOverlapLayout(overlapLayout(1, 28, 30)).withOwnerRanks(5, 5).withFonts()
    .withFocus(previewIfSet("background", "foreground"))
    .withAdjustRows(rtouchAdjust, true)
    // Icons: background, foreground, slideButton
    .withIcons(iconFields(24, 6, 5, 7, IconRangeRule::Digits, 22, 23))
    .withRenumber(renumberOf<&rtouch_workRecord, &rtouchKind>)
    .withLockSetter(setLockStateOf<&rtouch_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&rtouch_workRecord, &RtouchRecord::writeAddr>)
    .withLineRect(lineWithRectOf<RtouchRecord, rtouch_fromCfgLine, rtouch_toCfgLine>)
    .withLineLock(lineWithLockStateOf<RtouchRecord, rtouch_fromCfgLine, rtouch_toCfgLine>)
    .withExportRows(rtouch_serialCommands, rtouch_variableListRows);

RtouchRecord rtouch_workRecord;

namespace {

// Rows in the order the adjustment dialog and the line rebuild address them.
const ParamRow rtouchRows[] = {
    {"name", "name", "控件名称"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"foreground", "foreground", "前景图"},
    {"background", "background", "背景图"},
    {"slideButton", "slideButton", "滑动按钮图标"},
    {"slide_R", "slide_R", "slide_R"},
    {"touch_R", "touch_R", "touch_R"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"defaultValue", "defaultValue", "默认值"},
    {"startAngle", "startAngle", "滑动起始角度"},
    {"finalAngle", "finalAngle", "滑动终止角度"},
    {"promptNum_x", "promptNum_x", "数字显示X坐标"},
    {"promptNum_y", "promptNum_y", "数字显示Y坐标"},
    {"integerDigit", "integerDigit", "数字整数位数"},
    {"decimalDigit", "decimalDigit", "数字小数位数"},
    {"alignment", "alignment", "对齐方式"},
    {"fontID", "fontID", "字库ID"},
    {"fontColor", "fontColor", "字体颜色"},
    {"firstIcon", "firstIcon", "首张图片"},
    {"lastIcon", "lastIcon", "末张图片"},
    {"digitDisplayMode", "digitDisplayMode", "数字显示模式"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"touch", "Touch Ctrl", "触控功能"},
};
constexpr int fontRow = 21;
constexpr int touchRow = 27;

int rtouch_createWidget(const NewWidgetRequest &request)
{
    RtouchRecord r;
    if (!startNewWidget(rtouchKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    r.promptNum_x = quint16(r.w / 2);
    r.promptNum_y = quint16(r.h / 2);
    rtouch_workRecord = r;
    return 1;
}

// After an edit a widget with a ring or background picture takes the size of its preview.
QImage rtouch_look()
{
    RtouchRecord &r = rtouch_workRecord;
    if (r.background.isEmpty() && r.foreground.isEmpty())
        return QImage();
    const QImage image = rtouch_drawPreview(r, projectDir);
    if (image.width() > 0) {
        r.w = qint16(image.width());
        r.h = qint16(image.height());
    }
    return image;
}

QStringList rtouch_tableValues(const RtouchRecord &r)
{
    return {
        r.name,
        hexText(r.writeAddr, 4),
        decText(r.x),
        decText(r.y),
        decText(r.w),
        decText(r.h),
        r.foreground,
        r.background,
        r.slideButton,
        decText(r.slide_R),
        decText(r.touch_R),
        decText(r.minValue),
        decText(r.maxValue),
        decText(r.defaultValue),
        decText(r.startAngle),
        decText(r.finalAngle),
        decText(r.promptNum_x),
        decText(r.promptNum_y),
        decText(r.integerDigit),
        decText(r.decimalDigit),
        r.alignment,
        lastFontFileWithId(r.fontID),
        hexText(r.fontColor, 6),
        r.firstIcon,
        r.lastIcon,
        r.digitDisplayMode,
        r.reportToHost,
        r.touch != 0 ? QStringLiteral("Enable") : QStringLiteral("Disable"),
    };
}

void rtouch_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, rtouchRows, rtouch_tableValues(rtouch_workRecord));
}

// The line is rebuilt from the table in line order: rows 1-20, the font row as the id of
// the listed font file it names (0 for any other text), rows 22-25, the name (row 0), row
// 26, the touch row as 1 for exactly "Enable", no overlay group (the next build gives it
// again) and the lock state. A cell holding "," or ";" keeps its old value.
void rtouch_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    RtouchRecord &r = rtouch_workRecord;
    const QStringList old = rtouch_tableValues(r);
    QStringList fields;
    for (int row = 1; row <= 20; ++row)
        fields << plainCell(model, row, old.at(row));
    const QString font = plainCell(model, fontRow, old.at(fontRow));
    const bool listed = listFontBins(projectDir + QStringLiteral("FontBin/")).contains(font);
    fields << (listed ? decText(fontIdOf(font)) : QStringLiteral("0"));
    for (int row = 22; row <= 25; ++row)
        fields << plainCell(model, row, old.at(row));
    fields << plainCell(model, 0, old.at(0)) << plainCell(model, 26, old.at(26));
    fields << (cellText(model, touchRow) == QLatin1String("Enable") ? QStringLiteral("1") : QStringLiteral("0"));
    fields << QString() << decText(r.lockState);
    const QRect before = rectOf(r);
    rtouch_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(rtouchKind, r, before, frame);
}

RowEditor rtouch_rowEditor(int row)
{
    switch (row) {
    case fontRow: return RowEditor::FontChooser;
    case 22: return RowEditor::ColourChooser;
    case 26:
    case touchRow: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

QString rtouch_fieldText(const QString &line, const char *field)
{
    RtouchRecord r;
    rtouch_fromCfgLine(r, line);
    if (qstrcmp(field, "background") == 0)
        return r.background;
    if (qstrcmp(field, "foreground") == 0)
        return r.foreground;
    if (qstrcmp(field, "slideButton") == 0)
        return r.slideButton;
    return QString();
}

}  // namespace

}  // namespace kestrune
