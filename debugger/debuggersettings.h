#pragma once
// The debugger's remembered settings: debuggerConfig.ini (folders, the mode and the frame
// options) and lastCommand_path.ini (the folders of the last command list load and save).
// Values only; the window applies them to its form.

#include <QString>

namespace talquist {

struct DebuggerSettings
{
    QString lastLoadPath;
    QString lastSavePath;
    int debuggerMode = 0;  // 0 serial, 1 HID
    int noAppendHeader = 0;
    int noAppendLength = 0;
    int isEditorFun = 0;
};

// Reads debuggerConfig.ini; a missing file or key, or a number that does not parse, gives 0
// (an empty folder), and any mode other than 0 is 1.
DebuggerSettings readDebuggerSettings(const QString &path);
// Writes the values into debuggerConfig.ini, keeping its other keys; false when it could not.
bool writeDebuggerSettings(const QString &path, const DebuggerSettings &settings);

// The folder on line index (0 load, 1 save) of lastCommand_path.ini; empty when unreadable.
QString readLastCommandFolder(const QString &file, int index);
// Replaces line index (0 or 1) of lastCommand_path.ini, keeping the other; other indexes do nothing.
void writeLastCommandFolder(const QString &file, const QString &folder, int index);

}  // namespace talquist
