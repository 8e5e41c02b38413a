/*
 * Reads and writes a project's settings file (the .ini beside the .uiprj) and the small file that
 * remembers the last project folder. projectIniBytes writes one "key value" line for each entry of
 * projectIniKeys, in that order, between two [INFO] lines. readProjectIni finds each key again
 * with findKey, then converts or clamps its value with the field parsers at the end of the file.
 * checkUiprjVersion reads the same file only for its supplier version. The designer-wide
 * projectFilePath, compileDateTime and flashBlockSizeKB are read and set here directly.
 */
#include "designer/project/projectsettings.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagetext_p.h"
#include "shared/fileio.h"
#include "shared/settingsblock.h"

namespace kestrune {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kUiprjSuffix = QStringLiteral(".uiprj");

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The flash-type combo index is stored swapped: index 0 is written as 1, index 1 as 0, and any
// other index as 2. readProjectIni undoes the swap for 1 and 0.
QString flashTypeText(int index)
{
    if (index == 0)
        return QStringLiteral("1");
    if (index == 1)
        return QStringLiteral("0");
    return QStringLiteral("2");
}

// The bytes a value reader looks at: at most 1023, up to the first "/".
QByteArray valueBytes(const QString &text)
{
    // Text after the first slash is dropped before any parsing: "800 // width" gives "800 ".
    QByteArray bytes = text.toUtf8().left(1023);
    const int slash = bytes.indexOf('/');
    return slash < 0 ? bytes : bytes.left(slash);
}

bool readTextLines(const QString &path, QStringList *lines, bool *gbk)
{
    QByteArray bytes;
    // An empty path fails before any read. Otherwise readWholeFile decides the outcome, with
    // maxStorageFileBytes as its limit, and *lines is set only on success.
    if (path.isEmpty() || !pelmora::readWholeFile(path, &bytes, maxStorageFileBytes))
        return false;
    *lines = splitTextLines(decodeUtf8OrGbk(bytes, gbk));
    return true;
}

// Logs the settings path and reads its lines; logs "Can't open this file: " on failure.
bool readSettingsLines(StorageLog &log, const QString &path, QStringList *lines, bool *gbk)
{
    // The path is logged before any check, so every attempt, even with an empty path, leaves a
    // line.
    log.append(path);
    // The settings file is read by the name the program makes of the .uiprj's: a symbolic
    // link there reads as a missing file.
    QString refusal;
    // An empty path skips this check and fails in readTextLines instead, which leaves only the
    // final log line.
    if (!path.isEmpty() && projectFileToRead(path, &refusal).isEmpty()) {
        log.append(QStringLiteral("Not read: ") + refusal);
        log.append(QStringLiteral("Can't open this file: ") + path);
        return false;
    }
    if (readTextLines(path, lines, gbk))
        return true;
    log.append(QStringLiteral("Can't open this file: ") + path);
    return false;
}

// Finds the first line that begins with key (after leading blanks); *rest is the text after the key.
// A key inside another line's value (a version text "V3.20BLON:7") is part of that value, never a setting.
bool findKey(const QStringList &lines, const QString &key, QString *rest)
{
    // Only the first matching line counts; a later line with the same key is ignored.
    for (const QString &line : lines) {
        int start = 0;
        while (start < line.size() && (line[start] == QLatin1Char(' ') || line[start] == QLatin1Char('\t')))
            ++start;
        // The key is matched with its own trailing blank or colon. "SupplierVer:" matching
        // "SupplierVer: V3.20" leaves rest as " V3.20", and the field parsers drop that blank.
        if (line.midRef(start).startsWith(key)) {
            *rest = line.mid(start + key.size());
            return true;
        }
    }
    return false;
}

}  // namespace

const QStringList &projectIniKeys()
{
    // Entry i here is written with entry i of projectIniBytes' values list, so the two lists must
    // change together and keep the same length.
    static const QStringList keys = {
        QStringLiteral("UserID: "),        QStringLiteral("UserVer: "),      QStringLiteral("SupplierID: "),
        QStringLiteral("SupplierVer: "),   QStringLiteral("Baudrate: "),     QStringLiteral("EOCheck: "),
        QStringLiteral("Modbus: "),        QStringLiteral("NoFeedBack: "),   QStringLiteral("NoCRC: "),
        QStringLiteral("StartByte: "),     QStringLiteral("DevAddr: "),      QStringLiteral("DevNum: "),
        QStringLiteral("305Type: "),       QStringLiteral("XSIZE: "),        QStringLiteral("YSIZE: "),
        QStringLiteral("VBPD: "),          QStringLiteral("VFPD: "),         QStringLiteral("VSPW: "),
        QStringLiteral("HBPD: "),          QStringLiteral("HFPD: "),         QStringLiteral("HSPW: "),
        QStringLiteral("PCLKRISING: "),    QStringLiteral("HSYNCPolarity: "), QStringLiteral("VSYNCPolarity: "),
        QStringLiteral("DEPolarity: "),    QStringLiteral("RGBSequence: "),  QStringLiteral("ColorDepth: "),
        QStringLiteral("Rotate: "),        QStringLiteral("FlashType: "),    QStringLiteral("FlashSize: "),
        QStringLiteral("AutoBL: "),        QStringLiteral("BLON:"),          QStringLiteral("BLSP:"),
        QStringLiteral("KPTM:"),           QStringLiteral("KeyBeep: "),      QStringLiteral("InitVar: "),
        QStringLiteral("StartPage:"),      QStringLiteral("Volume:"),        QStringLiteral("GBKCode: "),
        QStringLiteral("PIMGZip: "),       QStringLiteral("NDLDType:"),      QStringLiteral("LanguageNum:"),
        QStringLiteral("ByteSwap: "),      QStringLiteral("GeData:"),        QStringLiteral("aRGB_Png: "),
        QStringLiteral("Compilation_Time_Index: "), QStringLiteral("compileDateTime:"),
    };
    return keys;
}

QString projectIniPath(const QString &uiprjPath)
{
    // Only the file's suffix changes: a folder named "x.uiprj" stays as it is.
    if (!uiprjPath.endsWith(kUiprjSuffix, Qt::CaseInsensitive))
        return QString();
    return uiprjPath.left(uiprjPath.size() - kUiprjSuffix.size()) + QStringLiteral(".ini");
}

QByteArray projectIniBytes(const ProjectSettings &s, QDateTime &timeStamp)
{
    // An unset or invalid time formats as empty and is replaced with the current time. The
    // caller's QDateTime is updated, so writeProjectIni stamps compileDateTime itself.
    if (timeStamp.toString(kTimeFormat).isEmpty())
        timeStamp = QDateTime::currentDateTime();
    const QStringList values = {
        s.lineEdit_USER_KEY, s.lineEdit_UserVER, s.lineEdit_RV_KEY, s.lineEdit_RV_VER,
        decText(s.comboBox_BAUD), decText(s.comboBox_EOCheck),
        flagText(s.checkBox_ModbusM), flagText(s.checkBox_NoFB), flagText(s.checkBox_NoCRC),
        s.lineEdit_StartBytes, s.lineEdit_DevAddr, s.lineEdit_DevNum,
        decText(s.comboBox_ICType),
        s.lineEdit_XSIZE, s.lineEdit_YSIZE, s.lineEdit_VBPD, s.lineEdit_VFPD, s.lineEdit_VSPW,
        s.lineEdit_HBPD, s.lineEdit_HFPD, s.lineEdit_HSPW,
        flagText(s.checkBox_PCLK), flagText(s.checkBox_HSYNC), flagText(s.checkBox_VSYNC),
        flagText(s.checkBox_DE), flagText(s.checkBox_BGR),
        decText(s.comboBox_RGBIF), decText(s.comboBox_Rotate), flashTypeText(s.comboBox_FalshType),
        decText(s.comboBox_FlhSize),
        flagText(s.checkBox_AutoBL), s.lineEdit_BLON, s.lineEdit_BLSP, s.lineEdit_KPTM,
        flagText(s.checkBox_KeyBeep), flagText(s.checkBoxInitVar),
        decText(s.comboBox_SPage), s.lineEdit_Volume,
        flagText(s.checkBox_GBKCode), flagText(s.checkBox_PageImageZip), decText(s.comboBox_NdlDType),
        s.lineEdit_LangueNum, flagText(s.checkBox_ByteSwap), s.lineEdit_GeData, flagText(s.checkBox_aRGB_Png),
        flagText(s.checkBox_Time), timeStamp.toString(kTimeFormat),
    };
    const QStringList &keys = projectIniKeys();
    QString text = QStringLiteral("[INFO]\n");
    for (int i = 0; i < keys.size(); ++i)
        text += keys[i] + values[i] + QLatin1Char('\n');
    text += QStringLiteral("[INFO]");
    return bomTextCrLf(text);
}

bool writeProjectIni(const ProjectSettings &settings)
{
    // The bytes are built before the path check, so compileDateTime gets a time even when no
    // project path is set.
    const QByteArray bytes = projectIniBytes(settings, compileDateTime);
    if (projectFilePath.isEmpty())
        return false;
    const QString path = projectIniPath(projectFilePath);
    // A name without the .uiprj suffix and a failed write both show the same warning. When there
    // is no .ini name, the .uiprj path is shown instead.
    if (path.isEmpty() || !pelmora::writeNewFileAtomically(path, bytes)) {
        showMessage(QObject::tr("Fail to create ") + (path.isEmpty() ? projectFilePath : path),
                                    QObject::tr("Warning"));
        return false;
    }
    return true;
}

bool readProjectIni(ProjectSession &session, ProjectSettings &s, const SettingsReaction &reaction)
{
    // Fields whose key is missing keep the values s already holds. Only the keys found, and the
    // resets below, change s.
    if (projectFilePath.isEmpty())
        return false;
    const QString path = projectIniPath(projectFilePath);
    StorageLog &log = session.log();
    QStringList lines;
    bool gbk = false;
    if (!readSettingsLines(log, path, &lines, &gbk))
        return false;
    log.append(QStringLiteral("codeType=") + (gbk ? QStringLiteral("GBK") : QStringLiteral("UTF-8")));

    QString rest;
    auto find = [&lines, &rest](const char *key) { return findKey(lines, QString::fromLatin1(key), &rest); };
    auto readFlag = [&](const char *key, bool &flag) {
        if (find(key))
            flag = intFieldOf(rest) == 1;
    };
    auto readDecimal = [&](const char *key, QString &text) {
        if (find(key))
            text = decText(intFieldOf(rest));
    };
    // readIndex keeps a combo index within 0..last and uses fallback for anything else: "Baudrate:
    // 12" becomes index 4. intFieldOf keeps only digits, so "-1" reads as 1.
    auto readIndex = [&](const char *key, int &index, int last, int fallback) {
        if (find(key)) {
            const int v = intFieldOf(rest);
            index = (v >= 0 && v <= last) ? v : fallback;
        }
    };

    // UserID goes back out through hexText at width 8 and DevAddr at width 2, so the edit fields
    // hold that form rather than the file's own text.
    if (find("UserID: "))
        s.lineEdit_USER_KEY = hexText(quint32(hexFieldOf(rest)), 8);
    if (find("UserVer: "))
        s.lineEdit_UserVER = lineBeforeComment(rest);
    readIndex("Baudrate: ", s.comboBox_BAUD, 9, 4);
    readIndex("EOCheck: ", s.comboBox_EOCheck, 2, 0);
    readFlag("Modbus: ", s.checkBox_ModbusM);
    readFlag("NoFeedBack: ", s.checkBox_NoFB);
    readFlag("NoCRC: ", s.checkBox_NoCRC);
    if (find("StartByte: "))
        s.lineEdit_StartBytes = lineBeforeComment(rest);
    if (find("DevAddr: "))
        s.lineEdit_DevAddr = hexText(quint32(hexFieldOf(rest)), 2);
    readDecimal("DevNum: ", s.lineEdit_DevNum);
    if (find("305Type: ")) {
        const int v = intFieldOf(rest);
        // A chip type outside 0..10 becomes entry 3. chipTypeChanged fires only when the entry
        // differs from the current one, and the zip rule below reads comboBox_ICType again
        // afterwards.
        const int entry = (v >= 0 && v <= 10) ? v : 3;
        if (entry != s.comboBox_ICType) {
            s.comboBox_ICType = entry;
            if (reaction.chipTypeChanged)
                reaction.chipTypeChanged(s, entry);
        }
        const int entryNow = s.comboBox_ICType;
        // Entries 4 and 6..10 allow page-image compression. Any other entry turns off both the
        // option and its checkbox.
        if (entryNow == 4 || (entryNow >= 6 && entryNow <= 10)) {
            s.pageImageZipEnabled = true;
        } else {
            s.checkBox_PageImageZip = false;
            s.pageImageZipEnabled = false;
        }
        // icTypeChange gets the raw value from the file, not the clamped entry: 15 rather than 3.
        if (reaction.icTypeChange)
            reaction.icTypeChange(v);
    }
    // A panel side out of range would size every page picture by it: the default stays.
    auto readPanelSide = [&](const char *key, QString &text, const QString &fallback) {
        if (!find(key))
            return;
        // "XSIZE: 1024" gives 1024. "XSIZE: 0", "XSIZE: 80a" or a side above kMaxPanelSide gives
        // 0, so the default is used and a line is logged.
        const int v = panelSideOf(rest);
        if (v > 0) {
            text = decText(v);
            return;
        }
        text = fallback;
        log.append(QString::fromLatin1(key) + lineBeforeComment(rest).left(32) + QStringLiteral(" is no panel size (1 to ")
                   + decText(pelmora::settingsblock::kMaxPanelSide) + QStringLiteral("): ") + fallback
                   + QStringLiteral(" is used"));
    };
    // The fallback sides come from a default-built ProjectSettings, so they always match the
    // struct's own defaults.
    const ProjectSettings defaults;
    readPanelSide("XSIZE: ", s.lineEdit_XSIZE, defaults.lineEdit_XSIZE);
    readPanelSide("YSIZE: ", s.lineEdit_YSIZE, defaults.lineEdit_YSIZE);
    readDecimal("VBPD: ", s.lineEdit_VBPD);
    readDecimal("VFPD: ", s.lineEdit_VFPD);
    readDecimal("VSPW: ", s.lineEdit_VSPW);
    readDecimal("HBPD: ", s.lineEdit_HBPD);
    readDecimal("HFPD: ", s.lineEdit_HFPD);
    readDecimal("HSPW: ", s.lineEdit_HSPW);
    readFlag("PCLKRISING: ", s.checkBox_PCLK);
    readFlag("HSYNCPolarity: ", s.checkBox_HSYNC);
    readFlag("VSYNCPolarity: ", s.checkBox_VSYNC);
    readFlag("DEPolarity: ", s.checkBox_DE);
    readFlag("RGBSequence: ", s.checkBox_BGR);
    if (find("ColorDepth: ")) {
        // Any nonzero depth reads as 1, and only chip types 3 and 5 keep it; every other chip type
        // forces 0.
        s.comboBox_RGBIF = intFieldOf(rest) == 0 ? 0 : 1;
        if (s.comboBox_ICType != 3 && s.comboBox_ICType != 5)
            s.comboBox_RGBIF = 0;
    }
    readIndex("Rotate: ", s.comboBox_Rotate, 3, 0);
    // FlashType is applied only for chip type 3, as read above. A file without 305Type is judged
    // by the chip type s already had.
    if (find("FlashType: ") && s.comboBox_ICType == 3) {
        const int v = intFieldOf(rest);
        if (v == 1)
            s.comboBox_FalshType = 0;
        else if (v == 0)
            s.comboBox_FalshType = 1;
        else if (v == 2)
            s.comboBox_FalshType = -1;
    }
    readIndex("FlashSize: ", s.comboBox_FlhSize, 8, 0);
    readFlag("AutoBL: ", s.checkBox_AutoBL);
    readDecimal("BLON:", s.lineEdit_BLON);
    readDecimal("BLSP:", s.lineEdit_BLSP);
    readDecimal("KPTM:", s.lineEdit_KPTM);
    readFlag("KeyBeep: ", s.checkBox_KeyBeep);
    readFlag("InitVar: ", s.checkBoxInitVar);
    if (find("StartPage:")) {
        const int v = intFieldOf(rest);
        // intFieldOf never returns a negative value, so no lower bound is needed. A start page at
        // or above startPageCount keeps the current one and shows a warning.
        if (v < s.startPageCount)
            s.comboBox_SPage = v;
        else
            showMessage(QObject::tr("Start page from uiprj ini file is over than the max page id"),
                                        QObject::tr("Warning"));
    }
    readDecimal("Volume:", s.lineEdit_Volume);
    // GBKCode, PIMGZip, NDLDType and ByteSwap are reset before reading, so a file that lacks them
    // turns them off instead of keeping the previous project's values.
    s.checkBox_GBKCode = false;
    if (find("GBKCode: ")) {
        s.checkBox_GBKCode = intFieldOf(rest) == 1;
        // flashBlockSizeKB changes only when the key is present: 256 with GBK code on, 128 with it
        // off.
        flashBlockSizeKB = s.checkBox_GBKCode ? 256 : 128;
    }
    s.checkBox_PageImageZip = false;
    readFlag("PIMGZip: ", s.checkBox_PageImageZip);
    s.comboBox_NdlDType = 0;
    if (find("NDLDType:")) {
        const int v = intFieldOf(rest);
        if (v == 0 || v == 1)
            s.comboBox_NdlDType = v;
    }
    if (find("LanguageNum:")) {
        const int v = intFieldOf(rest);
        // A language count outside 0..32 leaves the field as it was.
        if (v >= 0 && v <= 32)
            s.lineEdit_LangueNum = decText(v);
    }
    s.checkBox_ByteSwap = false;
    readFlag("ByteSwap: ", s.checkBox_ByteSwap);
    readFlag("aRGB_Png: ", s.checkBox_aRGB_Png);
    if (find("GeData:")) {
        const int v = intFieldOf(rest);
        // A GeData of zero, or one with no digits, keeps the current text.
        if (v != 0)
            s.lineEdit_GeData = decText(v);
    }
    readFlag("Compilation_Time_Index: ", s.checkBox_Time);
    if (find("compileDateTime:"))
        compileDateTime = rest.isEmpty() ? QDateTime::currentDateTime()
                                                 : QDateTime::fromString(rest, kTimeFormat);
    return true;
}

bool checkUiprjVersion(ProjectSession &session, QString uiprjPath)
{
    const QString path = projectIniPath(uiprjPath);
    if (path.isEmpty())
        return false;
    StorageLog &log = session.log();
    QStringList lines;
    bool gbk = false;
    if (!readSettingsLines(log, path, &lines, &gbk))
        return false;
    QString s;
    // A file without the key is accepted, and so is a version whose digits do not parse.
    if (!findKey(lines, QStringLiteral("SupplierVer:"), &s))
        return true;
    QString digits = lineBeforeComment(s);
    // "V3.20" becomes 320 and is accepted; "V3.21" becomes 321 and the project is refused.
    digits.remove(QLatin1Char('V')).remove(QLatin1Char('.'));
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    if (!ok || n <= 320)
        return true;
    // The colour goes back to black after the message so that later log lines are not red.
    log.setTextColor(Qt::red);
    if (languageIndex == 0)
        log.append(QStringLiteral("The compiled version(") + s
                   + QStringLiteral(") of this project is larger than the current software version(V3.10), so it "
                                    "cannot be opened. Replace the software of the corresponding version."));
    else
        log.append(QStringLiteral("此工程编译版本（") + s
                   + QStringLiteral("）大于当前软件版本（V3.10），无法打开，请更换对应版本软件。"));
    log.setTextColor(Qt::black);
    return false;
}

QString lineBeforeComment(const QString &text)
{
    QByteArray kept;
    for (char c : valueBytes(text)) {
        const auto b = uchar(c);
        // Keeps only the bytes 0x21..0x7F, so blanks and non-ASCII bytes go: "V3.20 beta" gives
        // "V3.20beta".
        if (b >= 0x21 && b <= 0x7F)
            kept += c;
    }
    return QString::fromLatin1(kept);
}

int intFieldOf(const QString &text)
{
    QByteArray digits;
    for (char c : valueBytes(text)) {
        // Digits are gathered from anywhere in the value: "12a3" gives 123 and "-5" gives 5. No
        // digits, or too many to fit an int, gives 0.
        if (c >= '0' && c <= '9')
            digits += c;
    }
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    return ok ? value : 0;
}

int panelSideOf(const QString &text)
{
    const QByteArray value = valueBytes(text).trimmed();
    // Unlike intFieldOf, the whole trimmed value must be digits. The nine-byte cap keeps toInt
    // within int range before the 1..kMaxPanelSide check.
    if (value.isEmpty() || value.size() > 9)
        return 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return 0;
    }
    const int side = value.toInt();
    return side >= 1 && side <= pelmora::settingsblock::kMaxPanelSide ? side : 0;
}

int hexFieldOf(const QString &text)
{
    QByteArray kept;
    for (char c : valueBytes(text)) {
        // Hex digits and x/X are kept before parseHexField, so "0x1A2B" survives while blanks and
        // other marks are dropped.
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == 'x' || c == 'X')
            kept += c;
    }
    return parseHexField(QString::fromLatin1(kept));
}

namespace {
BuildClock &buildClock()
{
    // The clock is a function-local static, so it is built on first use wherever that first call
    // comes from.
    static BuildClock clock;
    return clock;
}
}  // namespace

BuildClock setBuildClock(BuildClock clock)
{
    // The previous clock is returned so that a caller can put it back after replacing it.
    BuildClock previous = std::move(buildClock());
    buildClock() = std::move(clock);
    return previous;
}

void stampBuildTime(const ProjectSettings &settings)
{
    // The time is restamped only while the Compilation_Time_Index box is off; with it on, the time
    // read from the file stays. An unset clock falls back to the system time.
    if (!settings.checkBox_Time)
        compileDateTime = buildClock() ? buildClock()() : QDateTime::currentDateTime();
}

QString uiprjPathFile(const ProjectSession &session)
{
    return session.programDir() + QStringLiteral("/uiprj_path.ini");
}

bool saveUiprjPath(ProjectSession &session, const QString &folder)
{
    // The file starts with a UTF-8 byte-order mark, and the folder follows it with no newline.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += folder.toUtf8();
    if (!pelmora::writeFileAtomically(uiprjPathFile(session), bytes)) {
        showMessage(QObject::tr("Fail to open this file"),
                                    QObject::tr("Message"));
        return false;
    }
    return true;
}

QString loadUiprjPath(const ProjectSession &session)
{
    QStringList lines;
    bool gbk = false;
    // A missing, unreadable or empty file gives an empty folder; only the first line is used.
    if (!readTextLines(uiprjPathFile(session), &lines, &gbk) || lines.isEmpty())
        return QString();
    return lines.first();
}

}  // namespace kestrune
