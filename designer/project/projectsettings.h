#pragma once
// The project settings file (<project>.ini beside the .uiprj), its version check, its
// value readers, and uiprj_path.ini (the last project folder) beside the programs.

#include "designer/common/valuetext.h"
#include "shared/packedtext.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace kestrune {

class ProjectSession;

// The values of the project-setting dialog's controls (and the File Timestamp dialog's
// check box), named after the controls. Lists hold their entry index (-1: none selected).
struct ProjectSettings {
    QString lineEdit_USER_KEY = hexText(pelmora::defaultProjectKey, 8);
    QString lineEdit_UserVER = QStringLiteral("V3.20");
    QString lineEdit_RV_KEY = hexText(pelmora::defaultProjectKey, 8);
    QString lineEdit_RV_VER = QStringLiteral("V3.20");
    int comboBox_BAUD = 4;
    int comboBox_EOCheck = 0;
    bool checkBox_ModbusM = false;
    bool checkBox_NoFB = false;
    bool checkBox_NoCRC = false;
    QString lineEdit_StartBytes = QStringLiteral("0x5A,0xA5");
    QString lineEdit_DevAddr = QStringLiteral("0x01");
    QString lineEdit_DevNum = QStringLiteral("1");
    int comboBox_ICType = 3;
    QString lineEdit_XSIZE = QStringLiteral("800");
    QString lineEdit_YSIZE = QStringLiteral("480");
    QString lineEdit_VBPD = QStringLiteral("20");
    QString lineEdit_VFPD = QStringLiteral("12");
    QString lineEdit_VSPW = QStringLiteral("3");
    QString lineEdit_HBPD = QStringLiteral("140");
    QString lineEdit_HFPD = QStringLiteral("160");
    QString lineEdit_HSPW = QStringLiteral("20");
    bool checkBox_PCLK = true;
    bool checkBox_HSYNC = true;
    bool checkBox_VSYNC = true;
    bool checkBox_DE = true;
    bool checkBox_BGR = false;
    int comboBox_RGBIF = 0;
    int comboBox_Rotate = 0;
    int comboBox_FalshType = 1;
    int comboBox_FlhSize = 3;
    bool checkBox_AutoBL = false;
    QString lineEdit_BLON = QStringLiteral("63");
    QString lineEdit_BLSP = QStringLiteral("20");
    QString lineEdit_KPTM = QStringLiteral("5");
    bool checkBox_KeyBeep = false;
    bool checkBoxInitVar = true;
    int comboBox_SPage = 0;
    int startPageCount = 2;  // the number of entries of comboBox_SPage
    QString lineEdit_Volume = QStringLiteral("10");
    bool checkBox_GBKCode = true;
    bool checkBox_PageImageZip = false;
    bool pageImageZipEnabled = false;
    int comboBox_NdlDType = 0;
    QString lineEdit_LangueNum = QStringLiteral("1");
    bool checkBox_ByteSwap = false;
    QString lineEdit_GeData = QStringLiteral("50");
    bool checkBox_aRGB_Png = true;
    bool checkBox_Time = false;  // File Timestamp dialog: "Fixed Timestamp"
};

// What the dialog and the window do when the reader selects a chip type.
struct SettingsReaction {
    // The dialog's reaction to a change of the selected chip entry (runs before the later
    // keys are applied, so the stored values win).
    std::function<void(ProjectSettings &, int index)> chipTypeChanged;
    // The window's ICType_Change, called with the stored number itself.
    std::function<void(int)> icTypeChange;
};

// The key texts in writing order (47).
const QStringList &projectIniKeys();

// The settings path of a .uiprj path: its ".uiprj" suffix replaced by ".ini". Empty for
// an empty path or one without that suffix (any case).
QString projectIniPath(const QString &uiprjPath);

// The whole file content (byte-order mark, CR LF line ends, no line end after the last
// "[INFO]"). Sets an invalid timeStamp to now first.
QByteArray projectIniBytes(const ProjectSettings &settings, QDateTime &timeStamp);

// Writes the settings file of projectFilePath. Nothing without a project path;
// "Fail to create " + path (title "Warning") when it cannot be written.
bool writeProjectIni(const ProjectSettings &settings);

// Reads the settings file back into settings, compileDateTime and flashBlockSizeKB.
// False when there is no project path or the file cannot be read (nothing changed).
bool readProjectIni(ProjectSession &session, ProjectSettings &settings, const SettingsReaction &reaction = {});

// False when the settings file of the chosen .uiprj cannot be read or names a newer
// version than this program writes ("V3.20").
bool checkUiprjVersion(ProjectSession &session, QString uiprjPath);

// Value readers: the UTF-8 bytes up to the first "/" (at most 1023 bytes).
QString lineBeforeComment(const QString &text);
int intFieldOf(const QString &text);
int hexFieldOf(const QString &text);
// The panel side an XSIZE or YSIZE value gives: the value before a comment must be one
// decimal number (blanks around it) from 1 to pelmora::settingsblock::kMaxPanelSide; 0 for
// anything else (out of range, no digits, or damaged, as "320keisZE: 240").
int panelSideOf(const QString &text);

// The clock a build stamps its time from while the timestamp is not fixed (checkBox_Time);
// an empty clock is the system's. Returns the clock set before.
using BuildClock = std::function<QDateTime()>;
BuildClock setBuildClock(BuildClock clock);
// At the start of a build: compileDateTime becomes the clock's now unless the settings fix it.
void stampBuildTime(const ProjectSettings &settings);

// uiprj_path.ini beside the programs: the folder of the last opened project.
QString uiprjPathFile(const ProjectSession &session);
bool saveUiprjPath(ProjectSession &session, const QString &folder);
QString loadUiprjPath(const ProjectSession &session);

}  // namespace kestrune
