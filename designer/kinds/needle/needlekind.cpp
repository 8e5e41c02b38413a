// The needle kind's operations that the designer calls through its descriptor: the work
// record, adding a widget, its property table, its preview and what paste, clone and lock
// change of it.
#include "designer/kinds/needle/needle.h"

#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindops.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"
#include "designer/kinds/tablecells.h"
#include "shared/datatypes.h"

#include <QStandardItemModel>

namespace kestrune {

namespace {
// These declarations let the descriptor below name the functions defined further down in this
// file.
int needle_createWidget(const NewWidgetRequest &request);
QImage needle_previewOfLine(const QString &line);
QImage needle_look();
void needle_fillTable(QStandardItemModel *model, int languageIndex);
void needle_applyTable(const QStandardItemModel *model, QStringList &lines, const PageFrame &frame);
RowEditor needle_rowEditor(int row);
QString needle_fieldText(const QString &line, const char *field);

using EC = ElementClass;
using LS = LockedStyle;
// The adjustment dialog moves the pivot (mode 1) or the number (mode 2).
constexpr AdjustModeRows needleAdjust[] = {{1, {8, 9}, 2}, {2, {27, 28}, 2}};

// The write commands that set the widget's variables to their start values.
QList<SerialCommand> needle_serialCommands(const QString &line)
{
    // Parsing applies the same bounds as loading, so the commands carry the clamped default angle.
    const NeedleRecord r = recordOfLine<NeedleRecord, needle_fromCfgLine>(line);
    // The pointer's variable always gets a Short command with the default angle.
    QList<SerialCommand> rows{commandOf(r, r.writeAddr, decText(r.defaultValue), FrameData::Short)};
    // The number's variable gets a command whenever its address is set, whether or not the number
    // is shown.
    if (r.showNumber_numberAddr != 0xFFFF)
        rows.append(commandOf(r, r.showNumber_numberAddr,
                              r.showNumber_defaultNumber, frameDataOfType(r.showNumber_dataType)));
    return rows;
}

// The widget's rows of the variable lists.
QList<VariableListRow> needle_variableListRows(const QString &line)
{
    const NeedleRecord r = recordOfLine<NeedleRecord, needle_fromCfgLine>(line);
    // The number display's variable: one word for the 8- and 16-bit types, two for the others.
    const int size = (pelmora::dataTypeCode(r.showNumber_dataType) & 0x7F) <= 1 ? 2 : 4;
    return {listRowOf(VariableList::Display, r, {hex4(r.writeAddr), QStringLiteral("2"), hex4(r.parameterAddr),
                                                 QStringLiteral("59"), hex4(r.showNumber_numberAddr), decText(size)})};
}

}  // namespace

// A needle beyond its table creates nothing and says nothing. Its look is drawn
// unframed and shows the lock by the style sheet. It takes no fresh addresses on paste.
constexpr KindDescriptor needleKind = makeKind("needle", EC::Display, 16, "")
    .withAddressSpans([](const QString &line) {
        // Three spans: the parameter block, one word for the pointer's variable, and the number's
        // variable sized by its data type.
        const auto r = addressRecordOf<NeedleRecord, needle_fromCfgLine>(line);
        return AddressSpans{{r.parameterAddr, blockWords(pelmora::records::needle::layout.blockCount)},
                            {r.writeAddr, 1},
                            {r.showNumber_numberAddr, dataTypeWords(r.showNumber_dataType)}};
    })
    .withHeaderMacro("NEEDLE", headerMacroOf<NeedleRecord, needle_fromCfgLine, &NeedleRecord::writeAddr>)
    .withCreate(needle_createWidget)
    .withRecord(placementOf<NeedleRecord, needle_fromCfgLine>, loadInto<&needle_workRecord, needle_fromCfgLine>,
                lineOf<&needle_workRecord, needle_toCfgLine>, lockStateOf<&needle_workRecord>,
                storeLineOf<&needle_workRecord, needle_toCfgLine>)
    .withPreview(needle_previewOfLine, needle_look)
    .withTable(needle_fillTable, needle_applyTable, needle_rowEditor)
    .withCompile(needleElementSize, needle_compilePage)
    .withFullMessage(QT_TRANSLATE_NOOP("MainWindow", "New needle id is over the maximum"))
    .withCanvas(previewIfSet("background"),
                previewRule(PreviewSource::KindPreview, PreviewCondition::Always, nullptr, nullptr, LS::Always,
                            LookUnframed),
                createRule("Needle", 1))
    .withLiveResize(alwaysPreviewResize(ResizeMode::PictureSized, ResizeWidgetFirst, "background"))
    .withGeometry(rectOf<&needle_workRecord>, setRectOf<&needle_workRecord>)
    .withLineFields(-1, needle_fieldText)
    .withPageStep(PageStep::Last)
    .withFocus(previewIfSet("background"))
    .withAdjustRows(needleAdjust, false)
    .withIcons([] {
        // background, pivotIcon, needleIcon
        IconColumn c = iconFields(30, 6, 14, 21, IconRangeRule::NeedleDigits, 28, 29);
        // Beyond the icon columns, the needle's picture is marked as an animated needle.
        c.animatedNeedle = true;
        return c;
    }())
    .withRenumber(renumberOf<&needle_workRecord, &needleKind>)
    .withLockSetter(setLockStateOf<&needle_workRecord>)
    .withLineRect(lineWithRectOf<NeedleRecord, needle_fromCfgLine, needle_toCfgLine>)
    .withExportRows(needle_serialCommands, needle_variableListRows)
    .withRestorePicture(alwaysPreviewRule())
    .withLineLock(lineWithLockStateOf<NeedleRecord, needle_fromCfgLine, needle_toCfgLine>);

// The one record that loading, line output, the property table, the look, geometry and locking
// read and change; each operation acts on whatever record was loaded or created last.
NeedleRecord needle_workRecord;

void needle_resetState()
{
    // Each field returns to its default from NeedleRecord's member initialisers.
    needle_workRecord = NeedleRecord();
}

namespace {

// The row order must match tableValues and the row indices used by needle_rowEditor and
// needleAdjust: 8 and 9 are the pivot, 27 and 28 the number's position.
const ParamRow needleRows[] = {
    {"name", "name", "控件名称"},
    {"parameterAddr", "parameterAddr", "参数地址"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"X", "X", "X坐标"},
    {"Y", "Y", "Y坐标"},
    {"W", "W", "宽度"},
    {"H", "H", "高度"},
    {"background", "background", "背景图片"},
    {"pivot_X", "pivot_X", "旋转中心X坐标"},
    {"pivot_Y", "pivot_Y", "旋转中心Y坐标"},
    {"startAngle", "startAngle", "开始角度"},
    {"finalAngle", "finalAngle", "结束角度"},
    {"step", "step", "旋转步进(度)"},
    {"defaultValue", "defaultValue", "默认角度"},
    {"swing", "swing", "动画效果"},
    {"pivotIcon", "pivotIcon", "中心点图片"},
    {"needleType", "needleType", "指针类型"},
    {"needle_W", "needle_W", "指针宽度"},
    {"needle_L1", "needle_L1", "指针长端长度"},
    {"needle_C1", "needle_C1", "右半部指针颜色"},
    {"needle_L2", "needle_L2", "指针短端长度"},
    {"needle_C2", "needle_C2", "左半部指针颜色"},
    {"needleIcon", "needleIcon", "指针图片"},
    {"showNumber", "showNumber", "显示图片数字"},
    {"showNumber_numberAddr", "    _numberAddr", "    _变量地址"},
    {"showNumber_defaultNumber", "    _defaultNumber", "    _默认数值"},
    {"showNumber_dataType", "    _dataType", "    _数据类型"},
    {"showNumber_promptNum_X", "    _promptNum_X", "    _数字X坐标"},
    {"showNumber_promptNum_Y", "    _promptNum_Y", "    _数字Y坐标"},
    {"showNumber_firstIcon", "    _firstIcon", "    _首张图片"},
    {"showNumber_lastIcon", "    _lastIcon", "    _末张图片"},
    {"showNumber_alignment", "    _alignment", "    _对齐方式"},
    {"showNumber_leadingZero", "    _leadingZero", "    _前置补零"},
    {"showNumber_integerDigit", "    _integerDigit", "    _数字整数位数"},
    {"showNumber_decimalDigit", "    _decimalDigit", "    _数字小数位数"},
};

int needle_createWidget(const NewWidgetRequest &request)
{
    NeedleRecord r;
    // When startNewWidget fails, nothing is created and the work record is unchanged.
    if (!startNewWidget(needleKind, request, QString(), r))
        return 0;
    // The pointer's variable takes one word.
    r.writeAddr = takeWriteAddress(request, 1);
    // Uses the width and height that startNewWidget placed in the record.
    needle_setSizeDefaults(r, r.w, r.h);
    needle_workRecord = r;
    return 1;
}

// Draws from the given line alone, without touching the work record.
QImage needle_previewOfLine(const QString &line)
{
    NeedleRecord r;
    needle_fromCfgLine(r, line);
    return needle_drawPreview(r, projectDir);
}

// The work record after an edit takes the size of its preview.
QImage needle_look()
{
    const QImage image = needle_drawPreview(needle_workRecord, projectDir);
    // A null preview leaves the record's size as it was.
    if (image.width() > 0) {
        needle_workRecord.w = qint16(image.width());
        needle_workRecord.h = qint16(image.height());
    }
    return image;
}

// The record's table text of a row, as its line holds it.
QStringList tableValues(const NeedleRecord &r)
{
    // A type whose number the module's needle cannot show is offered as "short".
    QString dataType = r.showNumber_dataType;
    // The table then holds "short" for such a type, so applying the table writes "short" back into
    // the record unless the cell is changed.
    if (dataType == QLatin1String("longlong") || dataType == QLatin1String("char_H8")
        || dataType == QLatin1String("uchar_H8"))
        dataType = QStringLiteral("short");
    // Values follow needleRows' order: addresses as four hex digits, colours as six.
    return {
        r.name, hexText(r.parameterAddr, 4), hexText(r.writeAddr, 4), decText(r.x), decText(r.y), decText(r.w),
        decText(r.h), r.background, decText(r.pivot_X), decText(r.pivot_Y), decText(r.startAngle),
        decText(r.finalAngle), decText(r.step), decText(r.defaultValue), r.swing, r.pivotIcon, r.needleType,
        decText(r.needle_W), decText(r.needle_L1), hexText(r.needle_C1, 6), decText(r.needle_L2),
        hexText(r.needle_C2, 6), r.needleIcon, r.showNumber, hexText(r.showNumber_numberAddr, 4),
        r.showNumber_defaultNumber, dataType, decText(r.showNumber_promptNum_X), decText(r.showNumber_promptNum_Y),
        r.showNumber_firstIcon, r.showNumber_lastIcon, r.showNumber_alignment, r.showNumber_leadingZero,
        decText(r.showNumber_integerDigit), decText(r.showNumber_decimalDigit),
    };
}

void needle_fillTable(QStandardItemModel *model, int languageIndex)
{
    fillParamTable(model, languageIndex, needleRows, tableValues(needle_workRecord));
}

// A cell holding "," or ";" keeps its old value, with a message.
void needle_applyTable(const QStandardItemModel *model, QStringList &, const PageFrame &frame)
{
    NeedleRecord &r = needle_workRecord;
    const QStringList cells = acceptedCells(model, tableValues(r));
    // The name moves from the first cell to the end, and the lock state follows it, matching the
    // line's order where the name precedes the lock state.
    QStringList fields = cells.mid(1);
    fields << cells.at(0) << decText(r.lockState);
    // The old rectangle is kept so settleRect can compare it with the size the edit gives.
    const QRect before = rectOf(r);
    // Re-reading the line applies every bound of loading: angles, step, digits and an empty name.
    needle_fromCfgLine(r, tableLine(r.objectName, fields));
    settleRect(needleKind, r, before, frame);
}

RowEditor needle_rowEditor(int row)
{
    // The indices are rows of needleRows: 14 swing, 23 showNumber, 32 leadingZero, 19 and 21 the
    // colours, 26 the data type, 31 the alignment.
    switch (row) {
    case 14:
    case 23:
    case 32:
        return RowEditor::EnableChooser;
    case 19:
    case 21:
        return RowEditor::ColourChooser;
    case 26:
        return RowEditor::DataTypeChooser;
    case 31:
        return RowEditor::AlignmentChooser;
    default:
        return RowEditor::InPlace;
    }
}

QString needle_fieldText(const QString &line, const char *field)
{
    NeedleRecord r;
    needle_fromCfgLine(r, line);
    // Only "background" is answered; any other field name gives an empty string.
    if (qstrcmp(field, "background") == 0)
        return r.background;
    return QString();
}

}  // namespace

}  // namespace kestrune
