#pragma once
// One pass of the engine over an untrusted flash image: start-up, then every picture,
// icon, glyph and text operation over whatever the image's tables and the given bytes say.
// The corruption test and the fuzz target share it.

#include <QByteArray>
#include <cstdint>

namespace vimbrel::test {

// A well-formed image with pictures of every form, an icon table, a font and a page
// picture, for the corruption test to spoil.
QByteArray fuzzSeedImage();

// Loads image as the engine's flash and draws everything its tables name; `steer` picks
// rectangles, modes and texts. Never reads outside the image.
void exerciseEngine(const QByteArray &image, const QByteArray &steer);

}  // namespace vimbrel::test
