// The rProgress kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview, whose size the widget takes
// once it names a ring or background picture.
#include "designer/kinds/rprogress/rprogress.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead because the constexpr descriptor below takes their addresses before their
// definitions further down.
int rProgress_createWidget(const NewWidgetRequest &request);
QImage rProgress_look();
void rProgress_fillTable(QStandardItemModel *model, int languageIndex);
void rProgress_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor rProgress_rowEditor(int row);
QString rProgress_fieldText(const QString &line, const char *field);
}  // namespace

// In rProgressRows, rows 14 and 15 are promptNum_X and promptNum_Y, the prompt number's position.
constexpr AdjustModeRows rProgressAdjust[] = {{2, {14, 15}, 2}};
namespace {

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> rProgress_serialCommands(const QString &line)
{
    // Parses the whole line into a fresh record, so this reads no state from the work record; the
    // one command writes defaultValue to writeAddr as a Short.
    const RProgressRecord r = recordOfLine<RProgressRecord, rProgress_fromCfgLine>(line);
    return {commandOf(r, r.writeAddr, decText(r.defaultValue), FrameData::Short)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> rProgress_variableListRows(const QString &line)
{
    // One Display row: the write address with 2 beside it and the parameter address with 34, the
    // byte size that the header's compile comment gives the parameter block.
    const RProgressRecord r = recordOfLine<RProgressRecord, rProgress_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.writeAddr), QStringLiteral("2"), hex4(r.parameterAddr), QStringLiteral("34")})};
}

}  // namespace

// Assembled at compile time from this file's functions and shared templates that read or write
// rProgress_workRecord. The trailing 1 of the address spans matches the single write word that
// rProgress_createWidget takes with takeWriteAddress(request, 1).
constexpr KindDescriptor rProgressKind = makeKind("rProgress", ElementClass::Display, 32, "Error RProg index:")
    .withAddressSpans(blockAndWriteSpans<RProgressRecord, rProgress_fromCfgLine,
                      pelmora::records::rProgress::layout.blockCount, 1>)
    .withHeaderMacro("RPROGRESS", headerMacroOf<RProgressRecord, rProgress_fromCfgLine, &RProgressRecord::writeAddr>)
    .withCreate(rProgress_createWidget)
    .withRecord(placementOf<RProgressRecord, rProgress_fromCfgLine>,
                loadInto<&rProgress_workRecord, rProgress_fromCfgLine>,
                lineOf<&rProgress_workRecord, rProgress_toCfgLine>, lockStateOf<&rProgress_workRecord>,
                storeLineOf<&rProgress_workRecord, rProgress_toCfgLine>)
    .withPreview(rProgress_previewOfLine, rProgress_look)
    .withTable(rProgress_fillTable, rProgress_applyTable, rProgress_rowEditor)
    .withCompile(rProgressElementSize, rProgress_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New rProgress id is over the maximum"))
    .withCanvas(previewIfEither("background", "foreground"), previewIfEither("foreground", "background"),
                createRule("RingProgress", 1))
    .withLiveResize(previewSizedIfEither("background", "foreground"))
    .withGeometry(rectOf<&rProgress_workRecord>, setRectOf<&rProgress_workRecord>)
    .withLineFields(2, rProgress_fieldText)
    .withOverlapLayout(overlapLayout(2, 24, 26)).withOwnerRanks(4, 4).withFonts()
    .withFocus(previewIfSet("background", "foreground"))
    .withAdjustRows(rProgressAdjust, false)
    // Icons: background, foreground
    .withIcons(iconFields(22, 7, 6, -1, IconRangeRule::Digits, 20, 21))
    .withRenumber(renumberOf<&rProgress_workRecord, &rProgressKind>)
    .withLockSetter(setLockStateOf<&rProgress_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&rProgress_workRecord, &RProgressRecord::writeAddr>)
    .withLineRect(lineWithRectOf<RProgressRecord, rProgress_fromCfgLine, rProgress_toCfgLine>)
    .withLineLock(lineWithLockStateOf<RProgressRecord, rProgress_fromCfgLine, rProgress_toCfgLine>)
    .withExportRows(rProgress_serialCommands, rProgress_variableListRows);

// The one record that the table, geometry, lock, renumber and preview operations share; loadInto
// fills it from a line and lineOf turns it back into one.
RProgressRecord rProgress_workRecord;

namespace {

// Each entry's position is its model row index, so rProgress_fillTable's values list and the row
// numbers in rProgress_applyTable and rProgress_rowEditor must keep this order; inserting a row
// shifts all three.
const ParamRow rProgressRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "控制地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"foreground", "foreground", "前景图片"},
    {"background", "background", "背景图片"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"defaultValue", "defaultValue", "初始值"},
    {"startAngle", "startAngle", "开始角度"},
    {"finalAngle", "finalAngle", "结束角度"},
    {"promptNum_X", "promptNum_X", "数字X坐标"},
    {"promptNum_Y", "promptNum_Y", "数字Y坐标"},
    {"integerDigit", "integerDigit", "数字整数位数"},
    {"decimalDigit", "decimalDigit", "数字小数位数"},
    {"alignment", "alignment", "数字对齐方式"},
    {"fontID", "fontID", "字库ID"},
    {"fontColor", "fontColor", "数字颜色"},
    {"firstIcon", "firstIcon", "首张图片"},
    {"lastIcon", "lastIcon", "末张图片"},
    {"digitDisplayMode", "digitDisplayMode", "数字显示模式"},
};

// Returns 0 and leaves the work record untouched when startNewWidget refuses the request.
// Otherwise it takes one write address and puts the prompt number at the widget's centre before
// the record becomes the work record; for example, w 120 and h 80 give promptNum_X 60 and
// promptNum_Y 40.
int rProgress_createWidget(const NewWidgetRequest &request)
{
    RProgressRecord r;
    if (!startNewWidget(rProgressKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    r.promptNum_X = quint16(r.w / 2);
    r.promptNum_Y = quint16(r.h / 2);
    rProgress_workRecord = r;
    return 1;
}

// After an edit a widget with a ring or background picture takes the size of its preview.
QImage rProgress_look()
{
    // Works on the work record itself, not a copy, because it stores the preview's size back into
    // w and h.
    RProgressRecord &r = rProgress_workRecord;
    // Without either picture there is nothing to size from, so the null image leaves w and h as
    // they are.
    if (r.background.isEmpty() && r.foreground.isEmpty())
        return QImage();
    const QImage image = rProgress_drawPreview(r, projectDir);
    // A preview with no width keeps the old size rather than collapsing the widget to zero.
    if (image.width() > 0) {
        r.w = qint16(image.width());
        r.h = qint16(image.height());
    }
    return image;
}

void rProgress_fillTable(QStandardItemModel *model, int languageIndex)
{
    const RProgressRecord &r = rProgress_workRecord;
    // The order follows rProgressRows; fontID is shown as the name of its font file and fontColor
    // as six hex digits.
    const QStringList values = {
        r.name,
        hexText(r.parameterAddr, 4),
        hexText(r.writeAddr, 4),
        decText(r.x),
        decText(r.y),
        decText(r.w),
        decText(r.h),
        r.foreground,
        r.background,
        decText(r.minValue),
        decText(r.maxValue),
        decText(r.defaultValue),
        decText(r.startAngle),
        decText(r.finalAngle),
        decText(r.promptNum_X),
        decText(r.promptNum_Y),
        decText(r.integerDigit),
        decText(r.decimalDigit),
        r.alignment,
        lastFontFileWithId(r.fontID),
        hexText(r.fontColor, 6),
        r.firstIcon,
        r.lastIcon,
        r.digitDisplayMode,
    };
    fillParamTable(model, languageIndex, rProgressRows, values);
}

// Rebuilds a whole configuration line from the table in the record's field order and parses it
// back into the work record; the lines list is not used.
void rProgress_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    RProgressRecord &r = rProgress_workRecord;
    QStringList fields;
    for (int row = 1; row <= 6; ++row)
        fields << cellText(model, row);
    // Texts holding a field separator keep their old value.
    fields << plainCell(model, 7, r.foreground) << plainCell(model, 8, r.background);
    for (int row = 9; row <= 17; ++row)
        fields << cellText(model, row);
    fields << plainCell(model, 18, r.alignment);
    // The font row names a font file; one that is not in the FontBin folder gives id 0.
    const QString font = cellText(model, 19);
    const bool listed = listFontBins(projectDir + QStringLiteral("FontBin/")).contains(font);
    fields << (listed ? decText(fontIdOf(font)) : QStringLiteral("0"));
    fields << cellText(model, 20) << plainCell(model, 21, r.firstIcon) << plainCell(model, 22, r.lastIcon)
           << plainCell(model, 23, r.digitDisplayMode) << plainCell(model, 0, r.name);
    // An edit clears the overlay group until the next build's overlap pass.
    fields << QString() << decText(r.lockState);
    // Kept so that settleRect can compare the rectangle before the edit with the one the new line
    // gives.
    const QRect before = rectOf(r);
    rProgress_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(rProgressKind, r, before, frame);
}

RowEditor rProgress_rowEditor(int row)
{
    // Rows 19 and 20, fontID and fontColor, open choosers; every other row is edited in its cell.
    switch (row) {
    case 19: return RowEditor::FontChooser;
    case 20: return RowEditor::ColourChooser;
    default: return RowEditor::InPlace;
    }
}

// Parses the full line into a fresh record and answers only for the two picture fields, giving an
// empty string for any other field name.
QString rProgress_fieldText(const QString &line, const char *field)
{
    RProgressRecord r;
    rProgress_fromCfgLine(r, line);
    if (qstrcmp(field, "background") == 0)
        return r.background;
    if (qstrcmp(field, "foreground") == 0)
        return r.foreground;
    return QString();
}

}  // namespace

}  // namespace kestrune
