/*
 * Reads the designer's comma-separated list files and picks constant text entries out of them.
 * Every reader gets its lines from readListFileLines, splits them with csvFields and reads numbers
 * with csvFieldNumber. The constant text readers find a language's fields through
 * constantTextFieldOf. readConstantTextRows sizes its table with lastCsvRowNumber, which reads the
 * file a second time.
 */
#include "designer/common/csvreaders.h"

#include "designer/common/designerstate.h"
#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "shared/listfilelines.h"


namespace kestrune {

QStringList readListFileLines(const QString &path)
{
    // The shared reader still opens the path as given, not the path projectFileToRead returns.
    if (projectFileToRead(path).isEmpty())
        return {};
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

ConstantTextEntry constantTextEntryOf(const QStringList &fields, int language)
{
    const int at = constantTextFieldOf(language);
    ConstantTextEntry entry;
    entry.found = true;
    entry.text = hexToUtf8Text(fields.value(at));
    entry.colour = quint32(parseHexField(fields.value(at + 1)));
    entry.fontId = quint8(csvFieldNumber(fields.value(at + 2)));
    entry.number = quint16(csvFieldNumber(fields.value(0)));
    return entry;
}

ConstantTextEntry findConstantText(const QString &path, int number)
{
    ConstantTextEntry entry;
    if (number < 1)
        return entry;
    for (const QString &line : readListFileLines(path)) {
        const QStringList fields = csvFields(line);
        // There is no break, so a later line with the same number replaces the entry. An empty
        // line still splits into one field, so first() always has a field to read.
        if (csvFieldNumber(fields.first()) == number)
            entry = constantTextEntryOf(fields, 0);
    }
    return entry;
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
    // A negative, missing or unreadable last number gives 0 rows and an empty result. Lines
    // numbered above the last line's number are dropped.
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
    // The result is ordered by language first. With 2 languages and 3 rows, the first 12 strings
    // are language 0's rows and the next 12 are language 1's.
    for (int k = 0; k < languages; ++k) {
        for (const QStringList &row : rows) {
            // A short row has nothing in its missing fields.
            const int at = constantTextFieldOf(k);
            result << row.value(0) << row.value(at) << row.value(at + 1) << row.value(at + 2);
        }
    }
    return result;
}

}  // namespace kestrune
