/*
 * Converts a page's swipe settings between three forms: the PageProperties record, a one-line
 * "Page:" header text with comma- and semicolon-separated fields, and a two-column property table
 * of nineteen rows. pageHeaderLine writes the record out as a header line. readHeader uses
 * FieldReader to read such a line back, and applyPageHeaderLine and parsePageHeaderLine store its
 * swipe fields and log the picture, colour and name. showPageParams fills the table from two
 * records, and applyPageTable reads the edited rows back, refuses link text holding a separator,
 * and puts the rebuilt header line into the page's lines. The row order in kRowKeys, the values
 * list and the fixed row numbers in applyPageTable must stay in step.
 */
#include "designer/project/pageproperties.h"

#include "designer/common/messages.h"
#include "designer/common/valuetext.h"
#include "designer/project/storagelog.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <cstring>

namespace kestrune {


namespace {

// These are the only two values flagOf produces, so any header field other than exactly "Enable"
// reads back as "Disable".
const QString kEnable = QStringLiteral("Enable");
const QString kDisable = QStringLiteral("Disable");

// The keys of the nineteen page rows, in row order.
const std::array<const char *, 19> kRowKeys = {
    "name", "X", "Y", "W", "H", "pageImage", "pageColor",
    "leftPage", "leftPage_returnValue", "rightPage", "rightPage_returnValue",
    "topPage", "topPage_returnValue", "bottomPage", "bottomPage_returnValue",
    "slideEffect", "slideArea T-Y", "slideArea B-Y", "reportToHost"};

// Removes every occurrence of each character in chars, e.g. withoutChars("a,b;c", ",;") gives
// "abc".
QString withoutChars(QString text, const char *chars)
{
    for (const char *c = chars; *c; ++c)
        text.remove(QLatin1Char(*c));
    return text;
}

// Link, flag and number fields end at "," or ";", so both are stripped. Picture, colour and name
// fields end only at ";", so a comma may stay inside them.
QString linkField(const QString &text) { return withoutChars(text, ",;"); }
QString textField(const QString &text) { return withoutChars(text, ";"); }

// Walks the UTF-8 bytes of a header line field by field.
class FieldReader
{
public:
    // Reading starts after the first ':' of the line, so the prefix before the colon is skipped. A
    // line without a colon leaves the reader at the end, and every field comes back empty.
    explicit FieldReader(const QString &line) : m_bytes(line.toUtf8())
    {
        const int colon = m_bytes.indexOf(':');
        m_pos = colon < 0 ? m_bytes.size() : colon + 1;
    }

    // The bytes up to the first of the terminators (or the end); the next field starts
    // after that terminator.
    QByteArray next(const char *terminators)
    {
        // Past the end of the line each further field is empty. A short line therefore gives empty
        // links, return value 0, slide areas 0 and "Disable" flags, not an error.
        if (m_pos >= m_bytes.size())
            return QByteArray();
        int end = m_pos;
        while (end < m_bytes.size() && !std::memchr(terminators, m_bytes[end], std::strlen(terminators)))
            ++end;
        const QByteArray field = m_bytes.mid(m_pos, end - m_pos);
        // Steps over the terminator itself. At the line's end this moves past size, which the
        // check above treats as exhausted.
        m_pos = end + 1;
        return field;
    }

private:
    QByteArray m_bytes;
    int m_pos = 0;
};

// Only the low 16 bits of the parsed value are kept, e.g. 0x12345 gives 0x2345; an empty field
// gives 0.
quint16 returnValueOf(const QByteArray &field)
{
    return field.isEmpty() ? 0 : quint16(parseHexField(QString::fromUtf8(field)) & 0xFFFF);
}

// Every non-digit is dropped before conversion, so "-12" reads as 12 and "T40" as 40. A field with
// no digits, or a number too large for int, gives 0.
int slideAreaOf(const QByteArray &field)
{
    QByteArray digits;
    for (char c : field) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}

QString flagOf(const QByteArray &field)
{
    return field == "Enable" ? kEnable : kDisable;
}

// One header line's fields as read: the four links with their return values in left, right, top,
// bottom order; then the semicolon-terminated picture, colour and name; then the slide flag, the
// slide area bounds and the report flag.
struct HeaderFields {
    QString links[4];
    quint16 returns[4] = {0, 0, 0, 0};
    QString image, color, name;
    QString slideEffect;
    int top = 0, bottom = 0;
    QString report;
};

// Reads fields in the order pageHeaderLine writes them. The first eight and last four end at ","
// or ";", the middle three only at ";". Example:
// "Page:A,0001,B,0002,,0000,,0000,pic.png;RGBColor(1,2,3);Main;Enable;10;200;Disable;" gives left
// link A with return value 1, right link B with 2, empty top and bottom links, and slide areas 10
// and 200.
HeaderFields readHeader(const QString &line)
{
    static const char *const kShort = ",;";
    static const char *const kLong = ";";
    FieldReader reader(line);
    HeaderFields f;
    for (int i = 0; i < 4; ++i) {
        f.links[i] = QString::fromUtf8(reader.next(kShort));
        f.returns[i] = returnValueOf(reader.next(kShort));
    }
    f.image = QString::fromUtf8(reader.next(kLong));
    f.color = QString::fromUtf8(reader.next(kLong));
    f.name = QString::fromUtf8(reader.next(kLong));
    f.slideEffect = flagOf(reader.next(kShort));
    f.top = slideAreaOf(reader.next(kShort));
    f.bottom = slideAreaOf(reader.next(kShort));
    f.report = flagOf(reader.next(kShort));
    return f;
}

// Picture, colour and name are not stored here; callers only log them, so the record keeps its own
// values for those fields.
void storeSwipePart(PageProperties &page, const HeaderFields &f)
{
    page.leftPage = f.links[0];
    page.rightPage = f.links[1];
    page.topPage = f.links[2];
    page.bottomPage = f.links[3];
    page.leftPage_returnValue = f.returns[0];
    page.rightPage_returnValue = f.returns[1];
    page.topPage_returnValue = f.returns[2];
    page.bottomPage_returnValue = f.returns[3];
    page.slideEffect = f.slideEffect;
    page.slideAreaTop = f.top;
    page.slideAreaBottom = f.bottom;
    page.reportToHost = f.report;
}

const QString kPictureLabel = QStringLiteral("Page picture Name: ");
const QString kColorLabel = QStringLiteral("Page color: ");
const QString kNameLabel = QStringLiteral("Page User Name: ");

}  // namespace

// The map is built once on first call and then shared. showPageParams looks up each row's label by
// its kRowKeys entry, so every key there needs an entry here.
const QMap<QString, std::array<QString, 2>> &page_paramNames()
{
    static const QMap<QString, std::array<QString, 2>> names = {
        {QStringLiteral("name"), {QStringLiteral("name"), QStringLiteral("页面名称")}},
        {QStringLiteral("X"), {QStringLiteral("X"), QStringLiteral("X坐标")}},
        {QStringLiteral("Y"), {QStringLiteral("Y"), QStringLiteral("Y坐标")}},
        {QStringLiteral("W"), {QStringLiteral("W"), QStringLiteral("宽度")}},
        {QStringLiteral("H"), {QStringLiteral("H"), QStringLiteral("高度")}},
        {QStringLiteral("pageImage"), {QStringLiteral("pageImage"), QStringLiteral("页面底图")}},
        {QStringLiteral("pageColor"), {QStringLiteral("pageColor"), QStringLiteral("页面底色")}},
        {QStringLiteral("leftPage"), {QStringLiteral("leftPage"), QStringLiteral("向左滑动跳转页")}},
        {QStringLiteral("leftPage_returnValue"), {QStringLiteral("    _returnValue"), QStringLiteral("    _返回值")}},
        {QStringLiteral("rightPage"), {QStringLiteral("rightPage"), QStringLiteral("向右滑动跳转页")}},
        {QStringLiteral("rightPage_returnValue"), {QStringLiteral("    _returnValue"), QStringLiteral("    _返回值")}},
        {QStringLiteral("topPage"), {QStringLiteral("topPage"), QStringLiteral("向上滑动跳转页")}},
        {QStringLiteral("topPage_returnValue"), {QStringLiteral("    _returnValue"), QStringLiteral("    _返回值")}},
        {QStringLiteral("bottomPage"), {QStringLiteral("bottomPage"), QStringLiteral("向下滑动跳转页")}},
        {QStringLiteral("bottomPage_returnValue"), {QStringLiteral("    _returnValue"), QStringLiteral("    _返回值")}},
        {QStringLiteral("slideEffect"), {QStringLiteral("slideEffect"), QStringLiteral("滑动区域使能")}},
        {QStringLiteral("slideArea T-Y"), {QStringLiteral("    _slideArea T-Y"), QStringLiteral("    _滑动区域顶端")}},
        {QStringLiteral("slideArea B-Y"), {QStringLiteral("    _slideArea B-Y"), QStringLiteral("    _滑动区域底端")}},
        {QStringLiteral("reportToHost"), {QStringLiteral("reportToHost"), QStringLiteral("串口返回使能")}},
    };
    return names;
}

void resetPageLinks(PageProperties &page)
{
    page.leftPage.clear();
    page.rightPage.clear();
    page.topPage.clear();
    page.bottomPage.clear();
    page.leftPage_returnValue = 0;
    page.rightPage_returnValue = 0;
    page.topPage_returnValue = 0;
    page.bottomPage_returnValue = 0;
    // A cleared page gets "Disable", the same text flagOf gives when a line has no "Enable".
    page.slideEffect = kDisable;
    page.slideAreaTop = 0;
    page.slideAreaBottom = 0;
}

void resetPageProperties(PageProperties &page)
{
    page.pageX = 0;
    page.pageY = 0;
    resetPageLinks(page);
    page.reportToHost = kDisable;
}

// With left link "P2", return value 16 and the other links cleared, the line begins
// "Page:P2,0010,,0000,,0000,,0000,". The picture, colour, name, slide flag, the two slide areas
// and the report flag follow, each ending in ";".
QString pageHeaderLine(const PageProperties &page)
{
    QString line = QStringLiteral("Page:");
    const QString *links[4] = {&page.leftPage, &page.rightPage, &page.topPage, &page.bottomPage};
    const quint16 returns[4] = {page.leftPage_returnValue, page.rightPage_returnValue, page.topPage_returnValue,
                                page.bottomPage_returnValue};
    for (int i = 0; i < 4; ++i)
        line += linkField(*links[i]) + QLatin1Char(',') + hexText(returns[i], 4) + QLatin1Char(',');
    line += textField(page.pageImage) + QLatin1Char(';');
    line += textField(page.pageColor) + QLatin1Char(';');
    line += textField(page.name) + QLatin1Char(';');
    // The flags go through linkField because readHeader ends them at "," as well as ";".
    line += linkField(page.slideEffect) + QLatin1Char(';');
    line += decText(page.slideAreaTop) + QLatin1Char(';');
    line += decText(page.slideAreaBottom) + QLatin1Char(';');
    line += linkField(page.reportToHost) + QLatin1Char(';');
    return line;
}

// Only the swipe part of page changes. An empty picture, colour or name field writes nothing to
// the log.
void applyPageHeaderLine(PageProperties &page, const QString &line, StorageLog &log)
{
    const HeaderFields f = readHeader(line);
    if (!f.image.isEmpty())
        log.append(kPictureLabel + f.image);
    if (!f.color.isEmpty())
        log.append(kColorLabel + f.color);
    if (!f.name.isEmpty())
        log.append(kNameLabel + f.name);
    storeSwipePart(page, f);
}

// Outside the swipe part the returned record keeps default values. All three fields are logged
// even when empty, which logs the label alone.
PageProperties parsePageHeaderLine(StorageLog &log, const QString &line)
{
    const HeaderFields f = readHeader(line);
    log.append(kPictureLabel + f.image);
    log.append(kColorLabel + f.color);
    log.append(kNameLabel + f.name);
    PageProperties record;
    storeSwipePart(record, f);
    return record;
}

void showPageParams(const PageProperties &record, const PageProperties &openPage, QStandardItemModel &model,
                    int languageIndex, QTableView *view, std::array<int, 2> columnWidths)
{
    // Table cells open for editing on double click only.
    if (view)
        view->setEditTriggers(QAbstractItemView::DoubleClicked);
    // All old rows are removed first, so no row of a previous page is left in the table.
    model.removeRows(0, model.rowCount());
    // One value per row in kRowKeys order: the first seven come from record, the rest from
    // openPage. applyPageTable reads rows back by these same positions.
    const QStringList values = {
        record.name,
        decText(record.pageX),
        decText(record.pageY),
        decText(record.pageWidth),
        decText(record.pageHeight),
        record.pageImage,
        record.pageColor,
        openPage.leftPage,
        hexText(openPage.leftPage_returnValue, 4),
        openPage.rightPage,
        hexText(openPage.rightPage_returnValue, 4),
        openPage.topPage,
        hexText(openPage.topPage_returnValue, 4),
        openPage.bottomPage,
        hexText(openPage.bottomPage_returnValue, 4),
        openPage.slideEffect,
        decText(openPage.slideAreaTop),
        decText(openPage.slideAreaBottom),
        openPage.reportToHost,
    };
    // Index 0 picks the English label; any other index, negative ones included, picks the Chinese
    // one.
    const int language = languageIndex == 0 ? 0 : 1;
    const auto &names = page_paramNames();
    for (int row = 0; row < int(kRowKeys.size()); ++row) {
        const QString key = QString::fromLatin1(kRowKeys[row]);
        // The model takes ownership of each new item.
        model.setItem(row, 0, new QStandardItem(names.value(key)[language]));
        model.setItem(row, 1, new QStandardItem(values[row]));
    }
    // Without a view only the model is filled; the column widths and the repaint need a view.
    if (view) {
        view->setColumnWidth(0, columnWidths[0]);
        view->setColumnWidth(1, columnWidths[1]);
        view->viewport()->update();
    }
}

bool isStorablePageText(const QString &text)
{
    return !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char(';'));
}

// On refusal a warning is shown before false is returned; the text itself is left unchanged.
bool acceptPageText(const QString &text)
{
    if (isStorablePageText(text))
        return true;
    showMessage(QObject::tr("A page name or page link cannot contain \",\" or \";\"."),
                                QObject::tr("Warning"));
    return false;
}

void applyPageTable(PageProperties &page, QStandardItemModel &model, const QString &key, QStringList &pageLines,
                    StorageLog &log)
{
    // Reads the value column as displayed text; a row the model does not have gives an empty
    // string.
    auto cell = [&model](int row) { return model.index(row, 1).data(Qt::DisplayRole).toString(); };
    QString *links[4] = {&page.leftPage, &page.rightPage, &page.topPage, &page.bottomPage};
    quint16 *returns[4] = {&page.leftPage_returnValue, &page.rightPage_returnValue, &page.topPage_returnValue,
                           &page.bottomPage_returnValue};
    // Each pass handles one link row and the return value row below it; the return value keeps
    // only its low 16 bits.
    for (int i = 0; i < 4; ++i) {
        // Link rows are 7, 9, 11 and 13. For example, i = 2 reads topPage from row 11 and its
        // value from row 12.
        const int row = 7 + 2 * i;
        const QString link = cell(row);
        // A refused link keeps the page's old link and writes it back into the cell, so the table
        // and the record agree again.
        if (acceptPageText(link))
            *links[i] = link;
        else if (QStandardItem *item = model.item(row, 1))
            item->setText(*links[i]);
        *returns[i] = quint16(parseHexField(cell(row + 1)) & 0xFFFF);
    }
    // The slide flag is taken as typed. pageHeaderLine strips separators from it, and readHeader
    // turns anything but "Enable" into "Disable".
    page.slideEffect = cell(15);
    // The header line stores the slide area as digits only, so a negative value could not be read back:
    // it is refused and the row shows the kept value again.
    int *areas[2] = {&page.slideAreaTop, &page.slideAreaBottom};
    for (int i = 0; i < 2; ++i) {
        const int row = 16 + i;
        bool ok = false;
        // A cell that gives no number, such as an empty one, sets the area to 0 instead of keeping
        // the old value.
        const int value = keepDigits(cell(row), 4).toInt(&ok, 10);
        if (!ok) {
            *areas[i] = 0;
        } else if (value >= 0) {
            *areas[i] = value;
        } else {
            showMessage(QObject::tr("The slide area cannot be negative."), QObject::tr("Warning"));
            if (QStandardItem *item = model.item(row, 1))
                item->setText(decText(*areas[i]));
        }
    }
    // The report flag is taken as typed, like the slide flag.
    page.reportToHost = cell(18);

    // Rows 0-6 are not read back; the line keeps the page's own picture, colour and name. The
    // existing line is found by key followed by ":".
    const QString prefix = key + QLatin1Char(':');
    const QString line = pageHeaderLine(page);
    // Only the first matching line is replaced; later lines with the same prefix stay as they are.
    for (int i = 0; i < pageLines.size(); ++i) {
        if (pageLines[i].startsWith(prefix)) {
            log.append(QStringLiteral("replace:") + line);
            pageLines[i] = line;
            return;
        }
    }
    // With no matching line, the new line goes to the front of pageLines and is logged as
    // "append:".
    log.append(QStringLiteral("append:") + line);
    pageLines.prepend(line);
}

}  // namespace kestrune
