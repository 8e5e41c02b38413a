#include "emulator/window/imagefile.h"

#include "shared/fileio.h"
#include "shared/packedtext.h"

#include <QtEndian>

namespace vimbrel {

namespace {

constexpr int settingsBlockOffset = 128;
constexpr int checkedBlockSize = 244;
// The check pair inside the block: the complement of the CRC, then the CRC.
constexpr int checkComplementAt = 236;
constexpr int checkCrcAt = 240;
// The directory and the settings block.
constexpr int minimumImageSize = 384;
// A module's flash holds at most 512 MB.
constexpr qint64 maximumImageSize = qint64(512) << 20;

}  // namespace

QString readFailMessage()
{
    return QStringLiteral("Read fail,please check the path!");
}

bool readFlashImage(const QString &path, QByteArray *image)
{
    return !path.isEmpty() && pelmora::readWholeFile(path, image, maximumImageSize);
}

bool settingsBlockGenuine(const QByteArray &image)
{
    if (image.size() < minimumImageSize)
        return false;
    QByteArray block = image.mid(settingsBlockOffset, checkedBlockSize);
    auto *bytes = reinterpret_cast<uchar *>(block.data());
    const quint32 complement = qFromLittleEndian<quint32>(bytes + checkComplementAt);
    const quint32 crc = qFromLittleEndian<quint32>(bytes + checkCrcAt);
    if (crc != ~complement)
        return true;
    qToLittleEndian<quint32>(pelmora::defaultProjectKey, bytes + checkComplementAt);
    qToLittleEndian<quint32>(pelmora::crcTemplateWord, bytes + checkCrcAt);
    return pelmora::crc32(block) == ~complement;
}

}  // namespace vimbrel
