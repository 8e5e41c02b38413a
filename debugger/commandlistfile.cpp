/*
 * Converts between command table rows and the lines of the command list file, and builds message
 * log lines and the two-line folder file. commandListLine writes "description,select|unselect,CMD
 * Addr Data", with "%%" and "%%%%" standing in for an empty CMD or Addr. parseCommandListLine
 * reads such a line from the right, so commas in the description survive. lastCommandPathFile
 * writes the load folder and the save folder that lastCommandPathLine reads back.
 */
#include "debugger/commandlistfile.h"

#include "debugger/commandtext.h"
#include "shared/listfilelines.h"


namespace talquist {

QStringList CommandListRow::loadedFields() const
{
    // A delay row puts its milliseconds in the third field, where Addr would be, and leaves the
    // fourth empty.
    if (delay)
        return {description, QStringLiteral("++"), data, QString()};
    return {description, cmd, addr, data};
}

QString commandListLine(const QString &description, bool selected, const QString &cmd, const QString &addr,
                        const QString &data, const QString &delayMarker)
{
    if (description.isEmpty() && cmd.isEmpty() && addr.isEmpty() && data.isEmpty())
        return QString();
    // A delay row keeps Addr empty instead of writing "%%%%": "Daley(ms)", "++", "", "1000"
    // becomes "Daley(ms),unselect,++  1000".
    const bool delay = cmd == delayMarker;
    return description + QLatin1Char(',') + (selected ? QStringLiteral("select") : QStringLiteral("unselect"))
           + QLatin1Char(',') + (cmd.isEmpty() ? QStringLiteral("%%") : cmd) + QLatin1Char(' ')
           + (addr.isEmpty() && !delay ? QStringLiteral("%%%%") : addr) + QLatin1Char(' ') + data;
}

LineKind parseCommandListLine(const QString &line, CommandListRow *row)
{
    if (line.isEmpty() || line.startsWith(QLatin1String("//")))
        return LineKind::Skipped;
    // The command field is what follows the last comma, so a comma inside CMD, Addr or Data would
    // split the line in the wrong place.
    const int last = line.lastIndexOf(QLatin1Char(','));
    if (last < 0)
        return LineKind::Invalid;
    const QString command = line.mid(last + 1);
    const QString rest = line.left(last);
    const int before = rest.lastIndexOf(QLatin1Char(','));
    const QString word = before >= 0 ? rest.mid(before + 1) : QString();
    CommandListRow parsed;
    if (before >= 0 && (word == QLatin1String("select") || word == QLatin1String("unselect"))) {
        parsed.description = rest.left(before);
        parsed.selected = word == QLatin1String("select");
    } else {
        // No selection word of the program's own: the line's first field is the
        // description and the text up to the last "," its selection field.
        const int first = rest.indexOf(QLatin1Char(','));
        parsed.description = first >= 0 ? rest.left(first) : rest;
    }
    const QString token = commandToken(command);
    // A token beginning "++" is a delay row, and the rest of the token is its milliseconds.
    if (token.startsWith(QLatin1String("++"))) {
        parsed.delay = true;
        parsed.cmd = QStringLiteral("++");
        parsed.data = token.mid(2);
    } else {
        // Fields are cut by position: two characters of CMD and four of Addr, each padded with
        // blanks. For example, "0300100001" gives "03", "0010" and Data from "0001".
        parsed.cmd = token.left(2).leftJustified(2, QLatin1Char(' '));
        parsed.addr = token.mid(2, 4).leftJustified(4, QLatin1Char(' '));
        parsed.data = spacePairsFromEnd(token.mid(6));
    }
    *row = parsed;
    return LineKind::Row;
}

QString messageLogLine(const QStringList &cells)
{
    // Missing cells read as empty, so a short list still yields all seven fields.
    const auto cell = [&cells](int i) { return i < cells.size() ? cells.at(i) : QString(); };
    QString line = cell(0) + QStringLiteral(", ") + cell(1);
    for (int i = 2; i <= 6; ++i)
        line += QLatin1Char(' ') + cell(i);
    return line;
}

QString lastCommandPathLine(const QByteArray &bytes, int index)
{
    if (index != 0 && index != 1)
        return QString();
    QString text = pelmora::decodeUtf8OrGbk(bytes);
    // Carriage returns are removed, so Windows line endings split the same way.
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return QString();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // With "A\n" the split gives "A" and an empty line, so index 1 returns empty text.
    return lines.size() == 1 ? lines.first() : lines.at(index);
}

QByteArray lastCommandPathFile(const QString &loadFolder, const QString &saveFolder)
{
    // A UTF-8 byte-order mark, then the load folder and the save folder on two lines, with no
    // final line break.
    return QByteArrayLiteral("\xEF\xBB\xBF") + loadFolder.toUtf8() + '\n' + saveFolder.toUtf8();
}

}  // namespace talquist
