// The cnkeyB kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. The canvas shows a plain label.
#include "designer/kinds/cnkeyb/cnkeyb.h"

#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int cnkeyB_createWidget(const NewWidgetRequest &request);
void cnkeyB_fillTable(QStandardItemModel *model, int languageIndex);
void cnkeyB_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor cnkeyB_rowEditor(int row);
bool cnkeyB_buildFields(const QString &line, WidgetFields *fields);
// The adjustment dialog places the keyboard page (rows 23 and 24), the typed text (15 and
// 16), the typed letters (18 and 19) and the candidates (20 and 21).
constexpr AdjustModeRows cnkeyBAdjust[] = {{1, {23, 24}, 2}, {2, {15, 16}, 2}, {3, {18, 19}, 2}, {4, {20, 21}, 2}};

// The widget's rows of the variable lists.
QList<VariableListRow> cnkeyB_variableListRows(const QString &line)
{
    const CnkeyBRecord r = recordOfLine<CnkeyBRecord, cnkeyB_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {hex4(r.writeAddr), decText(r.wordLength), QStringLiteral(" "), QStringLiteral(" ")})};
}

}  // namespace

constexpr KindDescriptor cnkeyBKind = makeKind("cnkeyB", ElementClass::Touch, 128, "Error CN_KB index:")
    .withAddressSpans(writeWordsSpan<CnkeyBRecord, cnkeyB_fromCfgLine, &CnkeyBRecord::wordLength>)
    .withHeaderMacro("CNKEYBOARD", headerMacroOf<CnkeyBRecord, cnkeyB_fromCfgLine, &CnkeyBRecord::writeAddr>)
    .withCreate(cnkeyB_createWidget)
    .withRecord(placementOf<CnkeyBRecord, cnkeyB_fromCfgLine>, loadInto<&cnkeyB_workRecord, cnkeyB_fromCfgLine>,
                lineOf<&cnkeyB_workRecord, cnkeyB_toCfgLine>, lockStateOf<&cnkeyB_workRecord>,
                storeLineOf<&cnkeyB_workRecord, cnkeyB_toCfgLine>)
    .withTable(cnkeyB_fillTable, cnkeyB_applyTable, cnkeyB_rowEditor)
    .withCompile(cnkeyBElementSize, cnkeyB_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New CN_KB id is over the maximum"))
    .withCanvas(styleOnlyRule(), styleOnlyRule(), createRule("CN_KeyBoard", 0))
    .withLiveResize(followWidgetResize())
    .withGeometry(rectOf<&cnkeyB_workRecord>, setRectOf<&cnkeyB_workRecord>)
    // X and Y are the line's third and fourth fields.
    .withLineFields(2)
    .withBuildFields(cnkeyB_buildFields, nullptr)
    .withPageStep(PageStep::Last).withFonts()
    .withFocus(styleOnlyRule())
    .withAdjustRows(cnkeyBAdjust, true)
    .withRenumber(renumberOf<&cnkeyB_workRecord, &cnkeyBKind>)
    .withLockSetter(setLockStateOf<&cnkeyB_workRecord>)
    .withLineRect(lineWithRectOf<CnkeyBRecord, cnkeyB_fromCfgLine, cnkeyB_toCfgLine>)
    .withExportRows(nullptr, cnkeyB_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<CnkeyBRecord, cnkeyB_fromCfgLine, cnkeyB_toCfgLine>);

CnkeyBRecord cnkeyB_workRecord;

namespace {

// Rows 7 to 21 and 23 to 26 show their Chinese label in both languages.
const ParamRow cnkeyBRows[] = {
    {"name", "name", "控件名称"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"wordLength", "wordLength", "数据长度(word)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"textFont", "显示文本字库", "显示文本字库"},
    {"textWidth", "文字宽度", "文字宽度"},
    {"textHeight", "文字高度", "文字高度"},
    {"pinyinFont", "拼音文本字库", "拼音文本字库"},
    {"pinyinWidth", "拼音字母宽度", "拼音字母宽度"},
    {"pinyinHeight", "拼音字母高度", "拼音字母高度"},
    {"cursorColor", "光标颜色", "光标颜色"},
    {"inputTextColor", "输入文字颜色", "输入文字颜色"},
    {"inputText_X", "输入文字坐标X", "输入文字坐标X"},
    {"inputText_Y", "输入文字坐标Y", "输入文字坐标Y"},
    {"hintColor", "提示文字颜色", "提示文字颜色"},
    {"pinyinHint_X", "拼音提示坐标X", "拼音提示坐标X"},
    {"pinyinHint_Y", "拼音提示坐标Y", "拼音提示坐标Y"},
    {"charHint_X", "汉字提示坐标X", "汉字提示坐标X"},
    {"charHint_Y", "汉字提示坐标Y", "汉字提示坐标Y"},
    {"pageID", "pageID", "键盘页ID"},
    {"keyboard_X", "键盘坐标X", "键盘坐标X"},
    {"keyboard_Y", "键盘坐标Y", "键盘坐标Y"},
    {"displayMode", "显示模式", "显示模式"},
    {"textSpacing", "文字间距pixel", "文字间距pixel"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"backgroundPage", "backgroundPage", "背景页ID"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// A new entry takes no variable address and keeps the text colour of the entry handled last.
int cnkeyB_createWidget(const NewWidgetRequest &request)
{
    CnkeyBRecord r;
    r.inputTextColor = cnkeyB_workRecord.inputTextColor;
    if (!startNewWidget(cnkeyBKind, request, QString(), r))
        return 0;
    cnkeyB_workRecord = r;
    return 1;
}

QStringList cnkeyB_tableValues(const CnkeyBRecord &r)
{
    return {
        r.name, hexText(r.writeAddr, 4), decText(r.wordLength), decText(r.x), decText(r.y), decText(r.w),
        decText(r.h), r.textFont, decText(r.textWidth), decText(r.textHeight), r.pinyinFont,
        decText(r.pinyinWidth), decText(r.pinyinHeight), r.cursorColor, hexText(r.inputTextColor, 6),
        decText(r.inputText_X), decText(r.inputText_Y), hexText(r.hintColor, 6), decText(r.pinyinHint_X),
        decText(r.pinyinHint_Y), decText(r.charHint_X), decText(r.charHint_Y), r.pageID, decText(r.keyboard_X),
        decText(r.keyboard_Y), r.displayMode, decText(r.textSpacing), r.reportToHost, r.backgroundPage,
        r.hostControl, hexText(r.hostControl_triggerValue, 4),
    };
}

void cnkeyB_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, cnkeyBRows, cnkeyB_tableValues(cnkeyB_workRecord));
}

// The character cell of a font file with the id replaces the typed one; a font that no file
// has keeps it.
void takeFontCell(const QString &font, quint8 &width, quint8 &height)
{
    const FontFileInfo info = fontInfoById(fontIdOf(font));
    if (info.encoding != 5 || info.width > 0) {
        width = quint8(info.width);
        height = quint8(info.height);
    }
}

// The line is rebuilt from the table: rows 1-26, the name (row 0), rows 27-30 and the lock
// state. A cell holding "," or ";" keeps its old value.
void cnkeyB_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    CnkeyBRecord &r = cnkeyB_workRecord;
    const QStringList old = cnkeyB_tableValues(r);
    QStringList fields = cellsWithNameAt(model, old, 27, 30);
    fields << decText(r.lockState);
    const QRect before = rectOf(r);
    cnkeyB_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(cnkeyBKind, r, before, frame);
    takeFontCell(r.textFont, r.textWidth, r.textHeight);
    takeFontCell(r.pinyinFont, r.pinyinWidth, r.pinyinHeight);
}

RowEditor cnkeyB_rowEditor(int row)
{
    switch (row) {
    case 7:
    case 10: return RowEditor::FontChooser;
    case 14:
    case 17: return RowEditor::ColourChooser;
    case 27:
    case 29: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

// What the build reads: the rectangle, both fonts and the variable.
bool cnkeyB_buildFields(const QString &line, WidgetFields *f)
{
    CnkeyBRecord r;
    cnkeyB_fromCfgLine(r, line);
    f->objectName = r.objectName;
    f->x = r.x, f->y = r.y, f->w = r.w, f->h = r.h;
    f->slot = r.slot;
    f->writeAddr = r.writeAddr;
    f->wordLength = r.wordLength;
    for (const QString &name : {r.textFont, r.pinyinFont}) {
        const int font = fontIdOf(name);
        if (font >= 0)
            f->fontIds << font;
    }
    return true;
}

}  // namespace

}  // namespace kestrune
