#pragma once
// The answers of the list dialog (one item of an encoder) and the language editor, read
// into what the main window does with them.

#include <QString>
#include <QStringList>

namespace kestrune {

// "<widget>-<item>:<item text>" (or "<widget>:..." without an item number).
struct DialogListAnswer {
    QString key;    // the widget the answer is for; empty: no answer to take
    int row = -1;   // the parameter-table row of the item (item + 6)
    QString value;  // the text behind the first colon ("NULL" for an empty item)
};

DialogListAnswer parseDialogListAnswer(const QString &answer);

// The last of the lines that begins with name + ":" (-1: none).
int lastWidgetLine(const QStringList &lines, const QString &name);

}  // namespace kestrune
