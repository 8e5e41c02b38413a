#include "designer/editing/widgetedits.h"

#include "designer/project/languagerows.h"

namespace kestrune {

QString lineWithLockState(const QString &line, int state)
{
    const int end = line.lastIndexOf(QLatin1Char(';'));
    if (end <= 0)
        return line;
    const int start = qMax(line.lastIndexOf(QLatin1Char(','), end - 1), line.lastIndexOf(QLatin1Char(';'), end - 1));
    const int colon = line.indexOf(QLatin1Char(':'));
    if (start < 0 || start < colon)
        return line;
    return line.left(start + 1) + QString::number(state) + line.mid(end);
}

void carryLanguageRow(bool multiLanguage, const QString &sourceTable, const QString &oldName,
                      const QString &destinationTable, const QString &newName)
{
    if (!multiLanguage) {
        removeCsvRow(newName, destinationTable);
        return;
    }
    const QString row = findCsvRowByName(oldName, sourceTable);
    if (!row.isEmpty())
        replaceCsvRow(copiedLanguageRow(row, newName), destinationTable);
}

}  // namespace kestrune
