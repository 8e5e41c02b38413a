/*
 * Reads the header of each font file in a project's FontBin folder into 64-entry width, height and
 * encoding tables. scanFontBin resets the tables, sets the count from the last listed file and
 * fills the entry of each file whose header parses; encodingOf is the bounded lookup afterwards.
 */
#include "designer/flash/fontscan.h"

#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "shared/fontbinformat.h"

#include <QCoreApplication>

namespace kestrune {

namespace {
constexpr quint8 noEncoding = pelmora::fontbin::Unknown;
}

int FontScan::encodingOf(int fontId) const
{
    // count is a public field, so both bounds are checked; an id inside the count that had no file
    // still answers the unknown encoding, from the reset fill.
    if (fontId < 0 || fontId >= count || fontId >= maxScannedFonts)
        return noEncoding;
    return encoding[size_t(fontId)];
}

void scanFontBin(const QString &projectDir, FontScan &scan, StorageLog &log)
{
    const QString folder = projectDir + QStringLiteral("FontBin/");
    scan.fontBinFiles = listFontBins(folder);
    // Every entry is reset, so nothing of an earlier scan (or another project) survives.
    scan.width.fill(0);
    scan.height.fill(0);
    scan.encoding.fill(noEncoding);
    scan.count = 0;
    if (scan.fontBinFiles.isEmpty())
        return;
    // Only the last listed file sets the count: a last id of 3 gives count 4 even if ids 1 and 2
    // have no file, and their entries stay 0, 0 and unknown. A last file without an id gives -1 +
    // 1 = 0.
    int count = fontIdOf(scan.fontBinFiles.last()) + 1;
    if (count > maxScannedFonts) {
        showMessage(QCoreApplication::translate("MainWindow", "Too much fontxx.bin in the FontBin folder"),
                    QCoreApplication::translate("MainWindow", "Warning"));
        count = maxScannedFonts;
    }
    scan.count = qMax(0, count);
    for (const QString &entry : scan.fontBinFiles) {
        const int id = fontIdOf(entry);
        if (id < 0)
            continue;
        // The tables hold 64 entries, so a file beyond them is logged and skipped rather than
        // written out of range.
        if (id >= maxScannedFonts) {
            log.append(entry + QStringLiteral(" id is over 64"));
            continue;
        }
        QByteArray head;
        pelmora::fontbin::Header header;
        // A font holds more than its header.
        if (readFileHead(&head, pelmora::fontbin::kHeaderSize, folder + entry) <= pelmora::fontbin::kHeaderSize
            || !pelmora::fontbin::parseHeader(head, &header)) {
            log.append(entry + QStringLiteral(" is invalid"));
            continue;
        }
        scan.width[size_t(id)] = quint16(header.width);
        scan.height[size_t(id)] = quint16(header.height);
        scan.encoding[size_t(id)] = quint8(header.encoding);
    }
}

}  // namespace kestrune
