#pragma once
// CRC-16/MODBUS of command frames, shared by the designer (serial command list,
// Modbus commands) and the debugger (frames on the wire).

#include <QByteArray>
#include <QString>

namespace pelmora {

// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF, no final XOR). The low
// byte of the result is the first CRC byte on the wire. No bytes give 0xFFFF.
quint16 crc16Modbus(const uchar *data, quint32 count);
quint16 crc16Modbus(const QByteArray &data);
// The CRC of the bytes that consecutive character pairs of hex digits write
// ("010300000001"), each pair read as hexPairToByte reads it; a last unpaired
// character is ignored, so fewer than two characters give 0xFFFF.
quint16 crc16ModbusHex(const QString &hex);

}  // namespace pelmora
