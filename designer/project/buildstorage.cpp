/*
 * Writes the build's byte and report files and the currentbin_path.ini hand-over file, derives
 * numbers from file names, and reorders the open page's lines to match the widget list. The byte
 * writers cut each text at its first zero character before UTF-8 encoding, while the report writer
 * adds a byte-order mark and CR LF line ends. The overloads taking a ProjectSession only pass its
 * program folder on to the folder versions.
 */
#include "designer/project/buildstorage.h"

#include "designer/common/filewriters.h"
#include "designer/common/messages.h"
#include "designer/common/valuetext.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagetext_p.h"
#include "shared/fileio.h"
#include "shared/fontbinformat.h"
#include "shared/fonttextbytes.h"

#include <QAbstractItemModel>
#include <QVector>
#include <QFile>

namespace kestrune {

namespace {

QByteArray utf8UpToZero(const QString &text)
{
    // Characters after a NUL are dropped, so text with a NUL after "ab" writes only "ab".
    const int zero = text.indexOf(QChar(0));
    return (zero < 0 ? text : text.left(zero)).toUtf8();
}

// A signed 16-bit number from the digits and "-" of a field; 0 when it is none.
quint16 int16Field(const QByteArray &field)
{
    // Every character other than a digit or '-' is dropped first, so "x-12y" reads as -12, while
    // "-1-2" makes toInt fail and gives 0.
    QByteArray kept;
    for (char c : field) {
        if ((c >= '0' && c <= '9') || c == '-')
            kept += c;
    }
    bool ok = false;
    const int value = kept.toInt(&ok, 10);
    if (!ok || value < -32768 || value > 32767)
        return 0;
    // The signed value keeps its two's-complement bits: -1 becomes 0xFFFF.
    return quint16(qint16(value));
}

}  // namespace

bool writeBytesFile(const QString &path, const QString &text)
{
    return pelmora::writeNewFileAtomically(path, utf8UpToZero(text));
}

int appendBytesFile(const QString &path, const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts)
        bytes += utf8UpToZero(text);
    return appendToFile(bytes, path);
}

bool writeTextFile(const QString &path, const QString &text)
{
    if (path.isEmpty())
        return false;
    if (!pelmora::writeNewFileAtomically(path, bomTextCrLf(text))) {
        showMessage(QObject::tr("Fail to open this file"),
                                    QObject::tr("Message"));
        return false;
    }
    return true;
}

QString currentBinPathFile(const QString &programDir)
{
    return programDir + QStringLiteral("/currentbin_path.ini");
}

bool writeCurrentBinPath(const QString &programDir, const QString &imagePath)
{
    // The three bytes are the UTF-8 byte-order mark; no line end follows the path.
    return pelmora::writeFileAtomically(currentBinPathFile(programDir), QByteArray("\xEF\xBB\xBF") + imagePath.toUtf8());
}

void removeCurrentBinPath(const QString &programDir)
{
    QFile::remove(currentBinPathFile(programDir));
}

QString currentBinPathFile(const ProjectSession &session)
{
    return currentBinPathFile(session.programDir());
}

bool writeCurrentBinPath(const ProjectSession &session, const QString &imagePath)
{
    return writeCurrentBinPath(session.programDir(), imagePath);
}

void removeCurrentBinPath(const ProjectSession &session)
{
    removeCurrentBinPath(session.programDir());
}

int nextFreeFileNumber(const QStringList &fileNames)
{
    if (fileNames.isEmpty())
        return 1;
    // Starting at -1 lets a list whose names carry no number give 0; names numbered 3 and 7 give
    // 8.
    int highest = -1;
    for (const QString &name : fileNames)
        highest = qMax(highest, iconIdOf(name));
    return highest + 1;
}

quint32 fileNameNumbers(const QString &fileName)
{
    const QByteArray bytes = fileName.toUtf8();
    const int nul = bytes.indexOf('\0');
    const QList<QByteArray> fields = (nul < 0 ? bytes : bytes.left(nul)).split('_');
    // For example "icon_5_-2" gives low 5 and high 0xFFFE, so the result is 0xFFFE0005.
    const quint16 low = fields.size() > 1 ? int16Field(fields[1]) : 0;
    const quint16 high = fields.size() > 2 ? int16Field(fields[2]) : 0;
    return (quint32(high) << 16) | low;
}

QByteArray terminatedFontTextBytes(const QString &text, int encoding)
{
    namespace fb = pelmora::fontbin;
    return pelmora::fontTextBytes(pelmora::textBeforeNul(text), encoding == fb::String ? int(fb::GBK) : encoding);
}

void updatePageLinesFromWidgetTable(ProjectSession &session, const QAbstractItemModel &widgetTable)
{
    const QStringList &lines = session.pageLines;
    // Each line is claimed by at most one row, so two rows with the same name take the first two
    // lines of that name in order.
    QVector<bool> taken(lines.size(), false);
    QStringList ordered;
    for (int row = 0; row < widgetTable.rowCount(); ++row) {
        const QString prefix = widgetTable.index(row, 0).data(Qt::DisplayRole).toString() + QLatin1Char(':');
        for (int i = 0; i < lines.size(); ++i) {
            if (!taken[i] && lines.at(i).startsWith(prefix)) {
                taken[i] = true;
                ordered.append(lines.at(i));
                break;
            }
        }
    }
    // The listed lines take the places of the listed lines in the new order; every other
    // line keeps its place.
    QStringList reordered;
    reordered.reserve(lines.size());
    int next = 0;
    for (int i = 0; i < lines.size(); ++i)
        reordered.append(taken[i] ? ordered.at(next++) : lines.at(i));
    session.pageLines = reordered;
    session.pageModified = 1;
}

}  // namespace kestrune
