// The label kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and the lines of restored pages.
#include "designer/kinds/label/label.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/label/labeltexts.h"
#include "shared/options.h"

#include <QFile>
#include <QLabel>
#include <QStandardItemModel>

namespace kestrune {

namespace {
// These forward declarations let the labelKind chain below name functions that are defined after
// label_workRecord.
int label_createWidget(const NewWidgetRequest &request);
void label_loadWorkRecord(const QString &line);
QString label_refreshConstantText(const QString &line);
QImage label_previewOf(const QString &line);
QImage label_look();
void label_fillTable(QStandardItemModel *model, int languageIndex);
void label_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor label_rowEditor(int row);
bool label_buildFields(const QString &line, WidgetFields *f);
int label_takeFreshAddresses(int next);

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> label_serialCommands(const QString &line)
{
    const LabelRecord r = recordOfLine<LabelRecord, label_fromCfgLine>(line);
    // One write command at writeAddr carries the default text, framed according to the record's
    // encoding code.
    return {commandOf(r, r.writeAddr, r.defaultText, frameDataOfEncoding(r.encoding))};
}

// The widget's rows of the variable lists.
QList<VariableListRow> label_variableListRows(const QString &line)
{
    const LabelRecord r = recordOfLine<LabelRecord, label_fromCfgLine>(line);
    // A static text has no variable, so it adds no row.
    if (r.staticText != 0)
        return {};
    // Addresses are written as four hex digits and the length in decimal, with a fixed "24" before
    // the encoding code.
    return {listRowOf(VariableList::Display, r, {hex4(r.writeAddr), decText(r.wordLength), hex4(r.parameterAddr),
                                                 QStringLiteral("24"), decText(r.encoding)})};
}

}  // namespace

// Each with-call attaches one operation to the descriptor. The record, table, look, geometry and
// lock operations act on label_workRecord, so a line must be loaded into it before they are used.
constexpr KindDescriptor labelKind = makeKind("label", ElementClass::Display, 512, "Error label index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<LabelRecord, label_fromCfgLine>(line);
        // Two spans: the parameter block's words at parameterAddr, and wordLength words of text at
        // writeAddr.
        return AddressSpans{{r.parameterAddr, blockWords(labelBlockCount)}, {r.writeAddr, r.wordLength}};
    })
    .withHeaderMacro("LABEL", [](const QString &line, HeaderMacro *macro) {
        const auto r = addressRecordOf<LabelRecord, label_fromCfgLine>(line);
        *macro = {r.objectName, r.name, r.writeAddr};
        return r.staticText == 0;  // a static text has no variable to name
    })
    .withCreate(label_createWidget)
    .withRecord(placementOf<LabelRecord, label_fromCfgLine>, label_loadWorkRecord,
                lineOf<&label_workRecord, label_toCfgLine>, lockStateOf<&label_workRecord>,
                storeLineOf<&label_workRecord, label_toCfgLine>)
    .withConstantText(label_refreshConstantText)
    .withPreview(label_previewOf, label_look)
    .withTable(label_fillTable, label_applyTable, label_rowEditor)
    .withCompile(labelElementSize, label_compilePage, label_compileVicePage)
    .withCanvas(alwaysPreviewRule(), alwaysPreviewRule(LookStaticTextRefresh), createRule("Label", 20, true, "Statictext"))
    .withLineFields(2)
    .withLiveResize(alwaysPreviewResize(ResizeMode::TextHeight))
    .withGeometry(rectOf<&label_workRecord>, setRectOf<&label_workRecord>)
    .withBuildFields(label_buildFields, lineWithOverlay<LabelRecord, label_fromCfgLine, label_toCfgLine>)
    .asOverlapMember()
    .withPageStep(PageStep::Last)
    .withFonts()
    .withLanguageTexts()
    .withFocus(alwaysPreviewRule(), true)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Label id is over the maximum"))
    .withRenumber(renumberOf<&label_workRecord, &labelKind>)
    .withLockSetter(setLockStateOf<&label_workRecord>)
    .withFreshAddresses(label_takeFreshAddresses)
    .withMultiLanguage(multiLanguageOf<&label_workRecord>)
    .withLineRect(lineWithRectOf<LabelRecord, label_fromCfgLine, label_toCfgLine>)
    .withExportRows(label_serialCommands, label_variableListRows)
    // A restored label shows its text under its preview.
    .withRestoreText(restoredTextOf<LabelRecord, label_fromCfgLine, &LabelRecord::defaultText>)
    .withAppliedLook(AppliedFrame::LockState)
    .withLineLock(lineWithLockStateOf<LabelRecord, label_fromCfgLine, label_toCfgLine>);

// The one work record shared by the label operations. Creating a widget, loading a line or
// applying the table overwrites it.
LabelRecord label_workRecord;

namespace {

// The rows of the property table, in order; the last one only for a static text.
const ParamRow labelRows[] = {
    {"name", "name", "名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"wordLength", "wordLength", "数据长度(Word)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"fontWidth", "fontWidth", "字体宽度"},
    {"fontHeight", "fontHeight", "字体高度"},
    {"fontID", "fontID", "字库ID"},
    {"encoding", "encoding", "字库编码"},
    {"alignment", "alignment", "对齐方式"},
    {"backgroundColor", "backgroundColor", "背景色使能"},
    {"background_Color", "    _color", "    _颜色"},
    {"fontColor", "fontColor", "字体颜色"},
    {"defaultText", "defaultText", "初始字符串"},
    {"passwordMode", "passwordMode", "密码模式"},
    {"multi-language", "multiLanguage", "多国语言"},
    {"Constant_Num", "Constant_Num", "固定变量编号"},
};
// This is the row count of a variable text's table. A static text adds Constant_Num as row 19, and
// label_applyTable tells the two apart by this count.
constexpr int variableTextRows = 19;

int label_createWidget(const NewWidgetRequest &request)
{
    const int slot = freeSlot(labelKind);
    // A negative slot means the kind has no free slot, and 0 reports that nothing was created.
    if (slot < 0)
        return 0;
    const QString name = QStringLiteral("label_") + decText(slot);
    QLabel *canvasLabel = createCanvasLabel(labelKind, slot, name, request.rect, request.canvas, request.normalStyle);
    if (!canvasLabel)
        return 0;
    canvasLabel->setText(name);
    canvasLabel->show();

    LabelRecord r;
    r.slot = quint16(slot);
    setDesignRect(r, request.rect, request.zoom);
    r.objectName = name;
    r.staticText = request.mode == 1 ? 1 : 0;
    if (r.staticText == 1) {
        // A static text writes no variable. Its texts come from the slot: slot 3 gives
        // "Statictext_3" and "sText_3".
        r.writeAddr = 0;
        r.defaultText = QStringLiteral("Statictext_") + decText(slot);
        r.name = QStringLiteral("sText_") + decText(slot);
    } else {
        r.writeAddr = request.nextWriteAddress ? *request.nextWriteAddress : 0;
        // The shared next address moves on by 20 words, the default wordLength: 0x1000 becomes
        // 0x1014.
        if (request.nextWriteAddress)
            *request.nextWriteAddress = quint16(*request.nextWriteAddress + 20);
        r.defaultText = name;
        r.name = name;
    }
    // The new record becomes the work record, so the calls that follow creation see it.
    label_workRecord = r;
    return 1;
}

void label_loadWorkRecord(const QString &line)
{
    label_fromCfgLine(label_workRecord, line);
    label_takeFontOf(label_workRecord);
}

QString label_refreshConstantText(const QString &line)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    // Only a static text with a nonzero Constant_Num takes its text from the constant texts. Any
    // other line is returned unchanged.
    if (r.staticText != 1 || r.Constant_Num == 0)
        return line;
    label_takeConstantText(r, label_constantTextsOf(decText(r.Constant_Num)));
    QString rewritten;
    // The record with the new text is written back as a line, so the caller stores the refreshed
    // text.
    label_toCfgLine(rewritten, r);
    return rewritten;
}

QImage label_previewOf(const QString &line)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    // label_drawPreview may raise r.h, but here it acts on a local record, so the line stays
    // unchanged.
    return label_drawPreview(r);
}

QImage label_look()
{
    // Drawing on the work record itself means a text taller than H raises label_workRecord.h.
    return label_drawPreview(label_workRecord);
}

void label_fillTable(QStandardItemModel *model, int languageIndex)
{
    LabelRecord r = label_workRecord;
    // The order follows labelRows. The font id is shown as its file name, and alignment codes
    // above 8 are shown as the name of 0.
    QStringList values = {
        r.name, hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.wordLength),
        decText(r.x), decText(r.y), decText(r.w), decText(r.h),
        decText(r.fontWidth), decText(r.fontHeight), lastFontFileWithId(r.fontID),
        pelmora::EncodingNames.value(r.encoding),
        pelmora::AlignmentNames.value(r.alignment < 9 ? r.alignment : 0),
        enableText(r.backgroundColor), hexText(r.background_Color, 6), hexText(r.fontColor, 6),
        r.defaultText, r.passwordMode, enableText(r.multiLanguage),
    };
    // Only a static text gets the Constant_Num row, giving a 20-row table.
    if (r.staticText == 1)
        values << decText(r.Constant_Num);
    fillParamTable(model, languageIndex, labelRows, values);
}

void label_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    // The values are in column 1; column 0 holds the labels.
    const auto cell = [model](int row) { return model->index(row, 1).data(Qt::DisplayRole).toString(); };
    LabelRecord &r = label_workRecord;
    // A name holding a field separator would shift the line's fields: the old name stays.
    const QString name = holdsSeparator(cell(0)) ? r.name : cell(0);
    QStringList fields;
    // Rows 2 to 9 give write address through font height, in line order.
    for (int row = 2; row <= 9; ++row)
        fields << cell(row);
    // The remaining fields follow label_toCfgLine's order. The file name becomes a font id,
    // "Custom" is allowed as encoding 9, and the default text is written as hex of its UTF-8
    // bytes.
    fields << fontIdTextOfFile(cell(10)) << decText(encodingCodeOfName(cell(11), true))
           << decText(pelmora::alignmentIndexOf(cell(12)))
           << (cell(13) == QLatin1String("Enable") ? QStringLiteral("1") : QStringLiteral("0"))
           << cell(14) << cell(15) << utf8ToHexText(cell(16)) << cell(1) << name << cell(17)
           << (cell(18) == QLatin1String("Enable") ? QStringLiteral("1") : QStringLiteral("0"));
    // The row count decides the mode. A 19-row table writes static 0 and Constant_Num 0; a longer
    // one writes 1 and row 19's value.
    if (model->rowCount() <= variableTextRows)
        fields << QStringLiteral("0") << QStringLiteral("0");
    else
        fields << QStringLiteral("1") << cell(19);
    // An empty overlay field reads back as 0xFFFF, and the current lock state is kept.
    fields << QString() << decText(r.lockState);
    // The line is parsed back so the table's text goes through the same clamps as a loaded line;
    // an encoding of 9 becomes 5.
    const QString line = r.objectName + QLatin1Char(':') + fields.join(QLatin1Char(',')) + QLatin1Char(';');

    // The rectangle is taken before parsing, so settleRect can compare the old rectangle with the
    // edited one.
    const QRect before = rectOf(r);
    label_fromCfgLine(r, line);
    settleRect(labelKind, r, before, frame);
    label_takeFontOf(r);
    // The constant text is reloaded only when the project's constant text file exists.
    if (r.staticText == 1 && QFile::exists(projectDir + QStringLiteral("Constant_text.csv")))
        label_takeConstantText(r, label_constantTextsOf(decText(r.Constant_Num)));
}

bool label_buildFields(const QString &line, WidgetFields *f)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    // The shared overlap fields are filled first, then the label's own fields; the result is
    // always true.
    overlapFieldsOfRecord(r, f);
    f->fontIds = {r.fontID};
    f->writeAddr = r.writeAddr;
    f->encoding = r.encoding;
    f->labelMode = r.staticText;
    f->constantNumber = r.Constant_Num;
    f->multiLanguage = r.multiLanguage;
    f->wordLength = r.wordLength;
    return true;
}

// A label with a parameter block keeps it in front of its text: the block takes 13 words
// (a length byte and 24 bytes).
int label_takeFreshAddresses(int next)
{
    LabelRecord &r = label_workRecord;
    if (r.parameterAddr != 0xFFFF) {
        // Next 0x2000 with a block gives parameterAddr 0x2000 and writeAddr 0x200D, and returns
        // 0x200D + 20 = 0x2021.
        r.parameterAddr = quint16(next);
        r.writeAddr = quint16(next + 13);
    } else {
        // With no block (0xFFFF) the text starts at next: 0x2000 returns 0x2014.
        r.writeAddr = quint16(next);
    }
    return int(r.writeAddr) + int(r.wordLength);
}

RowEditor label_rowEditor(int row)
{
    // The row numbers are the indices of labelRows.
    switch (row) {
    case 10: return RowEditor::FontChooser;
    // The encoding row cannot be edited.
    case 11: return RowEditor::ReadOnly;
    case 12: return RowEditor::AlignmentChooser;
    case 13:
    case 17:
    case 18: return RowEditor::EnableChooser;
    case 14:
    case 15: return RowEditor::ColourChooser;
    case 16:
        // The default text opens the language editor only for a variable text with multi-language
        // enabled.
        return label_workRecord.staticText != 1 && label_workRecord.multiLanguage == 1 ? RowEditor::LanguageTextEditor
                                                                                        : RowEditor::InPlace;
    // Row 19 exists only in a static text's table.
    case 19: return RowEditor::ConstantTextChooser;
    default: return RowEditor::InPlace;
    }
}

}  // namespace

}  // namespace kestrune
