/*
 * Assembles test flash images: a directory of 32 little-endian words, the settings block written
 * into the header at kConfigBlockOffset, then data pieces whose flash addresses start right after
 * the header. Tests append pieces and set directory words in any order before build; startEngine
 * loads a built image into the engine with cleared state and layers the size of the loaded screen.
 */
#include "tests/emulator/engine/imagebuilder.h"

#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"

namespace vimbrel::test {

namespace fl = pelmora::flash;

ImageBuilder::ImageBuilder()
{
    settings.panelWidth = 64;
    settings.panelHeight = 48;
    settings.languageCount = 1;
}

quint32 ImageBuilder::append(const QByteArray &data)
{
    // The data length is made even before each piece: after a 3-byte first piece the next address
    // is kHeaderSize + 4.
    if (m_data.size() % 2)
        m_data.append('\0');
    const quint32 address = quint32(fl::kHeaderSize + m_data.size());
    m_data.append(data);
    return address;
}

void ImageBuilder::setWord(int index, quint32 value)
{
    m_words[index] = value;
}

void setDirectoryWord(QByteArray &image, int index, quint32 value)
{
    // Word index lives at byte 4 * index, the layout build writes.
    fl::putU32(reinterpret_cast<uchar *>(image.data()) + 4 * index, value);
}

QByteArray descriptorBytes(quint32 address, int width, int height, quint32 length, int format)
{
    // Layout: u32 address, u16 width, u16 height, 24-bit length, format byte; width 17 gives bytes
    // 0x11, 0x00.
    QByteArray d(12, '\0');
    auto *p = reinterpret_cast<uchar *>(d.data());
    fl::putU32(p, address);
    p[4] = uchar(width);
    p[5] = uchar(width >> 8);
    p[6] = uchar(height);
    p[7] = uchar(height >> 8);
    p[8] = uchar(length);
    p[9] = uchar(length >> 8);
    p[10] = uchar(length >> 16);
    p[11] = uchar(format);
    return d;
}

quint32 ImageBuilder::appendDescriptor(quint32 address, int width, int height, quint32 length, int format)
{
    return append(descriptorBytes(address, width, height, length, format));
}

QByteArray ImageBuilder::build() const
{
    QByteArray image(fl::kHeaderSize, '\0');
    auto *p = reinterpret_cast<uchar *>(image.data());
    for (int i = 0; i < 32; ++i)
        fl::putU32(p + 4 * i, m_words[i]);
    const QByteArray block = pelmora::writeSettingsBlock(settings, 0x5E17A9C3u);
    // The block is written after the directory words, so it wins over any bytes they share.
    image.replace(fl::kConfigBlockOffset, block.size(), block);
    image.append(m_data);
    return image;
}

void startEngine(const QByteArray &image)
{
    resetEngineState();
    resetVariables();
    engine.flashImage = image;
    loadDeviceConfig();
    createLayers(engine.screenWidth, engine.screenHeight);
}

QImage layerRect(const QImage &layer, int x, int y, int w, int h)
{
    // The copy is converted to non-premultiplied ARGB.
    return layer.copy(x, y, w, h).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace vimbrel::test
