#pragma once
// The build settings: the project settings turned into the device configuration block of
// the flash image (shared/settingsblock.h) and the values every later build step reads.

#include "designer/flash/partbuild.h"
#include "shared/settingsblock.h"

#include <QByteArray>
#include <QDateTime>

namespace kestrune {

struct ProjectSettings;

struct BuildSettings {
    quint8 screenRotation = 0;   // rotation index when 1, 2 or 3, else 0
    int panelWidth = 0;
    int panelHeight = 0;
    int designWidth = 0;         // the panel size, exchanged for rotations 1 and 3
    int designHeight = 0;
    quint8 chipIndex = 0;        // the MCU type index, 10 taken as 8
    int colourFormat = 0;        // 0 RGB565, 1 RGB888
    quint8 colour24Bit = 0;
    quint8 rowPadding = 0;       // models 3 and 4 on NAND flash
    int languageCount = 1;       // the language setting, 1 to 32
    pelmora::DeviceSettings device;
    QByteArray block;            // the sealed 256-byte block
};

// The command frame header bytes of a header text: of its UTF-8 bytes, the hex digits and
// "x"/"X" are collected; with eight collected, characters 3-4 and 7-8 give the two bytes;
// fewer give 0xA5, 0x5A.
void commandHeaderBytes(const QString &text, quint8 out[2]);

// Collects the settings and logs "Get UI message". A language setting below 1 counts as 1
// with a log line. The start page is the list index (0 when none is chosen).
BuildSettings collectBuildSettings(const ProjectSettings &settings, const QDateTime &compileDateTime,
                                   quint32 projectStamp, StorageLog &log);

// The picture codec's settings of the build.
PictureCodecSettings codecSettingsOf(const BuildSettings &settings, bool byteSwap565);

}  // namespace kestrune
