#pragma once
// The rows of the variable table: the fixed system variables, then the variables that
// the designer's lists TouchWidget.csv and DisplayWidget.csv name for the image,
// ordered by page.

#include <QString>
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

// The rows that follow the system rows. Missing or unreadable lists give no rows.
QVector<VariableRow> listVariableRows(const QString &touchListPath, const QString &displayListPath);

// The data type index of a number's type code (short for a code not in the list).
int numberTypeIndex(int typeCode);

}  // namespace vimbrel
