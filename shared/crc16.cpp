/*
 * Computes CRC-16/MODBUS bit by bit, with eight shift steps per byte, and offers a front end that
 * reads hex text.
 */
#include "shared/crc16.h"

#include "shared/textcodec.h"

namespace pelmora {

quint16 crc16Modbus(const uchar *data, quint32 count)
{
    quint16 crc = 0xFFFF;
    for (quint32 i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

quint16 crc16Modbus(const QByteArray &data)
{
    return crc16Modbus(reinterpret_cast<const uchar *>(data.constData()), quint32(data.size()));
}

quint16 crc16ModbusHex(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // Pairs are read from the start: "0103" gives the bytes 0x01 and 0x03, while "010" gives only
    // 0x01.
    for (int i = 0; i + 1 < hex.size(); i += 2)
        bytes.append(char(hexPairToByte(hex.at(i), hex.at(i + 1))));
    return crc16Modbus(bytes);
}

}  // namespace pelmora
