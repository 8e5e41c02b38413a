// The button kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. The canvas shows its released picture.
#include "designer/kinds/button/button.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead so that the constexpr descriptor below can take their addresses.
int button_createWidget(const NewWidgetRequest &request);
void button_fillTable(QStandardItemModel *model, int languageIndex);
void button_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor button_rowEditor(int row);
QString button_fieldText(const QString &line, const char *field);

// The widget's rows of the variable lists.
QList<VariableListRow> button_variableListRows(const QString &line)
{
    // Parsed into a fresh record, so the work record stays as it is. The Touch row leaves its
    // first two columns blank, then gives the return value in four hex digits and the page text.
    const ButtonRecord r = recordOfLine<ButtonRecord, button_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {QStringLiteral(" "), QStringLiteral(" "), hex4(r.returnValue), r.pageGoto})};
}

}  // namespace

// Unlike address-holding kinds, the button has no address spans, header macro or fresh-address
// step, and it compiles only a page element with no vice element. Its record operations, like the
// other kinds', act on button_workRecord.
constexpr KindDescriptor buttonKind = makeKind("button", ElementClass::Touch, 128, "Error button index:")
    .withCreate(button_createWidget)
    .withRecord(placementOf<ButtonRecord, button_fromCfgLine>, loadInto<&button_workRecord, button_fromCfgLine>,
                lineOf<&button_workRecord, button_toCfgLine>, lockStateOf<&button_workRecord>,
                storeLineOf<&button_workRecord, button_toCfgLine>)
    .withTable(button_fillTable, button_applyTable, button_rowEditor)
    .withCompile(buttonElementSize, button_compilePage)
    .withCanvas(iconPictureRule("unpressedIcon"),
                iconPictureRule("unpressedIcon", LockedStyle::IfNoPreview, LookButtonLogLine), createRule("Button", 0))
    .withLiveResize(iconSizedResize("unpressedIcon", ResizeLogMove))
    .withGeometry(rectOf<&button_workRecord>, setRectOf<&button_workRecord>)
    // X and Y are the line's first two fields.
    .withLineFields(0, button_fieldText)
    .withOverlapLayout(overlapLayout(0, 12, 14, 5)).withOwnerRanks(2, 2, true)
    .withFocus(iconPictureRule("unpressedIcon"))
    .withIcons(iconFields(7, 5, 6, -1))
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Button id is over the maximum"))
    .withRenumber(renumberOf<&button_workRecord, &buttonKind>)
    .withLockSetter(setLockStateOf<&button_workRecord>)
    .withLineRect(lineWithRectOf<ButtonRecord, button_fromCfgLine, button_toCfgLine>)
    .withExportRows(nullptr, button_variableListRows)
    .withAppliedLook(AppliedFrame::ModeOne, ClearedPicture::ObjectName)
    .withLineLock(lineWithLockStateOf<ButtonRecord, button_fromCfgLine, button_toCfgLine>);

// The one record the create, fill and apply functions share.
ButtonRecord button_workRecord;

namespace {

// Row order must match button_tableValues and the row numbers used by button_rowEditor (9, 10) and
// button_applyTable (name at 0, rows 9-11).
const ParamRow buttonRows[] = {
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"returnValue", "returnValue", "串口返回值"},
    {"unpressedIcon", "unpressedIcon", "未按图标"},
    {"pressedIcon", "pressedIcon", "按下图标"},
    {"pageGoto", "pageGoto", "跳转页面"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// A new button takes no variable address.
int button_createWidget(const NewWidgetRequest &request)
{
    // Returns 0 and leaves the work record unchanged when startNewWidget refuses. No write address
    // is taken because the button holds no variable.
    ButtonRecord r;
    if (!startNewWidget(buttonKind, request, QString(), r))
        return 0;
    button_workRecord = r;
    return 1;
}

// The two code values are shown as four hex digits. The order here is the table's row order.
QStringList button_tableValues(const ButtonRecord &r)
{
    return {
        r.name, decText(r.x), decText(r.y), decText(r.w), decText(r.h), hexText(r.returnValue, 4),
        r.unpressedIcon, r.pressedIcon, r.pageGoto, r.reportToHost, r.hostControl,
        hexText(r.hostControl_triggerValue, 4),
    };
}

void button_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, buttonRows, button_tableValues(button_workRecord));
}

// The line is rebuilt from the table: rows 1-8, the name (row 0), rows 9-11, no overlay
// group (the next build gives it again) and the lock state. A cell holding "," or ";"
// keeps its old value.
void button_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    ButtonRecord &r = button_workRecord;
    // The values before the edit are the fallback for cells that hold "," or ";".
    const QStringList old = button_tableValues(r);
    QStringList fields = cellsWithNameAt(model, old, 9, 11);
    fields << QString() << decText(r.lockState);
    const QRect before = rectOf(r);
    button_fromCfgLine(r, tableLine(r.objectName, fields));
    // settleKeyRect keeps a locked key's old rectangle, gives the key its released picture's size
    // when that picture loads, and fits the result inside the page.
    settleKeyRect(buttonKind, r, before, frame);
}

RowEditor button_rowEditor(int row)
{
    // Rows 9 and 10 are the reportToHost and hostControl options. The rest are edited in place.
    return row == 9 || row == 10 ? RowEditor::EnableChooser : RowEditor::InPlace;
}

QString button_fieldText(const QString &line, const char *field)
{
    // Only the two picture names are answered. Any other field name gives an empty string.
    ButtonRecord r;
    button_fromCfgLine(r, line);
    if (qstrcmp(field, "unpressedIcon") == 0)
        return r.unpressedIcon;
    if (qstrcmp(field, "pressedIcon") == 0)
        return r.pressedIcon;
    return QString();
}

}  // namespace

}  // namespace kestrune
