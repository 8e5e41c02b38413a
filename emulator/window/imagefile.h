#pragma once
// Reading a flash image file and checking its settings block before the engine runs it.

#include <QByteArray>
#include <QString>

namespace vimbrel {

// The message shown when the image file cannot be read.
QString readFailMessage();

// Reads the whole image; false when it cannot be opened or read.
bool readFlashImage(const QString &path, QByteArray *image);

// True when the settings block is genuine. A block whose check word pair is not
// complementary carries no check and counts as genuine; one whose pair is
// complementary must carry the CRC-32 of the block taken with the default project
// stamp and the template word in place of the pair. An image too short to hold the
// directory and the settings block is refused.
bool settingsBlockGenuine(const QByteArray &image);

// Empty when the screen the settings block gives fits the largest panel (an image too short
// to give one is left to the settings check); else the message that refuses the image:
// a larger screen than any panel is no module's, and would size every layer past it.
QString screenSizeRefusal(const QByteArray &image);

}  // namespace vimbrel
