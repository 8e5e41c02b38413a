// The project settings file: its exact bytes and key order, reading back into the
// settings record (value readers, bounds, the chip-type reaction order, resets), the
// version check, and uiprj_path.ini beside the programs.
#include "designer/common/designerstate.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"

#include <QTextCodec>
#include <QtTest>

using namespace kestrune;
using pelmora::test::readAll;
using pelmora::test::snapshotFolder;
using pelmora::test::writeFixture;

namespace {

// The exact lines a default ProjectSettings writes, in key order. The 47 keys sit between an
// opening and a closing [INFO] line, making 49 entries. writesExactBytesInKeyOrder joins them with
// CRLF, adds no line end after the last one and puts the UTF-8 byte order mark in front. The
// compileDateTime line only matches because that test fixes the global stamp to the same moment
// first.
const QStringList kDefaultLines = {
    "[INFO]", "UserID: 0x5E17A9C3", "UserVer: V3.20", "SupplierID: 0x5E17A9C3", "SupplierVer: V3.20",
    "Baudrate: 4", "EOCheck: 0", "Modbus: 0", "NoFeedBack: 0", "NoCRC: 0", "StartByte: 0x5A,0xA5",
    "DevAddr: 0x01", "DevNum: 1", "305Type: 3", "XSIZE: 800", "YSIZE: 480", "VBPD: 20", "VFPD: 12", "VSPW: 3",
    "HBPD: 140", "HFPD: 160", "HSPW: 20", "PCLKRISING: 1", "HSYNCPolarity: 1", "VSYNCPolarity: 1",
    "DEPolarity: 1", "RGBSequence: 0", "ColorDepth: 0", "Rotate: 0", "FlashType: 0", "FlashSize: 3",
    "AutoBL: 0", "BLON:63", "BLSP:20", "KPTM:5", "KeyBeep: 0", "InitVar: 1", "StartPage:0", "Volume:10",
    "GBKCode: 1", "PIMGZip: 0", "NDLDType:0", "LanguageNum:1", "ByteSwap: 0", "GeData:50", "aRGB_Png: 1",
    "Compilation_Time_Index: 0", "compileDateTime:2024-05-01 10:00:00", "[INFO]"};

// Per-test fixture. The temporary directory holds every file the test touches and is removed with
// the fixture. The global project paths point into it, so writeProjectIni, readProjectIni and
// checkUiprjVersion all work on Demo.ini there.
struct Project {
    QTemporaryDir dir;
    ProjectSession session;
    StringListLog log;
    QString ini;

    explicit Project(const QString &folder = QString())
    {
        // Runs before projectDir and projectFilePath are assigned, so whatever it resets cannot
        // undo them.
        resetDesignerState();
        // With folder "x.uiprj" the base is "<tmp>/x.uiprj/", and without a folder it is "<tmp>/".
        // Demo.uiprj and Demo.ini always share that base.
        const QString base = dir.path() + "/" + (folder.isEmpty() ? QString() : folder + "/");
        QDir().mkpath(base);
        projectDir = base;
        projectFilePath = base + "Demo.uiprj";
        ini = base + "Demo.ini";
        session.setLog(&log);
        // saveUiprjPath and loadUiprjPath look for uiprj_path.ini in this bin folder, as
        // lastProjectFolder reads it back from there.
        session.programDirOverride = dir.path() + "/bin";
        QDir().mkpath(session.programDirOverride);
    }
    // Writes the given bytes as they are: no byte order mark and no line-end conversion, for tests
    // that need a raw or damaged file.
    void writeIni(const QByteArray &bytes) const { writeFixture(QFileInfo(ini).path(), "Demo.ini", bytes); }
    // Frames the lines the way the writer does: byte order mark, CRLF between lines, none after
    // the last.
    void writeIniLines(const QStringList &lines) const { writeIni("\xEF\xBB\xBF" + lines.join("\r\n").toUtf8()); }
};

}  // namespace

class TestProjectSettings : public QObject
{
    Q_OBJECT
private slots:
    // compileDateTime is fixed first so the stamp line is predictable. The loop then checks that
    // key i of projectIniKeys() begins line i + 1 of kDefaultLines; the + 1 skips the opening
    // [INFO].
    void writesExactBytesInKeyOrder()
    {
        Project p;
        compileDateTime = QDateTime::fromString("2024-05-01 10:00:00", "yyyy-MM-dd hh:mm:ss");
        QVERIFY(writeProjectIni(ProjectSettings()));
        QCOMPARE(readAll(p.ini), "\xEF\xBB\xBF" + kDefaultLines.join("\r\n").toUtf8());
        QCOMPARE(projectIniKeys().size(), 47);
        for (int i = 0; i < 47; ++i)
            QVERIFY2(kDefaultLines[i + 1].startsWith(projectIniKeys()[i]), qPrintable(projectIniKeys()[i]));
    }

    // The flash type index is written inverted: index 0 is stored as 1, index 1 as 0, and no
    // selection (-1) as 2. The reader undoes this (see colourDepthAndFlashTypeFollowTheChip).
    void flashTypeValues_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("NandFlash") << 0 << "FlashType: 1";
        QTest::newRow("NorFlash") << 1 << "FlashType: 0";
        QTest::newRow("none selected") << -1 << "FlashType: 2";
    }
    void flashTypeValues()
    {
        QFETCH(int, index);
        QFETCH(QString, line);
        ProjectSettings settings;
        settings.comboBox_FalshType = index;
        QDateTime stamp = QDateTime::currentDateTime();
        const QString text = QString::fromUtf8(projectIniBytes(settings, stamp));
        // CRLF on both sides makes the check match a whole line, not text inside a longer value.
        QVERIFY(text.contains("\r\n" + line + "\r\n"));
    }

    // An invalid global stamp is replaced while writing, and the new stamp is also the one written
    // into the file. before is taken one second early so the check still holds if the stored stamp
    // drops the milliseconds.
    void invalidTimeStampIsSetWhenWritten()
    {
        Project p;
        compileDateTime = QDateTime();
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(writeProjectIni(ProjectSettings()));
        QVERIFY(compileDateTime.isValid());
        QVERIFY(compileDateTime >= before);
        // The stamp line is the last key. It is followed directly by CRLF and the closing [INFO],
        // with nothing after.
        QVERIFY(QString::fromUtf8(readAll(p.ini)).contains("compileDateTime:" + compileDateTime.toString("yyyy-MM-dd hh:mm:ss") + "\r\n[INFO]"));
    }

    // Without a project path both directions fail quietly: no dialog, no file created, the
    // settings record untouched (XSIZE stays "1") and nothing logged.
    void noProjectPathWritesNothing()
    {
        Project p;
        projectFilePath.clear();
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(!writeProjectIni(ProjectSettings()));
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(snapshotFolder(p.dir.path()).isEmpty());
        ProjectSettings settings;
        settings.lineEdit_XSIZE = "1";
        QVERIFY(!readProjectIni(p.session, settings));
        QCOMPARE(settings.lineEdit_XSIZE, QStringLiteral("1"));
        QVERIFY(p.log.lines.isEmpty());
    }

    void failedWriteShowsWarning()
    {
        Project p;
        // Makes Demo.ini a directory (with a file inside) so the writer cannot open it as a file.
        // The before/after snapshot shows the failed write leaves the folder as it was.
        writeFixture(p.dir.path(), "Demo.ini/inner", "x");
        const auto before = snapshotFolder(p.dir.path());
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(!writeProjectIni(ProjectSettings()));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
        // The warning names the full ini path that could not be created.
        QVERIFY(dialogs.last().text.contains("Fail to create " + p.ini));
        QCOMPARE(snapshotFolder(p.dir.path()), before);
    }

    // Only a trailing .uiprj is swapped for .ini, matched regardless of case. A ".uiprj" inside a
    // folder name is kept. A path without the suffix, or an empty path, gives an empty string
    // rather than a guess.
    void onlyTheSuffixIsReplaced_data()
    {
        QTest::addColumn<QString>("uiprj");
        QTest::addColumn<QString>("ini");
        QTest::newRow("plain") << "/p/Demo.uiprj" << "/p/Demo.ini";
        QTest::newRow("folder named .uiprj") << "/p/x.uiprj/Demo.uiprj" << "/p/x.uiprj/Demo.ini";
        QTest::newRow("upper-case suffix") << "/p/Demo.UIPRJ" << "/p/Demo.ini";
        QTest::newRow("no suffix") << "/p/Demo" << "";
        QTest::newRow("empty") << "" << "";
    }
    void onlyTheSuffixIsReplaced()
    {
        QFETCH(QString, uiprj);
        QFETCH(QString, ini);
        QCOMPARE(projectIniPath(uiprj), ini);
    }

    // With the project inside a folder named x.uiprj, the ini must still land beside Demo.uiprj in
    // that folder, and reading must find it there.
    void folderNamedUiprjKeepsSettingsBesideTheList()
    {
        Project p("x.uiprj");
        compileDateTime = QDateTime::currentDateTime();
        ProjectSettings written;
        written.lineEdit_XSIZE = "1024";
        QVERIFY(writeProjectIni(written));
        QVERIFY(QFile::exists(p.ini));
        ProjectSettings read;
        QVERIFY(readProjectIni(p.session, read));
        QCOMPARE(read.lineEdit_XSIZE, QStringLiteral("1024"));
    }

    // Sets a spread of non-default values across lists, check boxes and text fields, writes them,
    // then reads them into a fresh record.
    void roundTrip()
    {
        Project p;
        compileDateTime = QDateTime::fromString("2025-01-02 03:04:05", "yyyy-MM-dd hh:mm:ss");
        ProjectSettings s;
        s.lineEdit_USER_KEY = "0x00ABCDEF";
        s.lineEdit_UserVER = "V1.5";
        s.comboBox_BAUD = 8;
        s.comboBox_EOCheck = 2;
        s.checkBox_ModbusM = true;
        s.lineEdit_DevAddr = "0x7F";
        s.comboBox_ICType = 3;
        s.lineEdit_XSIZE = "1024";
        s.lineEdit_YSIZE = "600";
        s.checkBox_BGR = true;
        s.comboBox_RGBIF = 1;
        s.comboBox_Rotate = 2;
        s.comboBox_FalshType = 0;
        s.comboBox_FlhSize = 8;
        s.lineEdit_BLON = "40";
        s.checkBox_KeyBeep = true;
        s.comboBox_SPage = 1;
        s.startPageCount = 3;
        s.checkBox_GBKCode = false;
        s.comboBox_NdlDType = 1;
        s.lineEdit_LangueNum = "4";
        s.lineEdit_GeData = "70";
        s.checkBox_aRGB_Png = false;
        s.checkBox_Time = true;
        QVERIFY(writeProjectIni(s));
        ProjectSettings r;
        // The start page is checked against startPageCount on reading. Without a count of 3, page
        // 1 would be rejected and reset to 0 with a warning, as startPage shows.
        r.startPageCount = 3;
        // Cleared so the check below proves the stamp is restored from the file, not left over
        // from the write.
        compileDateTime = QDateTime();
        QVERIFY(readProjectIni(p.session, r));
        // Serialising both records with the same stamp compares every written key at once instead
        // of field by field.
        QCOMPARE(QString::fromUtf8(projectIniBytes(r, compileDateTime)),
                 QString::fromUtf8(projectIniBytes(s, compileDateTime)));
        QCOMPARE(compileDateTime.toString("yyyy-MM-dd hh:mm:ss"), QStringLiteral("2025-01-02 03:04:05"));
        // 128 follows from GBK coding being off in s. With it on, the block size would be 256 (see
        // gbkCodeAndBlockSize).
        QCOMPARE(flashBlockSizeKB, 128);
        // A successful read logs exactly two lines: the ini path, then the detected text coding.
        QCOMPARE(p.log.lines, (QStringList{p.ini, "codeType=UTF-8"}));
    }

    // Each row writes a few lines, reads them into a default record and checks one of the ten
    // fields mapped in readsValues. An absent key leaves the field at its default.
    void readsValues_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Keys count only at the start of a line after leading blanks. The hex value is printed as
        // 0x plus eight upper-case digits.
        QTest::newRow("key after leading blanks") << QStringList{"  UserID: 0x12"} << "USER_KEY" << "0x00000012";
        QTest::newRow("key inside a line is no key")
            << QStringList{"xx XSIZE: 12"} << "XSIZE" << "800";
        // When a key appears twice, the first (upper) line is used.
        QTest::newRow("upper line wins") << QStringList{"XSIZE: 320", "XSIZE: 640"} << "XSIZE" << "320";
        // Key text inside another key's value is no key. "XSIZE: 9" inside the UserVer line is
        // ignored, so the XSIZE line below supplies 100.
        QTest::newRow("other key inside a value")
            << QStringList{"UserVer: XSIZE: 9", "XSIZE: 100"} << "XSIZE" << "100";
        // Same rule for BLON: the BLON:7 inside the version line does not count, and BLON:63 is
        // used. The next row shows the version still keeps the whole text, colon included.
        QTest::newRow("version holding a key: setting")
            << QStringList{"UserVer: V3.20BLON:7", "BLON:63"} << "BLON" << "63";
        QTest::newRow("version holding a key: version")
            << QStringList{"UserVer: V3.20BLON:7", "BLON:63"} << "UserVER" << "V3.20BLON:7";
        // A slash starts a comment: everything from it on is dropped before the value is read.
        QTest::newRow("comment after value") << QStringList{"XSIZE: 800 / width"} << "XSIZE" << "800";
        QTest::newRow("version before comment") << QStringList{"UserVer: 1.0/beta"} << "UserVER" << "1.0";
        // Version text loses every blank and every non-ASCII character, so "V 1.2 beta 版" reads as
        // "V1.2beta".
        QTest::newRow("blanks and non-ASCII dropped")
            << QStringList{QString::fromUtf8("UserVer: V 1.2 beta 版")} << "UserVER" << "V1.2beta";
        // Number fields keep digits only, so a minus sign vanishes and -5 reads as 5. Likewise
        // "12a3" reads as 123.
        QTest::newRow("minus dropped") << QStringList{"Volume: -5"} << "Volume" << "5";
        QTest::newRow("digits only") << QStringList{"VBPD: 12a3"} << "VBPD" << "123";
        QTest::newRow("empty number") << QStringList{"VBPD: "} << "VBPD" << "0";
        // A digit string too large for an int reads as 0 rather than being cut down.
        QTest::newRow("number too large") << QStringList{"VBPD: 99999999999"} << "VBPD" << "0";
        // UserID is read as hex only after an x. "1234" has none and gives 0, while "0xab" gives
        // 0x000000AB.
        QTest::newRow("user key without x") << QStringList{"UserID: 1234"} << "USER_KEY" << "0x00000000";
        QTest::newRow("lower-case short key") << QStringList{"UserID: 0xab"} << "USER_KEY" << "0x000000AB";
        // DevAddr is printed with two hex digits, so 0x1 becomes 0x01. StartByte drops the blank
        // after the comma.
        QTest::newRow("device address") << QStringList{"DevAddr: 0x1"} << "DevAddr" << "0x01";
        QTest::newRow("start bytes") << QStringList{"StartByte: 0x5A, 0xA6"} << "StartBytes" << "0x5A,0xA6";
        QTest::newRow("language count in range") << QStringList{"LanguageNum:32"} << "LangueNum" << "32";
        // LanguageNum must be 1 to 32. 33 falls back to 1, not to the default or the old value.
        QTest::newRow("language count out of range") << QStringList{"LanguageNum:33"} << "LangueNum" << "1";
        // GeData 0 is treated as missing and keeps the record's 50. Any other number, such as 7,
        // is taken.
        QTest::newRow("gesture zero keeps value") << QStringList{"GeData:0"} << "GeData" << "50";
        QTest::newRow("gesture value") << QStringList{"GeData:7"} << "GeData" << "7";
        QTest::newRow("no blank after colon") << QStringList{"BLON:10"} << "BLON" << "10";
        QTest::newRow("missing key keeps value") << QStringList{"YSIZE: 1"} << "XSIZE" << "800";
    }
    void readsValues()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        QFETCH(QString, value);
        Project p;
        p.writeIniLines(lines);
        ProjectSettings s;
        QVERIFY(readProjectIni(p.session, s));
        // Copies the ten checked fields after the read, so a row names its field as a string.
        const QMap<QString, QString> fields = {
            {"USER_KEY", s.lineEdit_USER_KEY}, {"UserVER", s.lineEdit_UserVER}, {"XSIZE", s.lineEdit_XSIZE},
            {"Volume", s.lineEdit_Volume},     {"DevAddr", s.lineEdit_DevAddr}, {"StartBytes", s.lineEdit_StartBytes},
            {"LangueNum", s.lineEdit_LangueNum}, {"GeData", s.lineEdit_GeData}, {"BLON", s.lineEdit_BLON},
            {"VBPD", s.lineEdit_VBPD}};
        QCOMPARE(fields.value(field), value);
    }

    // XSIZE and YSIZE size every page picture: a value that is no panel size (1 to 4096, one
    // number) leaves the default and says so in the log.
    void panelSides_data()
    {
        // Each row also lists the log lines expected after the path and coding lines.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("in range") << QStringList{"XSIZE: 1024", "YSIZE: 600"} << "1024" << "600" << QStringList();
        QTest::newRow("smallest and largest")
            << QStringList{"XSIZE: 1", "YSIZE: 4096"} << "1" << "4096" << QStringList();
        QTest::newRow("blanks and comment")
            << QStringList{"XSIZE:  320 \t/ width", "YSIZE: 240"} << "320" << "240" << QStringList();
        QTest::newRow("too large")
            << QStringList{"XSIZE: 30000", "YSIZE: 30000"} << "800" << "480"
            << QStringList{"XSIZE: 30000 is no panel size (1 to 4096): 800 is used",
                           "YSIZE: 30000 is no panel size (1 to 4096): 480 is used"};
        QTest::newRow("one past the largest")
            << QStringList{"XSIZE: 4097", "YSIZE: 272"} << "800" << "272"
            << QStringList{"XSIZE: 4097 is no panel size (1 to 4096): 800 is used"};
        QTest::newRow("zero") << QStringList{"XSIZE: 320", "YSIZE: 0"} << "320" << "480"
                              << QStringList{"YSIZE: 0 is no panel size (1 to 4096): 480 is used"};
        QTest::newRow("no digits") << QStringList{"XSIZE: ", "YSIZE: 240"} << "800" << "240"
                                   << QStringList{"XSIZE:  is no panel size (1 to 4096): 800 is used"};
        // The log shows the value with its blanks removed ("320keisZE:240"). It is rejected as a
        // whole rather than read digits-only as 320240, unlike other number fields.
        QTest::newRow("damaged line is not 320240")
            << QStringList{"XSIZE: 320keisZE: 240"} << "800" << "480"
            << QStringList{"XSIZE: 320keisZE:240 is no panel size (1 to 4096): 800 is used"};
        // Also rejected: 99999999999 does not fit in 32 bits, so it cannot pass the 1 to 4096
        // check by wrapping.
        QTest::newRow("beyond 32 bits")
            << QStringList{"XSIZE: 99999999999", "YSIZE: 480"} << "800" << "480"
            << QStringList{"XSIZE: 99999999999 is no panel size (1 to 4096): 800 is used"};
        QTest::newRow("missing keys keep the values") << QStringList{"VBPD: 1"} << "800" << "480" << QStringList();
    }
    void panelSides()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, logged);
        Project p;
        p.writeIniLines(lines);
        ProjectSettings s;
        QVERIFY(readProjectIni(p.session, s));
        QTEST(s.lineEdit_XSIZE, "width");
        QTEST(s.lineEdit_YSIZE, "height");
        // mid(2) skips the path and coding lines that every successful read logs first.
        QCOMPARE(p.log.lines.mid(2), logged);
    }

    // List indexes have fixed ranges: baud 0 to 9, parity 0 to 2, rotation 0 to 3, flash size 0 to
    // 8. Out of range, baud becomes 4 and the others 0. A written -1 reads as 1 because only
    // digits are kept.
    void readsLists_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("rotate");
        QTest::addColumn<int>("flashSize");
        QTest::newRow("in range") << "Baudrate: 9\nEOCheck: 2\nRotate: 3\nFlashSize: 8" << 9 << 2 << 3 << 8;
        QTest::newRow("out of range") << "Baudrate: 10\nEOCheck: 3\nRotate: 4\nFlashSize: 9" << 4 << 0 << 0 << 0;
        QTest::newRow("written -1 reads as 1") << "Baudrate: -1\nEOCheck: -1\nRotate: -1\nFlashSize: -1" << 1 << 1
                                               << 1 << 1;
    }
    void readsLists()
    {
        QFETCH(QString, line);
        QFETCH(int, baud);
        QFETCH(int, parity);
        QFETCH(int, rotate);
        QFETCH(int, flashSize);
        Project p;
        // Raw bytes with LF line ends and no byte order mark, so the reader must accept that form
        // too.
        p.writeIni(line.toUtf8());
        ProjectSettings s;
        // Starts baud at 7, so the out-of-range row shows it drops to 4 instead of keeping the old
        // value.
        s.comboBox_BAUD = 7;
        QVERIFY(readProjectIni(p.session, s));
        QCOMPARE(s.comboBox_BAUD, baud);
        QCOMPARE(s.comboBox_EOCheck, parity);
        QCOMPARE(s.comboBox_Rotate, rotate);
        QCOMPARE(s.comboBox_FlhSize, flashSize);
    }

    // 305Type maps to a list entry: stored 12 selects entry 3, other shown values select the same
    // number. chipTypeChanged fires only when the entry differs from the record's current one.
    // icTypeChange fires once in every row with the stored value, e.g. 12 rather than 3. Page
    // image zip is enabled for entries 10 and 4 and disabled for 3 and 0.
    void chipType_data()
    {
        QTest::addColumn<int>("startChip");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QList<int>>("reactions");
        QTest::addColumn<int>("windowValue");
        QTest::addColumn<bool>("zipEnabled");
        QTest::newRow("12 selects RV305") << 0 << "12" << 3 << QList<int>{3} << 12 << false;
        QTest::newRow("10 selects the PSRAM chip") << 3 << "10" << 10 << QList<int>{10} << 10 << true;
        QTest::newRow("same entry: no reaction") << 4 << "4" << 4 << QList<int>{} << 4 << true;
        QTest::newRow("RV201") << 3 << "0" << 0 << QList<int>{0} << 0 << false;
    }
    void chipType()
    {
        QFETCH(int, startChip);
        QFETCH(QString, stored);
        QFETCH(int, entry);
        QFETCH(QList<int>, reactions);
        QFETCH(int, windowValue);
        QFETCH(bool, zipEnabled);
        Project p;
        p.writeIniLines({"305Type: " + stored, "PIMGZip: 1"});
        ProjectSettings s;
        s.comboBox_ICType = startChip;
        QList<int> seen;
        QList<int> window;
        SettingsReaction reaction;
        // Records each entry index the chip reaction receives. The record is passed so a reaction
        // can change other settings.
        reaction.chipTypeChanged = [&seen](ProjectSettings &, int index) { seen << index; };
        reaction.icTypeChange = [&window](int value) { window << value; };
        QVERIFY(readProjectIni(p.session, s, reaction));
        QCOMPARE(s.comboBox_ICType, entry);
        QCOMPARE(seen, reactions);
        QCOMPARE(window, QList<int>{windowValue});
        QCOMPARE(s.pageImageZipEnabled, zipEnabled);
        QVERIFY(s.checkBox_PageImageZip);  // the later key wins over the reaction's uncheck
    }

    // The file lists ByteSwap, Rotate, FlashType and ColorDepth before 305Type, and the reaction
    // overwrites all four. The file values still win, so the chip type is applied before the other
    // keys whatever their line order. The chip reaction runs before the window call, which already
    // sees entry 3.
    void laterKeysOverrideTheChipReaction()
    {
        Project p;
        p.writeIniLines({"ByteSwap: 1", "Rotate: 2", "FlashType: 1", "ColorDepth: 1", "305Type: 3"});
        ProjectSettings s;
        s.comboBox_ICType = 8;
        QStringList order;
        SettingsReaction reaction;
        reaction.chipTypeChanged = [&order](ProjectSettings &settings, int) {
            order << "chip";
            settings.comboBox_Rotate = 0;
            settings.comboBox_FalshType = 1;
            settings.comboBox_RGBIF = 0;
            settings.checkBox_ByteSwap = false;
        };
        reaction.icTypeChange = [&order, &s](int) { order << "window:" + QString::number(s.comboBox_ICType); };
        QVERIFY(readProjectIni(p.session, s, reaction));
        QCOMPARE(order, (QStringList{"chip", "window:3"}));
        QCOMPARE(s.comboBox_Rotate, 2);
        // FlashType: 1 reads back as index 0 through the inverted mapping.
        QCOMPARE(s.comboBox_FalshType, 0);
        QCOMPARE(s.comboBox_RGBIF, 1);
        QVERIFY(s.checkBox_ByteSwap);
    }

    // ColorDepth sets RGBIF only for some chips: entry 0 stays at 0 even for depth 1, and entry 6
    // reads 0. For entries 3 and 5, 0 gives 0 while 1 (or 7) gives 1. FlashType is read only for
    // entry 3: 1 gives 0, 0 gives 1, 2 gives -1, and 5 leaves the field alone.
    void colourDepthAndFlashTypeFollowTheChip_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QString>("flash");
        QTest::addColumn<int>("rgbif");
        QTest::addColumn<int>("flashIndex");
        QTest::newRow("RV201 keeps RGB565") << 0 << "1" << "0" << 0 << 1;
        QTest::newRow("RV305 RGB888, NorFlash") << 3 << "1" << "0" << 1 << 1;
        QTest::newRow("RV305 NandFlash") << 3 << "0" << "1" << 0 << 0;
        QTest::newRow("RV305 no flash type") << 3 << "7" << "2" << 1 << -1;
        QTest::newRow("RV305 unknown flash value") << 3 << "0" << "5" << 0 << 1;
        QTest::newRow("RV410 RGB888, flash ignored") << 5 << "1" << "1" << 1 << 1;
        QTest::newRow("RV110A flash ignored") << 6 << "1" << "1" << 0 << 1;
    }
    void colourDepthAndFlashTypeFollowTheChip()
    {
        QFETCH(int, chip);
        QFETCH(QString, depth);
        QFETCH(QString, flash);
        QFETCH(int, rgbif);
        QFETCH(int, flashIndex);
        Project p;
        p.writeIniLines({"305Type: " + QString::number(chip), "ColorDepth: " + depth, "FlashType: " + flash});
        ProjectSettings s;
        // Same entry as the file, so no chip reaction runs. Presetting FalshType to 1 shows
        // whether the key was applied.
        s.comboBox_ICType = chip;
        s.comboBox_FalshType = 1;
        QVERIFY(readProjectIni(p.session, s));
        QCOMPARE(s.comboBox_RGBIF, rgbif);
        QCOMPARE(s.comboBox_FalshType, flashIndex);
    }

    // The start page must be below startPageCount. With 3 pages, values 3 and 7 fall back to page
    // 0 and show one warning dialog.
    void startPage_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("warned");
        QTest::newRow("third page") << "2" << 2 << false;
        QTest::newRow("one past the end") << "3" << 0 << true;
        QTest::newRow("far beyond") << "7" << 0 << true;
    }
    void startPage()
    {
        QFETCH(QString, value);
        QFETCH(int, selected);
        QFETCH(bool, warned);
        Project p;
        p.writeIniLines({"StartPage:" + value});
        ProjectSettings s;
        s.startPageCount = 3;
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(readProjectIni(p.session, s));
        QCOMPARE(s.comboBox_SPage, selected);
        QCOMPARE(dialogs.count(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
            QVERIFY(dialogs.last().text.contains("Start page from uiprj ini file is over than the max page id"));
        }
    }

    // The record starts checked. Value 1 keeps it checked with 256 KB blocks. Any other value
    // unchecks it with 128 KB blocks. A missing key also unchecks it but sets no block size, which
    // stays 0.
    void gbkCodeAndBlockSize_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("blockSize");
        QTest::newRow("on") << QStringList{"GBKCode: 1"} << true << 256;
        QTest::newRow("off") << QStringList{"GBKCode: 0"} << false << 128;
        QTest::newRow("other value") << QStringList{"GBKCode: 2"} << false << 128;
        QTest::newRow("missing") << QStringList{"XSIZE: 1"} << false << 0;
    }
    void gbkCodeAndBlockSize()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, checked);
        QFETCH(int, blockSize);
        Project p;
        p.writeIniLines(lines);
        ProjectSettings s;
        QVERIFY(s.checkBox_GBKCode);
        QVERIFY(readProjectIni(p.session, s));
        QCOMPARE(s.checkBox_GBKCode, checked);
        QCOMPARE(flashBlockSizeKB, blockSize);
    }

    // The stamp value is not trimmed like other values. An empty value means now, and a blank
    // after the colon makes even a well-formed time invalid.
    void timeStamp_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");  // "now", "invalid" or the time
        QTest::newRow("empty is now") << "compileDateTime:" << "now";
        QTest::newRow("a moment") << "compileDateTime:2024-05-01 10:00:00" << "2024-05-01 10:00:00";
        QTest::newRow("not a time") << "compileDateTime: yesterday" << "invalid";
        QTest::newRow("blank in front is not trimmed") << "compileDateTime: 2024-05-01 10:00:00" << "invalid";
    }
    void timeStamp()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        Project p;
        p.writeIniLines({line});
        ProjectSettings s;
        // One second early, so the check still holds if the stamp read as now drops the
        // milliseconds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(readProjectIni(p.session, s));
        if (expected == "now")
            QVERIFY(compileDateTime.isValid() && compileDateTime >= before);
        else if (expected == "invalid")
            QVERIFY(!compileDateTime.isValid());
        else
            QCOMPARE(compileDateTime.toString("yyyy-MM-dd hh:mm:ss"), expected);
    }

    // A file holding only the byte order mark still counts as read. GBK coding becomes unchecked,
    // and the page image zip, NDLD type and byte swap return to a default record's values. XSIZE,
    // with no reset, keeps its 321.
    void fileOfOnlyBomMakesTheResets()
    {
        Project p;
        p.writeIni("\xEF\xBB\xBF");
        ProjectSettings s;
        s.checkBox_GBKCode = true;
        s.checkBox_PageImageZip = true;
        s.comboBox_NdlDType = 1;
        s.checkBox_ByteSwap = true;
        s.lineEdit_XSIZE = "321";
        QVERIFY(readProjectIni(p.session, s));
        ProjectSettings expected;
        expected.checkBox_GBKCode = false;
        expected.lineEdit_XSIZE = "321";
        QDateTime stamp = QDateTime::currentDateTime();
        QCOMPARE(projectIniBytes(s, stamp), projectIniBytes(expected, stamp));
        QCOMPARE(p.log.lines, (QStringList{p.ini, "codeType=UTF-8"}));
    }

    // No byte order mark and GBK bytes: the coding is detected as GBK, and the file is read in
    // place without being rewritten. The non-ASCII part of the version is dropped, leaving "V2".
    void gbkFileIsDetected()
    {
        Project p;
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        p.writeIni(gbk->fromUnicode(QString::fromUtf8("UserVer: 版本V2\r\nXSIZE: 1280\r\n")));
        const auto before = snapshotFolder(p.dir.path());
        ProjectSettings s;
        QVERIFY(readProjectIni(p.session, s));
        QCOMPARE(snapshotFolder(p.dir.path()), before);
        QCOMPARE(p.log.lines.last(), QStringLiteral("codeType=GBK"));
        QCOMPARE(s.lineEdit_XSIZE, QStringLiteral("1280"));
        QCOMPARE(s.lineEdit_UserVER, QStringLiteral("V2"));
    }

    // No file was written. The read fails, logs the path and the error, and makes none of the
    // resets a readable file would: byte swap and GBK coding stay checked.
    void unreadableFileChangesNothing()
    {
        Project p;
        ProjectSettings s;
        s.checkBox_ByteSwap = true;
        QVERIFY(!readProjectIni(p.session, s));
        QVERIFY(s.checkBox_ByteSwap);
        QVERIFY(s.checkBox_GBKCode);
        QCOMPARE(p.log.lines, (QStringList{p.ini, "Can't open this file: " + p.ini}));
    }

    void truncatedFileReadsWhatItHoldsAndChangesNoFile()
    {
        Project p;
        compileDateTime = QDateTime::currentDateTime();
        ProjectSettings written;
        written.lineEdit_XSIZE = "1024";
        written.lineEdit_Volume = "3";
        QVERIFY(writeProjectIni(written));
        const QByteArray whole = readAll(p.ini);
        // Leaves "YSI" at the end, so no YSIZE key survives and everything after it, Volume
        // included, is gone.
        const int cut = whole.indexOf("YSIZE:") + 3;  // cut inside the YSIZE line
        p.writeIni(whole.left(cut));
        const auto before = snapshotFolder(p.dir.path());
        ProjectSettings s;
        s.lineEdit_YSIZE = "272";
        QVERIFY(readProjectIni(p.session, s));
        QCOMPARE(s.lineEdit_XSIZE, QStringLiteral("1024"));
        QCOMPARE(s.lineEdit_YSIZE, QStringLiteral("272"));
        // "10" is the fresh record's default, not the 3 that was written but cut off.
        QCOMPARE(s.lineEdit_Volume, QStringLiteral("10"));
        QCOMPARE(p.log.lines, (QStringList{p.ini, "codeType=UTF-8"}));
        QCOMPARE(snapshotFolder(p.dir.path()), before);
    }

    void corruptedFileIsReadAsGbkAndChangesNoFile()
    {
        Project p;
        compileDateTime = QDateTime::currentDateTime();
        ProjectSettings written;
        written.lineEdit_XSIZE = "1024";
        QVERIFY(writeProjectIni(written));
        QByteArray bytes = readAll(p.ini);
        // Inserts bytes that are not valid UTF-8 into a file that has a byte order mark. Detection
        // still falls back to GBK without a dialog. The inserted bytes add nothing to the version,
        // which reads as V3.20.
        bytes.insert(bytes.indexOf("UserVer: ") + 9, "\xFF\xFE\x80");  // bytes that are no UTF-8
        p.writeIni(bytes);
        const auto before = snapshotFolder(p.dir.path());
        pelmora::test::ScriptedDialogs dialogs;
        ProjectSettings s;
        QVERIFY(readProjectIni(p.session, s));
        QCOMPARE(p.log.lines, (QStringList{p.ini, "codeType=GBK"}));
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(s.lineEdit_XSIZE, QStringLiteral("1024"));
        QCOMPARE(s.lineEdit_UserVER, QStringLiteral("V3.20"));
        QCOMPARE(snapshotFolder(p.dir.path()), before);
    }

    // Checks that reading does not depend on line order or on the [INFO] lines.
    void keyOrderAndInfoLinesDoNotMatter_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("writing order") << "as written";
        QTest::newRow("without [INFO] lines") << "no info";
        QTest::newRow("keys in reverse order") << "reversed";
    }
    void keyOrderAndInfoLinesDoNotMatter()
    {
        QFETCH(QString, form);
        Project p;
        compileDateTime = QDateTime::fromString("2025-03-04 05:06:07", "yyyy-MM-dd hh:mm:ss");
        ProjectSettings written;
        written.lineEdit_USER_KEY = "0x0000BEEF";
        written.lineEdit_UserVER = "V2.5";
        written.comboBox_BAUD = 2;
        written.checkBox_NoCRC = true;
        written.lineEdit_YSIZE = "272";
        written.comboBox_RGBIF = 1;
        written.comboBox_FalshType = 0;
        written.lineEdit_KPTM = "9";
        written.comboBox_SPage = 1;
        written.checkBox_ByteSwap = true;
        written.lineEdit_GeData = "60";
        written.checkBox_Time = true;
        QVERIFY(writeProjectIni(written));
        // mid(3) drops the byte order mark. With no line end after the last line, the split gives
        // exactly the 49 written lines.
        QStringList lines = QString::fromUtf8(readAll(p.ini).mid(3)).split("\r\n");
        QCOMPARE(lines.size(), 49);
        if (form != "as written") {
            // Leaves the 47 key lines. Since each key appears once, reversing them cannot change
            // which line supplies a key.
            lines.removeAll("[INFO]");
            if (form == "reversed")
                std::reverse(lines.begin(), lines.end());
            p.writeIniLines(lines);
        }
        ProjectSettings read;
        compileDateTime = QDateTime();
        QVERIFY(readProjectIni(p.session, read));
        QDateTime stamp = compileDateTime;
        QCOMPARE(stamp.toString("yyyy-MM-dd hh:mm:ss"), QStringLiteral("2025-03-04 05:06:07"));
        QCOMPARE(QString::fromUtf8(projectIniBytes(read, stamp)), QString::fromUtf8(projectIniBytes(written, stamp)));
    }

    // Only the first SupplierVer found at a line start decides. A missing line or an unreadable
    // number lets the project open. Each row lists whether it opens.
    void versionCheck_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("opens");
        QTest::newRow("V3.20") << QStringList{"SupplierVer: V3.20"} << true;
        QTest::newRow("V3.21") << QStringList{"SupplierVer: V3.21"} << false;
        QTest::newRow("V10.0") << QStringList{"SupplierVer: V10.0"} << true;
        QTest::newRow("V3.2.1") << QStringList{"SupplierVer: V3.2.1"} << false;
        QTest::newRow("no line") << QStringList{"UserVer: V9.99"} << true;
        QTest::newRow("first line counts") << QStringList{"SupplierVer: V3.00", "SupplierVer: V9.00"} << true;
        QTest::newRow("key inside another value")
            << QStringList{"UserVer: VSupplierVer: V9.99", "SupplierVer: V3.20"} << true;
        QTest::newRow("unreadable number") << QStringList{"SupplierVer: beta"} << true;
    }
    void versionCheck()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, opens);
        Project p;
        p.writeIniLines(lines);
        QString path = projectFilePath;
        // path is passed in and must come back unchanged. The ini path is always logged first, and
        // a refusal adds exactly one more line.
        QCOMPARE(checkUiprjVersion(p.session, path), opens);
        QCOMPARE(path, projectFilePath);
        QCOMPARE(p.log.lines.first(), p.ini);
        QCOMPARE(p.log.lines.size(), opens ? 1 : 2);
    }

    // languageIndex picks the language of the refusal text.
    void refusalMessage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("English") << 0
                                 << "The compiled version( V3.21) of this project is larger than the current software "
                                    "version(V3.10), so it cannot be opened. Replace the software of the "
                                    "corresponding version.";
        QTest::newRow("Chinese") << 1
                                 << QString::fromUtf8("此工程编译版本（ V3.21）大于当前软件版本（V3.10），无法打开，"
                                                      "请更换对应版本软件。");
    }
    void refusalMessage()
    {
        QFETCH(int, language);
        QFETCH(QString, message);
        Project p;
        languageIndex = language;
        p.writeIniLines({"SupplierVer: V3.21"});
        QVERIFY(!checkUiprjVersion(p.session, projectFilePath));
        QCOMPARE(p.log.lines.last(), message);
        // The refusal is logged in red. The next plain append is black again, so the colour
        // applies to that one line only.
        QCOMPARE(p.log.colors.last(), QColor(Qt::red));
        p.log.append("next");
        QCOMPARE(p.log.colors.last(), QColor(Qt::black));
    }

    // A missing ini refuses and logs the path it could not open. An empty project path also
    // refuses.
    void versionCheckOfMissingFile()
    {
        Project p;
        QVERIFY(!checkUiprjVersion(p.session, projectFilePath));
        QCOMPARE(p.log.lines.last(), "Can't open this file: " + p.ini);
        QVERIFY(!checkUiprjVersion(p.session, QString()));
    }

    void valueReaders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("integer");
        QTest::addColumn<int>("hex");
        // intFieldOf keeps digits only, so " 0x1A2b" gives "012", that is 12. hexFieldOf reads
        // after the x, accepting either case of x and of the hex digits. "12/34" has no x, so its
        // hex value is 0.
        QTest::newRow("hex value") << " 0x1A2b" << "0x1A2b" << 12 << 0x1A2B;
        QTest::newRow("comment") << "12/34" << "12" << 12 << 0;
        QTest::newRow("upper X") << "0X0F" << "0X0F" << 0 << 0x0F;
        // Control characters such as tab and 0x01 are removed, leaving "ab".
        QTest::newRow("control chars") << "a\tb\x01" << "ab" << 0 << 0;
        QTest::newRow("only slash") << "/0x12" << "" << 0 << 0;
        // Text is cut to 1023 characters, so the trailing 7 is lost and no digit remains to read.
        QTest::newRow("long text cut at 1023") << QString(1023, 'a') + "7" << QString(1023, 'a') << 0 << 0;
    }
    void valueReaders()
    {
        QFETCH(QString, text);
        QFETCH(QString, before);
        QFETCH(int, integer);
        QFETCH(int, hex);
        QCOMPARE(lineBeforeComment(text), before);
        QCOMPARE(intFieldOf(text), integer);
        QCOMPARE(hexFieldOf(text), hex);
    }

    void lastProjectFolder()
    {
        Project p;
        QCOMPARE(loadUiprjPath(p.session), QString());
        QVERIFY(saveUiprjPath(p.session, "/home/u/proj/"));
        // The folder is saved with a byte order mark and no line end.
        QCOMPARE(readAll(p.session.programDirOverride + "/uiprj_path.ini"), QByteArray("\xEF\xBB\xBF/home/u/proj/"));
        QCOMPARE(loadUiprjPath(p.session), QStringLiteral("/home/u/proj/"));
        // Only the first line of the file is returned as the folder.
        writeFixture(p.session.programDirOverride, "uiprj_path.ini", "\xEF\xBB\xBF/a/\r\n/b/\r\n");
        QCOMPARE(loadUiprjPath(p.session), QStringLiteral("/a/"));
    }

    void lastProjectFolderNotWritable()
    {
        Project p;
        // A directory named uiprj_path.ini blocks the save. One "Message" dialog appears, and
        // loading afterwards still finds no folder.
        writeFixture(p.session.programDirOverride, "uiprj_path.ini/inner", "x");
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(!saveUiprjPath(p.session, "/x/"));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QVERIFY(dialogs.last().text.contains("Fail to open this file"));
        QCOMPARE(loadUiprjPath(p.session), QString());
    }
};

// Runs the tests without a GUI application. The dialogs the code raises are recorded by
// ScriptedDialogs, which the tests count and inspect.
QTEST_GUILESS_MAIN(TestProjectSettings)
#include "tst_projectsettings.moc"
