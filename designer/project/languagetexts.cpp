/*
 * Builds the multi-language editor's rows from page lines through the label and textroll record
 * parsers, merges them with a page text file's lines, and writes results back as CSV bytes and as
 * default texts in the page lines. A row is a comma-joined string whose first field is the
 * widget's object name. widgetRowWithFileTexts and multiLanguageCsvBytes both match lines by that
 * name. Language names use the same hex-text encoding as the constant texts and are read through
 * readConstantTextLines, so its UTF-8/GBK fallback applies.
 */
#include "designer/project/languagetexts.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/project/constanttextfile.h"

#include <algorithm>

namespace kestrune {

namespace {

// Fits any record with slot, writeAddr, wordLength and defaultText. Slot 3, address 0x10, length
// 20 and text Hi give "label_3,0x0010,20,Hi".
template <typename Record>
QString widgetRow(const Record &record, const char *prefix)
{
    return QLatin1String(prefix) + decText(record.slot) + QLatin1Char(',') + hexText(record.writeAddr, 4)
           + QLatin1Char(',') + decText(record.wordLength) + QLatin1Char(',') + record.defaultText;
}

QString nameOfLine(const QString &line)
{
    const int comma = line.indexOf(QLatin1Char(','));
    return comma < 0 ? line : line.left(comma);
}

}  // namespace

QStringList collectPageTextRows(const QStringList &pageLines)
{
    QStringList rows;
    // Reverse iteration puts the page's last widget first.
    for (auto it = pageLines.crbegin(); it != pageLines.crend(); ++it) {
        if (it->startsWith(QLatin1String("label"))) {
            LabelRecord record;
            // The record is parsed only to test the option and to build the row; the page line
            // itself is not changed.
            label_fromCfgLine(record, *it);
            if (record.multiLanguage == 1)
                rows << widgetRow(record, "label_");
        } else if (it->startsWith(QLatin1String("textroll"))) {
            TextrollRecord record;
            textroll_fromCfgLine(record, *it);
            if (record.multiLanguage == 1)
                rows << widgetRow(record, "textroll_");
        }
    }
    return rows;
}

QStringList widgetRowFields(const QString &row)
{
    QStringList fields;
    int start = 0;
    // At most three cuts: "label_3,0x0010,20,a,b" gives label_3, 0x0010, 20 and "a,b", while
    // "label_3,0x0010" gives only two fields.
    for (int i = 0; i < 3; ++i) {
        const int comma = row.indexOf(QLatin1Char(','), start);
        if (comma < 0) {
            fields << row.mid(start);
            return fields;
        }
        fields << row.mid(start, comma - start);
        start = comma + 1;
    }
    fields << row.mid(start);
    return fields;
}

QStringList widgetRowWithFileTexts(const QStringList &fields, const QStringList &fileLines)
{
    const QString key = fields.value(0) + QLatin1Char(',');
    for (const QString &line : fileLines) {
        if (!line.startsWith(key))
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        // A file line of three fields or fewer carries no texts, so the row is returned unchanged.
        if (parts.size() <= 3)
            return fields;
        QStringList result = fields;
        // Pads a short row to four fields so that index 3 exists.
        while (result.size() < 4)
            result << QString();
        // The file's first text replaces the default text, and each further field adds one
        // language.
        result[3] = parts[3];
        result += parts.mid(4);
        return result;
    }
    return fields;
}

QString defaultTableHeaderText(int languageCount)
{
    QString text = QStringLiteral("defaultLanguage");
    // A count of 1 or less gives just "defaultLanguage".
    for (int i = 1; i < languageCount; ++i)
        text += QStringLiteral(",Language") + decText(i);
    return text;
}

QString tableHeaderText(const QStringList &names)
{
    QStringList fields;
    for (const QString &name : names)
        fields << utf8ToHexText(name);
    return fields.join(QLatin1Char(','));
}

bool readTableHeaderNames(const QString &path, QStringList *names)
{
    QStringList lines;
    if (!readConstantTextLines(path, &lines))
        return false;
    QStringList result;
    for (const QString &line : qAsConst(lines)) {
        // The fields of every line are appended, so names spread over several lines end up in one
        // list.
        for (const QString &part : line.split(QLatin1Char(',')))
            result << hexToUtf8Text(part);
    }
    *names = result;
    return true;
}

QByteArray multiLanguageCsvBytes(const QVector<QStringList> &rows, const QStringList &earlierLines)
{
    QString text;
    QStringList names;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (int c = 0; c < row.size(); ++c)
            fields << (c < 3 ? row[c] : utf8ToHexText(row[c]));
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        names << row.value(0);
    }
    for (const QString &line : earlierLines) {
        // An earlier line whose name matches a row is dropped, so the row takes its place. The
        // other lines follow all rows, in their earlier order.
        if (!names.contains(nameOfLine(line)))
            text += line + QLatin1Char('\n');
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool setWidgetDefaultText(QStringList &pageLines, const QString &name, const QString &text)
{
    bool found = false;
    const QString key = name + QLatin1Char(':');
    for (QString &line : pageLines) {
        // An empty name matches nothing. The loop does not stop at a match, so every line with the
        // prefix is updated.
        if (name.isEmpty() || !line.startsWith(key))
            continue;
        if (line.startsWith(QLatin1String("label"))) {
            LabelRecord record;
            label_fromCfgLine(record, line);
            record.defaultText = text;
            // The text goes in through the parsed record and is written back by toCfgLine, not by
            // editing the line's characters.
            label_toCfgLine(line, record);
            found = true;
        } else if (line.startsWith(QLatin1String("textroll"))) {
            TextrollRecord record;
            textroll_fromCfgLine(record, line);
            record.defaultText = text;
            textroll_toCfgLine(line, record);
            found = true;
        }
    }
    return found;
}

}  // namespace kestrune
