/*
 * Wraps the shared CRC-16 Modbus functions in this namespace, and rounds an int up to whole flash
 * blocks of the global flashBlockSizeKB size.
 */
#include "designer/common/crc16.h"

#include "designer/common/designerstate.h"
#include "shared/crc16.h"

#include <limits>

namespace kestrune {

int crc16Modbus(const uchar *data, quint32 count)
{
    return pelmora::crc16Modbus(data, count);
}

int crc16Modbus(const QByteArray &data)
{
    return pelmora::crc16Modbus(data);
}

int crc16ModbusHex(const QString &hex)
{
    return pelmora::crc16ModbusHex(hex);
}

int roundUpToBlock(int n)
{
    const qint64 block = qint64(flashBlockSizeKB) * 1024;
    if (block <= 0)
        return n;
    // Worked case with 64 KB blocks: n = 1 gives 65536. A result too large for an int is capped at
    // the largest int.
    const qint64 rounded = (n / block + (n % block >= 1 ? 1 : 0)) * block;
    return int(qMin<qint64>(rounded, std::numeric_limits<int>::max()));
}

}  // namespace kestrune
