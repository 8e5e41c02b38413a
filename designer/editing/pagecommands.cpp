/*
 * Builds page list entries and widget table rows as text, resets a page's properties to black with
 * no links, and deletes the files a page id leaves in the project folder. Every page id is padded
 * to four digits. The functions share no state: each works only on the id or properties it is
 * given. New pages and cleaned pages take their black colour text from one constant.
 */
#include "designer/editing/pagecommands.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/kinds.h"
#include "designer/project/pagefiles.h"
#include "designer/project/snapshots.h"

#include <QFile>

namespace kestrune {

namespace {
// New pages and cleaned pages use this one text for their name, their colour and their picture
// alike.
const QString blackPage = QStringLiteral("RGBColor(0,0,0)");
}  // namespace

QString pageRowName(int pageId)
{
    return QStringLiteral("Page") + zeroPadText(pageId, 4);
}

QVector<WidgetTableRow> widgetTableRows(const QStringList &lines)
{
    QVector<WidgetTableRow> rows;
    for (const QString &line : lines) {
        // kindOf tries the kinds in kindTestOrder. A line that no kind matches, such as the page
        // header, is skipped.
        const KindMatch match = kindOf(line, kindTestOrder());
        if (!match.kind)
            continue;
        WidgetPlacement place;
        // readPlacement is optional. If it is missing or fails, the row falls back to the text
        // before the first ':' as the object name, with an empty user name.
        if (match.kind->readPlacement && match.kind->readPlacement(line, &place))
            rows.append({place.name, place.userName});
        else
            rows.append({line.section(QLatin1Char(':'), 0, 0), QString()});
    }
    return rows;
}

QString newPageName(int pageId)
{
    // Example: id 7 gives "0007_RGBColor(0,0,0)".
    return zeroPadText(pageId, 4) + QLatin1Char('_') + blackPage;
}

QString newPageInfoLine(int pageId)
{
    const QString name = newPageName(pageId) + QLatin1Char(';');
    // Example: id 7 gives "Page0007:" followed by "0007_RGBColor(0,0,0);" three times.
    return pageRowName(pageId) + QLatin1Char(':') + name + name + name;
}

QString clonedPageInfoLine(int pageId, const PageProperties &source)
{
    // When pageImage is empty, the colour fills the first field, so the colour appears in the
    // entry twice.
    const QString &first = source.pageImage.isEmpty() ? source.pageColor : source.pageImage;
    return pageRowName(pageId) + QLatin1Char(':') + first + QLatin1Char(';') + source.name + QLatin1Char(';')
           + source.pageColor + QLatin1Char(';');
}

void cleanPageProperties(PageProperties &page)
{
    page.pageImage = blackPage;
    page.pageColor = blackPage;
    page.name = blackPage;
    // The three text fields are set here, and resetPageLinks resets the rest.
    resetPageLinks(page);
}

void removePageFiles(const QString &projectDir, int pageId)
{
    const QString id4 = zeroPadText(pageId, 4);
    const QString cfg = pageCfgPath(projectDir, id4);
    // QFile::remove returns false for a file that is not there. The result is ignored, so a
    // missing backup is not an error.
    for (const QString &path : {cfg, cfg + QStringLiteral(".bak"), cfg + QStringLiteral(".bak1")})
        QFile::remove(path);
    // Snapshot numbers run from 1 to snapshotRingSize, both included.
    for (int n = 1; n <= snapshotRingSize; ++n)
        QFile::remove(cfbSnapshotPath(projectDir, id4, n));
}

QString languageTablePath(const QString &projectDir, int pageId)
{
    // projectDir must end in a separator, because the folder name is appended to it directly.
    return projectDir + QStringLiteral("MultiLanguage/Page") + zeroPadText(pageId, 4) + QStringLiteral(".csv");
}

}  // namespace kestrune
