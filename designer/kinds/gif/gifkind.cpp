// The gif kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table and its first frame, whose size the widget
// takes.
#include "designer/kinds/gif/gif.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/tablecells.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// Declared ahead because the descriptor below names them.
int gif_createWidget(const NewWidgetRequest &request);
QImage gif_look();
void gif_fillTable(QStandardItemModel *model, int languageIndex);
void gif_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor gif_rowEditor(int row);
QString gif_fieldText(const QString &line, const char *field);

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> gif_serialCommands(const QString &line)
{
    const GifRecord r = recordOfLine<GifRecord, gif_fromCfgLine>(line);
    // The command writes startCode to the control variable as an unsigned short, whatever the
    // default status is.
    return {commandOf(r, r.WriteAddr, decText(r.startCode), FrameData::Ushort)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> gif_variableListRows(const QString &line)
{
    const GifRecord r = recordOfLine<GifRecord, gif_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.WriteAddr), decText(r.byteLength), hex4(r.parameterAddr), QStringLiteral("53")})};
}

}  // namespace

constexpr KindDescriptor gifKind = makeKind("gif", ElementClass::Display, 32, "Error gif index:")
    .withAddressSpans([](const QString &line) {
        // Two spans: the parameter block, as many words as the block count needs, and the control
        // variable, with byteLength as its length.
        const auto r = addressRecordOf<GifRecord, gif_fromCfgLine>(line);
        return AddressSpans{{r.parameterAddr, blockWords(gifBlockCount)}, {r.WriteAddr, r.byteLength}};
    })
    .withHeaderMacro("GIF", headerMacroOf<GifRecord, gif_fromCfgLine, &GifRecord::WriteAddr>)
    .withCreate(gif_createWidget)
    .withRecord(placementOf<GifRecord, gif_fromCfgLine>, loadInto<&gif_workRecord, gif_fromCfgLine>,
                lineOf<&gif_workRecord, gif_toCfgLine>, lockStateOf<&gif_workRecord>,
                storeLineOf<&gif_workRecord, gif_toCfgLine>)
    .withPreview(gif_previewOfLine, gif_look)
    .withTable(gif_fillTable, gif_applyTable, gif_rowEditor)
    .withCompile(gifElementSize, gif_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Gif id is over the maximum"))
    .withCanvas(previewIfSet("gifName"), previewIfSet("gifName"), createRule("Gif", 1))
    .withLiveResize(previewSizedResize("gifName"))
    .withGeometry(rectOf<&gif_workRecord>, setRectOf<&gif_workRecord>)
    .withLineFields(-1, gif_fieldText)
    .withOverlapLayout(overlapLayout(4, 34, 36, -1, true)).withOwnerRanks(1, 1)
    .withFocus(previewIfSet("gifName"))
    .withRenumber(renumberOf<&gif_workRecord, &gifKind>)
    .withLockSetter(setLockStateOf<&gif_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&gif_workRecord, &GifRecord::WriteAddr>)
    .withLineRect(lineWithRectOf<GifRecord, gif_fromCfgLine, gif_toCfgLine>)
    .withExportRows(gif_serialCommands, gif_variableListRows)
    .withApplyLog("gifImage: ", 12)
    .withLineLock(lineWithLockStateOf<GifRecord, gif_fromCfgLine, gif_toCfgLine>);

// The record that the property table and gif_look work on; gif_look also changes its size.
GifRecord gif_workRecord;
// Decides whether the table has the effects row; the default of 0 has it.
int gif_mcuTypeIndex = 0;

// gif_paramLabel finds a row here by its key. "WriteAddr" labels the control variable, while
// "writeAddr" and "writeAddr_value" label the write action rows. The Enable and Disable rows give
// the playAtStart cell its text.
const ParamRow gifParamNames[] = {
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"WriteAddr", "writeAddr", "变量地址"},
    {"byteLength", "byteLength", "数据长度(byte)"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"playOnceCode", "playOnceCode", "单次播放值"},
    {"startCode", "startCode", "Gif启动值"},
    {"stopCode", "stopCode", "Gif停止值"},
    {"playAtStart", "playAtStart", "暂停后重新播放"},
    {"Disable", "Disable", "Disable"},
    {"Enable", "Enable", "Enable"},
    {"interval(10ms)", "interval(10ms)", "Gif帧间隔(10ms)"},
    {"gifName", "gifName", "Gif文件"},
    {"dataFormat", "dataFormat", "图片取模格式"},
    {"defaultStatus", "defaultStatus", "初始状态"},
    {"effects", "effects", "叠加使能"},
    {"writeAddr", "writeAddr", "操作变量地址"},
    {"writeAddr_value", "    _value", "    _赋值"},
    {"overlay", "overlay", "叠加"},
};
const int gifParamNameCount = int(std::size(gifParamNames));

QString gif_paramLabel(const char *key, int languageIndex)
{
    for (const ParamRow &row : gifParamNames)
        if (qstrcmp(row.key, key) == 0)
            return paramLabel(row, languageIndex);
    return QString();
}

namespace {

// The rows before the write actions, by key, in table order; the effects row comes last
// and only on the MCU types that have it.
const char *const gifRowKeys[] = {
    "name", "parameterAddr", "WriteAddr", "X", "Y", "W", "H", "playOnceCode", "startCode", "stopCode",
    "playAtStart", "interval(10ms)", "gifName", "dataFormat", "defaultStatus", "effects",
};
// The index of "effects" in gifRowKeys. When the MCU type lacks that row, the write actions start
// at this row instead.
constexpr int gifEffectsRow = 15;

int writeActionRow()
{
    return gif_hasEffectsRow(gif_mcuTypeIndex) ? gifEffectsRow + 1 : gifEffectsRow;
}

int gif_createWidget(const NewWidgetRequest &request)
{
    GifRecord r;
    // On failure the work record is left as it was and 0 is returned.
    if (!startNewWidget(gifKind, request, QString(), r))
        return 0;
    // The control variable takes one word.
    r.WriteAddr = takeWriteAddress(request, 1);
    gif_workRecord = r;
    return 1;
}

// The widget takes the size of its first frame.
QImage gif_look()
{
    GifRecord &r = gif_workRecord;
    if (r.gifName.isEmpty())
        return QImage();
    const QImage frame = gif_drawPreview(resourceFilePath(projectDir, "Gif", r.gifName));
    // A frame with no width, such as the null image of a file that cannot be read, leaves the size
    // as it was.
    if (frame.width() >= 1) {
        r.w = qint16(frame.width());
        r.h = qint16(frame.height());
    }
    return frame;
}

// The record's table texts, row by row: the rows before the write actions (the effects row
// only on the MCU types that have it), then each write action's address and value.
QStringList gif_tableValues(const GifRecord &r, int languageIndex)
{
    // gifRowKeys and the row indexes in gif_applyTable and gif_rowEditor rely on this order.
    // playAtStart is shown as the Enable or Disable label in the table's language.
    QStringList values = {
        r.name, hexText(r.parameterAddr, 4), hexText(r.WriteAddr, 4), decText(r.x), decText(r.y), decText(r.w),
        decText(r.h), decText(r.playOnceCode), decText(r.startCode), decText(r.stopCode),
        gif_paramLabel(r.playAtStart != 0 ? "Enable" : "Disable", languageIndex), decText(r.interval), r.gifName,
        r.dataFormat, r.defaultStatus,
    };
    if (gif_hasEffectsRow(gif_mcuTypeIndex))
        values << r.effects;
    for (int i = 0; i < 8; ++i)
        values << hexText(r.writeAddr[size_t(i)], 4) << hexText(r.writeAddr_value[size_t(i)], 4);
    return values;
}

void gif_fillTable(QStandardItemModel *model, int languageIndex)
{
    // The rows are appended here, not by fillParamTable, because the write actions start at a row
    // that depends on the MCU type.
    fillParamTable(model, languageIndex, nullptr, 0, {});
    const QStringList values = gif_tableValues(gif_workRecord, languageIndex);
    const int first = writeActionRow();
    for (int row = 0; row < values.size(); ++row) {
        // Rows from first on alternate address and value. With the effects row, row 16 is labelled
        // writeAddr plus 0, row 17 is its value, and row 18 is writeAddr plus 1.
        const QString label = row < first ? gif_paramLabel(gifRowKeys[row], languageIndex)
                              : (row - first) % 2 == 0
                                  ? gif_paramLabel("writeAddr", languageIndex) + decText((row - first) / 2)
                                  : gif_paramLabel("writeAddr_value", languageIndex);
        model->appendRow(QList<QStandardItem *>{new QStandardItem(label), new QStandardItem(values.at(row))});
    }
}

// A cell holding "," or ";" keeps its old value, with a message.
void gif_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    GifRecord &r = gif_workRecord;
    // The old texts are built with language 0, so a rejected playAtStart cell falls back to the
    // English label that row 10's check below compares against.
    const QStringList cells = acceptedCells(model, gif_tableValues(r, 0));
    // The fields are rebuilt in configuration-line order after the object name. spareWord comes
    // from the record and byteLength is always 2, since the table has no rows for them.
    QStringList fields{cells.at(1), decText(r.spareWord), cells.at(2), QStringLiteral("2")};
    // Rows 3 to 6 are X, Y, W and H, and rows 8 and 9 are the start and stop codes. Row 7, the
    // play-once code, goes later, after the name.
    for (int row : {3, 4, 5, 6, 8, 9})
        fields << cells.at(row);
    fields << (cells.at(10) == QLatin1String("Enable") ? QStringLiteral("1") : QStringLiteral("0"));
    // Rows 11 to 14 are the interval, gif name, data format and default status. The name and the
    // play-once code follow them, as the line holds them.
    fields << cells.mid(11, 4) << cells.at(0) << cells.at(7);
    const int first = writeActionRow();
    // Sixteen cells: the eight write actions, each address followed by its value.
    fields << cells.mid(first, 16);
    // Without the effects row the line gets Disable.
    fields << (first > gifEffectsRow ? cells.at(gifEffectsRow) : QStringLiteral("Disable"));
    // An empty overlay field and the record's lock state end the line.
    fields << QString() << decText(r.lockState);
    const QRect before = rectOf(r);
    // The record is reparsed from the rebuilt line, so gif_fromCfgLine's code repairs apply to the
    // table's values too.
    gif_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(gifKind, r, before, frame);
}

RowEditor gif_rowEditor(int row)
{
    // Row 10 is playAtStart. Row 15 is effects only when the MCU type has it; otherwise it is the
    // first write address, edited in place.
    if (row == 10 || (row == gifEffectsRow && gif_hasEffectsRow(gif_mcuTypeIndex)))
        return RowEditor::EnableChooser;
    return RowEditor::InPlace;
}

QString gif_fieldText(const QString &line, const char *field)
{
    GifRecord r;
    gif_fromCfgLine(r, line);
    // Only gifName is answered; any other field gives an empty string.
    return qstrcmp(field, "gifName") == 0 ? r.gifName : QString();
}

}  // namespace

}  // namespace kestrune
