// The enkeyB kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. The canvas shows a plain label.
#include "designer/kinds/enkeyb/enkeyb.h"

#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int enkeyB_createWidget(const NewWidgetRequest &request);
void enkeyB_fillTable(QStandardItemModel *model, int languageIndex);
void enkeyB_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor enkeyB_rowEditor(int row);
bool enkeyB_buildFields(const QString &line, WidgetFields *fields);
// The adjustment dialog places the keyboard page (rows 15 and 16) and the entry box (rows 12 and 13).
constexpr AdjustModeRows enkeyBAdjust[] = {{1, {15, 16}, 2}, {2, {12, 13}, 2}};

// The widget's rows of the variable lists.
QList<VariableListRow> enkeyB_variableListRows(const QString &line)
{
    const EnkeyBRecord r = recordOfLine<EnkeyBRecord, enkeyB_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {hex4(r.writeAddr), decText(r.wordLength), QStringLiteral(" "), QStringLiteral(" ")})};
}

}  // namespace

constexpr KindDescriptor enkeyBKind = makeKind("enkeyB", ElementClass::Touch, 128, "Error EN_KB index:")
    // The typed text takes wordLength words from writeAddr on.
    .withAddressSpans(writeWordsSpan<EnkeyBRecord, enkeyB_fromCfgLine, &EnkeyBRecord::wordLength>)
    .withHeaderMacro("ENKEYBOARD", headerMacroOf<EnkeyBRecord, enkeyB_fromCfgLine, &EnkeyBRecord::writeAddr>)
    .withCreate(enkeyB_createWidget)
    .withRecord(placementOf<EnkeyBRecord, enkeyB_fromCfgLine>, loadInto<&enkeyB_workRecord, enkeyB_fromCfgLine>,
                lineOf<&enkeyB_workRecord, enkeyB_toCfgLine>, lockStateOf<&enkeyB_workRecord>,
                storeLineOf<&enkeyB_workRecord, enkeyB_toCfgLine>)
    .withTable(enkeyB_fillTable, enkeyB_applyTable, enkeyB_rowEditor)
    .withCompile(enkeyBElementSize, enkeyB_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New EN_KB id is over the maximum"))
    .withCanvas(styleOnlyRule(), styleOnlyRule(), createRule("EN_KeyBoard", 0))
    .withLiveResize(followWidgetResize())
    .withGeometry(rectOf<&enkeyB_workRecord>, setRectOf<&enkeyB_workRecord>)
    // X and Y are the line's third and fourth fields.
    .withLineFields(2)
    .withBuildFields(enkeyB_buildFields, nullptr)
    .withPageStep(PageStep::Last).withFonts()
    .withFocus(styleOnlyRule())
    .withAdjustRows(enkeyBAdjust, true)
    .withRenumber(renumberOf<&enkeyB_workRecord, &enkeyBKind>)
    .withLockSetter(setLockStateOf<&enkeyB_workRecord>)
    .withLineRect(lineWithRectOf<EnkeyBRecord, enkeyB_fromCfgLine, enkeyB_toCfgLine>)
    .withExportRows(nullptr, enkeyB_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<EnkeyBRecord, enkeyB_fromCfgLine, enkeyB_toCfgLine>);

EnkeyBRecord enkeyB_workRecord;

namespace {

const ParamRow enkeyBRows[] = {
    {"name", "name", "控件名称"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"wordLength", "wordLength", "数据长度(word)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"fontID", "fontID", "字库ID"},
    {"fontWidth", "fontWidth", "字体宽度"},
    {"fontHeight", "fontHeight", "字体高度"},
    {"cursorColor", "cursorColor", "光标颜色"},
    {"fontColor", "fontColor", "字体颜色"},
    {"entryBox_X", "entryBox_X", "输入框X坐标"},
    {"entryBox_Y", "entryBox_Y", "输入框Y坐标"},
    {"pageID", "pageID", "键盘页ID"},
    {"keyboard_X", "keyboard_X", "键盘弹出X坐标"},
    {"keyboard_Y", "keyboard_Y", "键盘弹出Y坐标"},
    {"inputMode", "inputMode", "输入模式"},
    {"displayFormat", "displayFormat", "显示形式"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"backgroundPage", "backgroundPage", "背景页ID"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// A new entry takes no variable address and keeps the font colour of the entry handled last.
int enkeyB_createWidget(const NewWidgetRequest &request)
{
    EnkeyBRecord r;
    r.fontColor = enkeyB_workRecord.fontColor;
    if (!startNewWidget(enkeyBKind, request, QString(), r))
        return 0;
    enkeyB_workRecord = r;
    return 1;
}

QStringList enkeyB_tableValues(const EnkeyBRecord &r)
{
    return {
        r.name, hexText(r.writeAddr, 4), decText(r.wordLength), decText(r.x), decText(r.y), decText(r.w),
        decText(r.h), r.fontID, decText(r.fontWidth), decText(r.fontHeight), r.cursorColor, hexText(r.fontColor, 6),
        decText(r.entryBox_X), decText(r.entryBox_Y), r.pageID, decText(r.keyboard_X), decText(r.keyboard_Y),
        r.inputMode, r.displayFormat, r.reportToHost, r.backgroundPage, r.hostControl,
        hexText(r.hostControl_triggerValue, 4),
    };
}

void enkeyB_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, enkeyBRows, enkeyB_tableValues(enkeyB_workRecord));
}

// The line is rebuilt from the table: rows 1-18, the name (row 0), rows 19-22 and the lock
// state. A cell holding "," or ";" keeps its old value. The font's size replaces the typed
// one when a font file has the id.
void enkeyB_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    EnkeyBRecord &r = enkeyB_workRecord;
    const QStringList old = enkeyB_tableValues(r);
    QStringList fields = cellsWithNameAt(model, old, 19, 22);
    fields << decText(r.lockState);
    const QRect before = rectOf(r);
    enkeyB_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(enkeyBKind, r, before, frame);
    const FontFileInfo font = fontInfoById(fontIdOf(r.fontID));
    if (font.encoding != 5 || font.width > 0) {
        r.fontWidth = quint8(font.width);
        r.fontHeight = quint8(font.height);
    }
}

RowEditor enkeyB_rowEditor(int row)
{
    switch (row) {
    case 7: return RowEditor::FontChooser;
    case 11: return RowEditor::ColourChooser;
    case 19:
    case 21: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

// What the build reads: the rectangle, the font and the variable.
bool enkeyB_buildFields(const QString &line, WidgetFields *f)
{
    EnkeyBRecord r;
    enkeyB_fromCfgLine(r, line);
    f->objectName = r.objectName;
    f->x = r.x, f->y = r.y, f->w = r.w, f->h = r.h;
    f->slot = r.slot;
    f->writeAddr = r.writeAddr;
    f->wordLength = r.wordLength;
    const int font = fontIdOf(r.fontID);
    if (font >= 0)
        f->fontIds << font;
    return true;
}

}  // namespace

}  // namespace kestrune
