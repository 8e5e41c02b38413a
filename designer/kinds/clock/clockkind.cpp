// The Clock kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its preview, whose size the widget
// takes once it has a dial.
#include "designer/kinds/clock/clock.h"

#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/tablecells.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead because the descriptor below takes these functions before their definitions
// further down the file.
int Clock_createWidget(const NewWidgetRequest &request);
QImage Clock_look();
void Clock_fillTable(QStandardItemModel *model, int languageIndex);
void Clock_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
QString Clock_fieldText(const QString &line, const char *field);

// The widget's rows of the variable lists.
QList<VariableListRow> Clock_variableListRows(const QString &line)
{
    const ClockRecord r = recordOfLine<ClockRecord, Clock_fromCfgLine>(line);
    // One Display row: the reserved write span as four hex digits and a decimal length, then the
    // parameter address and a fixed last cell.
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.writeAddr), decText(r.writeLength), hex4(r.parameterAddr), QStringLiteral("26")})};
}

}  // namespace

// Most hooks are templates bound to Clock_workRecord, so loading, the table, the look and the
// geometry share that one record; a widget's line must be loaded into it before those hooks see
// that widget.
constexpr KindDescriptor ClockKind = makeKind("Clock", ElementClass::Display, 8, "Error edit index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<ClockRecord, Clock_fromCfgLine>(line);
        // Two spans: the parameter block, whose word count comes from the analogue-clock layout's
        // block count, and the write span, which is listed although compilation leaves it unused.
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::analogClock::layout.blockCount)},
                            {r.writeAddr, r.writeLength}};
    })
    .withCreate(Clock_createWidget)
    .withRecord(placementOf<ClockRecord, Clock_fromCfgLine>, loadInto<&Clock_workRecord, Clock_fromCfgLine>,
                lineOf<&Clock_workRecord, Clock_toCfgLine>, lockStateOf<&Clock_workRecord>,
                storeLineOf<&Clock_workRecord, Clock_toCfgLine>)
    .withPreview(Clock_previewOfLine, Clock_look)
    .withTable(Clock_fillTable, Clock_applyTable, nullptr)
    .withCompile(clockElementSize, Clock_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Clock id is over the maximum"))
    .withCanvas(previewIfSet("background"), previewIfSet("background"), createRule("Clock", 0))
    .withLiveResize(previewSizedResize("background"))
    .withGeometry(rectOf<&Clock_workRecord>, setRectOf<&Clock_workRecord>)
    .withLineFields(-1, Clock_fieldText)
    .withPageStep(PageStep::Last)
    .withFocus(previewIfSet("background"))
    // Icons: background, centerIcon
    .withIcons(iconFields(21, 18, 20, -1))
    .withRenumber(renumberOf<&Clock_workRecord, &ClockKind>)
    .withLockSetter(setLockStateOf<&Clock_workRecord>)
    .withLineRect(lineWithRectOf<ClockRecord, Clock_fromCfgLine, Clock_toCfgLine>)
    .withLineLock(lineWithLockStateOf<ClockRecord, Clock_fromCfgLine, Clock_toCfgLine>)
    .withExportRows(nullptr, Clock_variableListRows);

ClockRecord Clock_workRecord;

// Labels are looked up by key, so their order is free; "Parameter" and "Data" are labels that the
// table rows below do not use.
const ParamRow clockParamNames[] = {
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"hourHand_L", "hourHand_L", "时针长端长度"},
    {"hourHand_S", "hourHand_S", "时针短端长度"},
    {"hourHand_W", "hourHand_W", "时针宽度"},
    {"hourHandColor", "hourHandColor", "时针颜色"},
    {"minuteHand_L", "minuteHand_L", "分针长端长度"},
    {"minuteHand_S", "minuteHand_S", "分针短端长度"},
    {"minuteHand_W", "minuteHand_W", "分针宽度"},
    {"minuteHandColor", "minuteHandColor", "分针颜色"},
    {"secondHand_L", "secondHand_L", "秒针长端长度"},
    {"secondHand_S", "secondHand_S", "秒针短端长度"},
    {"secondHand_W", "secondHand_W", "秒针宽度"},
    {"secondHandColor", "secondHandColor", "秒针颜色"},
    {"background", "background", "背景图"},
    {"centerIcon", "centerIcon", "时钟中心图标"},
};
const int clockParamNameCount = int(std::size(clockParamNames));

// A linear search with an exact, case-sensitive match; for example, "hourHand_W" with language 1
// returns the third column's label.
QString Clock_paramLabel(const char *key, int languageIndex)
{
    for (const ParamRow &row : clockParamNames)
        if (qstrcmp(row.key, key) == 0)
            return paramLabel(row, languageIndex);
    return QString();
}

namespace {

// The table's row order: each index must match Clock_tableValues and the cell positions that
// Clock_applyTable reads (0 name, 1 parameterAddr, 2-17 X to secondHandColor, 18 background, 19
// centerIcon).
const char *const clockRowKeys[] = {
    "name",         "parameterAddr", "X",            "Y",            "W",               "H",
    "hourHand_L",   "hourHand_S",    "hourHand_W",   "hourHandColor", "minuteHand_L",   "minuteHand_S",
    "minuteHand_W", "minuteHandColor", "secondHand_L", "secondHand_S", "secondHand_W", "secondHandColor",
    "background",   "centerIcon",
};
constexpr int clockRowCount = int(std::size(clockRowKeys));

int Clock_createWidget(const NewWidgetRequest &request)
{
    ClockRecord r;
    // On a refused request nothing is assigned, so the work record keeps the previous widget.
    if (!startNewWidget(ClockKind, request, QString(), r))
        return 0;
    Clock_workRecord = r;
    return 1;
}

// A clock with a dial takes the dial's size.
QImage Clock_look()
{
    ClockRecord &r = Clock_workRecord;
    // Without a dial there is no picture, and W and H stay as typed.
    if (r.background.isEmpty())
        return QImage();
    const QImage picture = Clock_drawPreview(r, projectDir);
    // A zero-width result leaves W and H untouched; otherwise the widget takes the picture's size,
    // written into the work record through the reference.
    if (picture.width() > 0) {
        r.w = qint16(picture.width());
        r.h = qint16(picture.height());
    }
    return picture;
}

// The record's table texts, row by row.
QStringList Clock_tableValues(const ClockRecord &r)
{
    // Addresses are shown as four hex digits and colours as six, in the order of clockRowKeys.
    return {
        r.name,          hexText(r.parameterAddr, 4), decText(r.x),           decText(r.y),
        decText(r.w),    decText(r.h),                decText(r.hourHand_L),  decText(r.hourHand_S),
        decText(r.hourHand_W),   hexText(r.hourHandColor, 6),   decText(r.minuteHand_L), decText(r.minuteHand_S),
        decText(r.minuteHand_W), hexText(r.minuteHandColor, 6), decText(r.secondHand_L), decText(r.secondHand_S),
        decText(r.secondHand_W), hexText(r.secondHandColor, 6), r.background,            r.centerIcon,
    };
}

void Clock_fillTable(QStandardItemModel *model, int languageIndex)
{
    const QStringList values = Clock_tableValues(Clock_workRecord);
    // Given no row table and no values, so every row comes from the loop below.
    fillParamTable(model, languageIndex, nullptr, 0, {});
    // Row i pairs the label of clockRowKeys[i] with values[i]; both hold 20 entries.
    for (int i = 0; i < clockRowCount; ++i)
        model->appendRow(QList<QStandardItem *>{new QStandardItem(Clock_paramLabel(clockRowKeys[i], languageIndex)),
                                                new QStandardItem(values.at(i))});
}

// A cell holding "," or ";" keeps its old value, with a message.
void Clock_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    ClockRecord &r = Clock_workRecord;
    const QStringList cells = acceptedCells(model, Clock_tableValues(r));
    // The line starts with the write span, which the table does not show, so it is taken from the
    // record.
    QStringList fields{hexText(r.writeAddr, 4), decText(r.writeLength)};
    // Reorders the cells into the line's field order: X to secondHandColor (cells 2-17),
    // background, the kept reservedText, centerIcon, parameterAddr, name, then the lock state.
    fields << cells.mid(2, 16) << cells.at(18) << r.reservedText << cells.at(19) << cells.at(1) << cells.at(0)
           << decText(r.lockState);
    // Taken before parsing, because parsing overwrites the rectangle that settleRect is given
    // alongside the edited one.
    const QRect before = rectOf(r);
    // The edited fields go through the same parser as a loaded line, so table edits follow the
    // line's reading rules.
    Clock_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(ClockKind, r, before, frame);
}

QString Clock_fieldText(const QString &line, const char *field)
{
    ClockRecord r;
    Clock_fromCfgLine(r, line);
    // Only the "background" field is answered; any other field gives the empty text.
    return qstrcmp(field, "background") == 0 ? r.background : QString();
}

}  // namespace

}  // namespace kestrune
