/*
 * Turns the project settings into BuildSettings. These hold the panel, rotation, chip, colour and
 * padding values that later steps read. They also hold a DeviceSettings, filled from the same
 * settings and the compile time, and sealed by writeSettingsBlock with the project stamp. Text
 * fields go through decimalOf, so malformed numbers become 0. The one exception is the command
 * header text, which commandHeaderBytes parses separately.
 */
#include "designer/flash/buildsettings.h"

#include "designer/common/valuetext.h"
#include "designer/project/projectsettings.h"
#include "shared/rotation.h"

namespace kestrune {

namespace sb = pelmora::settingsblock;

namespace {

// The designer keeps between 1 and 32 text languages.
constexpr int maxLanguages = 32;

// The field's text as a decimal number, 0 when it is not one.
qint64 decimalOf(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are ignored: " 800 " gives 800, while "80x" gives 0.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

}  // namespace

void commandHeaderBytes(const QString &text, quint8 out[2])
{
    const QByteArray bytes = text.toUtf8();
    // Only hex digits and "x"/"X" are kept, and collection stops at the eighth, so separators and
    // later characters are ignored.
    QByteArray collected;
    for (char c : bytes) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (hex || c == 'x' || c == 'X')
            collected.append(c);
        if (collected.size() == 8)
            break;
    }
    // With fewer than eight characters collected, the default header A5 5A is used; "5AA5"
    // collects only four.
    if (collected.size() < 8) {
        out[0] = 0xA5;
        out[1] = 0x5A;
        return;
    }
    // "0xA5 0x5A" collects "0xA50x5A". Indexes 2 and 3 are 'A' and '5', giving 0xA5; indexes 6 and
    // 7 are '5' and 'A', giving 0x5A.
    out[0] = hexPairToByte(QChar(collected[2]), QChar(collected[3]));
    out[1] = hexPairToByte(QChar(collected[6]), QChar(collected[7]));
}

BuildSettings collectBuildSettings(const ProjectSettings &p, const QDateTime &compileDateTime, quint32 projectStamp,
                                   StorageLog &log)
{
    BuildSettings b;
    const int chip = p.comboBox_ICType;
    // The RV110B PSRAM RGB model is treated as RV110B RGB for chipIndex only; d.modelIndex below
    // keeps the unmapped index.
    b.chipIndex = quint8(chip == sb::kModelRv110BPsramRgb ? sb::kModelRv110BRgb : chip);
    b.panelWidth = int(decimalOf(p.lineEdit_XSIZE));
    b.panelHeight = int(decimalOf(p.lineEdit_YSIZE));
    const int rot = p.comboBox_Rotate;
    // Any rotation index outside 1..3 becomes 0 here, but d.rotation later receives the raw combo
    // index.
    b.screenRotation = quint8(rot >= 1 && rot <= 3 ? rot : 0);
    const QSize design = pelmora::designSizeOf(QSize(b.panelWidth, b.panelHeight), b.screenRotation);
    b.designWidth = design.width();
    b.designHeight = design.height();
    b.colour24Bit = p.comboBox_RGBIF == 1 ? 1 : 0;
    const bool nand = p.comboBox_FalshType == 0;
    // Row padding applies only on NAND flash (flash type index 0) and only with the RV305 or RV306
    // model.
    b.rowPadding = nand && (b.chipIndex == sb::kModelRv305 || b.chipIndex == sb::kModelRv306) ? 1 : 0;
    log.append(QStringLiteral("Get UI message"));

    pelmora::DeviceSettings &d = b.device;
    const QDateTime local = compileDateTime.toLocalTime();
    // The time is converted to local time first, so every date field matches the local clock. The
    // year is stored as an offset from 2023 and clamped at 0: 2025 gives 2, and 2021 gives 0.
    d.yearOffset = qMax(0, local.date().year() - 2023);
    d.month = local.date().month();
    d.day = local.date().day();
    const QTime t = local.time();
    // For example, 13:05:09 gives 13*3600 + 5*60 + 9 = 47109.
    d.secondsOfDay = t.hour() * 3600 + t.minute() * 60 + t.second();
    d.modelIndex = chip;
    d.colourFormat = p.comboBox_RGBIF;
    b.colourFormat = p.comboBox_RGBIF;
    d.rotation = p.comboBox_Rotate;
    d.autoDimming = p.checkBox_AutoBL;
    d.keyBeep = p.checkBox_KeyBeep;
    d.initVariables = p.checkBoxInitVar;
    d.modbusMaster = p.checkBox_ModbusM;
    d.noReply = p.checkBox_NoFB;
    d.noCrc = p.checkBox_NoCRC;
    d.parity = p.comboBox_EOCheck == 2 ? pelmora::Parity::Odd
               : p.comboBox_EOCheck == 1 ? pelmora::Parity::Even : pelmora::Parity::None;
    d.baudIndex = p.comboBox_BAUD;
    commandHeaderBytes(p.lineEdit_StartBytes, d.header);
    d.flashSizeIndex = p.comboBox_FlhSize;
    d.nandFlash = nand;
    d.pclkFalling = p.checkBox_PCLK;
    d.hsyncHigh = p.checkBox_HSYNC;
    d.vsyncHigh = p.checkBox_VSYNC;
    d.deHigh = p.checkBox_DE;
    d.bgr = p.checkBox_BGR;
    d.panelWidth = quint16(b.panelWidth);
    d.panelHeight = quint16(b.panelHeight);
    d.vbpd = quint16(decimalOf(p.lineEdit_VBPD));
    d.vfpd = quint16(decimalOf(p.lineEdit_VFPD));
    d.vspw = quint16(decimalOf(p.lineEdit_VSPW));
    d.hbpd = quint16(decimalOf(p.lineEdit_HBPD));
    d.hfpd = quint16(decimalOf(p.lineEdit_HFPD));
    d.hspw = quint16(decimalOf(p.lineEdit_HSPW));
    d.supplierKey = quint32(parseHexField(p.lineEdit_RV_KEY));
    d.supplierVersion = pelmora::versionBytes(p.lineEdit_RV_VER);
    d.userKey = quint32(parseHexField(p.lineEdit_USER_KEY));
    d.userVersion = pelmora::versionBytes(p.lineEdit_UserVER);
    // A negative combo index, meaning no selection, becomes page 0.
    d.startPage = quint16(p.comboBox_SPage < 0 ? 0 : p.comboBox_SPage);
    d.gestureData = quint8(decimalOf(p.lineEdit_GeData));
    d.backlightNormal = quint8(decimalOf(p.lineEdit_BLON));
    d.backlightSleep = quint8(decimalOf(p.lineEdit_BLSP));
    d.dimmingHoldSeconds = quint16(decimalOf(p.lineEdit_KPTM));
    const qint64 volume = decimalOf(p.lineEdit_Volume);
    // A volume below 0 or above kMaxVolume is set to kMaxVolume, not to the nearer bound: -5 gives
    // kMaxVolume.
    d.volume = volume < 0 || volume > sb::kMaxVolume ? sb::kMaxVolume : int(volume);
    d.deviceAddress = quint8(parseHexField(p.lineEdit_DevAddr));
    const qint64 languages = decimalOf(p.lineEdit_LangueNum);
    // "0" or non-numeric text gives 1, and "40" gives 32; each correction is logged below.
    b.languageCount = languages < 1 ? 1 : int(qMin<qint64>(languages, maxLanguages));
    if (languages < 1)
        log.append(QStringLiteral("Number of languages \"%1\" is below 1: one language is built").arg(p.lineEdit_LangueNum));
    else if (languages > maxLanguages)
        log.append(QStringLiteral("Number of languages %1 is above %2: %2 languages are built").arg(languages).arg(maxLanguages));
    d.languageCount = b.languageCount;
    // The block is sealed last, so every device field must be set before this line to reach the
    // image.
    b.block = pelmora::writeSettingsBlock(d, projectStamp);
    return b;
}

// Copies only the fields the picture codec needs; the byte swap flag comes from the caller rather
// than the settings.
PictureCodecSettings codecSettingsOf(const BuildSettings &b, bool byteSwap565)
{
    PictureCodecSettings s;
    s.rowPadding = b.rowPadding;
    s.byteSwap565 = byteSwap565 ? 1 : 0;
    s.chipTypeIndex = b.chipIndex;
    s.rgb888Colour = b.colour24Bit;
    s.screenRotation = b.screenRotation;
    return s;
}

}  // namespace kestrune
