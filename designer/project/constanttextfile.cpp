/*
 * Converts the constant-text table to and from the lines of Constant_text.csv. constantColumnKind
 * gives each column its kind, and both constantTextLine (writing) and constantTextRowCells
 * (reading) switch on it, so the Text, Color, Font cycle after column 0 reads the same both ways.
 * Writing hex-encodes texts, normalises colours and turns font file names into ids. Reading yields
 * lines decoded one at a time, and constantTextRowCells turns a line's fields back into cells.
 */
#include "designer/project/constanttextfile.h"

#include "designer/common/paths.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/project/storagetext_p.h"
#include "shared/fileio.h"

#include <QRegularExpression>
#include <QTextCodec>

namespace kestrune {

// Column 0 and any negative column are the number. From column 1 the kinds repeat in threes:
// column 4 gives (4 - 1) % 3 = 0, Text, and column 6 gives 2, Font.
ConstantColumn constantColumnKind(int column)
{
    if (column <= 0)
        return ConstantColumn::Number;
    switch ((column - 1) % 3) {
    case 0:
        return ConstantColumn::Text;
    case 1:
        return ConstantColumn::Color;
    default:
        return ConstantColumn::Font;
    }
}

QString constantColorField(const QString &cell)
{
    // Static, so the pattern is compiled once. It takes exactly six digits, so "0x12345" or
    // "0x1234567" go through parseHexField and are rewritten.
    static const QRegularExpression wellFormed(QStringLiteral("^0[xX][0-9A-Fa-f]{6}$"));
    if (cell.isEmpty() || wellFormed.match(cell).hasMatch())
        return cell;
    return hexText(quint32(parseHexField(cell)), 6);
}

QString constantTextLine(const QStringList &cells, int columns)
{
    QStringList fields;
    // Iterates over columns, not cells. Missing cells give empty fields and cells past columns are
    // dropped, so every line has exactly columns fields.
    for (int c = 0; c < columns; ++c) {
        const QString cell = cells.value(c);
        switch (constantColumnKind(c)) {
        case ConstantColumn::Number:
            fields << cell;
            break;
        case ConstantColumn::Text:
            fields << utf8ToHexText(cell);
            break;
        case ConstantColumn::Color:
            fields << constantColorField(cell);
            break;
        case ConstantColumn::Font:
            fields << fontIdTextOfFile(cell);
            break;
        }
    }
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QByteArray constantTextFileBytes(const QVector<QStringList> &rows, int columns)
{
    // Every file starts with the byte-order mark; readConstantTextLines strips it again.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QStringList &row : rows)
        bytes += constantTextLine(row, columns).toUtf8();
    return bytes;
}

bool readConstantTextLines(const QString &path, QStringList *lines)
{
    QByteArray bytes;
    // Both the path check and the size-bounded read must succeed; on either failure *lines is left
    // untouched.
    if (projectFileToRead(path).isEmpty() || !pelmora::readWholeFile(path, &bytes, maxStorageFileBytes))
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    // The decoding carries over between lines: once a line switches to GBK, the lines after it are
    // tried as GBK first.
    QTextCodec *current = utf8;
    auto decode = [](QTextCodec *codec, const QByteArray &line, bool *valid) {
        QTextCodec::ConverterState state;
        const QString text = codec->toUnicode(line.constData(), line.size(), &state);
        *valid = state.invalidChars == 0 && state.remainingChars == 0;
        return text;
    };
    QStringList result;
    // A file ending in LF splits into an empty last piece, which the check below drops.
    const QList<QByteArray> rawLines = bytes.split('\n');
    for (int i = 0; i < rawLines.size(); ++i) {
        // The piece after the last LF is a line only when it holds something.
        if (i == rawLines.size() - 1 && rawLines[i].isEmpty())
            break;
        bool valid = false;
        QString text = decode(current, rawLines[i], &valid);
        if (!valid) {
            // The second decoding is kept even if it is invalid too, and current stays switched.
            current = current == utf8 ? gbk : utf8;
            text = decode(current, rawLines[i], &valid);
        }
        // Every CR in the line is removed, not only one before the LF.
        text.remove(QLatin1Char('\r'));
        result << text;
    }
    *lines = result;
    return true;
}

QStringList constantTextRowCells(const QStringList &fields, int columns, const QStringList &fontFiles)
{
    QStringList cells;
    for (int c = 0; c < columns; ++c) {
        const QString field = fields.value(c);
        switch (constantColumnKind(c)) {
        case ConstantColumn::Number:
        case ConstantColumn::Color:
            cells << field;
            break;
        case ConstantColumn::Text:
            cells << hexToUtf8Text(field);
            break;
        case ConstantColumn::Font: {
            QString name;
            // Only a field that is actually present is looked up; a missing field gives an empty
            // name without searching.
            if (c < fields.size()) {
                for (const QString &file : fontFiles) {
                    // The comparison is on text, so the field must equal decText of the id
                    // exactly.
                    if (decText(fontIdOf(file)) == field) {
                        name = file;
                        break;
                    }
                }
            }
            cells << name;
            break;
        }
        }
    }
    return cells;
}

}  // namespace kestrune
