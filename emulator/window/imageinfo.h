#pragma once
// What the Information page and the setting information window show of a loaded
// image: the values of its settings block (the 256 bytes at image offset 128, read through
// pelmora::settingsBlockFields, bytes beyond the image 0) as texts and list positions.
// Values outside the name tables fall back to fixed entries.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vimbrel {

const QStringList &modelNameTable();
const QStringList &baudRateTable();
const QStringList &flashSizeTable();

// An image that carries settings worth showing is longer than 1024 bytes.
bool imageHasSettings(const QByteArray &image);

// The Information page's value labels.
struct ImageInfo {
    QString icType;
    QString rgbFormat;
    QString baudRate;
    QString flashSize;
    QString editorVersion;
    QString userId;
    QString userVersion;
    QString deviceAddress;
    QString resolution;
    int screenWidth = 0;
    int screenHeight = 0;
};

// Nothing for an image of 1024 bytes or less.
std::optional<ImageInfo> imageInfoOf(const QByteArray &image);

// "1.50 MB" for 1,572,864 bytes.
QString fileSizeText(qint64 bytes);

// What the setting information window shows; list positions of -1 select nothing.
struct SettingsView {
    int icTypeIndex = 0;
    int rgbIndex = 0;
    int rotateIndex = 0;
    bool autoDimming = false;
    bool keyBeep = false;
    bool initVariables = false;
    bool modbusMaster = false;
    bool noReply = false;
    bool noCrc = false;
    int parityIndex = 0;
    int baudIndex = 0;
    QString startBytes;   // "0x5A,0xA5"
    QString frameHeader;  // "5AA5"
    int flashSizeIndex = 0;
    int flashTypeIndex = -1;
    bool pclkFalling = false;
    bool hsyncHigh = false;
    bool vsyncHigh = false;
    bool deHigh = false;
    bool bgr = false;
    QString xSize, ySize, vbpd, vfpd, vspw, hbpd, hfpd, hspw;
    QString userKey;
    QString userVersion;
    int startPage = 0;
    QString gestureData, backlightNormal, backlightSleep, holdTime, volume, deviceAddress, languageCount;
};

// Nothing for an image of 1024 bytes or less.
std::optional<SettingsView> settingsViewOf(const QByteArray &image);

}  // namespace vimbrel
