#pragma once
// The variable lists TouchWidget.csv and DisplayWidget.csv in the project folder: every
// variable and parameter block of every widget, which the emulator's variable table reads
// from the folder of the image it loads. The "Export variable" action and the flash build
// write them.

#include "designer/project/widgetwalk.h"

#include <QString>
#include <QStringList>

namespace kestrune {

class ProjectSession;
class StorageLog;

// The two header lines ("Name" is followed by four blanks; the touch header ends in ",").
extern const char touchListHeader[];
extern const char displayListHeader[];

// The rows of the two files (without their headers), in page and line order; PageID is the
// page's row in the page table.
struct VariableListTexts {
    QStringList touch;
    QStringList display;
};
VariableListTexts variableListTexts(const QList<PageWidgetLine> &lines);

// Writes both lists: each file is replaced by its header (writeBytesFile), then its rows
// are appended (appendBytesFile); headers alone, with the log line "There aren't any
// variable to bin!", when the page table has no page. A file that cannot be written is
// logged as "Fail to write " and its path (an append that fails leaves the header), and
// the result is false. widgets, when given, are the
// project's widget lines as projectWidgetLines read them.
bool exportVariableCsv(ProjectSession &session, const QString &projectDir, StorageLog &log,
                       const QList<PageWidgetLine> *widgets = nullptr);

}  // namespace kestrune
