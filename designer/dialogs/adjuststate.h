#pragma once
// What a row editor hands to the widget adjustment dialog besides the request text.

#include <QImage>

namespace kestrune {

// Which part of a widget the adjustment dialog edits (1 to 4); set by the adjustment rows
// that name a mode and read by the dialog and by its answer.
extern int adjustDialogMode;
// What the adjustment dialog shows behind the widget, for the requests that replace it.
extern QImage adjustBackdrop;

}  // namespace kestrune
