#pragma once
// The rows of the variable table: the fixed system variables, then the variables that
// the designer's lists TouchWidget.csv and DisplayWidget.csv name for the image,
// ordered by page.

#include <QString>
#include <QStringList>
#include <QVector>

namespace vimbrel {

// One row of the table: four texts and how the variable is read and written.
struct VariableRow {
    QString page;
    QString widgetName;
    QString description;
    QString addressText;
    int type = 1;      // data type index (short)
    int encoding = 0;  // encoding index

    bool operator==(const VariableRow &o) const
    {
        return page == o.page && widgetName == o.widgetName && description == o.description
            && addressText == o.addressText && type == o.type && encoding == o.encoding;
    }
};

// The 16 system variable rows.
const QVector<VariableRow> &systemVariableRows();

// The rows that follow the system rows. Missing or unreadable lists give no rows; an empty
// path reads as a missing list.
QVector<VariableRow> listVariableRows(const QString &touchListPath, const QString &displayListPath);

// The rows of the lists TouchWidget.csv and DisplayWidget.csv in an image's folder (ending in
// "/"; empty: no lists). A list reached through a symbolic link, at its name or at a folder
// on the way, reads as missing and is not opened; *refusals (if given) gets a line naming it.
QVector<VariableRow> folderVariableRows(const QString &imageFolder, QStringList *refusals = nullptr);

// The data type index of a number's type code (short for a code not in the list).
int numberTypeIndex(int typeCode);

}  // namespace vimbrel
