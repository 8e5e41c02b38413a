#pragma once
// Variable data types of widget variables: the names that widget lines keep and the
// one-byte codes of the module's element records. Bit 7 of a code is the sign;
// the bit types are 0x40 plus the bit number.

#include <QString>

namespace pelmora {

// The code of a data type name ("ushort" 0x01, "int" 0x82, "bit3" 0x43, ...); any
// other text, compared exactly, gives 0x01 (as "ushort").
quint8 dataTypeCode(const QString &name);

}  // namespace pelmora
