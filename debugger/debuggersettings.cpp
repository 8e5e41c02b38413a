/*
 * Reads and writes the debugger's INI settings through QSettings in UTF-8, under the same
 * "/set/..." keys in both directions. The two-line last-folder file is handled separately: the
 * whole file is read, the wanted line is taken with lastCommandPathLine, and the file is rebuilt
 * with lastCommandPathFile and written atomically.
 */
#include "debugger/debuggersettings.h"

#include "debugger/commandlistfile.h"
#include "shared/fileio.h"

#include <QSettings>
#include <QTextCodec>

namespace talquist {

DebuggerSettings readDebuggerSettings(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec(QTextCodec::codecForName("UTF-8"));
    const auto readInt = [&ini](const QString &key) {
        bool ok = false;
        // The value is read as text and converted with an ok flag, so a non-numeric entry gives 0.
        const int value = ini.value(key).toString().toInt(&ok);
        return ok ? value : 0;
    };
    DebuggerSettings settings;
    settings.lastLoadPath = ini.value(QStringLiteral("/set/LastLoadPath")).toString();
    settings.lastSavePath = ini.value(QStringLiteral("/set/LastSavePath")).toString();
    // Any non-zero mode becomes 1, so a stored 7 reads as 1 and the value stays a valid tab index.
    settings.debuggerMode = readInt(QStringLiteral("/set/debuggerMode")) != 0 ? 1 : 0;
    settings.noAppendHeader = readInt(QStringLiteral("/set/noAppendHeader"));
    settings.noAppendLength = readInt(QStringLiteral("/set/noAppendLength"));
    settings.isEditorFun = readInt(QStringLiteral("/set/isEditorFun"));
    return settings;
}

bool writeDebuggerSettings(const QString &path, const DebuggerSettings &settings)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.setIniCodec(QTextCodec::codecForName("UTF-8"));
    ini.setValue(QStringLiteral("/set/LastLoadPath"), settings.lastLoadPath);
    ini.setValue(QStringLiteral("/set/LastSavePath"), settings.lastSavePath);
    ini.setValue(QStringLiteral("/set/debuggerMode"), settings.debuggerMode);
    ini.setValue(QStringLiteral("/set/isEditorFun"), settings.isEditorFun);
    ini.setValue(QStringLiteral("/set/noAppendHeader"), settings.noAppendHeader);
    ini.setValue(QStringLiteral("/set/noAppendLength"), settings.noAppendLength);
    // sync flushes now, so status() reflects any error in writing the file.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString readLastCommandFolder(const QString &file, int index)
{
    QByteArray bytes;
    // A size limit of 1 << 20 bytes is passed; a failed read gives an empty folder.
    if (!pelmora::readWholeFile(file, &bytes, 1 << 20))
        return QString();
    return lastCommandPathLine(bytes, index);
}

void writeLastCommandFolder(const QString &file, const QString &folder, int index)
{
    if (index != 0 && index != 1)
        return;
    // The line that is not being replaced is read back from the file, so that line survives when
    // the whole file is rewritten.
    const QString load = index == 0 ? folder : readLastCommandFolder(file, 0);
    const QString save = index == 1 ? folder : readLastCommandFolder(file, 1);
    pelmora::writeFileAtomically(file, lastCommandPathFile(load, save));
}

}  // namespace talquist
