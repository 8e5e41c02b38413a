#pragma once
// The columns of a kind that name its variables by address: the words that one of its
// lines uses in the variable memory (for the next free write address of new widgets) and
// its macro line in the widget address header UI_<project>.h.
//     .withAddressSpans(spansOf...)           .withHeaderMacro("LABEL", headerMacroOf<...>)

#include "shared/datatypes.h"
#include "shared/kindrecords.h"

#include <QString>
#include <QVector>

namespace kestrune {

// Words from address on that a widget uses; an address of 0xFFFF (or any from 0x7000 up)
// names no user variable.
struct AddressSpan {
    quint16 address = 0xFFFF;
    int words = 0;
};
using AddressSpans = QVector<AddressSpan>;

// The words that hold a variable of `bytes` bytes.
constexpr int byteWords(int bytes) { return (bytes + 1) / 2; }

// A parameter block of `bytes` payload bytes is its length byte followed by the bytes, so
// its last word may hold only half a byte of it.
constexpr int blockWords(int bytes) { return (bytes + 2) / 2; }

// The words of a variable of a data type name: 2 for int and uint, 4 for longlong, else 1.
inline int dataTypeWords(const QString &dataType)
{
    const int code = pelmora::dataTypeCode(dataType) & 0x7F;
    return code == 2 ? 2 : code == 3 ? 4 : 1;
}

// One macro line of the widget address header.
struct HeaderMacro {
    QString objectName;
    QString name;
    quint16 address = 0xFFFF;
};

// The record of a line as the kind's reader fills it.
template <typename Record, auto FromCfgLine>
Record addressRecordOf(const QString &line)
{
    Record record;
    FromCfgLine(record, line);
    return record;
}

// The macro of a kind whose header address is one field of its record.
template <typename Record, auto FromCfgLine, auto AddressField>
bool headerMacroOf(const QString &line, HeaderMacro *macro)
{
    const Record r = addressRecordOf<Record, FromCfgLine>(line);
    if (r.objectName.isEmpty())
        return false;
    *macro = {r.objectName, r.name, r.*AddressField};
    return true;
}

// The spans of a kind with a parameter block of BlockBytes and one write variable of
// WriteWords words.
template <typename Record, auto FromCfgLine, int BlockBytes, int WriteWords>
AddressSpans blockAndWriteSpans(const QString &line)
{
    const Record r = addressRecordOf<Record, FromCfgLine>(line);
    return {{r.parameterAddr, blockWords(BlockBytes)}, {r.writeAddr, WriteWords}};
}

// The span of a touch kind's one write variable of one word.
template <typename Record, auto FromCfgLine>
AddressSpans writeWordSpan(const QString &line)
{
    return {{addressRecordOf<Record, FromCfgLine>(line).writeAddr, 1}};
}

// The span of a kind's one write variable whose words are a field of its record (the
// text of a keyboard entry).
template <typename Record, auto FromCfgLine, auto WordsField>
AddressSpans writeWordsSpan(const QString &line)
{
    const Record r = addressRecordOf<Record, FromCfgLine>(line);
    return {{r.writeAddr, int(r.*WordsField)}};
}

}  // namespace kestrune
