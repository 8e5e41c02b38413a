// The slmenu kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table, its band picture and its edit columns.
#include "designer/kinds/slmenu/slmenu.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QLabel>
#include <QStandardItemModel>

namespace kestrune {

namespace {
int slmenu_createWidget(const NewWidgetRequest &request);
QImage slmenu_look();
void slmenu_fillTable(QStandardItemModel *model, int languageIndex);
void slmenu_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
QString slmenu_fieldText(const QString &line, const char *field);

// The widget's rows of the variable lists.
QList<VariableListRow> slmenu_variableListRows(const QString &line)
{
    const SlmenuRecord r = recordOfLine<SlmenuRecord, slmenu_fromCfgLine>(line);
    return {listRowOf(VariableList::Touch, r,
                      {hex4(r.writeAddr), QStringLiteral("2"), QStringLiteral(" "), QStringLiteral(" ")})};
}

}  // namespace

// The band picture is as wide (vertical) or as high (horizontal) as the background
// picture, whichever picture the caller measures; the kind's preview makes it.
constexpr KindDescriptor slmenuKind = makeKind("slmenu", ElementClass::Touch, 64, "Error SlMenu index:")
    .withAddressSpans(writeWordSpan<SlmenuRecord, slmenu_fromCfgLine>)
    .withHeaderMacro("SLMENU", headerMacroOf<SlmenuRecord, slmenu_fromCfgLine, &SlmenuRecord::writeAddr>)
    .withCreate(slmenu_createWidget)
    .withRecord(placementOf<SlmenuRecord, slmenu_fromCfgLine>, loadInto<&slmenu_workRecord, slmenu_fromCfgLine>,
                lineOf<&slmenu_workRecord, slmenu_toCfgLine>, lockStateOf<&slmenu_workRecord>,
                storeLineOf<&slmenu_workRecord, slmenu_toCfgLine>)
    .withPreview(slmenu_previewOfLine, slmenu_look)
    .withTable(slmenu_fillTable, slmenu_applyTable, nullptr)
    .withCompile(slmenuElementSize, slmenu_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New SlMenu id is over the maximum"))
    .withCanvas(previewIfSet("foreground"), previewIfSet("foreground"), createRule("SlideMenu", 1))
    .withLiveResize(previewSizedResize("foreground"))
    .withGeometry(rectOf<&slmenu_workRecord>, setRectOf<&slmenu_workRecord>)
    .withLineFields(1, slmenu_fieldText)
    .withPageStep(PageStep::Last)
    // Its focus preview is the band picture over the background picture.
    .withFocus(previewIfSet("foreground"))
    // Icons: foreground, background
    .withIcons(iconFields(10, 8, 9, -1))
    .withRenumber(renumberOf<&slmenu_workRecord, &slmenuKind>)
    .withLockSetter(setLockStateOf<&slmenu_workRecord>)
    .withFreshAddresses(oneWordAddressOf<&slmenu_workRecord, &SlmenuRecord::writeAddr>)
    .withLineRect(lineWithRectOf<SlmenuRecord, slmenu_fromCfgLine, slmenu_toCfgLine>)
    .withLineLock(lineWithLockStateOf<SlmenuRecord, slmenu_fromCfgLine, slmenu_toCfgLine>)
    .withExportRows(nullptr, slmenu_variableListRows);

SlmenuRecord slmenu_workRecord;

namespace {

const ParamRow slmenuRows[] = {
    {"name", "name", "控件名称"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"L1", "L1", "L1"},
    {"L2", "L2", "L2"},
    {"direction", "direction", "滑动方向"},
    {"foreground", "foreground", "前景图"},
    {"background", "background", "背景图"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"defaultValue", "defaultValue", "默认值"},
    {"adjStep", "adjStep", "步进"},
    {"reportToHost", "reportToHost", "串口返回使能"},
};

int slmenu_createWidget(const NewWidgetRequest &request)
{
    SlmenuRecord r;
    if (!startNewWidget(slmenuKind, request, QString(), r))
        return 0;
    r.writeAddr = takeWriteAddress(request, 1);
    slmenu_workRecord = r;
    return 1;
}

// After an edit the menu takes the size of its band picture once that picture is drawn:
// the whole picture's size, also where the page shows only part of it.
QImage slmenu_look()
{
    SlmenuRecord &r = slmenu_workRecord;
    if (r.background.isEmpty())
        return QImage();
    QSize fullSize;
    const QImage picture = slmenu_bandImageOf(r, &fullSize);
    if (picture.width() > 0) {
        r.w = qint16(fullSize.width());
        r.h = qint16(fullSize.height());
    }
    return picture;
}

void slmenu_fillTable(QStandardItemModel *model, int languageIndex)
{
    const SlmenuRecord &r = slmenu_workRecord;
    const QStringList values = {
        r.name,          hexText(r.writeAddr, 4), decText(r.x),          decText(r.y),
        decText(r.w),    decText(r.h),            decText(r.L1),         decText(r.L2),
        r.direction,     r.foreground,            r.background,          decText(r.minValue),
        decText(r.maxValue), decText(r.defaultValue), decText(r.adjStep), r.reportToHost,
    };
    fillParamTable(model, languageIndex, slmenuRows, values);
}

// The rows in line order; a text cell holding "," or ";" keeps the record's text.
void slmenu_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    SlmenuRecord &r = slmenu_workRecord;
    QStringList fields;
    for (int row = 1; row <= 7; ++row)
        fields << cellText(model, row);
    fields << plainCell(model, 8, r.direction) << plainCell(model, 9, r.foreground)
           << plainCell(model, 10, r.background);
    for (int row = 11; row <= 14; ++row)
        fields << cellText(model, row);
    fields << plainCell(model, 0, r.name) << plainCell(model, 15, r.reportToHost) << decText(r.lockState);
    const QRect before = rectOf(r);
    slmenu_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(slmenuKind, r, before, frame);
}

QString slmenu_fieldText(const QString &line, const char *field)
{
    SlmenuRecord r;
    slmenu_fromCfgLine(r, line);
    if (qstrcmp(field, "foreground") == 0)
        return r.foreground;
    if (qstrcmp(field, "background") == 0)
        return r.background;
    if (qstrcmp(field, "direction") == 0)
        return r.direction;
    return QString();
}

}  // namespace

}  // namespace kestrune
