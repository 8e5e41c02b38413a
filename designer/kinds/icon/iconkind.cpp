// The icon kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table, the first icon's picture on the canvas and
// what paste, clone, lock and the layout commands change of a record.
#include "designer/kinds/icon/icon.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"

#include <QStandardItemModel>

#include <vector>

namespace kestrune {

namespace {
int icon_createWidget(const NewWidgetRequest &request);
QImage icon_previewOfLine(const QString &line);
void icon_fillTable(QStandardItemModel *model, int languageIndex);
void icon_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor icon_rowEditor(int row);

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> icon_serialCommands(const QString &line)
{
    const IconRecord r = recordOfLine<IconRecord, icon_fromCfgLine>(line);
    // Icon numbers are unsigned: sent as ushort, so that numbers above 32767 keep their value.
    return {commandOf(r, r.writeAddr, r.defaultDisplayID, FrameData::Ushort)};
}

// The widget's rows of the variable lists.
QList<VariableListRow> icon_variableListRows(const QString &line)
{
    const IconRecord r = recordOfLine<IconRecord, icon_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.writeAddr), decText(r.byteLength), hex4(r.parameterAddr), QStringLiteral("14")})};
}

}  // namespace

constexpr KindDescriptor iconKind = makeKind("icon", ElementClass::Display, 128, "Error edit index:")
    .withAddressSpans([](const QString &line) {
        const auto r = addressRecordOf<IconRecord, icon_fromCfgLine>(line);
        return AddressSpans{{r.parameterAddr, blockWords(iconBlockCount)}, {r.writeAddr, r.byteLength}};
    })
    .withHeaderMacro("ICON", headerMacroOf<IconRecord, icon_fromCfgLine, &IconRecord::writeAddr>)
    .withCreate(icon_createWidget)
    .withRecord(placementOf<IconRecord, icon_fromCfgLine>, loadInto<&icon_workRecord, icon_fromCfgLine>,
                lineOf<&icon_workRecord, icon_toCfgLine>, lockStateOf<&icon_workRecord>,
                storeLineOf<&icon_workRecord, icon_toCfgLine>)
    .withPreview(icon_previewOfLine)
    .withTable(icon_fillTable, icon_applyTable, icon_rowEditor)
    .withCompile(iconElementSize, icon_compilePage, icon_compileVicePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Icon id is over the maximum"))
    .withCanvas(iconPictureRule("firstIcon"), iconPictureRule("firstIcon"), createRule("Icon", 1))
    .withLiveResize(iconSizedResize("firstIcon"))
    .withGeometry(rectOf<&icon_workRecord>, setRectOf<&icon_workRecord>)
    // X is field 4 of the line; the first icon names the canvas picture.
    .withLineFields(4, iconRunField<IconRecord, icon_fromCfgLine>)
    .withOverlapLayout(overlapLayout(4, 16, 18)).withOwnerRanks(6, 7).asOverlapMember()
    .withFocus(iconPictureRule("firstIcon"))
    .withIcons([] {
        IconColumn c = iconFields(11, -1, -1, -1, IconRangeRule::IconWidget, 8, 9);
        c.dataFormat = 10;
        return c;
    }())
    .withRenumber(renumberOf<&icon_workRecord, &iconKind>)
    .withLockSetter(setLockStateOf<&icon_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&icon_workRecord, &IconRecord::writeAddr>)
    .withLineRect(lineWithRectOf<IconRecord, icon_fromCfgLine, icon_toCfgLine>)
    .withLineLock(lineWithLockStateOf<IconRecord, icon_fromCfgLine, icon_toCfgLine>)
    .withExportRows(icon_serialCommands, icon_variableListRows);

IconRecord icon_workRecord;

namespace {

// The keys of the table's rows, in row order.
const char *const iconRowKeys[] = {
    "name", "parameterAddr", "writeAddr", "byteLength", "X", "Y", "W", "H", "firstIcon", "lastIcon",
    "dataFormat", "defaultDisplayID", "minDisplayID", "maxDisplayID", "overlap",
};

int icon_createWidget(const NewWidgetRequest &request)
{
    IconRecord r;
    if (!startNewWidget(iconKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    icon_workRecord = r;
    return 1;
}

// The first icon's picture (the 20 x 20 stand-in when it cannot be read); none before
// one is chosen.
QImage icon_previewOfLine(const QString &line)
{
    IconRecord r;
    icon_fromCfgLine(r, line);
    if (r.firstIcon.isEmpty())
        return QImage();
    return loadImageOrPlaceholder(resourceFilePath(projectDir, "Icon", r.firstIcon));
}

void icon_fillTable(QStandardItemModel *model, int languageIndex)
{
    const IconRecord &r = icon_workRecord;
    int value = 0;
    const QString defaultText = icon_defaultValue(r, &value) ? decText(value) : QString();
    const QStringList values = {
        r.name,         hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.byteLength),
        decText(r.x),   decText(r.y),                decText(r.w),            decText(r.h),
        r.firstIcon,    r.lastIcon,                  r.dataFormat,            defaultText,
        decText(r.minDisplayID), decText(r.maxDisplayID), r.overlap,
    };
    std::vector<ParamRow> rows;
    for (const char *key : iconRowKeys)
        rows.push_back(*icon_paramName(key));
    fillParamTable(model, languageIndex, rows.data(), rows.size(), values);
}

void icon_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    IconRecord &r = icon_workRecord;
    // The texts the table showed, which a cell holding "," or ";" keeps.
    QStringList shown;
    {
        QStandardItemModel before;
        icon_fillTable(&before, 0);
        for (int row = 0; row < before.rowCount(); ++row)
            shown << cellText(&before, row);
    }
    const auto cell = [&](int row) { return plainCell(model, row, shown.value(row)); };
    QStringList fields{cell(1), decText(r.spareWord)};
    for (int row = 2; row <= 13; ++row)
        fields << cell(row);
    fields << cell(0) << cell(14) << QStringLiteral("0xFFFF") << decText(r.lockState);
    const QRect before = rectOf(r);
    icon_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(iconKind, r, before, frame);
    // The widget takes the first icon's size; the canvas shows that picture.
    if (!r.firstIcon.isEmpty()) {
        const QImage picture = loadImageOrPlaceholder(resourceFilePath(projectDir, "Icon", r.firstIcon));
        if (picture.width() > 0) {
            r.w = qint16(picture.width());
            r.h = qint16(picture.height());
        }
    }
}

RowEditor icon_rowEditor(int row)
{
    return row == 14 ? RowEditor::EnableChooser : RowEditor::InPlace;
}

}  // namespace

}  // namespace kestrune
