/*
 * Carries out the window's file actions over a CommandTable, a MessageLog and a DebuggerSettings
 * record, none of which it creates. Each action asks a file dialog for a path that starts in a
 * remembered folder, reads or writes the file, and on success records the file's folder in the
 * settings record. Loading and saving the command list also write that folder to lastPathFile
 * through writeLastCommandFolder: index 0 holds the load folder and index 1 the save folder. Every
 * notice goes through the showMessage callback given at construction.
 */
#include "debugger/commandlistactions.h"

#include "debugger/commandlistfile.h"
#include "debugger/commandtable.h"
#include "debugger/debuggersettings.h"
#include "debugger/messagelog.h"
#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "shared/listfilelines.h"
#include "shared/pathparts.h"

#include <QCoreApplication>
#include <QWidget>

namespace talquist {

CommandListActions::CommandListActions(QWidget *window, CommandTable *commands, MessageLog *messages,
                                       DebuggerSettings *settings, QString lastPathFile,
                                       std::function<void(const QString &)> message)
    : window(window)
    , commands(commands)
    , messages(messages)
    , settings(settings)
    , lastPathFile(std::move(lastPathFile))
    , showMessage(std::move(message))
{
}

QString CommandListActions::startFolder(const QString &remembered) const
{
    // No remembered folder, as before any file has been loaded or saved, means the dialog opens in
    // the executable's folder.
    return remembered.isEmpty() ? QCoreApplication::applicationDirPath() : remembered;
}

void CommandListActions::load()
{
    const QString path = pelmora::dialogs::openFileName(window, QStringLiteral("Select command txt files"),
                                                        startFolder(settings->lastLoadPath), QStringLiteral("*.txt"));
    // An empty path means the dialog was cancelled, so nothing is changed.
    if (path.isEmpty())
        return;
    bool opened = false;
    const QStringList lines = pelmora::readListFileLines(path, &opened);
    // A file that cannot be opened leaves the table and both remembered folders as they were.
    if (!opened) {
        showMessage(QStringLiteral("Read fail,please check the path!"));
        return;
    }
    QList<CommandListRow> rows;
    bool invalid = false;
    // Each line is read on its own. Row lines are kept in file order, and blank or "//" lines are
    // dropped without notice. Invalid lines are dropped too, but they set one flag, so any number
    // of them gives a single notice.
    for (const QString &line : lines) {
        CommandListRow row;
        const LineKind kind = parseCommandListLine(line, &row);
        if (kind == LineKind::Row)
            rows.append(row);
        else if (kind == LineKind::Invalid)
            invalid = true;
    }
    // The table is replaced even when some lines were invalid; only the readable rows are loaded.
    commands->load(rows);
    if (invalid)
        showMessage(QStringLiteral("Input Register:Invalid format!"));
    const QString folder = pelmora::pathDirectory(path);
    writeLastCommandFolder(lastPathFile, folder, 0);
    settings->lastLoadPath = folder;
}

bool CommandListActions::save()
{
    const QString path = pelmora::dialogs::saveFileName(window, QStringLiteral("Select command txt files"),
                                                        startFolder(settings->lastSavePath), QStringLiteral("*.txt"));
    if (path.isEmpty())
        return false;
    QStringList lossyRows;
    const QString content = commands->listFileText(&lossyRows);
    if (!pelmora::writeFileAtomically(path, content.toLocal8Bit())) {
        showMessage(QStringLiteral("Save the file failed"));
        return false;
    }
    // The table counts as unmodified only after the write succeeds, so a failed save keeps the
    // unsaved mark.
    commands->setModified(0);
    const QString folder = pelmora::pathDirectory(path);
    writeLastCommandFolder(lastPathFile, folder, 1);
    settings->lastSavePath = folder;
    // Rows that will not load back still go into the file; they only produce a notice naming their
    // 1-based numbers, for example "Rows 3, 7 were saved…".
    if (!lossyRows.isEmpty()) {
        showMessage(QCoreApplication::translate("talquist::Dialog",
                                                "Rows %1 were saved, but will not load back as they are: a "
                                                "description beginning with \"//\", a line break, or characters "
                                                "other than hex digits in CMD, Addr or Data (quoted text, comments) "
                                                "are lost when the list is loaded.")
                        .arg(lossyRows.join(QStringLiteral(", "))));
    }
    return true;
}

void CommandListActions::saveMessageLog()
{
    const QString path = pelmora::dialogs::saveFileName(window, QStringLiteral("Save command txt files"),
                                                        startFolder(settings->lastSavePath),
                                                        QStringLiteral("file(*.txt)"));
    if (path.isEmpty())
        return;
    if (!pelmora::writeFileAtomically(path, messages->logFileText().toLocal8Bit())) {
        showMessage(QStringLiteral("Save the file failed"));
        return;
    }
    // The log shares the remembered save folder with save(), but it does not update lastPathFile.
    settings->lastSavePath = pelmora::pathDirectory(path);
}

}  // namespace talquist
