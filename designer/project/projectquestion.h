#pragma once
// The question box of project commands: title "Message", the text in blue, the given
// buttons (captioned "Yes", "No", "Cancel" unless captions say otherwise). The text is plain
// text, shown as written.

#include "shared/dialogs.h"

namespace kestrune {

QMessageBox::StandardButton askProjectQuestion(const QString &text, QMessageBox::StandardButtons buttons,
                                               const QMap<QMessageBox::StandardButton, QString> &captions = {},
                                               QWidget *parent = nullptr);

}  // namespace kestrune
