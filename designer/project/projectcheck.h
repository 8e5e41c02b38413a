#pragma once
// The project check: resource files whose names break their folder's numbering rule or
// repeat a number, and widgets that do not lie wholly on the screen. The report is
// written to "Project-error-information.txt" in the project folder.

#include "designer/kinds/kinds.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kestrune {

class ProjectSession;
class StorageLog;

// The naming and repeated-number sections for the six resource folders of the project
// folder (empty for an empty folder path). Each finding is also logged in red.
QString resourceFolderReport(const QString &projectFolder, StorageLog &log);

// "Out of page range!\n" and a line per widget (every kind but video) of the page
// files of the page table that does not lie wholly on the screen screenWidth x
// screenHeight at 0, 0. Without a page in the table: the warning "There aren't any page to
// bin!" and an empty text.
// readPlacement reads a widget line's name and rectangle (false: not a widget line); by
// default the line's kind reads it.
using PlacementReader = std::function<bool(const KindDescriptor &kind, const QString &line, WidgetPlacement *)>;
bool kindPlacement(const KindDescriptor &kind, const QString &line, WidgetPlacement *placement);
QString widgetsOffScreenReport(ProjectSession &session, const QString &projectFolder, int screenWidth,
                               int screenHeight, const PlacementReader &readPlacement = kindPlacement);

// Writes the report whole, UTF-8 without byte-order mark. Silent on failure (false).
bool writeProjectCheckReport(const QString &projectFolder, const QString &report);

}  // namespace kestrune
