#include "emulator/window/imageinfo.h"

#include "emulator/window/pathfiles.h"

#include "shared/settingsblock.h"


namespace vimbrel {

namespace {

namespace block = pelmora::settingsblock;

constexpr int configOffset = block::kImageOffset;
constexpr int configSize = block::kSize;
constexpr int minimumImageSize = 1025;

// Config block bytes read by the views.
enum ConfigByte {
    ModelByte = block::kModel,
    ColourFormatByte = block::kColourFormat,
    RotationByte = block::kRotation,
    OptionsByte = block::kAppFlags,
    SerialByte = block::kCommFlags,
    BaudByte = block::kBaud,
    HeaderFirstByte = block::kHeader,
    HeaderSecondByte = block::kHeader + 1,
    FlashByte = block::kFlash,
    PolarityByte = block::kPolarity,
    WidthWord = block::kPanelWidth,
    HeightWord = block::kPanelHeight,
    TimingWords = block::kVbpd,
    EditorVersionText = block::kSupplierVersion,
    UserIdWord = block::kUserKey,
    UserVersionText = block::kUserVersion,
    StartPageWord = block::kStartPage,
    GestureByte = block::kGestureData,
    BacklightByte = block::kBacklightNormal,
    SleepBacklightByte = block::kBacklightSleep,
    HoldTimeWord = block::kDimmingHold,
    VolumeByte = block::kVolume,
    DeviceAddressByte = block::kDeviceAddress,
    LanguageCountByte = block::kLanguageCount,
};

QString tableText(const QStringList &table, int index, const QString &fallback)
{
    return index >= 0 && index < table.size() ? table.at(index) : fallback;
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

ConfigBytes::ConfigBytes(const QByteArray &image) : m_block(image.mid(configOffset, configSize))
{
    m_block.append(QByteArray(configSize - m_block.size(), '\0'));
}

quint8 ConfigBytes::byte(int n) const
{
    return n >= 0 && n < configSize ? quint8(m_block.at(n)) : quint8(0);
}

quint16 ConfigBytes::word(int n) const
{
    return quint16(byte(n) | (byte(n + 1) << 8));
}

quint32 ConfigBytes::dword(int n) const
{
    return quint32(word(n)) | (quint32(word(n + 2)) << 16);
}

QString ConfigBytes::text(int n, int count) const
{
    QByteArray bytes = m_block.mid(n, count);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

bool imageHasSettings(const QByteArray &image)
{
    return image.size() >= minimumImageSize;
}

std::optional<ImageInfo> imageInfoOf(const QByteArray &image)
{
    if (!imageHasSettings(image))
        return std::nullopt;
    const ConfigBytes c(image);
    ImageInfo info;
    info.icType = tableText(modelNameTable(), c.byte(ModelByte) & 0x0F, QStringLiteral("RVxxxx"));
    info.rgbFormat = c.byte(ColourFormatByte) == 0 ? QStringLiteral("RGB565") : QStringLiteral("RGB888");
    info.baudRate = tableText(baudRateTable(), c.byte(BaudByte) & 0x0F, QStringLiteral("115200"));
    info.flashSize = tableText(flashSizeTable(), c.byte(FlashByte) & 0x7F, QStringLiteral("16MB"));
    info.editorVersion = c.text(EditorVersionText, 8);
    info.userId = hexText(qint32(c.dword(UserIdWord)), 8);
    info.userVersion = c.text(UserVersionText, 8);
    info.deviceAddress = hexText(c.byte(DeviceAddressByte), 2);
    info.screenWidth = c.word(WidthWord);
    info.screenHeight = c.word(HeightWord);
    info.resolution = numberText(info.screenWidth) + QLatin1Char('*') + numberText(info.screenHeight);
    return info;
}

QString fileSizeText(qint64 bytes)
{
    return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

std::optional<SettingsView> settingsViewOf(const QByteArray &image)
{
    if (!imageHasSettings(image))
        return std::nullopt;
    const ConfigBytes c(image);
    SettingsView v;
    const int model = c.byte(ModelByte);
    v.icTypeIndex = model <= 9 ? model : 3;
    v.rgbIndex = c.byte(ColourFormatByte) == 0 ? 0 : 1;
    v.rotateIndex = c.byte(RotationByte) <= 3 ? c.byte(RotationByte) : 0;
    v.autoDimming = c.bit(OptionsByte, 0);
    v.keyBeep = c.bit(OptionsByte, 1);
    v.initVariables = c.bit(OptionsByte, 2);
    v.modbusMaster = c.bit(SerialByte, 0);
    v.noReply = c.bit(SerialByte, 1);
    v.noCrc = c.bit(SerialByte, 2);
    const int parity = (c.byte(SerialByte) >> 3) & 3;
    v.parityIndex = parity == 1 || parity == 2 ? parity : 0;
    v.baudIndex = c.byte(BaudByte) <= 9 ? c.byte(BaudByte) : 4;
    const QString first = hexText(c.byte(HeaderFirstByte), 2);
    const QString second = hexText(c.byte(HeaderSecondByte), 2);
    v.startBytes = first + QLatin1Char(',') + second;
    v.frameHeader = first.right(2) + second.right(2);
    const int flash = c.byte(FlashByte) & 0x7F;
    v.flashSizeIndex = flash <= 8 ? flash : 3;
    v.flashTypeIndex = v.icTypeIndex == 3 ? (c.bit(FlashByte, 7) ? 0 : 1) : -1;
    v.pclkFalling = c.bit(PolarityByte, 0);
    v.hsyncHigh = c.bit(PolarityByte, 1);
    v.vsyncHigh = c.bit(PolarityByte, 2);
    v.deHigh = c.bit(PolarityByte, 3);
    v.bgr = c.bit(PolarityByte, 4);
    v.xSize = numberText(c.word(WidthWord));
    v.ySize = numberText(c.word(HeightWord));
    // Models without an RGB panel have no timing to show.
    const bool panelTiming = !(model <= 2 || model == 6 || model == 7);
    if (panelTiming) {
        QString *timing[] = {&v.vbpd, &v.vfpd, &v.vspw, &v.hbpd, &v.hfpd, &v.hspw};
        for (int i = 0; i < 6; ++i)
            *timing[i] = numberText(c.word(TimingWords + 2 * i));
    }
    v.userKey = hexText(qint32(c.dword(UserIdWord)), 8);
    v.userVersion = c.text(UserVersionText, 8);
    v.startPage = c.word(StartPageWord);
    v.gestureData = numberText(c.byte(GestureByte));
    v.backlightNormal = numberText(c.byte(BacklightByte));
    v.backlightSleep = numberText(c.byte(SleepBacklightByte));
    v.holdTime = numberText(c.word(HoldTimeWord));
    v.volume = numberText(c.byte(VolumeByte) < 17 ? c.byte(VolumeByte) : 10);
    v.deviceAddress = hexText(c.byte(DeviceAddressByte), 2);
    v.languageCount = numberText(c.byte(LanguageCountByte));
    return v;
}

}  // namespace vimbrel
