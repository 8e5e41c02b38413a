#pragma once
// The picture part (Picture/picture_all.bin): one PictureDescriptor per page, then the
// converted page backgrounds, each distinct picture once, in page order.

#include "designer/flash/partbuild.h"
#include "designer/flash/pictureitems.h"

#include <QSize>
#include <QStringList>

namespace kestrune {

struct PicturePartOptions {
    int icTypeIndex = 0;        // the MCU type list index (zip pages on 4, 6, 7)
    bool pageImageZip = false;  // "Page Image Zip"
    int panelWidth = 0;         // size recorded for colour pages
    int panelHeight = 0;
    int threads = 0;            // conversion threads; 0 the machine's cores
    // The page pictures converted ahead of the part (taken when they are this part's
    // jobs); null: the part converts them.
    PictureConversions *convertedAhead = nullptr;
};

// The conversions of the page pictures: each distinct picture once, in page order.
// jobOfPage: per page its job, or -1 (a colour page or a repeat); firstPageOf: per page
// the first page with the same picture, or -1; refusalOfPage: per page, why its picture
// name is refused (resourceFilePath), or empty.
QVector<PictureJob> pagePictureJobs(const PartContext &context, const QStringList &backgrounds,
                                    const PicturePartOptions &options, QVector<int> *jobOfPage = nullptr,
                                    QVector<int> *firstPageOf = nullptr, QStringList *refusalOfPage = nullptr);

// backgrounds: per page, its picture file name in Picture/ or its "RGBColor(...)" text.
// A name that resourceFilePath refuses (one that leaves Picture/ or passes a symbolic link
// below it) is not read: the log names it and the page gets the entry of a picture that
// cannot be read (no job in pagePictureJobs either).
// Directory pair: table address (start, or start + 1 behind a 0xFF byte when start is
// odd) and the page count. A picture the emulator could not draw, or a file that cannot
// be written, fails the part.
PartResult buildPictureAll(const PartContext &context, const QStringList &backgrounds,
                           const PicturePartOptions &options);

// The page's background size in panel orientation, the frame its widgets are turned in:
// pageSizeOf with the design size, width and height exchanged for rotations 1 and 3; 0 x 0,
// as for a picture that cannot be read, when resourceFilePath refuses the page's name.
QSize pictureSize(const QString &projectDir, const QStringList &backgrounds, int page, int rotation,
                  int designWidth, int designHeight);

}  // namespace kestrune
