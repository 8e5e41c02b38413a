/*
 * Builds the paths of page files and their snapshots, and reads and writes page records and the
 * page list. Every write goes through writeRecords, which writes plain text for the default
 * project stamp and the packed form otherwise. Every page read goes through
 * readPageCfgLinesQuietly: it tries the packed form first and otherwise decodes plain text into
 * records with recordsOfPageText. readPageCfgLines is the same read plus the warning box for a
 * file packed under another key. Paths come from the shared projectDir and projectFilePath.
 */
#include "designer/project/pagefiles.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "designer/project/packedtextfile.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagetext_p.h"
#include "designer/kinds/kinds.h"
#include "shared/dialogs.h"
#include "shared/fileio.h"

#include <QDebug>
#include <QFile>

namespace kestrune {

namespace {

// Joins records as the packed form stores them: each followed by a line feed.
QString joinedWithLineFeeds(const QStringList &records)
{
    QString text;
    for (const QString &record : records) {
        text += record;
        text += QLatin1Char('\n');
    }
    return text;
}

bool writeRecords(quint32 stamp, StorageLog &log, const QString &path, const QStringList &records)
{
    // Any stamp other than the default packs the records, each followed by a line feed, and logs
    // the path. The default stamp writes plain text with a byte-order mark through
    // bomTextWithCrLf.
    if (stamp != pelmora::defaultProjectKey) {
        log.append(path);
        return writePackedTextFile(joinedWithLineFeeds(records), path, stamp, log);
    }
    if (!pelmora::writeNewFileAtomically(path, bomTextWithCrLf(records))) {
        qDebug() << "Fail to open this file";
        showMessage(QObject::tr("Fail to open this file"),
                                    QObject::tr("Message"));
        return false;
    }
    return true;
}

bool writeRecords(ProjectSession &session, const QString &path, const QStringList &records)
{
    return writeRecords(session.projectStamp, session.log(), path, records);
}

}  // namespace

QString pageCfgPath(const QString &projectDir, const QString &id4)
{
    return projectDir + QStringLiteral("Plugin/Page") + id4 + QStringLiteral(".cfg");
}

QString cfbSnapshotPath(const QString &projectDir, const QString &id4, int n)
{
    return projectDir + QStringLiteral("Plugin/Page") + id4 + QStringLiteral(".cfb") + QString::number(n);
}

bool isRecordStart(const QString &text)
{
    // Apart from the two fixed prefixes, a line starts a record when kindOf finds a widget kind
    // for it in addKindOrder.
    if (text.startsWith(QLatin1String("Page")) || text.startsWith(QLatin1String("Mergerboundaryline")))
        return true;
    return kindOf(text, addKindOrder()).kind != nullptr;
}

bool writePageCfg(ProjectSession &session, const QString &path, const QStringList &records)
{
    return writeRecords(session, path, records);
}

bool writePageCfg(quint32 projectStamp, StorageLog &log, const QString &path, const QStringList &records)
{
    return writeRecords(projectStamp, log, path, records);
}

bool saveCurrentPage(ProjectSession &session)
{
    if (session.currentPageIndex < 0 || session.pageLines.isEmpty())
        return false;
    const QString id4 = session.pageTableId(session.currentPageIndex);
    if (id4.isEmpty())
        return false;
    // The page counts as saved only once its file is written.
    if (!writePageCfg(session, pageCfgPath(projectDir, id4), session.pageLines))
        return false;
    session.pageModified = 0;
    return true;
}

QStringList readPageCfgLines(ProjectSession &session, const QString &path, bool *ok)
{
    return readPageCfgLines(session.projectStamp, session.log(), path, ok);
}

QStringList readPageCfgLines(quint32 projectStamp, StorageLog &log, const QString &path, bool *ok)
{
    bool foreign = false;
    const QStringList lines = readPageCfgLinesQuietly(projectStamp, log, path, ok, &foreign);
    if (foreign)
        showMessage(QObject::tr("This is illegal uiprj"), QObject::tr("Warning"));
    return lines;
}

QStringList readPageCfgLinesQuietly(quint32 projectStamp, StorageLog &log, const QString &path, bool *ok,
                                    bool *foreign)
{
    // Both out flags start false, so every early return reports failure.
    if (ok)
        *ok = false;
    if (foreign)
        *foreign = false;
    // A page file or snapshot is read by the name the program makes: a symbolic link there
    // reads as a missing file.
    QString refusal;
    // An empty path skips this test; checkPackedTextFile then gives 0, readWholeFile below is not
    // called, and the read ends in the "Can't open" log line.
    if (!path.isEmpty() && projectFileToRead(path, &refusal).isEmpty()) {
        log.append(QStringLiteral("Not read: ") + refusal);
        return {};
    }
    const int check = checkPackedTextFile(projectStamp, path);
    // Result 2 means packed under another key or with a bad CRC: no lines, *foreign set, *ok left
    // false. Result 1 is read as packed, and 0 falls through to the plain reader.
    if (check == 2) {
        if (foreign)
            *foreign = true;
        return {};
    }
    if (check == 1) {
        if (ok)
            *ok = true;
        return readPackedTextLines(path, log);
    }
    QByteArray bytes;
    if (path.isEmpty() || !pelmora::readWholeFile(path, &bytes, maxStorageFileBytes)) {
        log.append(QStringLiteral("Can't open this file: ") + path);
        return {};
    }
    if (ok)
        *ok = true;
    return recordsOfPageText(bytes);
}

QStringList recordsOfPageText(const QByteArray &bytes)
{
    const QStringList lines = splitTextLines(decodeUtf8OrGbk(bytes));
    QStringList records;
    QString pending;
    bool taken = false;
    // The first line opens the pending record only if it starts one. Each later line either closes
    // the pending record and opens a new one, or is appended to it without a separator: "Page1",
    // "b", "Page2" give "Page1b" and "Page2". No lines, or one non-start line, leave taken false
    // and the list empty.
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const bool start = isRecordStart(line);
        if (i == 0) {
            if (start) {
                pending = line;
                taken = true;
            }
            continue;
        }
        if (start) {
            records.append(pending);
            pending = line;
        } else {
            pending += line;
        }
        taken = true;
    }
    if (taken)
        records.append(pending);
    return records;
}

bool writePageList(ProjectSession &session)
{
    // Without a project file path nothing is written and the attempt is logged; without an open
    // page false comes back without a log entry.
    if (projectFilePath.isEmpty()) {
        session.log().append(QStringLiteral("Open fail:") + projectFilePath);
        return false;
    }
    if (session.currentPageIndex < 0)
        return false;
    return writeRecords(session, projectFilePath, session.pageInfoList);
}

QStringList pageNameList(const ProjectSession &session)
{
    QStringList names;
    // One name per row from pageTableId, so the names follow the table's row order.
    for (int row = 0; row < session.pageTableModel.rowCount(); ++row)
        names.append(QStringLiteral("Page") + session.pageTableId(row));
    return names;
}

int lastCfbSnapshot(int pageNumber)
{
    const QString id4 = zeroPadText(pageNumber, 4);
    int last = 0;
    // All 50 names are probed without stopping at a gap: with snapshots 1, 2 and 5 present, the
    // result is 5.
    for (int n = 1; n <= 50; ++n) {
        const QString path = projectFileToRead(cfbSnapshotPath(projectDir, id4, n));
        if (!path.isEmpty() && QFile::exists(path))
            last = n;
    }
    return last;
}

}  // namespace kestrune
