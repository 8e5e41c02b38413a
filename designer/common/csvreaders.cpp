#include "designer/common/csvreaders.h"

#include "designer/common/designerstate.h"
#include "shared/listfilelines.h"


namespace kestrune {

QStringList readListFileLines(const QString &path)
{
    return pelmora::readListFileLines(path);
}

QStringList csvFields(const QString &line)
{
    return line.split(QLatin1Char(','));
}

int csvFieldNumber(const QString &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QStringList readCsvFirstColumn(const QString &path)
{
    QStringList column;
    for (const QString &line : readListFileLines(path))
        column << csvFields(line).first();
    return column;
}

int lastCsvRowNumber(const QString &path)
{
    const QStringList lines = readListFileLines(path);
    return lines.isEmpty() ? 0 : csvFieldNumber(csvFields(lines.last()).first());
}

QStringList readConstantTextRows(const QString &path)
{
    return readConstantTextRows(path, languageCount);
}

QStringList readConstantTextRows(const QString &path, int languageCount)
{
    const QStringList lines = readListFileLines(path);
    if (lines.isEmpty())
        return QStringList();
    const int languages = qBound(1, languageCount, 32);
    const int fieldCount = 3 * languages + 1;
    const int rowCount = qBound(0, lastCsvRowNumber(path), maxConstantTextRows);

    const QStringList emptyRow = QVector<QString>(fieldCount, QStringLiteral("0")).toList();
    QVector<QStringList> rows(rowCount, emptyRow);
    for (const QString &line : lines) {
        const QStringList fields = csvFields(line);
        const int number = csvFieldNumber(fields.first());
        if (number < 1 || number > rowCount)
            continue;
        rows[number - 1] = fields;
    }

    QStringList result;
    result.reserve(4 * rowCount * languages);
    for (int k = 0; k < languages; ++k) {
        for (const QStringList &row : rows) {
            // A short row has nothing in its missing fields.
            result << row.value(0) << row.value(3 * k + 1) << row.value(3 * k + 2) << row.value(3 * k + 3);
        }
    }
    return result;
}

}  // namespace kestrune
