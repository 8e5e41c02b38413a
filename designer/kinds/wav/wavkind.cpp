// The wav kind's operations that the designer calls through its descriptor: the work
// record, adding a widget and its property table. The canvas shows a plain box.
#include "designer/kinds/wav/wav.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/tablecells.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
int wav_createWidget(const NewWidgetRequest &request);
void wav_fillTable(QStandardItemModel *model, int languageIndex);
void wav_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor wav_rowEditor(int row);
constexpr PreviewRule styleOnly = styleOnlyRule();

// The widget's rows of the variable lists.
QList<VariableListRow> wav_variableListRows(const QString &line)
{
    const WavRecord r = recordOfLine<WavRecord, wav_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {QStringLiteral(" "), QStringLiteral(" "), hex4(r.parameterAddr), QStringLiteral("2")})};
}

}  // namespace

constexpr KindDescriptor wavKind = makeKind("wav", ElementClass::Display, 32, "Error edit index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<WavRecord, wav_fromCfgLine>(line);
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::wav::layout.blockCount)}};
    })
    .withCreate(wav_createWidget)
    .withRecord(placementOf<WavRecord, wav_fromCfgLine>, loadInto<&wav_workRecord, wav_fromCfgLine>,
                lineOf<&wav_workRecord, wav_toCfgLine>, lockStateOf<&wav_workRecord>,
                storeLineOf<&wav_workRecord, wav_toCfgLine>)
    .withTable(wav_fillTable, wav_applyTable, wav_rowEditor)
    .withCompile(wavElementSize, wav_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Wav id is over the maximum"))
    .withCanvas(styleOnly, styleOnly, createRule("Wav", 0))
    .withLiveResize(followWidgetResize())
    .withGeometry(rectOf<&wav_workRecord>, setRectOf<&wav_workRecord>)
    // X and Y follow the parameter address.
    .withLineFields(1)
    .withPageStep(PageStep::Last)
    .withFocus(styleOnly)
    .withRenumber(renumberOf<&wav_workRecord, &wavKind>)
    .withLockSetter(setLockStateOf<&wav_workRecord>)
    .withLineRect(lineWithRectOf<WavRecord, wav_fromCfgLine, wav_toCfgLine>)
    .withExportRows(nullptr, wav_variableListRows)
    .withRestoreText(restoredUserName)
    .withLineLock(lineWithLockStateOf<WavRecord, wav_fromCfgLine, wav_toCfgLine>);

WavRecord wav_workRecord;

namespace {

constexpr int repeatRow = 6;

const ParamRow wavRows[] = {
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"wavID", "wavID", "音频ID"},
    {"repeat", "repeat", "循环使能"},
};

// A new wav takes no variable address.
int wav_createWidget(const NewWidgetRequest &request)
{
    WavRecord r;
    if (!startNewWidget(wavKind, request, QString(), r))
        return 0;
    wav_workRecord = r;
    return 1;
}

QStringList wav_tableValues(const WavRecord &r)
{
    return {r.name, decText(r.x), decText(r.y), decText(r.w), decText(r.h), r.wavID, r.repeat};
}

void wav_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, wavRows, wav_tableValues(wav_workRecord));
}

// The line is rebuilt from the table: no parameter address (no row shows it), rows 1-6,
// the name (row 0) and the lock state.
void wav_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    WavRecord &r = wav_workRecord;
    const QStringList cells = acceptedCells(model, wav_tableValues(r));
    QStringList fields{QStringLiteral("0xFFFF")};
    fields << cells.mid(1) << cells.at(0) << decText(r.lockState);
    const QRect before = rectOf(r);
    wav_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(wavKind, r, before, frame);
}

RowEditor wav_rowEditor(int row)
{
    return row == repeatRow ? RowEditor::EnableChooser : RowEditor::InPlace;
}

}  // namespace

}  // namespace kestrune
