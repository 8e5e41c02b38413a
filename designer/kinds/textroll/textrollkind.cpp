// The textroll kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview.
#include "designer/kinds/textroll/textroll.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "shared/options.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead so that textrollKind can name them; they are defined after the work record.
int textroll_createWidget(const NewWidgetRequest &request);
QImage textroll_look();
void textroll_fillTable(QStandardItemModel *model, int languageIndex);
void textroll_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor textroll_rowEditor(int row);

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> textroll_serialCommands(const QString &line)
{
    // The line is parsed into a local record, so the designer's work record is not touched.
    const TextrollRecord r = recordOfLine<TextrollRecord, textroll_fromCfgLine>(line);
    // One command writes the initial text at writeAddr, framed according to the record's encoding
    // number.
    return {commandOf(r, r.writeAddr, r.defaultText, frameDataOfEncoding(r.encoding))};
}

// The widget's rows of the variable lists.
QList<VariableListRow> textroll_variableListRows(const QString &line)
{
    const TextrollRecord r = recordOfLine<TextrollRecord, textroll_fromCfgLine>(line);
    // Columns: the write address in 4 hex digits, the length in words, the parameter address, a
    // fixed "28", and the encoding number.
    return {listRowOf(VariableList::Display, r, {hex4(r.writeAddr), decText(r.wordLength), hex4(r.parameterAddr),
                                                 QStringLiteral("28"), decText(r.encoding)})};
}

}  // namespace

constexpr KindDescriptor textrollKind = makeKind("textroll", ElementClass::Display, 32, "Error Textroll index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<TextrollRecord, textroll_fromCfgLine>(line);
        // Two reserved ranges: the parameter block at parameterAddr and wordLength words of text
        // at writeAddr. For example, writeAddr 0x1000 with 32 words occupies 0x1000 to 0x101F.
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::textroll::layout.blockCount)},
                            {r.writeAddr, r.wordLength}};
    })
    .withHeaderMacro("TEXTROLL", headerMacroOf<TextrollRecord, textroll_fromCfgLine, &TextrollRecord::writeAddr>)
    .withCreate(textroll_createWidget)
    .withRecord(placementOf<TextrollRecord, textroll_fromCfgLine>, loadInto<&textroll_workRecord, textroll_fromCfgLine>,
                lineOf<&textroll_workRecord, textroll_toCfgLine>, lockStateOf<&textroll_workRecord>,
                storeLineOf<&textroll_workRecord, textroll_toCfgLine>)
    .withPreview(textroll_previewOfLine, textroll_look)
    .withTable(textroll_fillTable, textroll_applyTable, textroll_rowEditor)
    .withCompile(textrollElementSize, textroll_compilePage)
    .withCanvas(alwaysPreviewRule(), alwaysPreviewRule(), createRule("TextRoll", 32, true))
    .withLiveResize(alwaysPreviewResize(ResizeMode::TableThenLook))
    .withGeometry(rectOf<&textroll_workRecord>, setRectOf<&textroll_workRecord>)
    .withLineFields(1)
    .withPageStep(PageStep::Last)
    .withFonts()
    .withLanguageTexts()
    .withFocus(alwaysPreviewRule(), true)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Textroll id is over the maximum"))
    .withRenumber(renumberOf<&textroll_workRecord, &textrollKind>)
    .withLockSetter(setLockStateOf<&textroll_workRecord>)
    .withFreshAddresses(freshWriteAddressOf<&textroll_workRecord, &TextrollRecord::wordLength>)
    .withMultiLanguage(multiLanguageOf<&textroll_workRecord>)
    .withLineRect(lineWithRectOf<TextrollRecord, textroll_fromCfgLine, textroll_toCfgLine>)
    .withExportRows(textroll_serialCommands, textroll_variableListRows)
    // A restored text roll shows its text under its preview.
    .withRestoreText(restoredTextOf<TextrollRecord, textroll_fromCfgLine, &TextrollRecord::defaultText>)
    .withLineLock(lineWithLockStateOf<TextrollRecord, textroll_fromCfgLine, textroll_toCfgLine>);

// The one record that the table, preview, geometry and lock hooks read and write;
// textroll_createWidget replaces it whole.
TextrollRecord textroll_workRecord;

namespace {

// The index of each row is the table row that textroll_applyTable and textroll_rowEditor read by
// number (fontID is 10, defaultText is 18). Inserting or reordering rows breaks both functions.
const ParamRow textrollRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"wordLength", "wordLength", "数据长度(Word)"},
    {"fontWidth", "fontWidth", "字体宽度"},
    {"fontHeight", "fontHeight", "字体高度"},
    {"fontID", "fontID", "字库ID"},
    {"encoding", "encoding", "字库编码"},
    {"fontColor", "fontColor", "字体颜色"},
    {"backgroundColor", "backgroundColor", "背景色"},
    {"trailingSpace", "trailingSpace", "字符串首尾间隔"},
    {"interval", "interval(10ms)", "间隔(10ms)"},
    {"alignment", "alignment", "对齐方式"},
    {"scrollMode", "scrollMode", "滚动使能"},
    {"defaultText", "defaultText", "初始字符串"},
    {"transparency", "transparency", "背景透明使能"},
    {"multi-language", "multiLanguage", "多国语言"},
};

int textroll_createWidget(const NewWidgetRequest &request)
{
    TextrollRecord r;
    if (!startNewWidget(textrollKind, request, QString(), r))
        return 0;
    // Takes 32 words, matching the record's default wordLength.
    r.writeAddr = takeWriteAddress(request, 32);
    // A new widget shows its object name as its text, so its preview is not empty.
    r.defaultText = r.objectName;
    textroll_workRecord = r;
    return 1;
}

// Redraws from the work record, so every edit applied to it shows at once.
QImage textroll_look()
{
    return textroll_drawPreview(textroll_workRecord);
}

void textroll_fillTable(QStandardItemModel *model, int languageIndex)
{
    const TextrollRecord &r = textroll_workRecord;
    QString fontFile;
    // The font row shows a file name, not an id. If no FontBin file carries fontID, the cell stays
    // empty.
    for (const QString &entry : listFontBins(projectDir + QStringLiteral("FontBin/"))) {
        if (fontIdOf(entry) == r.fontID) {
            fontFile = entry;  // the first file with the id
            break;
        }
    }
    const QStringList values = {
        r.name, hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.x), decText(r.y), decText(r.w),
        decText(r.h), decText(r.wordLength), decText(r.fontWidth), decText(r.fontHeight), fontFile,
        pelmora::EncodingNames.value(r.encoding), hexText(r.fontColor, 6), hexText(r.backgroundColor, 6),
        decText(r.trailingSpace), decText(r.interval), r.alignment, r.scrollMode, r.defaultText, r.transparency,
        r.multiLanguage == 1 ? QStringLiteral("Enable") : QStringLiteral("Disable"),
    };
    fillParamTable(model, languageIndex, textrollRows, values);
}

void textroll_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    TextrollRecord &r = textroll_workRecord;
    QStringList fields;
    // The cells are rearranged into textroll_toCfgLine order: rows 2 to 9 run from writeAddr to
    // fontHeight, and the parameter address (row 1) is placed after transparency.
    for (int row = 2; row <= 9; ++row)
        fields << cellText(model, row);
    // The font cell holds a file name and the encoding cell a name, so both are turned back into
    // the numbers the line stores.
    fields << fontIdTextOfFile(cellText(model, 10)) << decText(encodingCodeOfName(cellText(model, 11), false));
    for (int row = 12; row <= 15; ++row)
        fields << cellText(model, row);
    fields << plainCell(model, 16, r.alignment) << plainCell(model, 17, r.scrollMode);
    // Unlike the plain cells, the initial text is not checked for separators. It goes in as hex of
    // its UTF-8 bytes, which textroll_fromCfgLine reads with freeText.
    fields << utf8ToHexText(cellText(model, 18)) << plainCell(model, 19, r.transparency) << cellText(model, 1)
           << plainCell(model, 0, r.name)
           << (cellText(model, 20) == QLatin1String("Enable") ? QStringLiteral("1") : QStringLiteral("0"))
           << decText(r.lockState);
    const QRect before = rectOf(r);
    // The whole record is rebuilt by parsing the assembled line, so the clamps for encoding,
    // trailing space and interval also apply to table edits. The earlier rectangle lets settleRect
    // see what changed.
    textroll_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(textrollKind, r, before, frame);
    // The glyph size and encoding are the font file's, whatever the table said; without
    // a file the encoding is 5 and the sizes stay.
    const FontFileInfo font = fontInfoById(r.fontID);
    if (font.encoding != 5 || font.width > 0) {
        r.fontWidth = quint8(font.width);
        r.fontHeight = quint8(font.height);
    }
    r.encoding = font.encoding;
}

// The row numbers follow textrollRows: 10 is the font, 12 and 13 are the colours, 16 is the
// alignment, and 17, 19 and 20 are scrollMode, transparency and multi-language.
RowEditor textroll_rowEditor(int row)
{
    switch (row) {
    case 10: return RowEditor::FontChooser;
    case 12:
    case 13: return RowEditor::ColourChooser;
    case 16: return RowEditor::AlignmentChooser;
    case 17:
    case 19:
    case 20: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

}  // namespace

}  // namespace kestrune
