/*
 * Keeps the recovery file as a list of simplified lines that is read whole, edited in memory and
 * written back whole through pelmora::writeNewFileAtomically. It also stores the last shown page
 * row in Plugin/LastPage.txt. A line's page is the "Page" + four digits at the start of its file
 * name. fileNameOfLine is the one way a file name is taken from a line, so matching a line to a
 * page and turning a line into a Plugin file always agree. Reads go through projectFileToRead, so
 * a symbolic link reads as no file.
 */
#include "designer/project/recoveryfile.h"

#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "shared/pathparts.h"
#include "shared/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kestrune {

namespace {

void failToOpen()
{
    showMessage(QObject::tr("Fail to open this file"), QObject::tr("Message"));
}

// The file name a recorded line ends in: the text after its last "/" or backslash (a line
// may have been written with either), the whole line when it holds neither. The one reader of a
// line's file name: finding a page's line and opening the file it names both take it.
QString fileNameOfLine(const QString &line)
{
    // lastIndexOf gives -1 for a missing separator, so cut + 1 is 0 and the whole line is kept;
    // for "a/b\Page0003.cfg" the backslash is later and the name is "Page0003.cfg".
    const int cut = qMax(line.lastIndexOf(QLatin1Char('/')), line.lastIndexOf(QLatin1Char('\\')));
    return line.mid(cut + 1);
}

// Every line, the last too, gets an LF, so readRecoveryLines drops the trailing empty piece and
// gets the same lines back.
QByteArray joinedLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

}  // namespace

QStringList readRecoveryLines(const QString &recoveryFile, bool *ok)
{
    // *ok is set false first, so every early return below leaves it false.
    if (ok)
        *ok = false;
    QByteArray bytes;
    if (recoveryFile.isEmpty() || projectFileToRead(recoveryFile).isEmpty() || !QFileInfo(recoveryFile).isFile()
        || !pelmora::readWholeFile(recoveryFile, &bytes, qint64(64) * 1024 * 1024))
        return {};
    if (ok)
        *ok = true;
    QStringList lines;
    for (QByteArray line : bytes.split('\n')) {
        // Everything from a NUL onward is dropped before the bytes are decoded.
        const int zero = line.indexOf('\0');
        if (zero >= 0)
            line.truncate(zero);
        lines.append(QString::fromUtf8(line).simplified());
    }
    // The text ends with a line end: no line follows it.
    if (!lines.isEmpty() && lines.last().isEmpty() && bytes.endsWith('\n'))
        lines.removeLast();
    // Empty bytes split into one empty piece, and the removal above skips it because nothing ends
    // with LF, so it is cleared here: "" gives no lines, with *ok true.
    if (bytes.isEmpty())
        lines.clear();
    return lines;
}

QString recoveryKeyOfPath(const QString &path)
{
    // The pattern is anchored and needs a dot after exactly four digits, so "Page00031.cfg" gives
    // no key.
    static const QRegularExpression pattern(QStringLiteral("^(Page\\d{4})\\."));
    const QRegularExpressionMatch match = pattern.match(fileNameOfLine(path));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool recoveryFileExists(const QString &recoveryFile, QString *refusal)
{
    return !projectFileToRead(recoveryFile, refusal).isEmpty() && QFileInfo(recoveryFile).isFile();
}

bool recordRecoveryPath(const QString &recoveryFile, const QString &path)
{
    bool ok = true;
    QStringList lines;
    // A symbolic link at the recovery file's name is a missing file: the new file replaces it.
    if (recoveryFileExists(recoveryFile)) {
        // A file that exists but cannot be read stops before any write, so it stays as it was.
        lines = readRecoveryLines(recoveryFile, &ok);
        if (!ok) {
            failToOpen();
            return false;
        }
    }
    const QString key = recoveryKeyOfPath(path);
    bool replaced = false;
    for (QString &line : lines) {
        // A path with no key never replaces a line and is appended every time; every line with the
        // same key, duplicates included, becomes path.
        if (!key.isEmpty() && recoveryKeyOfPath(line) == key) {
            line = path.simplified();
            replaced = true;
        }
    }
    if (!replaced)
        lines.append(path.simplified());
    if (!pelmora::writeNewFileAtomically(recoveryFile, joinedLines(lines))) {
        failToOpen();
        return false;
    }
    return true;
}

QString backupLineOfPage(const QString &recoveryFile, int page)
{
    // Page 3 gives "Page0003"; rightJustified never cuts, so page 12345 gives "Page12345", which
    // the four-digit pattern never yields, and the result is "".
    const QString key = QStringLiteral("Page") + QString::number(page).rightJustified(4, QLatin1Char('0'));
    QString result;
    // There is no break, so the last matching line wins.
    for (const QString &line : readRecoveryLines(recoveryFile)) {
        if (recoveryKeyOfPath(line) == key)
            result = line;
    }
    return result;
}

QString recoveredPageFile(const QString &projectFolder, const QString &line, QString *refusal)
{
    static const QRegularExpression pageFileName(QStringLiteral("^Page\\d{4}\\.(cfg|cfb\\d{1,3})$"));
    // It is cleared first, so a name that fails the pattern returns "" with an empty refusal.
    if (refusal)
        refusal->clear();
    const QString name = fileNameOfLine(line);
    if (!pageFileName.match(name).hasMatch())
        return QString();
    // projectFolder is prefixed as given, with no separator added.
    return pelmora::pathInsideFolderOrRefuse(projectFolder + QStringLiteral("Plugin"), name, refusal);
}

bool clearRecoveryFile(const QString &recoveryFile)
{
    // Empty content leaves a zero-length file, which readRecoveryLines reads as no lines with *ok
    // true.
    return pelmora::writeNewFileAtomically(recoveryFile, QByteArray());
}

void saveLastPage(const QString &projectFolder, int row)
{
    pelmora::writeNewFileAtomically(projectFolder + QStringLiteral("Plugin/LastPage.txt"), QByteArray::number(row));
}

int loadLastPage(const QString &projectFolder, int rowCount)
{
    // A link or missing file gives an empty path and row 0; at most 4096 bytes are read.
    const QString path = projectFileToRead(projectFolder + QStringLiteral("Plugin/LastPage.txt"));
    QByteArray bytes;
    if (path.isEmpty() || !pelmora::readWholeFile(path, &bytes, 4096))
        return 0;
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    bool ok = false;
    // trimmed drops blanks and a CR LF; "7\r\n" with rowCount 5 parses as 7, which is out of
    // range, so 0.
    const int row = QString::fromUtf8(bytes).trimmed().toInt(&ok, 10);
    return ok && row >= 0 && row < rowCount ? row : 0;
}

}  // namespace kestrune
