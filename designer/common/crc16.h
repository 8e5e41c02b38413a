#pragma once
// CRC-16/MODBUS of serial command frames, and the rounding of flash part sizes up
// to whole erase blocks.

#include <QByteArray>
#include <QString>

namespace kestrune {

// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF, no final XOR). The low
// byte of the result is the first CRC byte on the wire. No bytes give 0xFFFF.
int crc16Modbus(const uchar *data, quint32 count);
int crc16Modbus(const QByteArray &data);
// The CRC of the bytes written as hex digit pairs without separators ("010300000001");
// a last single character is ignored, a pair is read as hexPairToByte reads it.
int crc16ModbusHex(const QString &hex);

// n rounded up to a whole number of flash blocks of flashBlockSizeKB KB. While the
// block size is not set (0) n is returned as it is; a result beyond the int range
// gives the largest int.
int roundUpToBlock(int n);

}  // namespace kestrune
