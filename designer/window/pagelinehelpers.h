#pragma once
// What the main window does with the open page's lines by widget name: finding a
// widget's kind, its lock state, storing, replacing and removing its line, dropping
// invalid and repeated names, clearing the multi-selection, and restoring the page's
// widgets on the canvas. Every step reaches the kinds through the kind table.

#include "designer/kinds/kinds.h"

#include <QString>
#include <QStringList>

class QLabel;

namespace kestrune {

class StorageLog;

// The canvas label's own object name, which begins like a label widget's.
inline const QString canvasObjectName = QStringLiteral("label_Show");

// False for the canvas and the empty name; else whether the work record of the name's
// kind (kindTestOrder) holds lock state 2. The page header and names of no kind: false.
bool isWidgetLocked(const QString &name);

// Lets the name's kind (addKindOrder) put its work record's line into lines.
void storeWidgetLine(const QString &name, QStringList &lines);

// The first line that begins with name + ":" becomes line; nothing when none does.
void replaceWidgetLine(QStringList &lines, const QString &name, const QString &line);

// Removes the first line that begins with key (a name with its ":"); nothing when none does.
void removeWidgetLine(QStringList &lines, const QString &key);

// Drops lines with an invalid name and later lines repeating a name, each reported in
// the log; true when a line was dropped.
bool checkWidgetNames(QStringList &lines, StorageLog &log);

// Clears the selected flag of every widget of the lines and refreshes lines whose text
// comes from the constant-text table. A slot outside its kind's table is skipped.
void clearWidgetSelection(QStringList &lines);

// Creates the canvas label of every widget line, in line order, dispatching in the given
// order (loadKindOrder for the window); a line whose text comes from the constant-text
// table is brought up to date first. A line whose slot does not fit its kind's table
// stays in the lines and shows nothing. scratch is the window's scratch picture (the video
// placeholder).
void restorePageWidgets(QStringList &lines, QLabel *canvas, float zoom, const QString &normalStyle,
                        StorageLog &log, const KindOrder &order = loadKindOrder(), const QImage &scratch = QImage());

}  // namespace kestrune
