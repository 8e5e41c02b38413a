// The encoder kind's operations that the designer calls through its descriptor: the work
// record, adding an encoder, its property table (rows 6-21 are the items, which the list
// dialog edits one at a time) and its edit columns. On the canvas an encoder is its label.
#include "designer/kinds/encoder/encoder.h"
#include "designer/kinds/encoder/encoderitems.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/encoder/encoderitems.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int encoder_createWidget(const NewWidgetRequest &request);
void encoder_fillTable(QStandardItemModel *model, int languageIndex);
void encoder_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);

// The widget's rows of the variable lists.
QList<VariableListRow> encoder_variableListRows(const QString &line)
{
    const EncoderRecord r = recordOfLine<EncoderRecord, encoder_fromCfgLine>(line);
    QList<VariableListRow> rows;
    auto pairRows = [&rows, &r](const EncoderPairs &addrs, const EncoderPairs &values) {
        for (size_t k = 0; k < addrs.size(); ++k)
            rows.append(listRowOf(VariableList::Touch, r, {hex4(addrs[k]), QStringLiteral("2"), hex4(values[k]),
                                                           QStringLiteral(" "), QStringLiteral(" ")}));
    };
    auto writeRow = [&rows, &r](quint16 address) {
        rows.append(listRowOf(VariableList::Touch, r, {hex4(address), QStringLiteral("2"), QStringLiteral(" ")}));
    };
    for (const QString &item : r.items) {
        switch (encoder_itemMode(item)) {
        case 1: {
            const EncoderMode1Item m = encoder_parseItemMode1(item);
            pairRows(m.writeAddrs, m.writeValues);
            break;
        }
        case 2:
            writeRow(encoder_parseItemMode2(item).writeAddr);
            break;
        case 3:
            writeRow(encoder_parseItemMode3(item).writeAddr);
            break;
        case 4: {
            const EncoderMode4Item m = encoder_parseItemMode4(item);
            pairRows(m.longPressAddrs, m.longPressValues);
            break;
        }
        default:
            break;
        }
    }
    return rows;
}

}  // namespace

// The encoder's element is a display record (the engine polls its knob, not the touch lists).
constexpr KindDescriptor encoderKind = makeKind("encoder", ElementClass::Display, 8, "Error Encoder index:")
    .withAddressSpans([](const QString &line) {
        // Each item's own variables by its mode; a long press's are the only ones of mode 4
        // that the item sets without a click choosing them.
        AddressSpans spans;
        const auto addPairs = [&spans](const EncoderPairs &addresses) {
            for (quint16 a : addresses)
                spans.append({a, 1});
        };
        for (const QString &item : addressRecordOf<EncoderRecord, encoder_fromCfgLine>(line).items) {
            switch (encoder_itemMode(item)) {
            case 1: addPairs(encoder_parseItemMode1(item).writeAddrs); break;
            case 2: spans.append({encoder_parseItemMode2(item).writeAddr, 1}); break;
            case 3: spans.append({encoder_parseItemMode3(item).writeAddr, 1}); break;
            case 4: addPairs(encoder_parseItemMode4(item).longPressAddrs); break;
            default: break;
            }
        }
        return spans;
    })
    .withHeaderMacro("ENCODER", headerMacroOf<EncoderRecord, encoder_fromCfgLine, &EncoderRecord::writeAddr>)
    .withTrace("Draw encoder")
    .withCreate(encoder_createWidget)
    .withRecord(placementOf<EncoderRecord, encoder_fromCfgLine>, loadInto<&encoder_workRecord, encoder_fromCfgLine>,
                lineOf<&encoder_workRecord, encoder_toCfgLine>, lockStateOf<&encoder_workRecord>,
                storeLineOf<&encoder_workRecord, encoder_toCfgLine>)
    .withTable(encoder_fillTable, encoder_applyTable, nullptr)
    .withCompile(encoderMaxElementSize, encoder_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Encoder id is over the maximum"))
    .withCanvas(styleOnlyRule(), styleOnlyRule(), createRule("Encoder", 1))
    .withLiveResize(followWidgetResize())
    .withGeometry(rectOf<&encoder_workRecord>, setRectOf<&encoder_workRecord>)
    // X and Y follow writeAddr.
    .withLineFields(1)
    .withPageStep(PageStep::Last)
    .withFocus(styleOnlyRule())
    .withRenumber(renumberOf<&encoder_workRecord, &encoderKind>)
    .withLockSetter(setLockStateOf<&encoder_workRecord>)
    .withLineRect(lineWithRectOf<EncoderRecord, encoder_fromCfgLine, encoder_toCfgLine>)
    .withExportRows(nullptr, encoder_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<EncoderRecord, encoder_fromCfgLine, encoder_toCfgLine>);

EncoderRecord encoder_workRecord;

namespace {

constexpr int firstItemRow = 6;

const ParamRow encoderRows[] = {
    {"name", "name", "控件名称"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"item0", "item0", "项目0"},
    {"item1", "item1", "项目1"},
    {"item2", "item2", "项目2"},
    {"item3", "item3", "项目3"},
    {"item4", "item4", "项目4"},
    {"item5", "item5", "项目5"},
    {"item6", "item6", "项目6"},
    {"item7", "item7", "项目7"},
    {"item8", "item8", "项目8"},
    {"item9", "item9", "项目9"},
    {"item10", "item10", "项目10"},
    {"item11", "item11", "项目11"},
    {"item12", "item12", "项目12"},
    {"item13", "item13", "项目13"},
    {"item14", "item14", "项目14"},
    {"item15", "item15", "项目15"},
};

// A new encoder takes one variable word, for the number of its current item.
int encoder_createWidget(const NewWidgetRequest &request)
{
    EncoderRecord r;
    if (!startNewWidget(encoderKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    for (int i = 0; i < encoderItemCount; ++i)
        r.items << QStringLiteral("NULL");
    encoder_workRecord = r;
    return 1;
}

QStringList encoder_tableValues(const EncoderRecord &r)
{
    QStringList values{r.name, hexText(r.writeAddr, 4), decText(r.x), decText(r.y), decText(r.w), decText(r.h)};
    for (int i = 0; i < encoderItemCount; ++i)
        values << (i < r.items.size() ? r.items.at(i) : QStringLiteral("NULL"));
    return values;
}

void encoder_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, encoderRows, encoder_tableValues(encoder_workRecord));
}

// The line is rebuilt from the table: rows 1-5, the name (row 0), the 16 items (rows 6-21)
// and the lock state. A name or number cell holding "," or ";" keeps its old value, and so
// does an item holding ";" (an item's own fields are separated by ",").
void encoder_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    EncoderRecord &r = encoder_workRecord;
    const QStringList old = encoder_tableValues(r);
    const QStringList fields = cellsWithNameAt(model, old, 6, 5);
    QString line = r.objectName + QLatin1Char(':') + fields.join(QLatin1Char(',')) + QLatin1Char(',');
    for (int i = 0; i < encoderItemCount; ++i) {
        const int row = firstItemRow + i;
        const QString item = cellText(model, row);
        line += (item.contains(QLatin1Char(';')) ? old.at(row) : item) + QLatin1Char(';');
    }
    line += decText(r.lockState) + QLatin1Char(';');
    const QRect before = rectOf(r);
    encoder_fromCfgLine(r, line);
    settleRect(encoderKind, r, before, frame);
}

}  // namespace

}  // namespace kestrune
