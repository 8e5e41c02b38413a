/*
 * Builds the rows of the variable table. listVariableRows reads the touch list first and keeps
 * only its slider and rtouch rows. It then walks the display list and merges the kept touch rows
 * in by page number, so the result stays ordered by page. Each display widget kind becomes one or
 * more rows, each with its own type and encoding. folderVariableRows finds both lists in a folder
 * and hands their paths to listVariableRows; systemVariableRows is a fixed table built once.
 */
#include "emulator/window/variablerows.h"

#include "emulator/window/variableaccess.h"

#include "shared/fileio.h"
#include "shared/pathparts.h"

namespace vimbrel {

namespace {

// A list is a few hundred lines; anything near this is not one.
constexpr qint64 maxListBytes = 64 << 20;

// Blank lines are dropped before the header is removed, so the header is the first non-blank line.
// An empty path or a failed read sets *opened to false and returns no lines.
QStringList listLines(const QString &path, bool *opened)
{
    QByteArray bytes;
    *opened = !path.isEmpty() && pelmora::readWholeFile(path, &bytes, maxListBytes);
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();  // the header
    return lines;
}

QString kindOf(const QString &objectName)
{
    // The text before the first underscore, so "slider_3" gives "slider". A name with no
    // underscore comes back whole.
    return objectName.section(QLatin1Char('_'), 0, 0);
}

VariableRow rowOf(const QStringList &f, const QString &description, const QString &address, int type = TypeShort,
                  int encoding = EncodingGb2312)
{
    // Callers check the field count first, so at(0) and at(1) exist here.
    return {f.at(0), f.at(1), description, address, type, encoding};
}

int textEncodingOf(const QString &field)
{
    // Field "3", "5", "6", "7" or "8" reads as Unicode and "2" as Big5. Any other text, blanks
    // included, falls back to GB2312.
    static const QStringList unicode = {"3", "5", "6", "7", "8"};
    if (unicode.contains(field))
        return EncodingUnicode;
    return field == QLatin1String("2") ? EncodingBig5 : EncodingGb2312;
}

}  // namespace

const QVector<VariableRow> &systemVariableRows()
{
    static const QVector<VariableRow> rows = [] {
        const QList<QPair<QString, QString>> entries = {
            {"Switch page", "0x7000"},  {"Brightness CTRL", "0x7001"},  {"Year", "0x7002"},
            {"Month", "0x7003"},        {"Day", "0x7004"},              {"Hour", "0x7005"},
            {"Minute", "0x7006"},       {"Second", "0x7007"},           {"Refresh time", "0x7008"},
            {"Play music", "0x700A"},   {"Volume CTRL", "0x700B"},      {"Open pop_window", "0x700D"},
            {"Auto-dimming", "0x700E"}, {"Dimming level", "0x700F"},    {"Time to enter sleep", "0x7010"},
            {"Multi-language", "0x703F"},
        };
        QVector<VariableRow> out;
        for (const auto &e : entries)
            out.append({QStringLiteral("-"), QStringLiteral("SystemFuction"), e.first, e.second, TypeShort, 0});
        return out;
    }();
    return rows;
}

int numberTypeIndex(int typeCode)
{
    static const QVector<int> codes = [] {
        // Positions 0 to 6 hold the number codes and positions 7 to 22 hold the bit codes 0x40 to
        // 0x4F. A code that is not found gives -1.
        QVector<int> c = {0x80, 0x81, 0x82, 0x00, 0x01, 0x02, 0x83};
        for (int bit = 0; bit < 16; ++bit)
            c.append(0x40 + bit);
        return c;
    }();
    const int index = codes.indexOf(typeCode);
    // The bit types name no numeric entry of the table: they are read as the short
    // variable that holds the bit.
    return index >= 0 && index <= TypeLonglong ? index : TypeShort;
}

QVector<VariableRow> listVariableRows(const QString &touchListPath, const QString &displayListPath)
{
    bool opened = false;
    QVector<VariableRow> touchRows;
    const QStringList touchLines = listLines(touchListPath, &opened);
    // Without a touch list there are no rows at all, even when the display list could be read.
    if (!opened)
        return {};
    for (const QString &line : touchLines) {
        const QStringList f = line.split(QLatin1Char(','));
        if (f.size() < 4)
            continue;
        const QString kind = kindOf(f.at(1));
        // An address field of a single space means the widget has no variable.
        if (f.at(3) != QLatin1String(" ") && (kind == QLatin1String("slider") || kind == QLatin1String("rtouch")))
            touchRows.append(rowOf(f, f.at(2), f.at(3)));
    }

    const QStringList displayLines = listLines(displayListPath, &opened);
    if (!opened)
        return {};
    QVector<VariableRow> rows;
    int waiting = 0;  // the next touch row not yet placed
    int previousPage = -1;
    for (const QString &line : displayLines) {
        const QStringList f = line.split(QLatin1Char(','));
        const int page = f.at(0).toInt();
        if (page != previousPage) {
            // On each new page, every waiting touch row whose page is not later than this one goes
            // out before the page's display rows. Touch rows are taken in list order, and the
            // first later page stops the loop.
            while (waiting < touchRows.size() && touchRows.at(waiting).page.toInt() <= page)
                rows.append(touchRows.at(waiting++));
            previousPage = page;
        }
        // A short line ends the display list. Touch rows not yet placed are still added after the
        // loop.
        if (f.size() < 6)
            break;
        const QString kind = kindOf(f.at(1));
        if (f.at(3) != QLatin1String(" ")) {
            if (kind == QLatin1String("label") || kind == QLatin1String("textroll")) {
                if (f.size() < 8)
                    continue;
                rows.append(rowOf(f, f.at(2), f.at(3), TypeString, textEncodingOf(f.at(7))));
            } else if (kind == QLatin1String("number") || kind == QLatin1String("pngNumber")) {
                if (f.size() < 8)
                    continue;
                // "0x82" and "82" both parse as 0x82, which is position 2. Text that does not
                // parse gives 0, which is position 3.
                QString code = f.at(7).trimmed();
                if (code.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
                    code = code.mid(2);
                rows.append(rowOf(f, f.at(2), f.at(3), numberTypeIndex(code.toInt(nullptr, 16))));
            } else if (kind == QLatin1String("uitimer")) {
                if (f.size() < 10)
                    continue;
                rows.append(rowOf(f, f.at(2) + QStringLiteral("_CalcAddr"), f.at(3)));
                rows.append(rowOf(f, f.at(2) + QStringLiteral("_PresetAddr"), f.at(7)));
                rows.append(rowOf(f, f.at(2) + QStringLiteral("_CtrlAddr"), f.at(9)));
                // A timer's three rows replace the _VectorAddr row below.
                continue;
            } else if (kind == QLatin1String("qrcode")) {
                rows.append(rowOf(f, f.at(2), f.at(3), TypeString, EncodingUtf8));
            } else {
                rows.append(rowOf(f, f.at(2), f.at(3)));
            }
        }
        // This runs even when field 3 was a blank address.
        if (f.at(5) != QLatin1String("0xFFFF"))
            rows.append(rowOf(f, f.at(2) + QStringLiteral("_VectorAddr"), f.at(5)));
    }
    // Touch rows on pages after the last display page end up here.
    while (waiting < touchRows.size())
        rows.append(touchRows.at(waiting++));
    return rows;
}

QVector<VariableRow> folderVariableRows(const QString &imageFolder, QStringList *refusals)
{
    if (imageFolder.isEmpty())
        return {};
    // The lists are names the program makes in the image's folder: never read through a link.
    const auto listPath = [&](const char *name) {
        QString refusal;
        const QString path = pelmora::pathInsideFolderOrRefuse(imageFolder, QLatin1String(name), &refusal);
        // A refused name gives an empty path, which listLines reads as a list that could not be
        // opened.
        if (path.isEmpty() && refusals)
            refusals->append(refusal);
        return path;
    };
    const QString touchPath = listPath("TouchWidget.csv");
    const QString displayPath = listPath("DisplayWidget.csv");
    // Both names are checked before either list is read, so each refusal is recorded.
    return listVariableRows(touchPath, displayPath);
}

}  // namespace vimbrel
