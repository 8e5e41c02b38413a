#pragma once
// Grouping of the selected command rows for "Send selected items" and auto send:
// consecutive write rows ("10") to following addresses are joined into one command
// while the joined frame stays within 255 bytes.

#include <QList>
#include <QString>

namespace talquist {

struct SelectedRow {
    int row = 0;       // 0-based table row
    QString cmd;       // CMD cell
    QString addr;      // Addr cell, blanks removed
    QString data;      // Data cell, blanks removed
    QString text;      // the row's command text (CMD, Addr and Data without blanks)
    bool delay = false;
};

struct PlannedCommand {
    QString text;     // hex digits of one frame's payload, or "++" and the milliseconds of a delay
    QList<int> rows;  // the table rows that went into it
    bool delay = false;
};

// Send selected: delay rows are passed over, so writes on both sides of one still join.
QList<PlannedCommand> planSelectedSend(const QList<SelectedRow> &rows, bool crcEnabled);

// Auto send: a delay row closes the pending command and becomes an entry itself;
// entries with fewer than 3 characters from '0' up (a bare "++", a lone CMD) are dropped.
QList<PlannedCommand> planAutoSend(const QList<SelectedRow> &rows, bool crcEnabled);

// The milliseconds of a delay entry ("++500" -> 500); 0 when they are no number.
int delayMilliseconds(const QString &entry);

}  // namespace talquist
