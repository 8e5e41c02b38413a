/*
 * Turns a flash image's settings block into display texts and list positions for the Information
 * page and the setting information window. Both imageInfoOf and settingsViewOf refuse images of
 * 1024 bytes or less, then read the block through pelmora::settingsBlockFields. Out-of-range
 * indexes fall back to fixed table entries or fixed positions, so the windows never index past
 * their lists.
 */
#include "emulator/window/imageinfo.h"

#include "emulator/window/pathfiles.h"

#include "shared/settingsblock.h"


namespace vimbrel {

namespace {

// imageHasSettings needs more than 1024 bytes.
constexpr int minimumImageSize = 1025;

QString tableText(const QStringList &table, int index, const QString &fallback)
{
    // Any index outside the table, negative or too large, gives the fallback text.
    return index >= 0 && index < table.size() ? table.at(index) : fallback;
}

// A version field: its bytes before the first zero byte, as UTF-8.
QString versionText(QByteArray bytes)
{
    // A field without a zero byte is used whole; "V1.2" followed by zeros becomes "V1.2".
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

pelmora::DeviceSettings settingsOf(const QByteArray &image)
{
    return pelmora::settingsBlockFields(pelmora::settingsBlockOf(image));
}

}  // namespace

const QStringList &modelNameTable()
{
    static const QStringList names = {"RV201",  "RV202C", "RV202D",      "RV305",       "RV306",
                                      "RV410",  "RV110A", "RV110B(MCU)", "RV110B(RGB)", "RV110B(QSPI)"};
    return names;
}

const QStringList &baudRateTable()
{
    static const QStringList rates = {"9600",   "19200",  "38400",  "57600",  "115200",
                                      "230400", "256000", "460800", "921600", "1382400"};
    return rates;
}

const QStringList &flashSizeTable()
{
    static const QStringList sizes = {"2MB", "4MB", "8MB", "16MB", "32MB", "64MB", "128MB", "256MB", "512MB"};
    return sizes;
}

bool imageHasSettings(const QByteArray &image)
{
    return image.size() >= minimumImageSize;
}

std::optional<ImageInfo> imageInfoOf(const QByteArray &image)
{
    if (!imageHasSettings(image))
        return std::nullopt;
    const pelmora::DeviceSettings s = settingsOf(image);
    ImageInfo info;
    // Only the low four bits choose the model: 0x13 gives index 3, "RV305"; indexes 10 to 15 give
    // "RVxxxx".
    info.icType = tableText(modelNameTable(), s.modelIndex & 0x0F, QStringLiteral("RVxxxx"));
    info.rgbFormat = s.colourFormat == 0 ? QStringLiteral("RGB565") : QStringLiteral("RGB888");
    // The baud index is masked the same way; low bits of 4 give "115200".
    info.baudRate = tableText(baudRateTable(), s.baudIndex & 0x0F, QStringLiteral("115200"));
    // The flash size index is not masked; any value past 8 gives "16MB".
    info.flashSize = tableText(flashSizeTable(), s.flashSizeIndex, QStringLiteral("16MB"));
    info.editorVersion = versionText(s.supplierVersion);
    info.userId = hexText(qint32(s.userKey), 8);
    info.userVersion = versionText(s.userVersion);
    info.deviceAddress = hexText(s.deviceAddress, 2);
    info.screenWidth = s.panelWidth;
    info.screenHeight = s.panelHeight;
    // A 800 by 480 screen reads "800*480".
    info.resolution = numberText(info.screenWidth) + QLatin1Char('*') + numberText(info.screenHeight);
    return info;
}

QString fileSizeText(qint64 bytes)
{
    // Divides by 2^20; 1,572,864 bytes give "1.50 MB".
    return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

std::optional<SettingsView> settingsViewOf(const QByteArray &image)
{
    if (!imageHasSettings(image))
        return std::nullopt;
    const pelmora::DeviceSettings s = settingsOf(image);
    SettingsView v;
    const int model = s.modelIndex;
    // Unlike imageInfoOf, the whole byte is checked here: any model above 9 selects position 3.
    v.icTypeIndex = model <= 9 ? model : 3;
    v.rgbIndex = s.colourFormat == 0 ? 0 : 1;
    v.rotateIndex = s.rotation <= 3 ? s.rotation : 0;
    v.autoDimming = s.autoDimming;
    v.keyBeep = s.keyBeep;
    v.initVariables = s.initVariables;
    v.modbusMaster = s.modbusMaster;
    v.noReply = s.noReply;
    v.noCrc = s.noCrc;
    // Only 1 (Even) and 2 (Odd) are kept; any other value shows None.
    v.parityIndex = s.parityBits == 1 || s.parityBits == 2 ? s.parityBits : 0;
    v.baudIndex = s.baudIndex <= 9 ? s.baudIndex : 4;
    const QString first = hexText(s.header[0], 2);
    const QString second = hexText(s.header[1], 2);
    v.startBytes = first + QLatin1Char(',') + second;
    // The header texts carry a "0x" prefix; right(2) keeps the digits, so "0x5A" and "0xA5" give
    // "5AA5".
    v.frameHeader = first.right(2) + second.right(2);
    v.flashSizeIndex = s.flashSizeIndex <= 8 ? s.flashSizeIndex : 3;
    // Only model position 3 has a flash type to show; every other model gets -1 and the combo
    // selects nothing.
    v.flashTypeIndex = v.icTypeIndex == 3 ? (s.nandFlash ? 0 : 1) : -1;
    v.pclkFalling = s.pclkFalling;
    v.hsyncHigh = s.hsyncHigh;
    v.vsyncHigh = s.vsyncHigh;
    v.deHigh = s.deHigh;
    v.bgr = s.bgr;
    v.xSize = numberText(s.panelWidth);
    v.ySize = numberText(s.panelHeight);
    // Models without an RGB panel have no timing to show.
    const bool panelTiming = !(model <= 2 || model == 6 || model == 7);
    if (panelTiming) {
        v.vbpd = numberText(s.vbpd);
        v.vfpd = numberText(s.vfpd);
        v.vspw = numberText(s.vspw);
        v.hbpd = numberText(s.hbpd);
        v.hfpd = numberText(s.hfpd);
        v.hspw = numberText(s.hspw);
    }
    v.userKey = hexText(qint32(s.userKey), 8);
    v.userVersion = versionText(s.userVersion);
    v.startPage = s.startPage;
    v.gestureData = numberText(s.gestureData);
    v.backlightNormal = numberText(s.backlightNormal);
    v.backlightSleep = numberText(s.backlightSleep);
    v.holdTime = numberText(s.dimmingHoldSeconds);
    // A volume of 17 or more shows 10.
    v.volume = numberText(s.volume < 17 ? s.volume : 10);
    v.deviceAddress = hexText(s.deviceAddress, 2);
    v.languageCount = numberText(s.languageCount);
    return v;
}

}  // namespace vimbrel
