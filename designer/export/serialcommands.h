#pragma once
// The serial command list SerialPortCommands.csv in the project folder: ready-made write
// commands for the host controller's programmer that set sixteen system variables and the
// widgets' variables to their start values. The flash build writes it; nothing reads it.

#include "designer/project/widgetwalk.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kestrune {

class ProjectSession;
class StorageLog;
struct ProjectSettings;

// The header line ("Name" is followed by four blanks).
extern const char serialCommandHeader[];

// The sixteen system rows (0x7000 to 0x703F) from the project settings and one reading of
// the clock.
QStringList systemCommandRows(const ProjectSettings &settings, const QDateTime &now);

// The rows of the widget lines: "Page" and the page's row in the page table, each kind's
// commands in line order.
QStringList widgetCommandRows(const QList<PageWidgetLine> &lines);

// Writes the list: the header, the system rows and every page's widget rows; without a page
// in the page table the header alone with the log line "There aren't any variable to bin!".
// Logs "The serial port command was successfully generated!" when the file is written, else
// what failed. now is the clock reading of the date and time rows; widgets, when given, are
// the project's widget lines as projectWidgetLines read them.
bool exportSerialCommands(ProjectSession &session, const QString &projectDir, const ProjectSettings &settings,
                          const QDateTime &now, StorageLog &log, const QList<PageWidgetLine> *widgets = nullptr);

}  // namespace kestrune
