// The bitIcon kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table, the off-state icon's picture on the canvas
// and what paste, clone, lock and the layout commands change of a record.
#include "designer/kinds/biticon/biticon.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"

#include <QStandardItemModel>

#include <vector>

namespace kestrune {

namespace {
// Declared ahead so that the constexpr descriptor below can take their addresses. They are defined
// after bitIcon_workRecord, in the same anonymous namespace.
int bitIcon_createWidget(const NewWidgetRequest &request);
QImage bitIcon_previewOfLine(const QString &line);
void bitIcon_fillTable(QStandardItemModel *model, int languageIndex);
void bitIcon_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor bitIcon_rowEditor(int row);
QString bitIcon_fieldText(const QString &line, const char *field);

// The widget's rows of the variable lists.
QList<VariableListRow> bitIcon_variableListRows(const QString &line)
{
    // The line is parsed into a fresh record, so the work record is not touched. The one Display
    // row gives writeAddr and parameterAddr through hex4, each followed by its size text as it
    // stands.
    const BitIconRecord r = recordOfLine<BitIconRecord, bitIcon_fromCfgLine>(line);
    return {listRowOf(VariableList::Display, r,
                      {hex4(r.writeAddr), QStringLiteral("12"), hex4(r.parameterAddr), QStringLiteral("12")})};
}

}  // namespace

// The record operations are built on bitIcon_workRecord. loadInto fills it from a line, and lineOf
// and storeLineOf write it back, so the table, renumbering, locking and geometry commands all act
// on that one shared record. Only the off-state icon feeds the canvas, focus and live resize
// rules.
constexpr KindDescriptor bitIconKind = makeKind("bitIcon", ElementClass::Display, 128, "Error edit index:")
    .withAddressSpans(blockAndWriteSpans<BitIconRecord, bitIcon_fromCfgLine, bitIconBlockCount, 1>)
    .withHeaderMacro("BITICON", headerMacroOf<BitIconRecord, bitIcon_fromCfgLine, &BitIconRecord::writeAddr>)
    .withCreate(bitIcon_createWidget)
    .withRecord(placementOf<BitIconRecord, bitIcon_fromCfgLine>, loadInto<&bitIcon_workRecord, bitIcon_fromCfgLine>,
                lineOf<&bitIcon_workRecord, bitIcon_toCfgLine>, lockStateOf<&bitIcon_workRecord>,
                storeLineOf<&bitIcon_workRecord, bitIcon_toCfgLine>)
    .withPreview(bitIcon_previewOfLine)
    .withTable(bitIcon_fillTable, bitIcon_applyTable, bitIcon_rowEditor)
    .withCompile(bitIconElementSize, bitIcon_compilePage, bitIcon_compileVicePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New Icon id is over the maximum"))
    .withCanvas(iconPictureRule("offStateIcon"), iconPictureRule("offStateIcon"), createRule("BitIcon", 1))
    .withLiveResize(iconSizedResize("offStateIcon"))
    .withGeometry(rectOf<&bitIcon_workRecord>, setRectOf<&bitIcon_workRecord>)
    // X is field 3 of the line; the off-state icon names the canvas picture.
    .withLineFields(3, bitIcon_fieldText)
    .withOverlapLayout(overlapLayout(3, 11, 13)).withOwnerRanks(7, 6).asOverlapMember()
    .withFocus(iconPictureRule("offStateIcon"))
    .withIcons([] {
        // The column description from iconFields is changed before it is handed over:
        // offStateFirst is set on it.
        IconColumn c = iconFields(9, 7, 8, -1);
        c.offStateFirst = true;
        return c;
    }())
    .withRenumber(renumberOf<&bitIcon_workRecord, &bitIconKind>)
    .withLockSetter(setLockStateOf<&bitIcon_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&bitIcon_workRecord, &BitIconRecord::writeAddr>)
    .withLineRect(lineWithRectOf<BitIconRecord, bitIcon_fromCfgLine, bitIcon_toCfgLine>)
    .withLineLock(lineWithLockStateOf<BitIconRecord, bitIcon_fromCfgLine, bitIcon_toCfgLine>)
    .withExportRows(nullptr, bitIcon_variableListRows);

// The single record that create, fillTable and applyTable share. Whatever the descriptor loaded
// last is what the table shows and edits.
BitIconRecord bitIcon_workRecord;

namespace {

// The keys of the table's rows, in row order.
const char *const bitIconRowKeys[] = {
    "name", "parameterAddr", "writeAddr", "bitIndex", "X", "Y", "W", "H", "offStateIcon", "onStateIcon", "overlap",
};

// Returns 0 and leaves the work record as it was when startNewWidget refuses the request.
// Otherwise the new record takes one fresh word as its write address, becomes the work record, and
// 1 is returned.
int bitIcon_createWidget(const NewWidgetRequest &request)
{
    BitIconRecord r;
    if (!startNewWidget(bitIconKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    bitIcon_workRecord = r;
    return 1;
}

// The off-state icon's picture (the 20 x 20 stand-in when it cannot be read); none
// before one is chosen.
QImage bitIcon_previewOfLine(const QString &line)
{
    // An empty off-state name gives a null QImage, so a widget with no picture chosen yet has
    // nothing to draw.
    BitIconRecord r;
    bitIcon_fromCfgLine(r, line);
    if (r.offStateIcon.isEmpty())
        return QImage();
    return loadImageOrPlaceholder(resourceFilePath(projectDir, "Icon", r.offStateIcon));
}

// Values follow bitIconRowKeys' order. For example, bitIndex 5 shows as "bit5". Every key there
// must have a row in bitIcon_paramNames, because the returned pointer is dereferenced.
void bitIcon_fillTable(QStandardItemModel *model, int languageIndex)
{
    const BitIconRecord &r = bitIcon_workRecord;
    const QStringList values = {
        r.name,         hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), QStringLiteral("bit") + decText(r.bitIndex),
        decText(r.x),   decText(r.y),                decText(r.w),            decText(r.h),
        r.offStateIcon, r.onStateIcon,               r.overlap,
    };
    std::vector<ParamRow> rows;
    for (const char *key : bitIconRowKeys)
        rows.push_back(*bitIcon_paramName(key));
    fillParamTable(model, languageIndex, rows.data(), rows.size(), values);
}

// The record is rebuilt from a line in configuration order. That order is the two addresses, the
// bit index, rows 4-10 (X to overlap), the name, then overlay and lock state. The lines list is
// not used.
void bitIcon_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    BitIconRecord &r = bitIcon_workRecord;
    // The texts the table showed, which a cell holding "," or ";" keeps.
    QStringList shown;
    {
        // A scratch model filled in language 0 gives the texts the record showed before the edit.
        // plainCell falls back to these for a rejected cell.
        QStandardItemModel before;
        bitIcon_fillTable(&before, 0);
        for (int row = 0; row < before.rowCount(); ++row)
            shown << cellText(&before, row);
    }
    const auto cell = [&](int row) { return plainCell(model, row, shown.value(row)); };
    // The bit-index cell reads like "bit5". It goes through parseDecField and decText so the line
    // carries a plain decimal number.
    QStringList fields{cell(1), cell(2), decText(parseDecField(cell(3)))};
    for (int row = 4; row <= 10; ++row)
        fields << cell(row);
    // The overlay is written as 0xFFFF so the build's overlap pass gives it again. The lock state
    // comes from the record, not the table.
    fields << cell(0) << QStringLiteral("0xFFFF") << decText(r.lockState);
    // The rectangle before the edit goes to settleRect together with the page frame.
    const QRect before = rectOf(r);
    bitIcon_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(bitIconKind, r, before, frame);
    // The widget takes the off-state icon's size; the canvas shows that picture.
    if (!r.offStateIcon.isEmpty()) {
        const QImage picture = loadImageOrPlaceholder(resourceFilePath(projectDir, "Icon", r.offStateIcon));
        // A null image has width 0, which leaves the W and H typed in the table. This step runs
        // after settleRect, so the picture's size is not passed through it.
        if (picture.width() > 0) {
            r.w = qint16(picture.width());
            r.h = qint16(picture.height());
        }
    }
}

// Row 10 is the overlap option. Every other row is edited in place.
RowEditor bitIcon_rowEditor(int row)
{
    return row == 10 ? RowEditor::EnableChooser : RowEditor::InPlace;
}

// Only the two icon names are answered. Any other field name gives an empty string.
QString bitIcon_fieldText(const QString &line, const char *field)
{
    BitIconRecord r;
    bitIcon_fromCfgLine(r, line);
    if (qstrcmp(field, "offStateIcon") == 0)
        return r.offStateIcon;
    if (qstrcmp(field, "onStateIcon") == 0)
        return r.onStateIcon;
    return QString();
}

}  // namespace

}  // namespace kestrune
