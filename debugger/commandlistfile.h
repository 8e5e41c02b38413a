#pragma once
// The command list file (one line per command row: description, selection word,
// command field) and the lines of the message log.

#include <QList>
#include <QString>
#include <QStringList>

namespace talquist {

struct CommandListRow {
    QString description;
    bool selected = false;
    QString cmd;   // "%%" for an empty CMD cell
    QString addr;  // "%%%%" for an empty Addr cell; empty in a delay row
    QString data;  // regrouped into pairs from the end; the milliseconds in a delay row
    bool delay = false;

    // The four texts the table's loaded-row writer takes: description, CMD, Addr, Data
    // ("++", milliseconds and an empty text for a delay row).
    QStringList loadedFields() const;
};

// The line of a command row, without line break; empty for a row with nothing in
// Description, CMD, Addr and Data (such rows are not written).
QString commandListLine(const QString &description, bool selected, const QString &cmd, const QString &addr,
                        const QString &data, const QString &delayMarker);

enum class LineKind { Row, Skipped, Invalid };

// Reads one line: empty lines and "//" comments are skipped; a line without any ","
// is invalid. The command field is the text after the last ","; when the field before
// it is "select" or "unselect", the description is everything before that field,
// otherwise the text before the first "," (an unselected row).
LineKind parseCommandListLine(const QString &line, CommandListRow *row);

// The message log line of a Message table row (cells 0 to 6): "No., Header Length CMD Addr Data CRC".
QString messageLogLine(const QStringList &cells);

// The two lines of lastCommand_path.ini (index 0 load folder, 1 save folder) from its
// bytes: UTF-8 (byte-order mark allowed), GBK when they are not valid UTF-8. A single
// line serves both indexes; a missing one is empty.
QString lastCommandPathLine(const QByteArray &bytes, int index);
QByteArray lastCommandPathFile(const QString &loadFolder, const QString &saveFolder);

}  // namespace talquist
