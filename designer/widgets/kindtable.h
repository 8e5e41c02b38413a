#pragma once
// Filling the property table from a kind's row list: the two headers and one row per
// key, labelled in the language of the index (0 English, 1 Chinese).

#include <QStringList>

#include <cstddef>

class QStandardItemModel;

namespace kestrune {

struct ParamRow {
    const char *key;
    const char *english;
    const char *chinese;  // UTF-8
};

// The key's label in the language (0 English, any other Chinese).
QString paramLabel(const ParamRow &row, int languageIndex);

// Clears the model and fills it with the headers "Parameter" / "Data" and, for each
// value, the label of the row at its index and the value. Values beyond the row list
// are ignored.
void fillParamTable(QStandardItemModel *model, int languageIndex, const ParamRow *rows, std::size_t rowCount,
                    const QStringList &values);

template <std::size_t N>
void fillParamTable(QStandardItemModel *model, int languageIndex, const ParamRow (&rows)[N], const QStringList &values)
{
    fillParamTable(model, languageIndex, rows, N, values);
}

}  // namespace kestrune
