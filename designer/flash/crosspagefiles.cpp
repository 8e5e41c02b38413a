#include "designer/flash/crosspagefiles.h"

#include "designer/flash/overlapupdate.h"
#include "designer/flash/slidemenumap.h"
#include "designer/common/valuetext.h"
#include "designer/project/pagefiles.h"
#include "shared/fileio.h"

namespace kestrune {

namespace {

QString pageCfgPath(const BuildState &state, const QString &pageName)
{
    return state.projectDir + QStringLiteral("Plugin/") + pageName + QStringLiteral(".cfg");
}

}  // namespace

void collectCrossPageMenus(BuildState &state)
{
    QVector<QStringList> pages;
    for (const QString &name : pageNameList(state.session))
        pages.append(readPageCfgLines(state.session, pageCfgPath(state, name)));
    CrossPageMenus menus;
    buildCrossPageMenuMap(pages, menus, state.log);
    state.crossPageMap = menus.crossPageMenuMap;
    state.crossPageTargets = QList<int>(menus.crossPageTargets.begin(), menus.crossPageTargets.end());
}

QString collectPageOverlaps(BuildState &state, int pageIndex, int *groupCounter)
{
    const QStringList names = pageNameList(state.session);
    if (pageIndex < 0 || pageIndex >= names.size())
        return QString();
    const QStringList lines = readPageCfgLines(state.session, pageCfgPath(state, names.at(pageIndex)));
    QString text;
    for (const QString &line : pageLinesWithOverlaps(lines, state.options.chipType, groupCounter))
        text += line + QLatin1Char('\n');
    return text;
}

bool writeCfcFiles(BuildState &state)
{
    const QStringList names = pageNameList(state.session);
    if (names.isEmpty())
        return true;
    for (auto it = state.crossPageMap.cbegin(); it != state.crossPageMap.cend(); ++it) {
        if (it.key() < 0 || it.key() >= names.size())
            continue;
        QList<int> sections{it.key()};
        sections += it.value().values();  // the inner map is ordered by the menus' names
        int groups = 1;
        QString text;
        for (int page : sections) {
            if (page < 0 || page >= names.size())
                state.log.append(QStringLiteral("Page") + decText(it.key()) + QStringLiteral(": the cross-page menu shows page ")
                                 + decText(page) + QStringLiteral(", which is not a page of this project"));
            text += collectPageOverlaps(state, page, &groups);
            text += QStringLiteral("Mergerboundaryline;\n");
        }
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const QString path = state.projectDir + QStringLiteral("Plugin/") + names.at(it.key()) + QStringLiteral(".cfc");
        QString error;
        if (!pelmora::writeFileAtomically(path, text.toUtf8(), &error)) {
            state.fail(QStringLiteral("Fail to write ") + path + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
            return false;
        }
    }
    return true;
}

}  // namespace kestrune
