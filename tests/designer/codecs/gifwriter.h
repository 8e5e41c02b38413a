#pragma once
// Writes small animated GIF files for tests (Qt reads GIF but cannot write it).
// Every frame covers the whole screen; pixels with alpha below 128 are transparent.
// The LZW stream is written without compression (a clear code every 250 codes).

#include <QImage>
#include <QList>
#include <QString>

namespace codectest {

bool writeGif(const QString &path, const QList<QImage> &frames);

}  // namespace codectest
