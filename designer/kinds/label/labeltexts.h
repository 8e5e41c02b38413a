#pragma once
// The label kind's constant texts: the look-up of one row of the project's table.

#include <QByteArray>
#include <QString>

namespace kestrune {

// One row of the project's constant text table (its first language).
struct ConstantTextEntry {
    bool found = false;   // false: no table or no row with the number; the rest is as below
    QString text;
    quint8 fontId = 0;
    quint32 colour = 0;   // 0xRRGGBB
    quint16 number = 0;
};

// The row of projectDir + "Constant_text.csv" whose first field is the number text
// exactly; a later equal row wins. Missing fields of a short row read empty (0).
ConstantTextEntry label_constantTextsOf(const QString &number);

}  // namespace kestrune
