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

// True when a free text holds a field separator ("," or ";") that its line cannot keep.
bool holdsSeparator(const QString &text);

// "Enable" for 1, "Disable" for anything else.
QString enableText(int value);
// The last font file of projectDir + "FontBin/" with the id, as the property table
// shows it; empty when none has it.
QString lastFontFileWithId(int fontId);
// The encoding code of a name of the table's encoding row: "GB2312" 0, "GBK" 1,
// "BIG5" 2, "Unicode" 3, "Ascii" 4, "unicode" 6, "Custom" 9 when the kind knows custom
// fonts; any other name 0.
int encodingCodeOfName(const QString &name, bool withCustom);

template <std::size_t N>
void fillParamTable(QStandardItemModel *model, int languageIndex, const ParamRow (&rows)[N], const QStringList &values)
{
    fillParamTable(model, languageIndex, rows, N, values);
}

}  // namespace kestrune
