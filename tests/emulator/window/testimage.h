#pragma once
// Flash images for the window's tests: a settings block at offset 128 whose bytes
// the test sets, with or without the settings check.

#include "shared/packedtext.h"

#include <QByteArray>

namespace vimbrel::test {

class TestImage
{
public:
    explicit TestImage(int size = 2048) : bytes(size, '\0') {}
    TestImage &config(int n, quint8 value)
    {
        bytes[128 + n] = char(value);
        return *this;
    }
    TestImage &configWord(int n, quint16 value)
    {
        config(n, quint8(value & 0xFF));
        return config(n + 1, quint8(value >> 8));
    }
    TestImage &configText(int n, const QByteArray &text)
    {
        bytes.replace(128 + n, text.size(), text);
        return *this;
    }
    // Stores the check pair the designer writes: the complement of the block's CRC-32
    // and the CRC itself, taken with the default stamp and template in their place.
    // A wrong stamp gives a pair that is complementary but does not match.
    TestImage &signedWith(quint32 stamp = pelmora::defaultProjectKey)
    {
        QByteArray block = bytes.mid(128, 244);
        block.replace(236, 4, le32(stamp));
        block.replace(240, 4, le32(pelmora::crcTemplateWord));
        const quint32 crc = pelmora::crc32(block);
        return configText(236, le32(~crc)).configText(240, le32(crc));
    }
    static QByteArray le32(quint32 value)
    {
        QByteArray out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[i] = char((value >> (8 * i)) & 0xFF);
        return out;
    }

    QByteArray bytes;
};

}  // namespace vimbrel::test
