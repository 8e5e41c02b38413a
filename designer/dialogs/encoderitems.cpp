/*
 * Turns an encoder item text into one value per table row and back, and supplies the rows, their
 * labels and the rules for typed cells. encoderRowsOf and the name tables give the rows and
 * labels; encoderItemValues splits an item with itemFields and tidies each field into its row's
 * form; composeEncoderItem joins the edited values back into item text. In modes 1 to 3 the report
 * field sits last in the item but second among the rows, so reading and composing each move it,
 * while mode 4 keeps one order. The normalize functions and encoderFieldProblem serve cell editing
 * by tidying or refusing a typed value.
 */
#include "designer/dialogs/encoderitems.h"

#include "designer/common/valuetext.h"

#include <QRegularExpression>

namespace kestrune {

// 0 until the window sets it; with 0, encoderPageNames gives an empty list.
int listPageCount = 0;

namespace {

// One key of a name table with its two display names; EncoderRow::key is matched against key.
struct ParamName {
    const char *key;
    const char *english;
    const char *chinese;
};

// The name tables of the four modes; "Parameter" and "Data" name the two columns.
const ParamName mode1Names[] = {
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"controlMode", "controlMode", "功能名称"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"pageGoto", "pageGoto", "跳转页面"},
    {"writeAddr-", "writeAddr-", "操作变量地址"},
    {"writeAddr_value", "    _value", "    _赋值"},
};
const ParamName mode2Names[] = {
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"controlMode", "controlMode", "功能名称"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"adjStep", "adjStep", "步进"},
    {"gradation", "gradation", "变量变化模式"},
    {"loop", "loop", "循环使能"},
    {"Disable", "Disable", ""},
};
const ParamName mode3Names[] = {
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"controlMode", "controlMode", "功能名称"},
    {"reportToHost", "reportToHost", "串口返回使能"},
    {"writeAddr", "writeAddr", "变量地址"},
    {"minValue", "minValue", "最小值"},
    {"maxValue", "maxValue", "最大值"},
    {"adjStep", "adjStep", "步进"},
};
// Mode 4 names every row key that encoderRowsOf(4) makes; each address key is named once and
// numbered by encoderRowLabel.
const ParamName mode4Names[] = {
    {"Parameter", "Parameter", "参数"},
    {"Data", "Data", "数据"},
    {"controlMode", "controlMode", "功能名称"},
    {"singleClickPageGoto", "singleClickPageGoto", "单击跳转页面"},
    {"singleClickReport", "singleClickReport", "单击串口返回使能"},
    {"singleClick_Addr", "singleClick_Addr", "操作变量地址"},
    {"singleClick_Addr_value", "    _value", "    _赋值"},
    {"doubleClickPageGoto", "doubleClickPageGoto", "双击跳转页面"},
    {"doubleClickTimeGap(50ms)", "doubleClickTimeGap(50ms)", "双击触发的有效时间(50ms)"},
    {"doubleClickReport", "doubleClickReport", "双击串口返回使能"},
    {"doubleClick_Addr", "doubleClick_Addr", "操作变量地址"},
    {"doubleClick_Addr_value", "    _value", "    _赋值"},
    {"longPressPageGoto", "longPressPageGoto", "长按跳转页面"},
    {"longPressDuration(50ms)", "longPressDuration(50ms)", "长按触发的有效时间(50ms)"},
    {"longPressReport", "longPressReport", "长按串口返回使能"},
    {"longPress_Addr", "longPress_Addr", "操作变量地址"},
    {"longPress_Addr_value", "    _value", "    _赋值"},
};

struct NameTable {
    const ParamName *names;
    int count;
};

// Any mode outside 1..4 gives no table, so name lookups find nothing and the count is 0.
NameTable nameTable(int mode)
{
    switch (mode) {
    case 1: return {mode1Names, int(std::size(mode1Names))};
    case 2: return {mode2Names, int(std::size(mode2Names))};
    case 3: return {mode3Names, int(std::size(mode3Names))};
    case 4: return {mode4Names, int(std::size(mode4Names))};
    default: return {nullptr, 0};
    }
}

const QString enable = QStringLiteral("Enable");
const QString disable = QStringLiteral("Disable");

// Address rows carry pair numbers 0..7 for their labels; value rows get -1, so they show the plain
// indented value name.
void addPairs(QVector<EncoderRow> &rows, const char *addressKey, const char *valueKey)
{
    for (int k = 0; k < 8; ++k) {
        rows.append({QLatin1String(addressKey), k, EncoderField::Hex});
        rows.append({QLatin1String(valueKey), -1, EncoderField::Hex});
    }
}

// The fields of an item behind its mode digit and separator; a field ends at "," or ";".
QStringList itemFields(const QString &item, int count)
{
    // mid(2) drops the mode digit and its separator, and the digit is put back as field 0.
    // Example: "3,0xFFFF,0,100,1,Disable" gives six fields, "3" first and "Disable" last.
    QStringList fields = item.mid(2).split(QRegularExpression(QStringLiteral("[,;]")));
    fields.prepend(item.left(1));
    // Short items are padded with empty fields and long ones cut, so callers can index up to count
    // - 1.
    while (fields.size() < count)
        fields.append(QString());
    return fields.mid(0, count);
}

// Both keep the low 16 bits of the parsed number and print it as four hex digits.
QString addressValue(const QString &field) { return hexText(quint32(parseHexAddrField(field)) & 0xFFFF, 4); }
QString pairValue(const QString &field) { return hexText(quint32(parseHexField(field)) & 0xFFFF, 4); }

// The digits and minus signs in their order as a number, 0 when they make none; 16 bits kept.
QString signedValue(const QString &field)
{
    QString kept;
    for (const QChar c : field)
        if (c.isDigit() || c == QLatin1Char('-'))
            kept.append(c);
    bool ok = false;
    // A text such as "--5" or "5-" fails to parse and gives 0; "12a3" keeps "123".
    const int value = kept.toInt(&ok, 10);
    // The casts wrap an out-of-range number into 16 bits: 40000 becomes -25536.
    return decText(ok ? qint16(quint16(value)) : 0);
}

// The digits as a number, 0 when there are none; 8 bits kept.
QString byteValue(const QString &field)
{
    QString kept;
    for (const QChar c : field)
        if (c.isDigit())
            kept.append(c);
    bool ok = false;
    const int value = kept.toInt(&ok, 10);
    // Wraps into 8 bits: 300 becomes 44.
    return decText(ok ? quint8(value) : 0);
}

// Only the exact text Enable stays; anything else, "enable" included, reads as Disable.
QString reportValue(const QString &field) { return field == enable ? enable : disable; }

QString pageValue(const QString &field)
{
    const int page = parseDecField(field);
    // A negative result gives the empty page; page 7 gives Page0007.
    return page < 0 ? QString() : QStringLiteral("Page") + zeroPadText(page, 4);
}

// Reads eight address/value pairs from field index first, address before value, matching the row
// order addPairs makes.
void appendPairs(QStringList &values, const QStringList &fields, int first)
{
    for (int k = 0; k < 8; ++k) {
        values.append(addressValue(fields.at(first + 2 * k)));
        values.append(pairValue(fields.at(first + 2 * k + 1)));
    }
}

// Sixteen 0xFFFF fields joined by commas: the eight pairs of a new item.
QString pairsText()
{
    QStringList pairs;
    for (int i = 0; i < 16; ++i)
        pairs.append(QStringLiteral("0xFFFF"));
    return pairs.join(QLatin1Char(','));
}

qint64 numberOrZero(const QString &text)
{
    bool ok = false;
    // A text that is not a whole number, such as "12a" or empty, gives 0.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

}  // namespace

QVector<EncoderRow> encoderRowsOf(int mode)
{
    QVector<EncoderRow> rows;
    const auto row = [&rows](const char *key, EncoderField field) {
        rows.append({QLatin1String(key), -1, field});
    };
    // The row order here matches the value order that encoderItemValues produces for the same
    // mode.
    switch (mode) {
    case 1:
        row("controlMode", EncoderField::Mode);
        row("reportToHost", EncoderField::Report);
        row("pageGoto", EncoderField::Page);
        addPairs(rows, "writeAddr-", "writeAddr_value");
        break;
    case 2:
    // Modes 2 and 3 share their first six rows; mode 2 adds gradation and loop, and loop takes the
    // Enable/Disable form.
    case 3:
        row("controlMode", EncoderField::Mode);
        row("reportToHost", EncoderField::Report);
        row("writeAddr", EncoderField::Hex);
        row("minValue", EncoderField::Bound);
        row("maxValue", EncoderField::Bound);
        row("adjStep", EncoderField::Step);
        if (mode == 2) {
            row("gradation", EncoderField::Sign);
            row("loop", EncoderField::Report);
        }
        break;
    case 4:
        row("controlMode", EncoderField::Mode);
        row("singleClickPageGoto", EncoderField::Page);
        row("singleClickReport", EncoderField::Report);
        addPairs(rows, "singleClick_Addr", "singleClick_Addr_value");
        row("doubleClickPageGoto", EncoderField::Page);
        row("doubleClickTimeGap(50ms)", EncoderField::Time);
        row("doubleClickReport", EncoderField::Report);
        addPairs(rows, "doubleClick_Addr", "doubleClick_Addr_value");
        row("longPressPageGoto", EncoderField::Page);
        row("longPressDuration(50ms)", EncoderField::Time);
        row("longPressReport", EncoderField::Report);
        addPairs(rows, "longPress_Addr", "longPress_Addr_value");
        break;
    default:
        break;
    }
    return rows;
}

QString encoderParamName(int mode, const QString &key, int languageIndex)
{
    const NameTable table = nameTable(mode);
    // Linear search by key; languageIndex 1 picks Chinese and any other index English.
    for (int i = 0; i < table.count; ++i)
        if (key == QLatin1String(table.names[i].key))
            return QString::fromUtf8(languageIndex == 1 ? table.names[i].chinese : table.names[i].english);
    return QString();
}

// The count includes the Parameter and Data column header entries.
int encoderParamNameCount(int mode) { return nameTable(mode).count; }

QString encoderRowLabel(int mode, const EncoderRow &row, int languageIndex)
{
    const QString name = encoderParamName(mode, row.key, languageIndex);
    // Example: the mode 1 address row with pair 3 is labelled writeAddr-3; its value row gets only
    // the indented value name.
    return row.pair >= 0 ? name + decText(row.pair) : name;
}

QStringList encoderItemValues(const QString &item)
{
    const int mode = encoder_itemMode(item);
    QStringList values;
    if (mode == 1) {
        // Mode 1 layout: mode, page, sixteen pair fields, report; the report is read from field 18
        // but placed second to follow the rows.
        const QStringList f = itemFields(item, 19);
        values << QStringLiteral("1") << reportValue(f.at(18)) << pageValue(f.at(1));
        appendPairs(values, f, 2);
    } else if (mode == 2 || mode == 3) {
        // Mode 2 has eight fields and mode 3 six; in both the report is the last field, after sign
        // and loop in mode 2.
        const QStringList f = itemFields(item, mode == 2 ? 8 : 6);
        values << decText(mode) << reportValue(f.last()) << addressValue(f.at(1)) << signedValue(f.at(2))
               << signedValue(f.at(3)) << signedValue(f.at(4));
        if (mode == 2)
            values << (f.at(5) == QLatin1String("+") ? QStringLiteral("+") : QStringLiteral("-"))
                   << reportValue(f.at(6));
    } else if (mode == 4) {
        // Three blocks follow the mode: fields 1-18 (page, report, pairs), 19-37 and 38-56 (page,
        // time, report, pairs); values keep item order.
        const QStringList f = itemFields(item, 57);
        values << QStringLiteral("4") << pageValue(f.at(1)) << reportValue(f.at(2));
        appendPairs(values, f, 3);
        values << pageValue(f.at(19)) << byteValue(f.at(20)) << reportValue(f.at(21));
        appendPairs(values, f, 22);
        values << pageValue(f.at(38)) << byteValue(f.at(39)) << reportValue(f.at(40));
        appendPairs(values, f, 41);
    }
    return values;
}

QString encoderNewItem(int mode)
{
    switch (mode) {
    // A new mode 1 item has an empty page, all pairs 0xFFFF and report Disable; mode 4 sets its
    // two times to 2 and 20.
    case 1: return QStringLiteral("1,,") + pairsText() + QStringLiteral(",Disable");
    case 2: return QStringLiteral("2,0xFFFF,0,100,1,+,Enable,Disable");
    case 3: return QStringLiteral("3,0xFFFF,0,100,1,Disable");
    case 4:
        return QStringLiteral("4,,Disable,") + pairsText() + QStringLiteral(",,2,Disable,") + pairsText()
               + QStringLiteral(",,20,Disable,") + pairsText();
    default: return QString();
    }
}

QString composeEncoderItem(const QStringList &values)
{
    if (values.size() < 2)
        return QStringLiteral("NULL");
    // Only mode 4 joins the values unchanged, since its item order equals its row order; a
    // non-numeric first value counts as 0.
    if (numberOrZero(values.first()) == 4)
        return values.join(QLatin1Char(','));
    // Other modes move value 1, the report, to the end. Example:
    // ["3","Enable","0x1234","0","100","1"] gives "3,0x1234,0,100,1,Enable".
    QStringList fields{values.first()};
    fields += values.mid(2);
    fields.append(values.at(1));
    return fields.join(QLatin1Char(','));
}

EncoderPopup encoderPopupOf(EncoderField field)
{
    // Report rows, loop included, get the Enable/Disable choice, Sign rows the +/- choice and Page
    // rows the page list; other fields get none.
    switch (field) {
    case EncoderField::Report: return EncoderPopup::Option;
    case EncoderField::Sign: return EncoderPopup::Sign;
    case EncoderField::Page: return EncoderPopup::Page;
    default: return EncoderPopup::None;
    }
}

QStringList encoderPageNames(int pageCount)
{
    QStringList names;
    // Page i is named with i zero-padded to four digits, from Page0000.
    for (int i = 0; i < pageCount; ++i)
        names.append(QStringLiteral("Page") + zeroPadText(i, 4));
    return names;
}

QString normalizeHexField(const QString &text)
{
    // Empty gives 0xFFFF, the value a new item's pairs hold.
    if (text.isEmpty())
        return QStringLiteral("0xFFFF");
    if (!text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return QStringLiteral("0x0000");
    bool ok = false;
    const uint value = text.mid(2).toUInt(&ok, 16);
    // The pattern admits only hex digits after the prefix, so a sign, a space or a second prefix
    // gives 0x0000.
    const bool digitsOnly = QRegularExpression(QStringLiteral("^[0-9A-Fa-f]+$")).match(text.mid(2)).hasMatch();
    // Example: "0xab" gives 0x00AB; "0x10000" and "ff" give 0x0000.
    return ok && digitsOnly && value <= 0xFFFF ? hexText(value, 4) : QStringLiteral("0x0000");
}

void normalizeBounds(QString *minText, QString *maxText)
{
    // Both are clamped before they are compared: "99999" reads as 32767 and "abc" as 0.
    const qint64 min = qBound<qint64>(-32768, numberOrZero(*minText), 32767);
    qint64 max = qBound<qint64>(-32768, numberOrZero(*maxText), 32767);
    // Example: min 500, max 20 gives max 501; min 32767 with any smaller max leaves max at 32767,
    // equal to min.
    if (max < min)
        max = qMin<qint64>(min + 1, 32767);
    *minText = decText(int(min));
    *maxText = decText(int(max));
}

QString normalizeTime(const QString &text)
{
    // Example: "300" gives 255; "-4" and "x" give 0.
    return decText(int(qBound<qint64>(0, numberOrZero(text), 255)));
}

QString encoderFieldProblem(EncoderField field, int mode, const QString &text)
{
    switch (field) {
    case EncoderField::Mode:
        // The mode row must hold exactly the decimal mode of the rows on show, and the message
        // names it.
        return text == decText(mode) ? QString() : QStringLiteral("the mode ") + decText(mode);
    case EncoderField::Report:
        return text == enable || text == disable ? QString() : QStringLiteral("Enable or Disable");
    case EncoderField::Sign:
        return text == QLatin1String("+") || text == QLatin1String("-") ? QString() : QStringLiteral("+ or -");
    case EncoderField::Page:
        // The pattern accepts four or five digits, so Page12345 passes.
        return text.isEmpty() || QRegularExpression(QStringLiteral("^Page[0-9]{4,5}$")).match(text).hasMatch()
                   ? QString()
                   : QStringLiteral("an empty text or Page and four digits");
    case EncoderField::Step: {
        bool ok = false;
        const int value = text.toInt(&ok, 10);
        // The pattern refuses a leading + or any space; "007" still passes.
        const bool plain = QRegularExpression(QStringLiteral("^-?[0-9]+$")).match(text).hasMatch();
        return ok && plain && value >= -32768 && value <= 32767 ? QString()
                                                                 : QStringLiteral("a number from -32768 to 32767");
    }
    // Hex, Bound and Time rows are tidied by the normalize functions instead, so here they always
    // pass.
    default:
        return QString();
    }
}

}  // namespace kestrune
