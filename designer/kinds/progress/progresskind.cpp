// The progress kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview, whose size the widget takes
// once it names a bar picture.
#include "designer/kinds/progress/progress.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int progress_createWidget(const NewWidgetRequest &request);
QImage progress_look();
void progress_fillTable(QStandardItemModel *model, int languageIndex);
void progress_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
QString progress_fieldText(const QString &line, const char *field);
}  // namespace

// The numbers are passed as they stand to withAdjustRows below; 7 and 8 are the positions of the
// bar_X and bar_Y rows in progressRows.
constexpr AdjustModeRows progressAdjust[] = {{0, {7, 8}, 2}};
namespace {

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> progress_serialCommands(const QString &line)
{
    // The line is parsed afresh rather than read from progress_workRecord, so this works for any
    // widget's line, not only the one being edited.
    const ProgressRecord r = recordOfLine<ProgressRecord, progress_fromCfgLine>(line);
    return {commandOf(r, r.writeAddr, decText(r.defaultValue), FrameData::Short)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> progress_variableListRows(const QString &line)
{
    const ProgressRecord r = recordOfLine<ProgressRecord, progress_fromCfgLine>(line);
    // The second column carries the variable's length in bytes, as the qrcode kind puts byteLength
    // there; the one Short start value takes 2.
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.writeAddr), QStringLiteral("2"), hex4(r.parameterAddr), QStringLiteral("19")})};
}

}  // namespace

// The canvas, focus and live resize all key on barIcon: until a bar picture is named there is no
// preview, and the widget keeps its typed W and H. The write variable is taken as one word,
// matching the single Short start command and takeWriteAddress(request, 1).
constexpr KindDescriptor progressKind = makeKind("progress", ElementClass::Display, 32, "Error Progress index:")
    .withAddressSpans(blockAndWriteSpans<ProgressRecord, progress_fromCfgLine,
                      pelmora::records::progress::layout.blockCount, 1>)
    .withHeaderMacro("PROGRESS", headerMacroOf<ProgressRecord, progress_fromCfgLine, &ProgressRecord::writeAddr>)
    .withCreate(progress_createWidget)
    .withRecord(placementOf<ProgressRecord, progress_fromCfgLine>, loadInto<&progress_workRecord, progress_fromCfgLine>,
                lineOf<&progress_workRecord, progress_toCfgLine>, lockStateOf<&progress_workRecord>,
                storeLineOf<&progress_workRecord, progress_toCfgLine>)
    .withPreview(progress_previewOfLine, progress_look)
    .withTable(progress_fillTable, progress_applyTable, nullptr)
    .withCompile(progressElementSize, progress_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Progress id is over the maximum"))
    .withCanvas(previewIfSet("barIcon"), previewIfSet("barIcon"), createRule("Progress", 1))
    .withLiveResize(previewSizedResize("barIcon"))
    .withGeometry(rectOf<&progress_workRecord>, setRectOf<&progress_workRecord>)
    .withLineFields(2, progress_fieldText)
    .withPageStep(PageStep::Last)
    .withFocus(previewIfSet("barIcon"))
    .withAdjustRows(progressAdjust, true)
    // Icons: barIcon, background
    .withIcons(iconFields(14, 9, 13, -1))
    .withRenumber(renumberOf<&progress_workRecord, &progressKind>)
    .withLockSetter(setLockStateOf<&progress_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&progress_workRecord, &ProgressRecord::writeAddr>)
    .withLineRect(lineWithRectOf<ProgressRecord, progress_fromCfgLine, progress_toCfgLine>)
    .withLineLock(lineWithLockStateOf<ProgressRecord, progress_fromCfgLine, progress_toCfgLine>)
    .withExportRows(progress_serialCommands, progress_variableListRows);

// Shared state for the descriptor operations here: loading a line fills it, the table reads and
// rewrites it, progress_look resizes it and the stored line is rebuilt from it, so it holds one
// widget at a time.
ProgressRecord progress_workRecord;

namespace {

// Row indices are the contract with progress_applyTable, which reads cells by number, and with the
// value list in progress_fillTable; inserting or moving a row means changing both.
const ParamRow progressRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"bar_X", "bar_X", "进度条X坐标"},
    {"bar_Y", "bar_Y", "进度条Y坐标"},
    {"direction", "direction", "进度条模式"},
    {"barIcon", "barIcon", "进度条图片"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"defaultValue", "defaultValue", "初始值"},
    {"background", "background", "背景图片"},
};

int progress_createWidget(const NewWidgetRequest &request)
{
    ProgressRecord r;
    // When startNewWidget refuses, progress_workRecord is left untouched and 0 is reported.
    if (!startNewWidget(progressKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    progress_workRecord = r;
    return 1;
}

// After an edit a widget with a bar picture takes the size of its preview.
QImage progress_look()
{
    ProgressRecord &r = progress_workRecord;
    // Without a bar picture there is no preview, and W and H stay as typed.
    if (r.barIcon.isEmpty())
        return QImage();
    const QImage image = progress_drawPreview(r);
    // A picture that failed to draw has width 0 and leaves the size alone; otherwise a 200x20 bar
    // with no background, for example, sets W=200 and H=20.
    if (image.width() > 0) {
        r.w = qint16(image.width());
        r.h = qint16(image.height());
    }
    return image;
}

void progress_fillTable(QStandardItemModel *model, int languageIndex)
{
    const ProgressRecord &r = progress_workRecord;
    const QStringList values = {
        r.name,           hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.x),
        decText(r.y),     decText(r.w),                decText(r.h),            decText(r.bar_X),
        decText(r.bar_Y), r.direction,                 r.barIcon,               decText(r.minValue),
        decText(r.maxValue), decText(r.defaultValue),  r.background,
    };
    fillParamTable(model, languageIndex, progressRows, values);
}

void progress_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    ProgressRecord &r = progress_workRecord;
    // Fields are gathered in the configuration line's order, not the table's: name, row 0, goes
    // near the end, and lockState, which has no row, comes last from the record.
    QStringList fields;
    for (int row = 1; row <= 8; ++row)
        fields << cellText(model, row);
    // Texts holding a field separator keep their old value.
    fields << plainCell(model, 9, r.direction) << plainCell(model, 10, r.barIcon);
    for (int row = 11; row <= 13; ++row)
        fields << cellText(model, row);
    fields << plainCell(model, 14, r.background) << plainCell(model, 0, r.name) << decText(r.lockState);
    // The rect before the edit lets settleRect compare it with the parsed one.
    const QRect before = rectOf(r);
    // Going through a rebuilt line means each cell is parsed exactly as a saved line would be.
    progress_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(progressKind, r, before, frame);
}

QString progress_fieldText(const QString &line, const char *field)
{
    ProgressRecord r;
    progress_fromCfgLine(r, line);
    if (qstrcmp(field, "barIcon") == 0)
        return r.barIcon;
    if (qstrcmp(field, "background") == 0)
        return r.background;
    // Any other field name gives an empty string.
    return QString();
}

}  // namespace

}  // namespace kestrune
