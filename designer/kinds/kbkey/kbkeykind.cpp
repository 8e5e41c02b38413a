// The kbkey kind's operations that the designer calls through its descriptor: the work
// record, adding a key, its property table and its edit columns. On the canvas a key is
// its label alone.
#include "designer/kinds/kbkey/kbkey.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int kbkey_createWidget(const NewWidgetRequest &request);
void kbkey_fillTable(QStandardItemModel *model, int languageIndex);
void kbkey_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);

// The widget's rows of the variable lists.
QList<VariableListRow> kbkey_variableListRows(const QString &line)
{
    const KbkeyRecord r = recordOfLine<KbkeyRecord, kbkey_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {QStringLiteral(" "), QStringLiteral(" "), hex4(r.keyCode), QStringLiteral(" ")})};
}

}  // namespace

constexpr KindDescriptor kbkeyKind = makeKind("kbkey", ElementClass::Touch, 200, "Error KBKey index:")
    .withCreate(kbkey_createWidget)
    .withRecord(placementOf<KbkeyRecord, kbkey_fromCfgLine>, loadInto<&kbkey_workRecord, kbkey_fromCfgLine>,
                lineOf<&kbkey_workRecord, kbkey_toCfgLine>, lockStateOf<&kbkey_workRecord>,
                storeLineOf<&kbkey_workRecord, kbkey_toCfgLine>)
    .withTable(kbkey_fillTable, kbkey_applyTable, nullptr)
    .withCompile(kbkeyElementSize, kbkey_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New KBkey id is over the maximum"))
    .withCanvas(styleOnlyRule(), styleOnlyRule(), createRule("KBkey", 0))
    .withLiveResize(followWidgetResize())
    .withGeometry(rectOf<&kbkey_workRecord>, setRectOf<&kbkey_workRecord>)
    // X and Y are the line's first two fields.
    .withLineFields(0)
    .withPageStep(PageStep::Last)
    .withFocus(styleOnlyRule())
    .withRenumber(renumberOf<&kbkey_workRecord, &kbkeyKind>)
    .withLockSetter(setLockStateOf<&kbkey_workRecord>)
    .withLineRect(lineWithRectOf<KbkeyRecord, kbkey_fromCfgLine, kbkey_toCfgLine>)
    .withExportRows(nullptr, kbkey_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<KbkeyRecord, kbkey_fromCfgLine, kbkey_toCfgLine>);

KbkeyRecord kbkey_workRecord;

namespace {

const ParamRow kbkeyRows[] = {
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"keyCode", "keyCode", "按键键码"},
    {"pressPage", "pressPage", "按下页面"},
};

// A new key takes no variable address.
int kbkey_createWidget(const NewWidgetRequest &request)
{
    KbkeyRecord r;
    if (!startNewWidget(kbkeyKind, request, QString(), r))
        return 0;
    kbkey_workRecord = r;
    return 1;
}

QStringList kbkey_tableValues(const KbkeyRecord &r)
{
    return {r.name, decText(r.x), decText(r.y), decText(r.w), decText(r.h), hexText(r.keyCode, 4), r.pressPage};
}

void kbkey_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, kbkeyRows, kbkey_tableValues(kbkey_workRecord));
}

// The line is rebuilt from the table: rows 1-6, the name (row 0), "Disable" (the table has
// no report row, so an applied key never reports) and the lock state. A cell holding "," or
// ";" keeps its old value.
void kbkey_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    KbkeyRecord &r = kbkey_workRecord;
    const QStringList old = kbkey_tableValues(r);
    QStringList fields;
    for (int row = 1; row <= 6; ++row)
        fields << plainCell(model, row, old.at(row));
    fields << plainCell(model, 0, old.at(0)) << QStringLiteral("Disable") << decText(r.lockState);
    const QRect before = rectOf(r);
    kbkey_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(kbkeyKind, r, before, frame);
}

}  // namespace

}  // namespace kestrune
