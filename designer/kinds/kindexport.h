#pragma once
// The columns of a kind that the exports read: the write commands of the serial command
// list (a widget variable set to its start value) and the rows of the variable lists
// (TouchWidget.csv, DisplayWidget.csv). Each kind turns one of its lines into its rows;
// the exports add the page and write the files.

#include "designer/common/valuetext.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrune {

// How the data of a write command becomes bytes: a comma-separated list of decimal values
// of a numeric type (each a fixed number of bytes, high byte first), or a text in an encoding.
enum class FrameData {
    Char,      // one word per value: 0x00 and the byte of -128..127
    Short,
    Int,       // two words per value
    Uchar,     // one word per value: 0x00 and the byte of 0..255
    Ushort,
    Uint,
    Longlong,  // four words per value
    TextGb2312,
    TextGbk,
    TextBig5,
    TextUtf16Be,  // every UTF-16 code unit high byte first
    TextUtf8,
};

// One write command: the variable at address set to data.
struct SerialCommand {
    QString name;        // the Name column
    QString widgetName;  // the object name
    quint16 address = 0;
    QString data;
    FrameData form = FrameData::Short;
};

enum class VariableList { Display, Touch };

// One row of a variable list without its page: the fields after the Name column (the last
// one may be empty: the row then ends in ",").
struct VariableListRow {
    VariableList list = VariableList::Display;
    QString widgetName;
    QString name;
    QStringList fields;
};

// The numeric form of a data type name of a number, pngNumber or needle: the nine names of
// the data type menu ("char_H8" as char, "uchar_H8" as uchar); any other name as short.
FrameData frameDataOfType(const QString &dataType);
// The text form of a font encoding code: 0 GB2312, 1 GBK, 2 BIG5, 3 and 6 UTF-16 big-endian
// (the module's Unicode fonts), 4 (ASCII) GB2312, any other code GBK.
FrameData frameDataOfEncoding(int encoding);

// "0x" and four upper-case hex digits.
inline QString hex4(quint16 value) { return hexText(value, 4); }

// A command of the widget's own name and object name.
template <typename Record>
SerialCommand commandOf(const Record &record, quint16 address, const QString &data, FrameData form)
{
    return {record.name, record.objectName, address, data, form};
}

// A row of the widget's own name and object name.
template <typename Record>
VariableListRow listRowOf(VariableList list, const Record &record, const QStringList &fields)
{
    return {list, record.objectName, record.name, fields};
}

// The record of a line as the kind's reader fills it.
template <typename Record, void (*read)(Record &, const QString &)>
Record recordOfLine(const QString &line)
{
    Record record;
    read(record, line);
    return record;
}

}  // namespace kestrune
