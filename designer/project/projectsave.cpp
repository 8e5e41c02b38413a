/*
 * Saves a project and asks the save questions of the New project and close commands. saveProject
 * writes each row's page file: the open page from the session's lines, and other rows from their
 * newest numbered snapshot. It then writes the page list and the settings file. saveAll,
 * startNewProject and confirmClose call it after their own checks. The session's currentPageIndex
 * decides whether a project counts as open, and its snapshotCounters pick each row's snapshot.
 */
#include "designer/project/projectsave.h"

#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectquestion.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "shared/dialogs.h"

#include <QFile>

namespace kestrune {

namespace {

// Every question goes through askProjectQuestion with the session's dialog parent, so all the save
// boxes share one look and one owner window.
QMessageBox::StandardButton askBlue(ProjectSession &session, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    const QMap<QMessageBox::StandardButton, QString> &captions)
{
    return askProjectQuestion(text, buttons, captions, session.dialogParent);
}

}  // namespace

bool saveProject(ProjectSession &session, const ProjectSettings &settings)
{
    bool allWritten = true;
    // With no open page or an empty list, no page file is written; the list and settings writers
    // below still run.
    if (session.currentPageIndex >= 0 && !session.pageInfoList.isEmpty()) {
        // Rows past the end of either the page list or the counter vector are skipped, so a list
        // longer than maxPageRows never indexes past the counters.
        const int rows = qMin(session.pageInfoList.size(), session.snapshotCounters.size());
        for (int row = 0; row < rows; ++row) {
            const QString id4 = session.pageTableId(row);
            // A row missing from the page table has no id4, so there is no file name to write.
            if (id4.isEmpty())
                continue;
            const QString cfg = pageCfgPath(projectDir, id4);
            // The open page's edits are in pageLines, not in a snapshot, so it is written from
            // there whatever its counter holds.
            if (row == session.currentPageIndex) {
                // The &= keeps any earlier failure. One failed write makes the whole save false,
                // while the remaining rows are still written.
                allWritten &= writePageCfg(session, cfg, session.pageLines);
                continue;
            }
            // A zero counter means the row was never snapshotted, so its page file is left alone.
            // Example: counter 3 for id4 "0002" reads the snapshot logged as Page0002.cfb3.
            const int n = session.snapshotCounters[row];
            if (n == 0)
                continue;
            const QString name = QStringLiteral("Page") + id4 + QStringLiteral(".cfb") + QString::number(n);
            const QString snapshot = cfbSnapshotPath(projectDir, id4, n);
            if (!QFile::exists(snapshot)) {
                session.log().append(name + QStringLiteral(" isn't exists"));
                continue;
            }
            bool read = false;
            const QStringList records = readPageCfgLines(session, snapshot, &read);
            if (!read || records.isEmpty()) {
                // An unreadable snapshot must not empty a good page file.
                session.log().append(name + QStringLiteral(" can't be read, Page") + id4
                                     + QStringLiteral(".cfg is kept"));
                continue;
            }
            allWritten &= writePageCfg(session, cfg, records);
        }
    }
    // Both writers run every time: without a project path the page list logs "Open fail:"
    // and the settings writer still stamps an unset build time. Only a list or settings
    // file that was due and not written counts as a failure.
    const bool listWritten = writePageList(session);
    if (session.currentPageIndex >= 0)
        allWritten &= listWritten;
    const bool settingsWritten = writeProjectIni(settings);
    if (!projectFilePath.isEmpty())
        allWritten &= settingsWritten;
    return allWritten;
}

bool saveAll(ProjectSession &session, const ProjectSettings &settings)
{
    session.log().append(QStringLiteral("Save all"));
    bool saved = true;
    // With no page open, nothing is written and saveAll reports success.
    if (session.currentPageIndex >= 0)
        saved = saveProject(session, settings);
    // backupRestoreMode is cleared even when nothing was saved or the save failed.
    session.backupRestoreMode = 0;
    return saved;
}

QString askUiprjSavePath(ProjectSession &session)
{
    const QString path = pelmora::dialogs::saveFileName(session.dialogParent, QObject::tr("Save uiprj files"),
                                                        projectDir, QStringLiteral("file(*.uiprj)"));
    // Any path with "uiprj" after its first character is accepted, not only one ending in
    // ".uiprj". A cancelled dialog gives an empty path, index -1, and so an empty result.
    const int at = path.indexOf(QLatin1String("uiprj"));
    return at > 0 ? path : QString();
}

bool startNewProject(ProjectSession &session, const ProjectSettings &settings,
                     const std::function<void()> &showSettingsDialog)
{
    session.log().append(QStringLiteral("make new"));
    if (session.currentPageIndex >= 0) {
        const auto answer = askBlue(session, QObject::tr("Save the current uiprj?"),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                    {{QMessageBox::Yes, QObject::tr("Yes")},
                                     {QMessageBox::No, QObject::tr("No")},
                                     {QMessageBox::Cancel, QObject::tr("Cancel")}});
        // Yes saves and goes on even if that save fails. No goes on without saving. Cancel, or
        // closing the box, stops before the path dialog.
        if (answer == QMessageBox::Yes)
            saveProject(session, settings);
        else if (answer != QMessageBox::No)
            return false;
    }
    // newProjectPath is overwritten before the check, so a cancelled path dialog leaves it empty
    // rather than holding an earlier choice.
    session.newProjectPath = askUiprjSavePath(session);
    session.log().append(session.newProjectPath);
    if (session.newProjectPath.isEmpty())
        return false;
    // The setting flag is raised before showSettingsDialog runs and the pending flag after it
    // returns. A null callback still sets both flags.
    session.newProjectSettingOpen = 1;
    if (showSettingsDialog)
        showSettingsDialog();
    session.newProjectPending = 1;
    return true;
}

bool confirmClose(ProjectSession &session, const ProjectSettings &settings)
{
    // With no page open there is nothing to save, so only the quit question is asked and no file
    // is touched.
    if (session.currentPageIndex < 0) {
        const auto answer = askBlue(session, QObject::tr("Do you want to quit?") + QStringLiteral("    "),
                                    QMessageBox::Yes | QMessageBox::No,
                                    {{QMessageBox::Yes, QObject::tr("Yes")}, {QMessageBox::No, QObject::tr("No")}});
        return answer == QMessageBox::Yes;
    }
    const auto answer = askBlue(session, QObject::tr("Save the current uiprj?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                {{QMessageBox::Yes, QObject::tr("Save && Quit")},
                                 {QMessageBox::No, QObject::tr("Quit")},
                                 {QMessageBox::Cancel, QObject::tr("Cancel")}});
    // A failed save returns false: the window stays open and the recovery marker below is kept.
    if (answer == QMessageBox::Yes) {
        if (!saveProject(session, settings))
            return false;
    } else if (answer != QMessageBox::No) {
        return false;
    }
    // The marker is deleted only after a successful save or an explicit Quit.
    if (!session.backupFilePath.isEmpty() && QFile::exists(session.backupFilePath))
        QFile::remove(session.backupFilePath);
    return true;
}

}  // namespace kestrune
