#include "designer/common/crc16.h"

#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"

#include <limits>

namespace kestrune {

int crc16Modbus(const uchar *data, quint32 count)
{
    quint16 crc = 0xFFFF;
    for (quint32 i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

int crc16Modbus(const QByteArray &data)
{
    return crc16Modbus(reinterpret_cast<const uchar *>(data.constData()), quint32(data.size()));
}

int crc16ModbusHex(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (int i = 0; i + 1 < hex.size(); i += 2)
        bytes.append(char(hexPairToByte(hex.at(i), hex.at(i + 1))));
    return crc16Modbus(bytes);
}

int roundUpToBlock(int n)
{
    const qint64 block = qint64(flashBlockSizeKB) * 1024;
    if (block <= 0)
        return n;
    const qint64 rounded = (n / block + (n % block >= 1 ? 1 : 0)) * block;
    return int(qMin<qint64>(rounded, std::numeric_limits<int>::max()));
}

}  // namespace kestrune
