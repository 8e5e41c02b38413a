#pragma once
// The map of cross-page slide menus (chip type RV110B+PSRAM(RGB)): per page, the
// slidemenuPro widgets whose pageGoto names another page, and the list of named pages.

#include "designer/project/storagelog.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kestrune {

struct CrossPageMenus {
    QMap<int, QMap<QString, int>> crossPageMenuMap;  // page position -> widget name -> target
    QVector<int> crossPageTargets;                    // targets in the order entered

    void clear()
    {
        crossPageMenuMap.clear();
        crossPageTargets.clear();
    }
};

// The pageGoto field of a slidemenuPro line: the eighth field after the ":".
QString slidemenuProPageGoto(const QString &line);

// pageLines: the record lines of every page, in page-list order. A pageGoto without
// digits, or one naming a position at or beyond the page count, is left out with the log
// line "Page<i>: <name>: pageGoto <text> is not a page of this project".
void buildCrossPageMenuMap(const QVector<QStringList> &pageLines, CrossPageMenus &menus, StorageLog &log);

}  // namespace kestrune
