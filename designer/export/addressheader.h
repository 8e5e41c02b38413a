#pragma once
// The widget address header UI_<project>.h: for every page of the page table its page line
// "//PAGE:n" and a "#define" of the variable address of each widget of the kinds that name
// one (the kind table's headerMacro column), for the host firmware that drives the module.
// CR LF ends every line.

#include "designer/project/widgetwalk.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrune {

class ProjectSession;
class StorageLog;

// The header's lines (without line ends). Style 0 names a macro after the page and the
// object name; any other style adds "_" and the widget's own name.
// widgets, when given, are the project's widget lines as projectWidgetLines read them (a
// caller that needs them for several exports reads the pages once).
QStringList widgetHeaderLines(ProjectSession &session, const QString &projectFolder, int headerFileIndex,
                              const QList<PageWidgetLine> *widgets = nullptr);
// The lines, each ended by CR LF.
QByteArray widgetHeaderBytes(const QStringList &lines);
// "UI_" and the project file's name with ".uiprj" replaced by ".h" (Oven.uiprj: UI_Oven.h).
QString widgetHeaderName(const QString &projectFilePath);

// Writes the header of the open project (projectFilePath, its .uiprj file) into the
// project folder. Without a page the warning "There aren't any page to bin!" is shown and
// the header is written empty. A failed write is logged and gives false.
bool exportWidgetHeader(ProjectSession &session, const QString &projectFolder, const QString &projectFilePath,
                        int headerFileIndex, StorageLog &log, const QList<PageWidgetLine> *widgets = nullptr);

}  // namespace kestrune
