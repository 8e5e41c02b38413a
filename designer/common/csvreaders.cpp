#include "designer/common/csvreaders.h"

#include "designer/common/designerstate.h"

#include <QFile>
#include <QTextCodec>

namespace kestrune {

namespace {

// The number of byte sequences of the line that the codec cannot decode.
int invalidSequences(QTextCodec *codec, const QByteArray &bytes)
{
    if (codec->mibEnum() == 106) {  // UTF-8 counts them itself
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        codec->toUnicode(bytes.constData(), bytes.size(), &state);
        return state.invalidChars + state.remainingChars;
    }
    // GBK cannot encode U+FFFD, so every one in its output stands for an invalid sequence.
    return codec->toUnicode(bytes).count(QChar::ReplacementCharacter);
}

}  // namespace

QStringList readListFileLines(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QTextCodec *current = utf8;
    bool first = true;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
            break;
        if (first && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        first = false;
        if (invalidSequences(current, bytes) > 0)
            current = current == utf8 ? gbk : utf8;
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        QString line = current->toUnicode(bytes.constData(), bytes.size(), &state);
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        lines << line;
    }
    return lines;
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

QList<int> readCsvRowNumbers(const QString &path)
{
    QList<int> numbers;
    for (const QString &line : readListFileLines(path))
        numbers << csvFieldNumber(csvFields(line).first());
    return numbers;
}

int lastCsvRowNumber(const QString &path)
{
    const QStringList lines = readListFileLines(path);
    return lines.isEmpty() ? 0 : csvFieldNumber(csvFields(lines.last()).first());
}

QStringList readConstantTextRows(const QString &path)
{
    const QStringList lines = readListFileLines(path);
    if (lines.isEmpty())
        return QStringList();
    const int languages = qBound(1, languageCount, 32);
    const int fieldCount = 3 * languages + 1;
    const int rowCount = qBound(0, csvFieldNumber(csvFields(lines.last()).first()), maxConstantTextRows);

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
