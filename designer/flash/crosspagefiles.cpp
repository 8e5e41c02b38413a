/*
 * Builds the cross-page slide menu data for the page-merging chip type. collectCrossPageMenus
 * turns the pages' lines into a map from each menu page to the pages it shows. writeCfcFiles then
 * writes one .cfc file per mapped page, joining the record lines of that page and its targets. The
 * records written are also kept in state.crossPageLines for the later page steps, so the map has
 * to be collected before the files are written.
 */
#include "designer/flash/crosspagefiles.h"

#include "designer/flash/overlapupdate.h"
#include "designer/flash/slidemenumap.h"
#include "designer/common/valuetext.h"
#include "designer/project/pagefiles.h"
#include "shared/fileio.h"
#include "shared/packedtext.h"

namespace kestrune {

void collectCrossPageMenus(BuildState &state)
{
    QVector<QStringList> pages;
    for (const BuildPage &page : state.input.pages)
        pages.append(page.lines);
    CrossPageMenus menus;
    buildCrossPageMenuMap(pages, menus, state.log);
    state.crossPageMap = menus.crossPageMenuMap;
    state.crossPageTargets = QList<int>(menus.crossPageTargets.begin(), menus.crossPageTargets.end());
}

QString collectPageOverlaps(BuildState &state, int pageIndex, int *groupCounter)
{
    if (pageIndex < 0 || pageIndex >= state.input.pages.size())
        return QString();
    const QStringList &lines = state.input.pages.at(pageIndex).lines;
    QString text;
    // groupCounter is shared across calls, so each section of a file goes on numbering where the
    // one before it stopped.
    for (const QString &line : pageLinesWithOverlaps(lines, state.options.chipType, groupCounter))
        text += line + QLatin1Char('\n');
    return text;
}

bool writeCfcFiles(BuildState &state)
{
    const QVector<BuildPage> &pages = state.input.pages;
    // Cleared first so that no page keeps records from an earlier call, even when no file is
    // written.
    state.crossPageLines.clear();
    if (pages.isEmpty())
        return true;
    for (auto it = state.crossPageMap.cbegin(); it != state.crossPageMap.cend(); ++it) {
        if (it.key() < 0 || it.key() >= pages.size())
            continue;
        QList<int> sections{it.key()};
        sections += it.value().values();  // the inner map is ordered by the menus' names
        int groups = 1;
        QString text;
        for (int page : sections) {
            // A target outside the list is only logged: collectPageOverlaps gives nothing for it,
            // so its section is just the boundary line.
            if (page < 0 || page >= pages.size())
                state.log.append(QStringLiteral("Page") + decText(it.key()) + QStringLiteral(": the cross-page menu shows page ")
                                 + decText(page) + QStringLiteral(", which is not a page of this project"));
            text += collectPageOverlaps(state, page, &groups);
            text += QStringLiteral("Mergerboundaryline;\n");
        }
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const QString path = state.projectDir + QStringLiteral("Plugin/") + pages.at(it.key()).name + QStringLiteral(".cfc");
        QString error;
        // The same bytes are written to disk and, when not packed, parsed in memory instead of
        // being read back.
        const QByteArray bytes = text.toUtf8();
        if (!pelmora::writeNewFileAtomically(path, bytes, &error)) {
            state.fail(QStringLiteral("Fail to write ") + path + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
            return false;
        }
        // The page steps take the file's records as a page file read gives them.
        state.crossPageLines[it.key()] = pelmora::checkPackedBytes(bytes, state.input.projectStamp) == pelmora::PackedCheck::NotPacked
            ? recordsOfPageText(bytes)
            : readPageCfgLines(state.input.projectStamp, *state.input.pageFileLog, path);
    }
    return true;
}

}  // namespace kestrune
