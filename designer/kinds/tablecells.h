#pragma once
// The cells of an edited property table as a line takes them (the camera, video and wav
// kinds read their tables through it).

#include <QStringList>

class QStandardItemModel;

namespace kestrune {

// Column 1 of rows 0 .. old.size() - 1. A cell holding "," or ";" would shift every later
// field of the line: it keeps its old text, and one message box (titled "Warning") says why.
QStringList acceptedCells(const QStandardItemModel *model, const QStringList &old);

}  // namespace kestrune
