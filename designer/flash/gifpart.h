#pragma once
// The animation part (Gif/gif_all.bin): one (frame table address, frames) entry per gif
// id, then the converted block of every gif that some gif widget uses, in id order.

#include "designer/flash/partbuild.h"

#include <QVector>

namespace kestrune {

// One gif widget as the pages hold it.
struct GifUse {
    int page = 0;             // position in the page list
    QString lineKey;          // the widget's name and ":" ("gif_0:")
    QString gifName;          // file name in Gif/
    QString dataFormat;       // picture format name
};

// Marks flags[id] = 0x80 | format code for each use with 0 <= id < count (the last use of
// an id decides); logs a use whose id is count or more.
void checkGifIds(const QVector<GifUse> &uses, QVector<quint8> &flags, StorageLog &log);

// Directory pair: the table address (behind one 0xFF byte when start is odd) and the gif
// count (id of the last listed file + 1). No gif file, or a last file without an id: no
// part file, count 0. A conversion that fails, or a file that cannot be read or written,
// fails the part.
PartResult buildGifAll(const PartContext &context, const QVector<GifUse> &uses);

}  // namespace kestrune
