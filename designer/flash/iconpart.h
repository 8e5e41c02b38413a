#pragma once
// The icon part (Icon/icon_all.bin): per language a block of C PictureDescriptors (the
// used icons of Icon/, then the needle frames of Needle/), then the converted items in
// the order their addresses were given out: default icons, frames, language icons.

#include "designer/flash/iconrefcheck.h"
#include "designer/flash/partbuild.h"

namespace kestrune {

struct IconPartOptions {
    bool needleZip = false;     // "Needle data type" aRGB4444 Zip
    int threads = 0;            // conversion threads; 0 the machine's cores
};

// The folder of language k (1..): the first sub-folder of Icon/ (by name ignoring case)
// whose name begins with k as four digits, else those four digits.
QString iconLanguageFolder(const QString &projectDir, int language);

// iconFiles: the picture files of Icon/ (listPictureFiles). Directory pair: the table
// address (the start, odd or even) and C. The language count is the context's. A picture
// the emulator could not draw, or a file that cannot be written, fails the part.
PartResult buildIconAll(const PartContext &context, const QStringList &iconFiles,
                        const QVector<IconRefWidget> &references, const IconPartOptions &options);

}  // namespace kestrune
