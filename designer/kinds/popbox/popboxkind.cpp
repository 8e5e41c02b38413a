// The popbox kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. The canvas shows its released picture.
#include "designer/kinds/popbox/popbox.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int popbox_createWidget(const NewWidgetRequest &request);
void popbox_fillTable(QStandardItemModel *model, int languageIndex);
void popbox_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor popbox_rowEditor(int row);
QString popbox_fieldText(const QString &line, const char *field);
// The adjustment dialog places the box: rows 9 and 10 (box_X, box_Y).
constexpr AdjustModeRows popboxAdjust[] = {{1, {9, 10}, 2}};
}  // namespace

constexpr KindDescriptor popboxKind = makeKind("popbox", ElementClass::Touch, 64, "Error PopBox index:")
    .withTrace("Draw popupbox")
    .withCreate(popbox_createWidget)
    .withRecord(placementOf<PopboxRecord, popbox_fromCfgLine>, loadInto<&popbox_workRecord, popbox_fromCfgLine>,
                lineOf<&popbox_workRecord, popbox_toCfgLine>, lockStateOf<&popbox_workRecord>,
                storeLineOf<&popbox_workRecord, popbox_toCfgLine>)
    .withTable(popbox_fillTable, popbox_applyTable, popbox_rowEditor)
    .withCompile(popboxElementSize, popbox_compilePage)
    .withCanvas(iconPictureRule("unpressedIcon", LockedStyle::Always), iconPictureRule("unpressedIcon"),
                createRule("PopupBox", 0))
    .withLiveResize(iconSizedResize("unpressedIcon"))
    .withGeometry(rectOf<&popbox_workRecord>, setRectOf<&popbox_workRecord>)
    // X and Y are the line's first two fields.
    .withLineFields(0, popbox_fieldText)
    .withPageStep(PageStep::Last)
    .withFocus(iconPictureRule("unpressedIcon"))
    .withAdjustRows(popboxAdjust, true)
    .withIcons(iconFields(7, 5, 6, -1))
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New PopBox id is over the maximum"))
    .withRenumber(renumberOf<&popbox_workRecord, &popboxKind>)
    .withLockSetter(setLockStateOf<&popbox_workRecord>)
    .withLineRect(lineWithRectOf<PopboxRecord, popbox_fromCfgLine, popbox_toCfgLine>)
    .withAppliedLook(AppliedFrame::ModeOne, ClearedPicture::ObjectName)
    .withLineLock(lineWithLockStateOf<PopboxRecord, popbox_fromCfgLine, popbox_toCfgLine>);

PopboxRecord popbox_workRecord;

namespace {

const ParamRow popboxRows[] = {
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"returnValue", "returnValue", "串口返回值"},
    {"unpressedIcon", "unpressedIcon", "未按图标"},
    {"pressedIcon", "pressedIcon", "按下图标"},
    {"pageGoto", "pageGoto", "跳转页面"},
    {"box_X", "box_X", "弹窗X坐标"},
    {"box_Y", "box_Y", "弹窗Y坐标"},
    {"dimming", "dimming", "背景变暗使能"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"clearLastPopupBox", "clearLastPopupBox", "清空弹窗内容"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
    {"backgroundPage", "backgroundPage", "弹窗弹出背景页"},
};

// A new pop-up key takes no variable address.
int popbox_createWidget(const NewWidgetRequest &request)
{
    PopboxRecord r;
    if (!startNewWidget(popboxKind, request, QString(), r))
        return 0;
    popbox_workRecord = r;
    return 1;
}

QStringList popbox_tableValues(const PopboxRecord &r)
{
    return {
        r.name, decText(r.x), decText(r.y), decText(r.w), decText(r.h), hexText(r.returnValue, 4),
        r.unpressedIcon, r.pressedIcon, r.pageGoto, decText(r.box_X), decText(r.box_Y), r.dimming,
        r.reportToHost, r.clearLastPopupBox, r.hostControl, hexText(r.hostControl_triggerValue, 4),
        r.backgroundPage,
    };
}

void popbox_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, popboxRows, popbox_tableValues(popbox_workRecord));
}

// The line is rebuilt from the table: rows 1-11, the name (row 0), rows 12-16 and the lock
// state. A cell holding "," or ";" keeps its old value. The box's place is not kept
// inside the page: it lies on the panel.
void popbox_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    PopboxRecord &r = popbox_workRecord;
    const QStringList old = popbox_tableValues(r);
    QStringList fields = cellsWithNameAt(model, old, 12, 16);
    fields << decText(r.lockState);
    const QRect before = rectOf(r);
    popbox_fromCfgLine(r, tableLine(r.objectName, fields));
    settleKeyRect(popboxKind, r, before, frame);
}

RowEditor popbox_rowEditor(int row)
{
    return row >= 11 && row <= 14 ? RowEditor::EnableChooser : RowEditor::InPlace;
}

QString popbox_fieldText(const QString &line, const char *field)
{
    PopboxRecord r;
    popbox_fromCfgLine(r, line);
    if (qstrcmp(field, "unpressedIcon") == 0)
        return r.unpressedIcon;
    if (qstrcmp(field, "pressedIcon") == 0)
        return r.pressedIcon;
    return QString();
}

}  // namespace

}  // namespace kestrune
