// The batVar kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. The canvas shows its released picture.
#include "designer/kinds/batvar/batvar.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int batVar_createWidget(const NewWidgetRequest &request);
void batVar_fillTable(QStandardItemModel *model, int languageIndex);
void batVar_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor batVar_rowEditor(int row);
QString batVar_fieldText(const QString &line, const char *field);

// The widget's rows of the variable lists.
QList<VariableListRow> batVar_variableListRows(const QString &line)
{
    // The touch-list row holds the eight pairs as 4-digit hex (address, then value) and ends with
    // a single-space field.
    const BatVarRecord r = recordOfLine<BatVarRecord, batVar_fromCfgLine>(line);
    QStringList fields;
    for (size_t i = 0; i < r.writeAddr.size(); ++i)
        fields << hex4(r.writeAddr[i]) << hex4(r.writeAddr_value[i]);
    fields << QStringLiteral(" ");
    return {listRowOf(VariableList::Touch, r, fields)};
}

}  // namespace

// The record, geometry, renumber and lock operations act on batVar_workRecord. Each of the eight
// pair addresses claims a one-word span, whatever its value.
constexpr KindDescriptor batVarKind = makeKind("batVar", ElementClass::Touch, 128, "Error BatchVar index:")
    .withAddressSpans([](const QString &line) {
        AddressSpans spans;
        for (quint16 a : addressRecordOf<BatVarRecord, batVar_fromCfgLine>(line).writeAddr)
            spans.append({a, 1});
        return spans;
    })
    .withTrace("Draw batVar")
    .withCreate(batVar_createWidget)
    .withRecord(placementOf<BatVarRecord, batVar_fromCfgLine>, loadInto<&batVar_workRecord, batVar_fromCfgLine>,
                lineOf<&batVar_workRecord, batVar_toCfgLine>, lockStateOf<&batVar_workRecord>,
                storeLineOf<&batVar_workRecord, batVar_toCfgLine>)
    .withTable(batVar_fillTable, batVar_applyTable, batVar_rowEditor)
    .withCompile(batVarElementSize, batVar_compilePage)
    .withCanvas(iconPictureRule("unpressedIcon", LockedStyle::Always), iconPictureRule("unpressedIcon"),
                createRule("BatchVar", 0))
    .withLiveResize(iconSizedResize("unpressedIcon"))
    .withGeometry(rectOf<&batVar_workRecord>, setRectOf<&batVar_workRecord>)
    // X and Y are the line's first two fields.
    .withLineFields(0, batVar_fieldText)
    .withOverlapLayout(overlapLayout(0, 27, 29, 4)).withOwnerRanks(3, 3, true)
    .withFocus(iconPictureRule("unpressedIcon"))
    .withIcons(iconFields(6, 4, 5, -1))
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New batVar id is over the maximum"))
    .withRenumber(renumberOf<&batVar_workRecord, &batVarKind>)
    .withLockSetter(setLockStateOf<&batVar_workRecord>)
    .withLineRect(lineWithRectOf<BatVarRecord, batVar_fromCfgLine, batVar_toCfgLine>)
    .withExportRows(nullptr, batVar_variableListRows)
    .withAppliedLook(AppliedFrame::ModeOne, ClearedPicture::UserName)
    .withLineLock(lineWithLockStateOf<BatVarRecord, batVar_fromCfgLine, batVar_toCfgLine>);

// This is the single shared record that the table, create and descriptor operations read and
// overwrite.
BatVarRecord batVar_workRecord;

namespace {

constexpr int firstPairRow = 8;

// Rows 0 to 7 are the name, geometry, icons and page, and rows 24 to 26 are the host options, 27
// rows in all.
const ParamRow batVarRows[] = {
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"unpressedIcon", "unpressedIcon", "未按图标"},
    {"pressedIcon", "pressedIcon", "按下图标"},
    {"pageGoto", "pageGoto", "跳转页面"},
    // Rows 8 to 23: writeAddr0 / _value ... writeAddr7 / _value.
    {"writeAddr", "writeAddr0", "操作变量地址0"},      {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr1", "操作变量地址1"},      {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr2", "操作变量地址2"},      {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr3", "操作变量地址3"},      {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr4", "操作变量地址4"},      {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr5", "操作变量地址5"},      {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr6", "操作变量地址6"},      {"writeAddr_value", "    _value", "    _赋值"},
    {"writeAddr", "writeAddr7", "操作变量地址7"},      {"writeAddr_value", "    _value", "    _赋值"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"hostControl", "hostControl", "键码触发使能"},
    {"hostControl_triggerValue", "    _triggerValue", "    _键码触发值"},
};

// A new batVar takes no variable address: its pairs start unused.
int batVar_createWidget(const NewWidgetRequest &request)
{
    BatVarRecord r;
    if (!startNewWidget(batVarKind, request, QString(), r))
        return 0;
    // The default record is stored only after startNewWidget accepts the request.
    batVar_workRecord = r;
    return 1;
}

QStringList batVar_tableValues(const BatVarRecord &r)
{
    // The values follow batVarRows one for one, 27 in all, with each pair's address and value as
    // 4-digit hex.
    QStringList values = {r.name, decText(r.x), decText(r.y), decText(r.w), decText(r.h),
                          r.unpressedIcon, r.pressedIcon, r.pageGoto};
    for (int i = 0; i < batVarPairCount; ++i)
        values << hexText(r.writeAddr[size_t(i)], 4) << hexText(r.writeAddr_value[size_t(i)], 4);
    values << r.reportToHost << r.hostControl << hexText(r.hostControl_triggerValue, 4);
    return values;
}

void batVar_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, batVarRows, batVar_tableValues(batVar_workRecord));
}

// The line is rebuilt from the table: rows 1-23, the name (row 0), rows 24-26, no overlay
// group (the next build gives it again) and the lock state. A cell holding "," or ";"
// keeps its old value.
void batVar_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    BatVarRecord &r = batVar_workRecord;
    const QStringList old = batVar_tableValues(r);
    // The old values are passed in so that a rejected cell falls back to its previous text.
    QStringList fields = cellsWithNameAt(model, old, 24, 26);
    fields << QString() << decText(r.lockState);
    // The old rectangle is kept so settleKeyRect can compare it with the edited one.
    const QRect before = rectOf(r);
    // Parsing the rebuilt line applies the loader's rules, so an emptied name becomes the object
    // name again.
    batVar_fromCfgLine(r, tableLine(r.objectName, fields));
    settleKeyRect(batVarKind, r, before, frame);
}

RowEditor batVar_rowEditor(int row)
{
    // Rows 24 and 25 are reportToHost and hostControl; row 26, the trigger value, is edited in
    // place.
    return row == 24 || row == 25 ? RowEditor::EnableChooser : RowEditor::InPlace;
}

QString batVar_fieldText(const QString &line, const char *field)
{
    // The whole line is parsed on each call. Only the two icon field names are answered, and any
    // other name gives an empty string.
    BatVarRecord r;
    batVar_fromCfgLine(r, line);
    if (qstrcmp(field, "unpressedIcon") == 0)
        return r.unpressedIcon;
    if (qstrcmp(field, "pressedIcon") == 0)
        return r.pressedIcon;
    return QString();
}

}  // namespace

}  // namespace kestrune
