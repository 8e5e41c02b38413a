/*
 * Builds the text of the project check. resourceFolderReport walks six resource folders and lists
 * files whose names do not start with a proper numeric id, and files whose id repeats an earlier
 * one; it logs each finding in red. widgetsOffScreenReport reads every widget line of the
 * session's pages through a placement reader and lists each widget whose rectangle is not wholly
 * on the screen. writeProjectCheckReport saves whatever report text the caller builds from these.
 */
#include "designer/project/projectcheck.h"

#include "designer/common/messages.h"
#include "designer/common/rectangles.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"
#include "designer/project/widgetwalk.h"
#include "designer/kinds/kinds.h"
#include "shared/fileio.h"

#include <QDir>
#include <QSet>

namespace kestrune {

namespace {

// A resource folder under the project folder: its name, the file patterns checked in it, and how
// many leading digits form a file's id.
struct ResourceFolder {
    const char *name;
    QStringList patterns;
    int numberLength;
};

const QList<ResourceFolder> &resourceFolders()
{
    static const QStringList pictures = {QStringLiteral("*.png"), QStringLiteral("*.bmp"), QStringLiteral("*.jpg")};
    // FontBin ids are two digits long; every other folder uses four.
    static const QList<ResourceFolder> folders = {
        {"FontBin", {QStringLiteral("*.bin")}, 2}, {"Gif", {QStringLiteral("*.gif")}, 4},
        {"Icon", pictures, 4},                     {"Picture", pictures, 4},
        {"Video", {QStringLiteral("*.mp3")}, 4},   {"WavBin", {QStringLiteral("*.bin")}, 4}};
    return folders;
}

// Lists only files matching the patterns, sorted without regard to case. This keeps the report
// order, and which file of a repeated id is reported, independent of the directory's own order. A
// missing folder gives an empty list.
QStringList filesOf(const QString &folder, const QStringList &patterns)
{
    QStringList names = QDir(folder).entryList(patterns, QDir::Files);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// A good name is its id of numberLength decimal digits and then "_", or "." when that is the
// name's only dot: what the build can number.
bool badlyNamed(const QString &name, int numberLength)
{
    // This also rejects a name of exactly numberLength characters, which has no room for the "_"
    // or "." after the id.
    if (name.size() <= numberLength)
        return true;
    for (int i = 0; i < numberLength; ++i) {
        if (name.at(i) < QLatin1Char('0') || name.at(i) > QLatin1Char('9'))
            return true;
    }
    const QChar after = name.at(numberLength);
    if (after == QLatin1Char('_'))
        return false;
    // With four digits, "0012_logo.png" and "0012.png" pass. "0012.old.png" fails for its second
    // dot, "12ab.png" on a non-digit, and "0012-a.png" because "-" follows the id.
    if (after == QLatin1Char('.'))
        return name.count(QLatin1Char('.')) > 1;
    return true;
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Switches the log to red for one entry, then to black, so later entries are black whatever colour
// was set before.
void logRed(StorageLog &log, const QString &text)
{
    log.setTextColor(Qt::red);
    log.append(text);
    log.setTextColor(Qt::black);
}

}  // namespace

QString resourceFolderReport(const QString &projectFolder, StorageLog &log)
{
    if (projectFolder.isEmpty())
        return QString();
    // Both sections carry every folder's label, even a folder with no findings.
    QString naming = QStringLiteral("Incorrect file naming!\n");
    QString repeated = QStringLiteral("File name is repeated!\n");
    for (const ResourceFolder &folder : resourceFolders()) {
        const QString label = QLatin1String(folder.name) + QStringLiteral(" Folder");
        naming += label + QStringLiteral(":\n");
        repeated += label + QStringLiteral(":\n");
        // The folder name is appended directly, so projectFolder must already end with a
        // separator.
        const QString path = projectFolder + QLatin1String(folder.name);
        const QStringList names = filesOf(path, folder.patterns);
        // Every misnamed file first, then every repeated id, each in listing order.
        for (const QString &name : names) {
            if (!badlyNamed(name, folder.numberLength))
                continue;
            naming += quoted(path + QLatin1Char('/') + name) + QLatin1Char('\n');
            logRed(log, label + QStringLiteral(": ") + quoted(name) + QStringLiteral(" Incorrect file naming!"));
        }
        QSet<QString> seen;
        for (const QString &name : names) {
            // The id is the name's first numberLength characters, taken from misnamed files too.
            // With "0012_a.png" and "0012_b.png", the second in sorted order is reported and the
            // first is kept.
            const QString id = name.left(folder.numberLength);
            if (!seen.contains(id)) {
                seen.insert(id);
                continue;
            }
            repeated += quoted(path + QLatin1Char('/') + name) + QStringLiteral(" File name is repeated!\n");
            logRed(log, label + QStringLiteral(": ID ") + quoted(id) + QStringLiteral(" File name is repeated!"));
        }
    }
    return naming + QLatin1Char('\n') + repeated + QLatin1Char('\n');
}

bool kindPlacement(const KindDescriptor &kind, const QString &line, WidgetPlacement *placement)
{
    // A kind without a placement reader counts as having no widget line, so its lines are skipped.
    return kind.readPlacement && kind.readPlacement(line, placement);
}

QString widgetsOffScreenReport(ProjectSession &session, const QString &projectFolder, int screenWidth,
                               int screenHeight, const PlacementReader &readPlacement)
{
    const int pages = session.pageTableModel.rowCount();
    // With no page in the table, a warning is shown and the empty text tells the caller nothing
    // was checked.
    if (pages == 0) {
        showMessage(QObject::tr("There aren't any page to bin!"), QObject::tr("Warning"));
        return QString();
    }
    QString report = QStringLiteral("Out of page range!\n");
    for (const PageWidgetLine &w : projectWidgetLines(session, projectFolder)) {
        // Kinds not marked for the page-range check never appear in the report.
        if (!w.kind->pageRangeChecked)
            continue;
        WidgetPlacement p;
        if (!readPlacement(*w.kind, w.line, &p))
            continue;
        // A widget is reported when its rectangle does not lie wholly in the screen rectangle. The
        // line names the page row, the widget name and the top-left corner, e.g.
        // "Page3,widget_Name:btn1, X:790 Y:10".
        if (rectNotInside(0, 0, screenWidth, screenHeight, p.x, p.y, p.w, p.h))
            report += QStringLiteral("Page") + QString::number(w.pageRow) + QStringLiteral(",widget_Name:") + p.name
                      + QStringLiteral(", X:") + QString::number(p.x) + QStringLiteral(" Y:") + QString::number(p.y)
                      + QLatin1Char('\n');
    }
    return report;
}

bool writeProjectCheckReport(const QString &projectFolder, const QString &report)
{
    // As with the resource folders, the file name is joined to projectFolder without a separator.
    return pelmora::writeNewFileAtomically(projectFolder + QStringLiteral("Project-error-information.txt"),
                                        report.toUtf8());
}

}  // namespace kestrune
