#include "emulator/window/imagefile.h"

#include "shared/fileio.h"
#include "shared/packedtext.h"
#include "shared/settingsblock.h"

namespace vimbrel {

namespace {

namespace block = pelmora::settingsblock;

// The directory and the settings block.
constexpr int minimumImageSize = block::kImageOffset + block::kSize;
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
    const QByteArray settings = pelmora::settingsBlockOf(image);
    // The emulator's rule: a block without a complementary pair carries no check and loads.
    if (!pelmora::settingsBlockCarriesCheck(settings))
        return true;
    return pelmora::settingsBlockVerifies(settings, pelmora::defaultProjectKey);
}

QString screenSizeRefusal(const QByteArray &image)
{
    if (image.size() < minimumImageSize)
        return QString();
    const pelmora::DeviceSettings settings = pelmora::settingsBlockFields(pelmora::settingsBlockOf(image));
    if (settings.panelWidth <= block::kMaxPanelSide && settings.panelHeight <= block::kMaxPanelSide)
        return QString();
    return QStringLiteral("The image's screen %1*%2 is larger than %3*%3: the image is not loaded.")
        .arg(settings.panelWidth)
        .arg(settings.panelHeight)
        .arg(block::kMaxPanelSide);
}

}  // namespace vimbrel
