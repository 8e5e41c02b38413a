#pragma once
// The 256-byte device configuration block that the flash image carries at byte 128: the
// project settings the module reads at start-up. The designer writes it (writeSettingsBlock);
// the emulator's engine and its window read its fields through settingsBlockFields, and its
// window reads the check pair through settingsBlockCarriesCheck and settingsBlockVerifies.
// Multi-byte fields are little-endian.
//
//   0      build year - 2023 (0 before 2023)      36-43  supplier version, 8 Latin-1 bytes
//   1      build month                              44-47  user key ("User ID")
//   2      build day                                48-55  user version, 8 Latin-1 bytes
//   3-5    build time of day, seconds (u24)         56-57  start page
//   6      model (MCU type) index 0..10             58     gesture data
//   7      colour format: 0 RGB565, 1 RGB888        59     normal backlight level
//   8      rotation index 0..3 (0, 90, 180, 270)    60     sleep backlight level
//   9      bit 0 auto dimming, 1 key beep,          61-62  dimming hold time, seconds
//          2 initialise variables                   63     volume 0..16
//   10     bit 0 Modbus master, 1 no reply,         64     device address
//          2 no CRC, bits 3-4 parity (0, 08, 18)    65     number of languages
//   11     baud rate index 0..9                     66-235 filler: low byte of CRC-32 table[k]
//   12-13  command frame header bytes               236-239 complement of 240-243
//   14     bits 0-6 flash size index 0..8,          240-243 keyed CRC-32 (see sealSettingsBlock)
//          bit 7 NAND flash (row padding with       244-255 0xFF; the image assembly puts the
//          model 3 or 4)                                    image length, CRC and complement here
//   15     bit 0 PCLK falling, 1 HSYNC high, 2 VSYNC high, 3 DE high, 4 BGR
//   16-31  panel width, height, VBPD, VFPD, VSPW, HBPD, HFPD, HSPW (u16 each)
//   32-35  supplier key

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace pelmora {

namespace settingsblock {
constexpr int kSize = 256;
constexpr int kImageOffset = 128;   // where the block lies in the flash image

constexpr int kYear = 0;
constexpr int kMonth = 1;
constexpr int kDay = 2;
constexpr int kTimeOfDay = 3;       // u24
constexpr int kModel = 6;
constexpr int kColourFormat = 7;
constexpr int kRotation = 8;
constexpr int kAppFlags = 9;
constexpr int kCommFlags = 10;
constexpr int kBaud = 11;
constexpr int kHeader = 12;         // 2 bytes
constexpr int kFlash = 14;
constexpr int kPolarity = 15;
constexpr int kPanelWidth = 16;
constexpr int kPanelHeight = 18;
// The largest panel side a project can have: the block holds 16 bits, the emulator shows
// at most 4096 pixels a side, and the designer reads no larger XSIZE or YSIZE.
constexpr int kMaxPanelSide = 4096;
constexpr int kVbpd = 20;
constexpr int kVfpd = 22;
constexpr int kVspw = 24;
constexpr int kHbpd = 26;
constexpr int kHfpd = 28;
constexpr int kHspw = 30;
constexpr int kSupplierKey = 32;
constexpr int kSupplierVersion = 36; // 8 bytes
constexpr int kUserKey = 44;
constexpr int kUserVersion = 48;     // 8 bytes
constexpr int kStartPage = 56;
constexpr int kGestureData = 58;
constexpr int kBacklightNormal = 59;
constexpr int kBacklightSleep = 60;
constexpr int kDimmingHold = 61;
constexpr int kVolume = 63;
constexpr int kDeviceAddress = 64;
constexpr int kLanguageCount = 65;
constexpr int kFillerStart = 66;
constexpr int kCheckComplement = 236;
constexpr int kCheckCrc = 240;
constexpr int kTail = 244;           // 12 bytes
constexpr int kVersionSize = 8;

// Byte 9
constexpr quint8 kAutoDimmingBit = 0x01;
constexpr quint8 kKeyBeepBit = 0x02;
constexpr quint8 kInitVariablesBit = 0x04;
// Byte 10
constexpr quint8 kModbusMasterBit = 0x01;
constexpr quint8 kNoReplyBit = 0x02;
constexpr quint8 kNoCrcBit = 0x04;
constexpr quint8 kParityMask = 0x18;
constexpr quint8 kParityEven = 0x08;
constexpr quint8 kParityOdd = 0x18;
// Byte 14
constexpr quint8 kFlashSizeMask = 0x7F;
constexpr quint8 kNandFlashBit = 0x80;   // with model 3 or 4: pixel rows are padded
// Byte 15
constexpr quint8 kPclkFallingBit = 0x01;
constexpr quint8 kHsyncHighBit = 0x02;
constexpr quint8 kVsyncHighBit = 0x04;
constexpr quint8 kDeHighBit = 0x08;
constexpr quint8 kBgrBit = 0x10;

// Model indexes (the MCU type list).
constexpr int kModelRv305 = 3;
constexpr int kModelRv306 = 4;
constexpr int kModelRv410 = 5;
constexpr int kModelRv110BRgb = 8;
constexpr int kModelRv110BPsramRgb = 10;
constexpr int kModelCount = 11;          // 0..10
constexpr int kMaxVolume = 16;
}  // namespace settingsblock

enum class Parity { None = 0, Even = 1, Odd = 2 };

// The block's fields as values. Raw bytes are kept as stored: a value wider than its field
// is cut to the field's low bits by the writer.
struct DeviceSettings {
    int yearOffset = 0;          // build year - 2023
    int month = 1;
    int day = 1;
    int secondsOfDay = 0;        // 0..86399
    int modelIndex = 0;          // 0..10; 10 is written as 10
    int colourFormat = 0;        // 0 RGB565, 1 RGB888
    int rotation = 0;            // 0..3
    bool autoDimming = false;
    bool keyBeep = false;
    bool initVariables = false;
    bool modbusMaster = false;
    bool noReply = false;
    bool noCrc = false;
    Parity parity = Parity::None;
    int parityBits = 0;          // bits 3-4 of byte 10 as stored (0..3); the writer ignores it
    int baudIndex = 0;           // 0..9
    quint8 header[2] = {0xA5, 0x5A};
    int flashSizeIndex = 0;      // 0..8
    bool nandFlash = false;
    bool pclkFalling = false;
    bool hsyncHigh = false;
    bool vsyncHigh = false;
    bool deHigh = false;
    bool bgr = false;
    quint16 panelWidth = 0;
    quint16 panelHeight = 0;
    quint16 vbpd = 0, vfpd = 0, vspw = 0, hbpd = 0, hfpd = 0, hspw = 0;
    quint32 supplierKey = 0;
    QByteArray supplierVersion;  // 8 bytes as stored
    quint32 userKey = 0;
    QByteArray userVersion;      // 8 bytes as stored
    quint16 startPage = 0;
    quint8 gestureData = 0;
    quint8 backlightNormal = 0;
    quint8 backlightSleep = 0;
    quint16 dimmingHoldSeconds = 0;
    int volume = 0;              // 0..16
    quint8 deviceAddress = 0;
    int languageCount = 1;       // as stored (0..255)

    // Pixel rows are padded to 4 pixels for models RV305 and RV306 on NAND flash.
    bool rowPadding() const;
};

// The eight version bytes of a text: its first eight Latin-1 characters, or the text
// followed by "0" characters up to eight ("V3.20" gives "V3.20000").
QByteArray versionBytes(const QString &text);

// The whole block for the settings, sealed with the stamp (bytes 236-243), bytes 244-255
// 0xFF. Versions shorter than 8 bytes are filled with "0"; longer ones are cut.
QByteArray writeSettingsBlock(const DeviceSettings &settings, quint32 projectStamp);

// Puts the check pair into bytes 236-243: the CRC-32 (shared/packedtext.h) over bytes 0-243
// taken with projectStamp in 236-239 and crcTemplateWord in 240-243, stored in 240-243, and
// its complement in 236-239. The block must be kSize bytes.
void sealSettingsBlock(QByteArray &block, quint32 projectStamp);

// True when the block is kSize bytes and bytes 236-239 are the complement of 240-243: the
// block carries a check pair.
bool settingsBlockCarriesCheck(const QByteArray &block);

// True when the block carries a check pair (settingsBlockCarriesCheck) and the keyed CRC under
// the stamp reproduces 240-243.
bool settingsBlockVerifies(const QByteArray &block, quint32 projectStamp);

// The block of a flash image: image bytes 128..383, those beyond the image's end 0.
QByteArray settingsBlockOf(const QByteArray &image);

// Every field of a block as stored: no check pair and no range is tested (a model, baud or
// volume outside its list is kept as it is, for the reader to bound or fall back), and the
// bytes beyond a block shorter than kSize read 0.
DeviceSettings settingsBlockFields(const QByteArray &block);

}  // namespace pelmora
