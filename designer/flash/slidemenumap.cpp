/*
 * For each page, records which page the pageGoto field of each cross-page slide menu line names,
 * and logs targets outside the project.
 */
#include "designer/flash/slidemenumap.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kinds.h"

namespace kestrune {

QString slidemenuProPageGoto(const QString &line)
{
    CfgLineReader reader(line);
    // Skips seven fields, so plainText reads the eighth.
    for (int i = 0; i < 7; ++i)
        reader.nextField(true);
    return reader.plainText(true);
}

void buildCrossPageMenuMap(const QVector<QStringList> &pageLines, CrossPageMenus &menus, StorageLog &log)
{
    const int pageCount = pageLines.size();
    for (int page = 0; page < pageCount; ++page) {
        QMap<QString, int> inner;
        for (const QString &line : pageLines.at(page)) {
            // The lines of the cross-page menu kind, the one with icon labels beside its widgets.
            const KindMatch match = kindOf(line, kindTestOrder());
            if (!match.kind || !match.kind->hasIconLabels)
                continue;
            const QString pageGoto = slidemenuProPageGoto(line);
            if (pageGoto.isEmpty())
                continue;
            // Example: in a 10-page project, a pageGoto of "12" is logged and skipped, while "3"
            // maps the widget name to page 3.
            const int target = parseDecField(pageGoto);
            const QString name = textBeforeColon(line);
            if (target < 0 || target >= pageCount) {
                log.append(QStringLiteral("Page") + decText(page) + QStringLiteral(": ") + name
                           + QStringLiteral(": pageGoto ") + pageGoto + QStringLiteral(" is not a page of this project"));
                continue;
            }
            inner.insert(name, target);
            menus.crossPageTargets.append(target);
            // The page's whole map is stored again after each accepted line. Pages with no
            // accepted menu get no entry, and a repeated widget name keeps its last target while
            // every target stays in crossPageTargets.
            menus.crossPageMenuMap.insert(page, inner);
        }
    }
}

}  // namespace kestrune
