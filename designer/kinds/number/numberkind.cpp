// The number kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview.
#include "designer/kinds/number/number.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindtable.h"
#include "shared/datatypes.h"
#include "shared/options.h"

#include <QLabel>
#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead because the numberKind initialiser below names them before their definitions.
int number_createWidget(const NewWidgetRequest &request);
void number_loadWorkRecord(const QString &line);
QImage number_previewOf(const QString &line);
QImage number_look();
void number_fillTable(QStandardItemModel *model, int languageIndex);
void number_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor number_rowEditor(int row);
bool number_buildFields(const QString &line, WidgetFields *f);

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> number_serialCommands(const QString &line)
{
    // Parses the line into a temporary record; the single command writes defaultNumber to
    // writeAddr, framed by the data type.
    const NumberRecord r = recordOfLine<NumberRecord, number_fromCfgLine>(line);
    return {commandOf(r, r.writeAddr, r.defaultNumber, frameDataOfType(r.dataType))};
}

// The widget's rows of the variable lists.
QList<VariableListRow> number_variableListRows(const QString &line)
{
    const NumberRecord r = recordOfLine<NumberRecord, number_fromCfgLine>(line);
    // Columns in order: write address, byte length, parameter address, the unit length plus 16,
    // and the two-digit hex data-type code.
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.writeAddr), decText(r.byteLength), hex4(r.parameterAddr),
                       decText(r.unitSymbol_length + 16),
                       hexText(pelmora::dataTypeCode(r.dataType), 2)})};
}

}  // namespace

// Each with* step hooks into the descriptor either a function of this file or a template bound to
// NumberRecord, number_fromCfgLine, number_toCfgLine or number_workRecord. The compile step is
// given numberMaxElementSize, the most bytes number_compilePage writes.
constexpr KindDescriptor numberKind = makeKind("number", ElementClass::Display, 512, "Error Number index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<NumberRecord, number_fromCfgLine>(line);
        // Two address spans: the parameter block, sized up to the overlay field for the line's
        // unit length, and a span of 4 at the write address, the same step by which
        // number_createWidget advances the next write address.
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::number::overlayOffset(r.unitSymbol_length))},
                            {r.writeAddr, 4}};
    })
    .withHeaderMacro("NUMBER", headerMacroOf<NumberRecord, number_fromCfgLine, &NumberRecord::writeAddr>)
    .withCreate(number_createWidget)
    .withRecord(placementOf<NumberRecord, number_fromCfgLine>, number_loadWorkRecord,
                lineOf<&number_workRecord, number_toCfgLine>, lockStateOf<&number_workRecord>,
                storeLineOf<&number_workRecord, number_toCfgLine>)
    .withPreview(number_previewOf, number_look)
    .withTable(number_fillTable, number_applyTable, number_rowEditor)
    .withCompile(numberMaxElementSize, number_compilePage, number_compileVicePage)
    .withCanvas(alwaysPreviewRule(), alwaysPreviewRule(), createRule("Number", 4))
    .withLineFields(2)
    .withLiveResize(alwaysPreviewResize(ResizeMode::TableThenLook))
    .withGeometry(rectOf<&number_workRecord>, setRectOf<&number_workRecord>)
    .withBuildFields(number_buildFields, lineWithOverlay<NumberRecord, number_fromCfgLine, number_toCfgLine>)
    .asOverlapMember()
    .withPageStep(PageStep::Last)
    .withFonts()
    .withFocus(alwaysPreviewRule(), true)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Number id is over the maximum"))
    .withRenumber(renumberOf<&number_workRecord, &numberKind>)
    .withLockSetter(setLockStateOf<&number_workRecord>)
    .withFreshAddresses(freshTypedAddressOf<&number_workRecord>)
    .withLineRect(lineWithRectOf<NumberRecord, number_fromCfgLine, number_toCfgLine>)
    .withExportRows(number_serialCommands, number_variableListRows)
    // A restored number shows its default number under its preview.
    .withRestoreText(restoredTextOf<NumberRecord, number_fromCfgLine, &NumberRecord::defaultNumber>)
    .withLineLock(lineWithLockStateOf<NumberRecord, number_fromCfgLine, number_toCfgLine>);

// The one record that the table, look, geometry, lock and renumber hooks read and change;
// number_createWidget and number_loadWorkRecord replace it.
NumberRecord number_workRecord;

namespace {

// Row order carries meaning: number_fillTable supplies values in this order, number_applyTable
// reads cells by these indices, and number_rowEditor picks editors by them. Each row holds a key
// and two labels.
const ParamRow numberRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"fontWidth", "fontWidth", "字体宽度"},
    {"fontID", "fontID", "字库ID"},
    {"encoding", "encoding", "字库编码"},
    {"alignment", "alignment", "对齐方式"},
    {"integerDigit", "integerDigit", "数字整数位数"},
    {"decimalDigit", "decimalDigit", "数字小数位数"},
    {"dataType", "dataType", "数据类型"},
    {"unitSymbol", "unitSymbol", "单位字符"},
    {"unitSymbol_length", "    _length", "单位字符长度"},
    {"fontColor", "fontColor", "字体颜色"},
    {"defaultNumber", "defaultNumber", "初始数字"},
    {"leadingZero", "leadingZero", "前置补零"},
};

// The font file's glyph width and encoding; a font id without a file keeps the width
// and gives encoding 5.
void refreshFont(NumberRecord &r)
{
    const FontFileInfo font = fontInfoById(r.fontID);
    // The width is kept only when the font reports encoding 5 with no positive width; the encoding
    // is always taken from the font.
    if (font.encoding != 5 || font.width > 0)
        r.fontWidth = quint16(font.width);
    r.encoding = font.encoding;
}

int number_createWidget(const NewWidgetRequest &request)
{
    // A negative slot means no slot is free: nothing is created and 0 is returned.
    const int slot = freeSlot(numberKind);
    if (slot < 0)
        return 0;
    const QString name = QStringLiteral("number_") + decText(slot);
    QLabel *canvasLabel = createCanvasLabel(numberKind, slot, name, request.rect, request.canvas, request.normalStyle);
    if (!canvasLabel)
        return 0;
    canvasLabel->setText(QStringLiteral("100"));
    canvasLabel->show();

    NumberRecord r;
    r.slot = quint16(slot);
    setDesignRect(r, request.rect, request.zoom);
    r.objectName = name;
    r.name = name;
    // When the caller tracks a next write address, the widget takes it and the counter advances by
    // 4.
    if (request.nextWriteAddress) {
        r.writeAddr = *request.nextWriteAddress;
        *request.nextWriteAddress = quint16(*request.nextWriteAddress + 4);
    }
    // The new record becomes the work record only after its label exists; returning 1 reports
    // success.
    number_workRecord = r;
    return 1;
}

void number_loadWorkRecord(const QString &line)
{
    // The font file then overrides the line's font width and encoding.
    number_fromCfgLine(number_workRecord, line);
    refreshFont(number_workRecord);
}

QImage number_previewOf(const QString &line)
{
    // A local record leaves the work record untouched, including the height that
    // number_drawPreview may reset.
    NumberRecord r;
    number_fromCfgLine(r, line);
    return number_drawPreview(r);
}

QImage number_look()
{
    // Draws from the work record itself, so its h can become the font's glyph height.
    return number_drawPreview(number_workRecord);
}

void number_fillTable(QStandardItemModel *model, int languageIndex)
{
    // Alignment codes above 2 are shown as 0 on a copy; the work record keeps its value.
    NumberRecord r = number_workRecord;
    if (r.alignment > 2)
        r.alignment = 0;
    const QStringList values = {
        r.name, hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.byteLength),
        decText(r.x), decText(r.y), decText(r.w), decText(r.h), decText(r.fontWidth), lastFontFileWithId(r.fontID),
        pelmora::EncodingNames.value(r.encoding), pelmora::AlignmentNames.value(r.alignment),
        decText(r.integerDigit), decText(r.decimalDigit), r.dataType, r.unitSymbol, decText(r.unitSymbol_length),
        hexText(r.fontColor, 6), r.defaultNumber, r.leadingZero,
    };
    fillParamTable(model, languageIndex, numberRows, values);
}

void number_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    // Cells are read from column 1 as display text.
    const auto cell = [model](int row) { return model->index(row, 1).data(Qt::DisplayRole).toString(); };
    NumberRecord &r = number_workRecord;
    // A name or unit holding a field separator would shift the line's fields: the old text stays.
    const QString name = holdsSeparator(cell(0)) ? r.name : cell(0);
    const QString unit = holdsSeparator(cell(15)) ? r.unitSymbol : cell(15);
    // Cells are reassembled into a configuration line in number_fromCfgLine's field order: unit
    // length, then colour, then unit text, with the parameter address near the end. The table thus
    // passes through the same parsing and clamping as a stored line, and the empty field reads
    // back as overlay 0xFFFF.
    QStringList fields;
    for (int row = 2; row <= 8; ++row)
        fields << cell(row);
    fields << fontIdTextOfFile(cell(9)) << decText(encodingCodeOfName(cell(10), false))
           << decText(pelmora::horizontalAlignmentOf(cell(11)))
           << cell(12) << cell(13) << cell(14) << cell(16) << cell(17) << unit << cell(18) << cell(1) << name
           << cell(19) << QString() << decText(r.lockState);
    const QString line = r.objectName + QLatin1Char(':') + fields.join(QLatin1Char(',')) + QLatin1Char(';');

    // The rectangle before parsing is handed to settleRect together with the re-parsed record.
    const QRect before = rectOf(r);
    number_fromCfgLine(r, line);
    settleRect(numberKind, r, before, frame);
    // refreshFont runs after parsing, so a font width or encoding typed into the table gives way
    // to the chosen font file's.
    refreshFont(r);
    const int code = pelmora::dataTypeCode(r.dataType);
    // Byte length follows the data type, whatever the table said: codes 0x00 and 0x80 give 1, 0x02
    // and 0x82 give 4, 0x83 gives 8, others 2.
    r.byteLength = code == 0x80 || code == 0x00 ? 1 : code == 0x82 || code == 0x02 ? 4 : code == 0x83 ? 8 : 2;
    if (r.unitSymbol_length > numberMaxUnitLength)
        r.unitSymbol_length = numberMaxUnitLength;  // an element holds no longer unit
}

bool number_buildFields(const QString &line, WidgetFields *f)
{
    NumberRecord r;
    number_fromCfgLine(r, line);
    // Always succeeds; besides the overlap fields it reports the single font id, the write address
    // and the encoding.
    overlapFieldsOfRecord(r, f);
    f->fontIds = {r.fontID};
    f->writeAddr = r.writeAddr;
    f->encoding = r.encoding;
    return true;
}

RowEditor number_rowEditor(int row)
{
    // Row numbers are numberRows indices: font file, alignment, data type, font colour and leading
    // zero get choosers.
    switch (row) {
    case 9: return RowEditor::FontChooser;
    case 11: return RowEditor::AlignmentChooser;
    case 14: return RowEditor::DataTypeChooser;
    case 17: return RowEditor::ColourChooser;
    case 19: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

}  // namespace

}  // namespace kestrune
