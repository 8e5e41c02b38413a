/*
 * Builds the rows of the serial command list and writes them to SerialPortCommands.csv under a
 * fixed header. systemCommandRows turns the project settings and one clock reading into sixteen
 * rows at fixed addresses. widgetCommandRows asks each widget kind that has a serialCommandRows
 * hook for its commands, labelled with the widget's page. exportSerialCommands joins the two lists
 * only when the page table has a page, writes the header and then the rows, and returns false
 * after logging when either write fails.
 */
#include "designer/export/serialcommands.h"

#include "designer/export/commandframes.h"
#include "designer/kinds/kinds.h"
#include "designer/project/buildstorage.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/project/storagelog.h"

namespace kestrune {

const char serialCommandHeader[] = "Page,WidgetName,Name    ,Header,Length,Cmd,Addr,Data,CRC\n";

QStringList systemCommandRows(const ProjectSettings &settings, const QDateTime &now)
{
    // Date and time come from one QDateTime, so every row describes the same moment. The Year row
    // keeps only what follows the first two digits: 2025 becomes "2025".mid(2), which is "25".
    const QDate date = now.date();
    const QTime time = now.time();
    const QString zero = QStringLiteral("0");
    // Rows that have no setting to carry send "0". Auto-dimming sends "1" or "0" from its
    // checkbox. The other settings rows pass the field text through unchanged.
    const struct {
        const char *address;
        const char *name;
        QString data;
    } rows[] = {
        {"7000", "Switch Page", zero},
        {"7001", "Brightness CTRL", settings.lineEdit_BLON},
        {"7002", "Year", QString::number(date.year()).mid(2)},
        {"7003", "Month", QString::number(date.month())},
        {"7004", "Day", QString::number(date.day())},
        {"7005", "Hour", QString::number(time.hour())},
        {"7006", "Minute", QString::number(time.minute())},
        {"7007", "Second", QString::number(time.second())},
        {"7008", "Refresh time", zero},
        {"700A", "Play music", zero},
        {"700B", "Volume CTRL", settings.lineEdit_Volume},
        {"700D", "Open pop_window", zero},
        {"700E", "Auto-dimming", settings.checkBox_AutoBL ? QStringLiteral("1") : zero},
        {"700F", "Dimming level", settings.lineEdit_BLSP},
        {"7010", "Time to enter sleep", settings.lineEdit_KPTM},
        {"703F", "Multi-language", zero},
    };
    QStringList out;
    // Every system row gets the same page "-", the widget name "SystemFunction" and the short
    // frame form; only the address, name and data vary.
    for (const auto &row : rows)
        out << serialCommandText(QStringLiteral("-"), QLatin1String(row.name), QStringLiteral("SystemFunction"),
                                 row.data, QLatin1String(row.address), FrameData::Short);
    return out;
}

QStringList widgetCommandRows(const QList<PageWidgetLine> &lines)
{
    QStringList out;
    for (const PageWidgetLine &widget : lines) {
        // A kind without the hook adds no rows, but the lines that follow are still processed.
        if (!widget.kind->serialCommandRows)
            continue;
        // The label is "Page" followed by the widget's row in the page table; row 3 gives "Page3".
        const QString page = QStringLiteral("Page") + QString::number(widget.pageRow);
        // The command's numeric address goes through hexDigits with width 4, so it lines up with
        // the four-character system addresses such as "7000".
        for (const SerialCommand &c : widget.kind->serialCommandRows(widget.line))
            out << serialCommandText(page, c.name, c.widgetName, c.data, hexDigits(c.address, 4), c.form);
    }
    return out;
}

bool exportSerialCommands(ProjectSession &session, const QString &projectDir, const ProjectSettings &settings,
                          const QDateTime &now, StorageLog &log, const QList<PageWidgetLine> *widgets)
{
    const QString path = projectDir + QStringLiteral("SerialPortCommands.csv");
    // Without a page, no rows are built at all and projectWidgetLines is never called.
    const bool hasPages = session.pageTableModel.rowCount() > 0;
    // Widget lines passed in by the caller are used as they are; otherwise they are read from the
    // project folder.
    const QStringList rows =
        hasPages ? systemCommandRows(settings, now)
                       + widgetCommandRows(widgets ? *widgets : projectWidgetLines(session, projectDir))
                 : QStringList();
    // The header write replaces the file and comes first. If it fails, the append is skipped. A
    // nonzero result from appendBytesFile counts as a failure, and the header stays in the file.
    if (!writeBytesFile(path, QLatin1String(serialCommandHeader)) || appendBytesFile(path, rows) != 0) {
        log.append(QStringLiteral("Fail to write ") + path);
        return false;
    }
    // The success line differs only by whether the page table had a page; both cases return true.
    log.append(hasPages ? QStringLiteral("The serial port command was successfully generated!")
                        : QStringLiteral("There aren't any variable to bin!"));
    return true;
}

}  // namespace kestrune
