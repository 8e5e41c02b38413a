// The slidemenuPro kind's operations that the designer calls through its descriptor: the
// work record, adding the page's menu with its icon label, its property table and its
// edit columns.
#include "designer/kinds/slidemenupro/slidemenupro.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QLabel>
#include <QStandardItemModel>

namespace kestrune {

namespace {
int slidemenuPro_createWidget(const NewWidgetRequest &request);
void slidemenuPro_fillTable(QStandardItemModel *model, int languageIndex);
void slidemenuPro_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
QString slidemenuPro_fieldText(const QString &line, const char *field);

// One rule serves both canvas slots and the focus entry: the widget shows as its side icon label
// once sIcon is set.
constexpr PreviewRule sideIcon =
    previewRule(PreviewSource::SideIconLabel, PreviewCondition::AllSet, "sIcon", nullptr, LockedStyle::Always);
}  // namespace

// The descriptor binds the kind's name, header macro, record accessors, table, compile and
// vice-page hooks to the shared templates. Those templates load into and write from
// slidemenuPro_workRecord, so every edit passes through that record.
constexpr KindDescriptor slidemenuProKind = makeKind("slidemenuPro", ElementClass::Touch, 1, "Error SlMenu index:")
    .withAddressSpans(writeWordSpan<SlidemenuProRecord, slidemenuPro_fromCfgLine>)
    .withHeaderMacro("SLMENU",
                     headerMacroOf<SlidemenuProRecord, slidemenuPro_fromCfgLine, &SlidemenuProRecord::writeAddr>)
    .withCreate(slidemenuPro_createWidget)
    .withRecord(placementOf<SlidemenuProRecord, slidemenuPro_fromCfgLine>,
                loadInto<&slidemenuPro_workRecord, slidemenuPro_fromCfgLine>,
                lineOf<&slidemenuPro_workRecord, slidemenuPro_toCfgLine>, lockStateOf<&slidemenuPro_workRecord>,
                storeLineOf<&slidemenuPro_workRecord, slidemenuPro_toCfgLine>)
    .withTable(slidemenuPro_fillTable, slidemenuPro_applyTable, nullptr)
    .withCompile(slidemenuProElementSize, slidemenuPro_compilePage)
    .withVicePageTarget(slidemenuPro_targetVicePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New SlMenu id is over the maximum"))
    .keepingLockOnPaste()
    .withIconLabels()
    .withCanvas(sideIcon, sideIcon, createRule("SlideMenuPro", 1))
    .withLiveResize(makeResizeRule(ResizeMode::SideIconOnly))
    .withMoveRule(MoveRule::PositionAndSideIcon)
    .withGeometry(rectOf<&slidemenuPro_workRecord>, setRectOf<&slidemenuPro_workRecord>)
    .withLineFields(1, slidemenuPro_fieldText)
    .withPageStep(PageStep::Lead)
    .withFocus(sideIcon)
    // Icons: sIcon, eIcon
    .withIcons(iconFields(14, 12, 13, -1))
    .withRenumber(renumberOf<&slidemenuPro_workRecord, &slidemenuProKind>)
    .withLockSetter(setLockStateOf<&slidemenuPro_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&slidemenuPro_workRecord, &SlidemenuProRecord::writeAddr>)
    .withLineRect(lineWithRectOf<SlidemenuProRecord, slidemenuPro_fromCfgLine, slidemenuPro_toCfgLine>)
    .withLineLock(lineWithLockStateOf<SlidemenuProRecord, slidemenuPro_fromCfgLine, slidemenuPro_toCfgLine>);

// This is the one record that the descriptor's load, line, lock, geometry and renumber operations
// share; the table functions read it and write it back.
SlidemenuProRecord slidemenuPro_workRecord;

namespace {

// The rows of the table; the other fields have no row and keep their values.
const ParamRow slidemenuProRows[] = {
    {"name", "name", "控件名称"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"ID", "ID", "编号"},
    {"pageGoto", "pageGoto", "对应页面"},
    {"direction", "direction", "滑动方向"},
};

// The page's one menu, and beside it its icon label, hidden until it shows sIcon.
int slidemenuPro_createWidget(const NewWidgetRequest &request)
{
    SlidemenuProRecord r;
    // When startNewWidget refuses the request, nothing is created and 0 is returned.
    if (!startNewWidget(slidemenuProKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    // The icon label is created with the widget's slot before the record becomes the work record.
    createIconLabel(slidemenuProKind, r.slot, request.canvas);
    slidemenuPro_workRecord = r;
    return 1;
}

void slidemenuPro_fillTable(QStandardItemModel *model, int languageIndex)
{
    const SlidemenuProRecord &r = slidemenuPro_workRecord;
    // The values are listed in the same order as slidemenuProRows, one per row.
    const QStringList values = {r.name,       decText(r.x), decText(r.y), decText(r.w),
                                decText(r.h), decText(r.ID), r.pageGoto,  r.direction};
    fillParamTable(model, languageIndex, slidemenuProRows, values);
}

// The eight rows go back into the record; every field without a row (the variable, the
// icons, frames, spacings and options) keeps the record's value.
void slidemenuPro_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    SlidemenuProRecord &r = slidemenuPro_workRecord;
    // The list starts with the variable address because the line reader takes it first after the
    // object name and slot.
    QStringList fields{hexText(r.writeAddr, 4)};
    for (int row = 1; row <= 5; ++row)
        fields << cellText(model, row);
    // The remaining fields follow the reader's order: background, pageGoto, direction, stop,
    // frames, icons, spacings, name, reportToHost and lock state. Only pageGoto, direction and
    // name come from the table.
    fields << r.background << plainCell(model, 6, r.pageGoto) << plainCell(model, 7, r.direction) << r.stop
           << decText(r.frameWidth) << decText(r.frameHeight) << r.sIcon << r.eIcon << decText(r.intervalV)
           << decText(r.intervalH) << plainCell(model, 0, r.name) << r.reportToHost << decText(r.lockState);
    const QRect before = rectOf(r);
    // Reading the rebuilt line normalises stop and reportToHost and refills an empty name from the
    // object name.
    slidemenuPro_fromCfgLine(r, tableLine(r.objectName, fields));
    // settleRect receives the rectangle from before the edit along with the updated record.
    settleRect(slidemenuProKind, r, before, frame);
}

QString slidemenuPro_fieldText(const QString &line, const char *field)
{
    SlidemenuProRecord r;
    slidemenuPro_fromCfgLine(r, line);
    // Only these six field names are answered, and any other gives an empty text; the spacings
    // answer to the spellings "Interval_H" and "Interval_V".
    if (qstrcmp(field, "sIcon") == 0)
        return r.sIcon;
    if (qstrcmp(field, "eIcon") == 0)
        return r.eIcon;
    if (qstrcmp(field, "direction") == 0)
        return r.direction;
    if (qstrcmp(field, "pageGoto") == 0)
        return r.pageGoto;
    if (qstrcmp(field, "Interval_H") == 0)
        return decText(r.intervalH);
    if (qstrcmp(field, "Interval_V") == 0)
        return decText(r.intervalV);
    return QString();
}

}  // namespace

}  // namespace kestrune
