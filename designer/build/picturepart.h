#pragma once
// The picture part (Picture/picture_all.bin): one PictureDescriptor per page, then the
// converted page backgrounds, each distinct picture once, in page order.

#include "designer/build/partbuild.h"

#include <QStringList>

namespace kestrune {

struct PicturePartOptions {
    int icTypeIndex = 0;        // the MCU type list index (zip pages on 4, 6, 7)
    bool pageImageZip = false;  // "Page Image Zip"
    int panelWidth = 0;         // size recorded for colour pages
    int panelHeight = 0;
    int threads = 0;            // conversion threads; 0 the machine's cores
};

// backgrounds: per page, its picture file name in Picture/ or its "RGBColor(...)" text.
// Directory pair: table address (start, or start + 1 behind a 0xFF byte when start is
// odd) and the page count. A picture the emulator could not draw, or a file that cannot
// be written, fails the part.
PartResult buildPictureAll(const PartContext &context, const QStringList &backgrounds,
                           const PicturePartOptions &options);

}  // namespace kestrune
