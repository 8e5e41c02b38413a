/*
 * Turns the project's widget lines into a C header of address macros and writes it atomically into
 * the project folder. The header lines come from one walk over the widget list, which advances
 * alongside the page loop. For this to work, the list must be ordered by page row, from row 0 up.
 * exportWidgetHeader names the file, builds and encodes the lines, then writes them, and logs a
 * failed write.
 */
#include "designer/export/addressheader.h"

#include "designer/common/messages.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kinds.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"
#include "designer/project/widgetwalk.h"
#include "shared/fileio.h"

#include <QFileInfo>
#include <QObject>

namespace kestrune {

QStringList widgetHeaderLines(ProjectSession &session, const QString &projectFolder, int headerFileIndex,
                              const QList<PageWidgetLine> *given)
{
    const QList<PageWidgetLine> widgets = given ? *given : projectWidgetLines(session, projectFolder);
    QStringList lines;
    auto next = widgets.cbegin();
    const int pages = session.pageTableModel.rowCount();
    for (int page = 0; page < pages; ++page) {
        const QString number = QString::number(page);
        lines << QStringLiteral("//PAGE:") + number;
        // One iterator runs across all pages. Each page takes the consecutive run of widgets with
        // its row and stops at the first widget of another row.
        for (; next != widgets.cend() && next->pageRow == page; ++next) {
            const KindDescriptor &kind = *next->kind;
            HeaderMacro macro;
            // A widget whose kind has no headerMacro, or whose line it cannot parse, gives no
            // #define, but it still uses up its place in the walk.
            if (!kind.headerMacro || !kind.headerMacro(next->line, &macro))
                continue;
            // Example: headerWord "Btn", page 2 and object "b1" give "#define  _Btn_PAGE2_b1". In
            // any non-zero style, a name "Start" extends it to "_Btn_PAGE2_b1_Start".
            QString name = QStringLiteral("#define  _") + QLatin1String(kind.headerWord) + QStringLiteral("_PAGE")
                           + number + QLatin1Char('_') + macro.objectName;
            if (headerFileIndex != 0)
                name += QLatin1Char('_') + macro.name;
            // The address follows nine spaces, in four digits as hexText writes it.
            lines << name + QStringLiteral("         ") + hexText(macro.address, 4);
        }
    }
    return lines;
}

QByteArray widgetHeaderBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QString widgetHeaderName(const QString &projectFilePath)
{
    // Only the file name is kept. The folder of projectFilePath is dropped, so the caller's
    // projectFolder decides where the header goes.
    return QStringLiteral("UI_") + QFileInfo(projectFilePath).fileName().replace(QStringLiteral(".uiprj"),
                                                                               QStringLiteral(".h"));
}

bool exportWidgetHeader(ProjectSession &session, const QString &projectFolder, const QString &projectFilePath,
                        int headerFileIndex, StorageLog &log, const QList<PageWidgetLine> *widgets)
{
    // The warning does not stop the export. With no pages the line list is empty, and an empty
    // file is written.
    if (session.pageTableModel.rowCount() == 0)
        showMessage(QObject::tr("There aren't any page to bin!"), QObject::tr("Warning"));
    const QString path = projectFolder + widgetHeaderName(projectFilePath);
    const QByteArray bytes = widgetHeaderBytes(widgetHeaderLines(session, projectFolder, headerFileIndex, widgets));
    QString error;
    // writeNewFileAtomically gives its reason through error, which is read only when the write
    // fails.
    if (pelmora::writeNewFileAtomically(path, bytes, &error))
        return true;
    log.append(QStringLiteral("Can't write ") + path + QStringLiteral(": ") + error);
    return false;
}

}  // namespace kestrune
