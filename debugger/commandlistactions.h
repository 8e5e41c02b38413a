#pragma once
// The window's file actions: loading and saving the command list and saving the message
// log, each through a file dialog of shared/dialogs.h starting in the folder last used,
// and remembering that folder (in the settings record and in lastCommand_path.ini).

#include <QString>
#include <functional>

class QWidget;

namespace talquist {

class CommandTable;
class MessageLog;
struct DebuggerSettings;

class CommandListActions
{
public:
    // lastPathFile is lastCommand_path.ini; message shows a notice over window.
    CommandListActions(QWidget *window, CommandTable *commands, MessageLog *messages, DebuggerSettings *settings,
                       QString lastPathFile, std::function<void(const QString &)> message);

    // Replaces the table by a chosen list; a file that cannot be read changes nothing.
    void load();
    // Writes the table to a chosen file; false when cancelled or not written.
    bool save();
    // Writes the message log to a chosen file.
    void saveMessageLog();

private:
    QString startFolder(const QString &remembered) const;

    QWidget *window;
    CommandTable *commands;
    MessageLog *messages;
    DebuggerSettings *settings;
    QString lastPathFile;
    std::function<void(const QString &)> showMessage;
};

}  // namespace talquist
