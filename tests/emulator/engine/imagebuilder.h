#pragma once
// A small flash image made by the tests themselves, through the shared layout headers:
// directory, settings block, then data appended piece by piece.

#include "emulator/engine/enginestate.h"
#include "shared/settingsblock.h"

#include <QByteArray>
#include <QImage>

namespace vimbrel::test {

class ImageBuilder
{
public:
    ImageBuilder();

    pelmora::DeviceSettings settings;

    // Appends data at the next even address and returns that flash address.
    quint32 append(const QByteArray &data);
    void setWord(int index, quint32 value);
    // Appends a 12-byte picture descriptor.
    quint32 appendDescriptor(quint32 address, int width, int height, quint32 length, int format);
    QByteArray build() const;

private:
    quint32 m_words[32] = {};
    QByteArray m_data;
};

// Sets directory word `index` of a built image (at least its 128 directory bytes long).
void setDirectoryWord(QByteArray &image, int index, quint32 value);

QByteArray descriptorBytes(quint32 address, int width, int height, quint32 length, int format);

// Resets the engine and the variables, loads the image as the engine's flash, runs
// loadDeviceConfig and creates the layers (the screen size of the settings).
void startEngine(const QByteArray &image);

// The rectangle of a layer as non-premultiplied ARGB (for comparisons).
QImage layerRect(const QImage &layer, int x, int y, int w, int h);

}  // namespace vimbrel::test
