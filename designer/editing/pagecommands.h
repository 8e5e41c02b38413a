#pragma once
// Page management on the page list and the project folder, without windows: the entries
// of a new and a cloned page, the properties of a cleaned page, the files a new page id
// must not inherit, and the rows of the widget table.

#include "designer/project/pageproperties.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kestrune {

// One widget row of the widget table: the object name and the name the user gave it.
struct WidgetTableRow {
    QString objectName;
    QString userName;
};

// The widget table's page row names the open page: "Page" + its id in four digits.
QString pageRowName(int pageId);

// One row per widget line, in line order. The page header and lines of no kind give no
// row; a kind that cannot read its lines yet lists the object name alone.
QVector<WidgetTableRow> widgetTableRows(const QStringList &lines);

// A new page's name, colour and picture field: id4 + "_RGBColor(0,0,0)".
QString newPageName(int pageId);
// A new page's page list entry: "Page" + id4 + ":" and the name three times, each with ";".
QString newPageInfoLine(int pageId);

// The page list entry of a page cloned from source: its picture (or, without one, its
// colour), its user name and its colour.
QString clonedPageInfoLine(int pageId, const PageProperties &source);

// A cleaned page: picture, colour and name "RGBColor(0,0,0)", no links, return values and
// slide areas 0, slide effect "Disable". Id, position and report-to-host stay.
void cleanPageProperties(PageProperties &page);

// Removes whatever a page id left behind: its page file, the file's two backups
// (".bak", ".bak1") and its 50 snapshots. A new page of that id starts from nothing.
void removePageFiles(const QString &projectDir, int pageId);

// The multi-language table of a page: projectDir + "MultiLanguage/Page" + id4 + ".csv".
QString languageTablePath(const QString &projectDir, int pageId);

}  // namespace kestrune
