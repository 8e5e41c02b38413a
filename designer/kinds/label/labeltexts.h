#pragma once
// The texts of the label kind as the module stores them: a text's bytes for a font's
// encoding, the blocks of the constant text table and the look-up of one table row.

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

// The most text bytes a constant text block holds (its length is 16 bits).
constexpr int constantTextMaxBytes = 0xFFFF;

// A text for a font of the encoding: UTF-16 units high byte first for 3, 6 and 9; GBK
// bytes otherwise, turned into BIG5 for 2.
QByteArray label_textBytes(const QString &text, int encoding);

// One constant text block: colour (3 bytes by colourFormat), font id, u16 length, text.
// A text longer than constantTextMaxBytes is cut at a whole character unit.
QByteArray label_encodeConstantText(const QString &text, quint32 colour, quint8 fontId, int encoding,
                                    int colourFormat);

// The row of projectDir + "Constant_text.csv" whose first field is the number text
// exactly; a later equal row wins. Missing fields of a short row read empty (0).
ConstantTextEntry label_constantTextsOf(const QString &number);

}  // namespace kestrune
