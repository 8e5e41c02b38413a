// The uitimer kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview, whose size the widget takes.
#include "designer/kinds/uitimer/uitimer.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead because the descriptor below names these functions before their definitions
// further down.
int uitimer_createWidget(const NewWidgetRequest &request);
void uitimer_fillTable(QStandardItemModel *model, int languageIndex);
void uitimer_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor uitimer_rowEditor(int row);
int uitimer_takeFreshAddresses(int next);

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> uitimer_serialCommands(const QString &line)
{
    // Each call reparses the line it is given rather than reading the work record, so the commands
    // match the line being exported.
    const UitimerRecord r = recordOfLine<UitimerRecord, uitimer_fromCfgLine>(line);
    auto row = [&r](const char *name, quint16 address, quint16 value) {
        return SerialCommand{QLatin1String(name), r.objectName, address, decText(value), FrameData::Ushort};
    };
    // Three commands in the order preset, count, control, each carrying its start value as decimal
    // text; a line with preset value 120 at address 0x0010 gives a first command for 0x0010 with
    // "120".
    return {row("preset_Addr", r.presetAddr, r.presetAddr_value), row("calc_Addr", r.countAddr, r.countAddr_value),
            row("ctrl_Addr", r.controlAddr, r.controlAddr_value)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> uitimer_variableListRows(const QString &line)
{
    const UitimerRecord r = recordOfLine<UitimerRecord, uitimer_fromCfgLine>(line);
    const QString two = QStringLiteral("2");
    // One Display row listing the count, parameter, preset and control addresses as four-digit
    // hex, each followed by its own figure: 2 for the single words and 48 for the parameter
    // address.
    return {listRowOf(VariableList::Display, r, {hex4(r.countAddr), two, hex4(r.parameterAddr), QStringLiteral("48"),
                                                 hex4(r.presetAddr), two, hex4(r.controlAddr), two})};
}

}  // namespace

constexpr KindDescriptor uitimerKind = makeKind("uitimer", ElementClass::Display, 8, "Error edit index:")
    .withAddressSpans([](const QString &line) {
        // Claimed spans: the parameter block, as many words as blockWords gives for the layout's
        // block count, then one word each for control, preset and count.
        const auto r = addressRecordOf<UitimerRecord, uitimer_fromCfgLine>(line);
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::uitimer::layout.blockCount)},
                            {r.controlAddr, 1}, {r.presetAddr, 1}, {r.countAddr, 1}};
    })
    .withCreate(uitimer_createWidget)
    .withRecord(placementOf<UitimerRecord, uitimer_fromCfgLine>, loadInto<&uitimer_workRecord, uitimer_fromCfgLine>,
                lineOf<&uitimer_workRecord, uitimer_toCfgLine>, lockStateOf<&uitimer_workRecord>,
                storeLineOf<&uitimer_workRecord, uitimer_toCfgLine>)
    .withPreview(uitimer_previewOfLine, pictureLook<&uitimer_workRecord, uitimer_drawPreview>)
    .withTable(uitimer_fillTable, uitimer_applyTable, uitimer_rowEditor)
    .withCompile(uitimerElementSize, uitimer_compilePage)
    .withCanvas(previewIfSet("firstIcon", "lastIcon"), previewIfSet("firstIcon", "lastIcon"), createRule("UITimer", 3))
    .withPagePreview(PagePreviewSource::Omitted)
    .withLiveResize(previewSizedResize("firstIcon", "lastIcon"))
    .withGeometry(rectOf<&uitimer_workRecord>, setRectOf<&uitimer_workRecord>)
    // Its picture fields, which the canvas tests before it draws the preview; the line has
    // no place field a drag could rewrite.
    .withLineFields(-1, iconRunField<UitimerRecord, uitimer_fromCfgLine>)
    .withIcons(iconRangeReader(IconRangeRule::TimeDigits, iconRangeOf<UitimerRecord, uitimer_fromCfgLine>))
    .withPageStep(PageStep::Last)
    .withFocus(previewIfSet("firstIcon", "lastIcon"))
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New UITimer id is over the maximum"))
    .withRenumber(renumberOf<&uitimer_workRecord, &uitimerKind>)
    .withLockSetter(setLockStateOf<&uitimer_workRecord>)
    .withFreshAddresses(uitimer_takeFreshAddresses)
    .withLineRect(lineWithRectOf<UitimerRecord, uitimer_fromCfgLine, uitimer_toCfgLine>)
    .withLineLock(lineWithLockStateOf<UitimerRecord, uitimer_fromCfgLine, uitimer_toCfgLine>)
    .withExportRows(uitimer_serialCommands, uitimer_variableListRows);

// The record that loading, the property table, geometry, locking and renumbering act on through
// the descriptor; uitimer_createWidget replaces it and uitimer_applyTable rewrites it.
UitimerRecord uitimer_workRecord;

namespace {

// Rows 0 to 17, then the eight write pairs; a pair's address row is labelled with its number.
const ParamRow uitimerRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"presetAddr", "presetAddr", "预设值地址"},
    {"presetAddr_value", "    _value", "    _停止时间"},
    {"countAddr", "countAddr", "计数值地址"},
    {"countAddr_value", "    _value", "    _当前计时值"},
    {"controlAddr", "controlAddr", "计时器控制地址"},
    {"controlAddr_value", "    _value", "    _初始状态"},
    {"firstIcon", "firstIcon", "首张素材"},
    {"lastIcon", "lastIcon", "末张素材"},
    {"displayFormat", "displayFormat", "显示模式"},
    {"countMode", "countMode", "计时模式"},
    {"globalCounting", "globalCounting", "全局计时使能"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"writeAddr", "writeAddr0", "操作地址0"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr1", "操作地址1"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr2", "操作地址2"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr3", "操作地址3"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr4", "操作地址4"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr5", "操作地址5"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr6", "操作地址6"}, {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr7", "操作地址7"}, {"writeAddr_value", "    _value", "    _赋值"},
};

// A refused start returns 0 and leaves the work record as it was; otherwise three write addresses
// are taken, preset first, so a first address of 0x0100 gives preset 0x0100, count 0x0101 and
// control 0x0102.
int uitimer_createWidget(const NewWidgetRequest &request)
{
    UitimerRecord r;
    if (!startNewWidget(uitimerKind, request, QString(), r))
        return 0;
    r.presetAddr = takeWriteAddress(request, 3);
    r.countAddr = quint16(r.presetAddr + 1);
    r.controlAddr = quint16(r.presetAddr + 2);
    uitimer_workRecord = r;
    return 1;
}

void uitimer_fillTable(QStandardItemModel *model, int languageIndex)
{
    const UitimerRecord &r = uitimer_workRecord;
    // Values in row order 0 to 17, matching uitimerRows; the control value is shown through
    // uitimer_controlCodeText, so a stored 5 shows as the text of 3.
    QStringList values = {
        r.name, hexText(r.parameterAddr, 4), decText(r.x), decText(r.y), decText(r.w), decText(r.h),
        hexText(r.presetAddr, 4), decText(r.presetAddr_value), hexText(r.countAddr, 4), decText(r.countAddr_value),
        hexText(r.controlAddr, 4), uitimer_controlCodeText(r.controlAddr_value), r.firstIcon, r.lastIcon,
        r.displayFormat, r.countMode, r.globalCounting, r.reportToHost,
    };
    // The eight pairs follow as rows 18 to 33, address then value, both as four-digit hex, giving
    // the table's 34 rows.
    for (size_t i = 0; i < r.writeAddr.size(); ++i)
        values << hexText(r.writeAddr[i], 4) << hexText(r.writeAddr_value[i], 4);
    fillParamTable(model, languageIndex, uitimerRows, values);
}

// Rebuilds a whole configuration line from the table, in the line's order rather than the table's,
// and reloads the work record from it; the lines argument is not used.
void uitimer_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    UitimerRecord &r = uitimer_workRecord;
    QStringList fields;
    // Rows 1 to 10 (parameter address, rectangle, then the preset, count and control addresses
    // with the preset and count values) go through as typed.
    for (int row = 1; row <= 10; ++row)
        fields << cellText(model, row);
    // The control row's text becomes its code in decimal: a text starting "1:" gives 1, any text
    // not starting "0:", "1:" or "2:" gives 3.
    fields << decText(uitimer_parseControlCode(cellText(model, 11)));
    // Texts holding a field separator keep their old value.
    const QStringList texts = {r.firstIcon, r.lastIcon, r.displayFormat, r.countMode, r.globalCounting, r.reportToHost};
    for (int row = 12; row <= 17; ++row)
        fields << plainCell(model, row, texts.at(row - 12));
    // The name, row 0, sits after the six texts in the line and likewise keeps its old value when
    // its cell holds a separator.
    fields << plainCell(model, 0, r.name);
    // Rows 18 to 33 give the write pairs, and the lock state, which no row shows, closes the line
    // unchanged.
    for (int row = 18; row <= 33; ++row)
        fields << cellText(model, row);
    fields << decText(r.lockState);
    // The rectangle from before the reload is handed to settleRect together with the reloaded
    // record and the page frame.
    const QRect before = rectOf(r);
    uitimer_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(uitimerKind, r, before, frame);
}

// The timer's three variables lie side by side: count, preset, control.
int uitimer_takeFreshAddresses(int next)
{
    // Fresh addresses put count first: next 0x20 gives count 0x20, preset 0x21, control 0x22, and
    // 0x23 is returned as the next free address.
    UitimerRecord &r = uitimer_workRecord;
    r.countAddr = quint16(next);
    r.presetAddr = quint16(next + 1);
    r.controlAddr = quint16(next + 2);
    return next + 3;
}

// Rows 16 and 17, global counting and report to host, get the enable chooser; every other row, the
// control code included, is edited in place.
RowEditor uitimer_rowEditor(int row)
{
    switch (row) {
    case 16:
    case 17: return RowEditor::EnableChooser;
    default: return RowEditor::InPlace;
    }
}

}  // namespace

}  // namespace kestrune
