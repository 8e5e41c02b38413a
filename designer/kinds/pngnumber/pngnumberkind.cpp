// The pngNumber kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview, whose size the widget takes.
#include "designer/kinds/pngnumber/pngnumber.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "shared/datatypes.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// These four are defined further down, in the second unnamed namespace, after pngNumberKind, which
// names them.
int pngNumber_createWidget(const NewWidgetRequest &request);
void pngNumber_fillTable(QStandardItemModel *model, int languageIndex);
void pngNumber_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor pngNumber_rowEditor(int row);

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> pngNumber_serialCommands(const QString &line)
{
    const PngNumberRecord r = recordOfLine<PngNumberRecord, pngNumber_fromCfgLine>(line);
    // One command: the default number written at the write address, framed by the data type's
    // frame data.
    return {commandOf(r, r.writeAddr, r.defaultNumber, frameDataOfType(r.dataType))};
}

// The widget's rows of the variable lists.
QList<VariableListRow> pngNumber_variableListRows(const QString &line)
{
    const PngNumberRecord r = recordOfLine<PngNumberRecord, pngNumber_fromCfgLine>(line);
    // One Display row: the write address in 4 hex digits, the byte length in decimal, the
    // parameter address, the fixed text "14" and the data type's code in 2 hex digits.
    return {listRowOf(VariableList::Display, r, {hex4(r.writeAddr), decText(r.byteLength), hex4(r.parameterAddr),
                                                 QStringLiteral("14"), hexText(pelmora::dataTypeCode(r.dataType), 2)})};
}

}  // namespace

// Each with-call hands one group of operations to the descriptor; most are templates bound either
// to pngNumber_workRecord or to pngNumber_fromCfgLine, so they act on the work record or on a
// record freshly parsed from a line.
constexpr KindDescriptor pngNumberKind = makeKind("pngNumber", ElementClass::Display, 512, "Error edit index:")
    .withAddressSpans(blockAndWriteSpans<PngNumberRecord, pngNumber_fromCfgLine, pngNumberBlockCount, 4>)
    .withHeaderMacro("PNGNUMBER", headerMacroOf<PngNumberRecord, pngNumber_fromCfgLine, &PngNumberRecord::writeAddr>)
    .withCreate(pngNumber_createWidget)
    .withRecord(placementOf<PngNumberRecord, pngNumber_fromCfgLine>,
                loadInto<&pngNumber_workRecord, pngNumber_fromCfgLine>,
                lineOf<&pngNumber_workRecord, pngNumber_toCfgLine>, lockStateOf<&pngNumber_workRecord>,
                storeLineOf<&pngNumber_workRecord, pngNumber_toCfgLine>)
    .withPreview(pngNumber_previewOfLine, pictureLook<&pngNumber_workRecord, pngNumber_drawPreview>)
    .withTable(pngNumber_fillTable, pngNumber_applyTable, pngNumber_rowEditor)
    .withCompile(pngNumberElementSize, pngNumber_compilePage, pngNumber_compileVicePage)
    .withCanvas(previewIfSet("firstIcon", "lastIcon"), previewIfSet("firstIcon", "lastIcon"), createRule("PngNumber", 4))
    .withLiveResize(previewSizedResize("firstIcon", "lastIcon", ResizeWidthFirst | ResizeLogMoveUp))
    .withGeometry(rectOf<&pngNumber_workRecord>, setRectOf<&pngNumber_workRecord>)
    // Its picture fields, which the canvas tests before it draws the preview; the line has
    // no place field a drag could rewrite.
    .withLineFields(-1, iconRunField<PngNumberRecord, pngNumber_fromCfgLine>)
    .withIcons(iconRangeReader(IconRangeRule::Digits, iconRangeOf<PngNumberRecord, pngNumber_fromCfgLine>))
    .withBuildFields(overlapFieldsOf<PngNumberRecord, pngNumber_fromCfgLine>,
                     lineWithOverlay<PngNumberRecord, pngNumber_fromCfgLine, pngNumber_toCfgLine>)
    .asOverlapMember()
    .withPageStep(PageStep::Last)
    .withFocus(previewIfSet("firstIcon", "lastIcon"))
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New pngNumber id is over the maximum"))
    .withRenumber(renumberOf<&pngNumber_workRecord, &pngNumberKind>)
    .withLockSetter(setLockStateOf<&pngNumber_workRecord>)
    .withFreshAddresses(freshTypedAddressOf<&pngNumber_workRecord>)
    .withLineRect(lineWithRectOf<PngNumberRecord, pngNumber_fromCfgLine, pngNumber_toCfgLine>)
    .withLineLock(lineWithLockStateOf<PngNumberRecord, pngNumber_fromCfgLine, pngNumber_toCfgLine>)
    .withExportRows(pngNumber_serialCommands, pngNumber_variableListRows);

// The single work record that createWidget, fillTable and applyTable share with the record,
// geometry, lock and renumber hooks of the descriptor.
PngNumberRecord pngNumber_workRecord;

namespace {

// Row order is the table's row index: fillTable's values, applyTable's row numbers and rowEditor's
// cases (10 dataType, 11 alignment, 15 leadingZero) all depend on it.
const ParamRow pngNumberRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"integerDigit", "integerDigit", "数字整数位数"},
    {"decimalDigit", "decimalDigit", "数字小数位数"},
    {"dataType", "dataType", "数据类型"},
    {"alignment", "alignment", "对齐方式"},
    {"firstIcon", "firstIcon", "首张图片"},
    {"lastIcon", "lastIcon", "末张图片"},
    {"defaultNumber", "defaultNumber", "初始数字"},
    {"leadingZero", "leadingZero", "前置补零"},
};

int pngNumber_createWidget(const NewWidgetRequest &request)
{
    PngNumberRecord r;
    // When the start fails, 0 is returned and the work record keeps its old contents.
    if (!startNewWidget(pngNumberKind, request, QString(), r))
        return 0;
    // The work record is replaced only after startNewWidget succeeded and a write address was
    // taken.
    r.writeAddr = takeWriteAddress(request, 4);
    pngNumber_workRecord = r;
    return 1;
}

void pngNumber_fillTable(QStandardItemModel *model, int languageIndex)
{
    const PngNumberRecord &r = pngNumber_workRecord;
    // Addresses as 4 hex digits, numbers in decimal, texts as they stand, in the same order as
    // pngNumberRows.
    const QStringList values = {
        r.name, hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.byteLength), decText(r.x),
        decText(r.y), decText(r.w), decText(r.h), decText(r.integerDigit), decText(r.decimalDigit), r.dataType,
        r.alignment, r.firstIcon, r.lastIcon, r.defaultNumber, r.leadingZero,
    };
    fillParamTable(model, languageIndex, pngNumberRows, values);
}

void pngNumber_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    PngNumberRecord &r = pngNumber_workRecord;
    QStringList fields;
    // Rows 1 to 9 (parameterAddr to decimalDigit) become the line's first nine fields as typed.
    for (int row = 1; row <= 9; ++row)
        fields << cellText(model, row);
    // Texts holding a field separator keep their old value.
    const QStringList texts = {r.dataType, r.alignment, r.firstIcon, r.lastIcon, r.defaultNumber};
    // Row 10 maps to texts.at(0) (dataType), row 12 to texts.at(2) (firstIcon), so each cell falls
    // back to its own old text.
    for (int row = 10; row <= 14; ++row)
        fields << plainCell(model, row, texts.at(row - 10));
    // Then the name (row 0, falling back to the old name), leadingZero (row 15), an empty field
    // and the lock state, in the order pngNumber_fromCfgLine reads them.
    fields << plainCell(model, 0, r.name) << cellText(model, 15) << QString() << decText(r.lockState);
    // Taken before the line is parsed so settleRect can compare the old rectangle with the new one
    // inside the page frame.
    const QRect before = rectOf(r);
    pngNumber_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(pngNumberKind, r, before, frame);
    const int code = pelmora::dataTypeCode(r.dataType);
    // The byte length follows the data type and overrides the table's row 3: code 0x80 or 0x00
    // gives 1, 0x82 or 0x02 gives 4, 0x83 gives 8, any other code gives 2.
    r.byteLength = code == 0x80 || code == 0x00 ? 1 : code == 0x82 || code == 0x02 ? 4 : code == 0x83 ? 8 : 2;
}

RowEditor pngNumber_rowEditor(int row)
{
    // Rows with a chooser; all other rows, row 3 included, are edited in place.
    switch (row) {
    case 10: return RowEditor::DataTypeChooser;
    case 11: return RowEditor::AlignmentChooser;
    case 15: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

}  // namespace

}  // namespace kestrune
