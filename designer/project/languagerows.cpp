/*
 * Reads and rewrites a page's language CSV, and every operation goes through readUsableLines. That
 * reader filters lines and removes duplicates, so any rewrite drops lines that are not label or
 * textroll rows as well as later duplicates. The Missing/Unreadable split decides whether a
 * rewrite goes ahead: removing and replacing work over a missing file but stop on an unreadable
 * one, and copying needs a readable source. Row keys end with the comma, so names that are
 * prefixes of one another stay apart.
 */
#include "designer/project/languagerows.h"

#include "designer/common/paths.h"
#include "shared/fileio.h"
#include "shared/listfilelines.h"

#include <QFileInfo>
#include <QSet>

namespace kestrune {

namespace {

// Missing and Unreadable differ only in whether a rewrite may still go ahead.
enum class ReadResult { Read, Missing, Unreadable };

ReadResult readUsableLines(const QString &path, QStringList *lines)
{
    // A symbolic link at the file's name reads as a missing file (a rewrite replaces it).
    if (projectFileToRead(path).isEmpty())
        return ReadResult::Missing;
    QByteArray bytes;
    if (!pelmora::readWholeFile(path, &bytes, maxLanguageFileBytes))
        return QFileInfo::exists(path) ? ReadResult::Unreadable : ReadResult::Missing;
    const QString text = pelmora::decodeUtf8OrGbk(bytes);
    QSet<QString> keys;
    // Splitting on LF and chopping one CR accepts both CR LF and LF line ends.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!isLanguageRowLine(line))
            continue;
        const int comma = line.indexOf(QLatin1Char(','));
        // The key keeps its comma. All comma-less lines share the empty key, so only the first of
        // them survives.
        const QString key = comma < 0 ? QString() : line.left(comma + 1);
        if (keys.contains(key))
            continue;
        keys.insert(key);
        lines->append(line);
    }
    return ReadResult::Read;
}

// The row without one trailing line break (CR LF or LF); *hadBreak tells whether it had one.
QString withoutLineBreak(const QString &row, bool *hadBreak = nullptr)
{
    QString body = row;
    // Only one break is removed: "a\n\n" gives "a\n".
    const bool ends = body.endsWith(QLatin1Char('\n'));
    if (ends) {
        body.chop(1);
        if (body.endsWith(QLatin1Char('\r')))
            body.chop(1);
    }
    if (hadBreak)
        *hadBreak = ends;
    return body;
}

// The name's prefix of the lines that belong to it: the row's text before its first ","
// (the whole row when it has none) followed by ",".
QString rowKey(const QString &row)
{
    const QString body = withoutLineBreak(row);
    const int comma = body.indexOf(QLatin1Char(','));
    // "label_1" and "label_1,0x10,2,Hi\n" both give "label_1,".
    return (comma < 0 ? body : body.left(comma)) + QLatin1Char(',');
}

void writeUtf8(const QString &path, const QString &text)
{
    // Failure leaves the old file whole; like every row operation it is not reported.
    pelmora::writeNewFileAtomically(path, text.toUtf8());
}

}  // namespace

bool isLanguageRowLine(const QString &line)
{
    return line.startsWith(QLatin1String("label")) || line.startsWith(QLatin1String("textroll"));
}

QStringList readCsvLines(const QString &path)
{
    QStringList lines;
    // The read result is discarded, so a missing file and an unreadable one both give an empty
    // list.
    readUsableLines(path, &lines);
    return lines;
}

QString findCsvRowByName(const QString &name, const QString &path)
{
    const QString key = name + QLatin1Char(',');
    for (const QString &line : readCsvLines(path)) {
        if (line.startsWith(key))
            return line;
    }
    return QString();
}

void removeCsvRow(const QString &row, const QString &path)
{
    QStringList lines;
    // A missing file goes on with no lines, so the rewrite creates it empty.
    if (readUsableLines(path, &lines) == ReadResult::Unreadable)
        return;
    const QString key = rowKey(row);
    QString out;
    for (const QString &line : qAsConst(lines)) {
        if (!line.startsWith(key))
            out += line + QLatin1Char('\n');
    }
    writeUtf8(path, out);
}

void replaceCsvRow(const QString &row, const QString &path)
{
    QStringList lines;
    if (readUsableLines(path, &lines) == ReadResult::Unreadable)
        return;
    const QString key = rowKey(row);
    bool hadBreak = false;
    const QString body = withoutLineBreak(row, &hadBreak);
    QString out;
    bool replaced = false;
    for (const QString &line : qAsConst(lines)) {
        if (line.startsWith(key)) {
            out += body + QLatin1Char('\n');
            replaced = true;
        } else {
            out += line + QLatin1Char('\n');
        }
    }
    // readUsableLines kept only one line per key, so at most one line was replaced above.
    if (!replaced)
        out += hadBreak ? body + QLatin1Char('\n') : body;
    writeUtf8(path, out);
}

void copyCsvFile(const QString &source, const QString &target)
{
    QStringList lines;
    // Unlike the removal and replacement, a missing source also stops the copy, so target stays as
    // it was.
    if (readUsableLines(source, &lines) != ReadResult::Read)
        return;
    QString out;
    for (const QString &line : qAsConst(lines))
        out += line + QLatin1Char('\n');
    writeUtf8(target, out);
}

QString copiedLanguageRow(const QString &sourceRow, const QString &newName)
{
    const QStringList fields = withoutLineBreak(sourceRow).split(QLatin1Char(','));
    // For a source of three fields or fewer, fields.mid(3) is empty and only the name with three
    // commas remains.
    return newName + QStringLiteral(",,,") + fields.mid(3).join(QLatin1Char(',')) + QLatin1Char('\n');
}

}  // namespace kestrune
