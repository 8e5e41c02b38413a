/*
 * Turns a kind's row list and its values into the two-column property table, with English or
 * Chinese labels.
 */
#include "designer/widgets/kindtable.h"

#include "shared/options.h"

#include <QStandardItemModel>

namespace kestrune {

QString paramLabel(const ParamRow &row, int languageIndex)
{
    // Any index other than 0 chooses the Chinese text, which the rows keep as UTF-8.
    return languageIndex == 0 ? QString::fromUtf8(row.english) : QString::fromUtf8(row.chinese);
}

void fillParamTable(QStandardItemModel *model, int languageIndex, const ParamRow *rows, std::size_t rowCount,
                    const QStringList &values)
{
    const int language = languageIndex == 0 ? 0 : 1;
    model->clear();
    model->setColumnCount(2);
    model->setHorizontalHeaderLabels({pelmora::paraTableHeaderNames.value(QStringLiteral("Parameter")).value(language),
                                      pelmora::paraTableHeaderNames.value(QStringLiteral("Data")).value(language)});
    // Only as many rows as both lists allow: 5 rows and 3 values give 3 table rows.
    const int n = int(qMin(std::size_t(values.size()), rowCount));
    for (int i = 0; i < n; ++i) {
        QList<QStandardItem *> items;
        items << new QStandardItem(paramLabel(rows[i], language)) << new QStandardItem(values.at(i));
        model->appendRow(items);
    }
}

}  // namespace kestrune
