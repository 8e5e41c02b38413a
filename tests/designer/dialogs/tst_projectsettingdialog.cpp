// The project settings dialog: the form's names, defaults and validators, the options each
// chip offers and the values it keeps, the record it saves (settings file and settings
// block), its captions, and the close steps (the close button and Escape alike).
#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"
#include "designer/dialogs/projectsettingdialog.h"
#include "designer/flash/buildsettings.h"
#include "designer/project/projectsettings.h"
#include "designer/project/storagelog.h"
#include "shared/settingsblock.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QtTest>

using namespace kestrune;
using pelmora::test::ScriptedDialogs;

namespace {

// Looks a child up by object name and stops the run with qFatal when the form has none, so a
// renamed widget fails at once instead of through a null pointer later.
template <typename T>
T *field(const QDialog &d, const char *name)
{
    T *w = d.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s in the form", name);
    return w;
}
QLineEdit *edit(const QDialog &d, const char *name) { return field<QLineEdit>(d, name); }
QCheckBox *box(const QDialog &d, const char *name) { return field<QCheckBox>(d, name); }
QComboBox *combo(const QDialog &d, const char *name) { return field<QComboBox>(d, name); }

// The six timing edits and the five timing boxes. timingOf and typeTiming read and write them in
// this order, with the boxes as "1" or "0" at indices 6 to 10.
const char *const kTimingEdits[] = {"lineEdit_HBPD", "lineEdit_HFPD", "lineEdit_HSPW",
                                    "lineEdit_VBPD", "lineEdit_VFPD", "lineEdit_VSPW"};
const char *const kTimingBoxes[] = {"checkBox_PCLK", "checkBox_HSYNC", "checkBox_VSYNC", "checkBox_DE", "checkBox_BGR"};

QStringList timingOf(const QDialog &d)
{
    QStringList values;
    for (const char *name : kTimingEdits)
        values << edit(d, name)->text();
    for (const char *name : kTimingBoxes)
        values << (box(d, name)->isChecked() ? "1" : "0");
    return values;
}

void typeTiming(const QDialog &d, const QStringList &values)
{
    for (int i = 0; i < 6; ++i)
        edit(d, kTimingEdits[i])->setText(values[i]);
    for (int i = 0; i < 5; ++i)
        box(d, kTimingBoxes[i])->setChecked(values[6 + i] == "1");
}

QStringList iniLines(const ProjectSettings &s, QDateTime stamp)
{
    // Renders the record as its settings file at the given stamp, drops the first three bytes and
    // splits on CRLF, so tests can look for whole lines.
    QByteArray bytes = projectIniBytes(s, stamp);
    return QString::fromUtf8(bytes.mid(3)).split("\r\n");
}

// Shows the dialog as the window does and closes it with the close button or Escape.
void closeBy(DialogProjectSetting &d, bool escape)
{
    d.show();
    // Escape is sent as a key click, so it goes through the dialog's key handling rather than
    // close().
    if (escape)
        QTest::keyClick(&d, Qt::Key_Escape);
    else
        d.close();
}

}  // namespace

class TestProjectSettingDialog : public QObject
{
    Q_OBJECT
private slots:
    // Resets the shared designer globals before each test, since tests set some of them, such as
    // compileDateTime.
    void init() { resetDesignerState(); }

    void constructionShowsChip3WithDefaults()
    {
        DialogProjectSetting d;
        QComboBox *chips = combo(d, "comboBox_ICType");
        QCOMPARE(chips->count(), 11);
        // Index 3 is current after construction. Rows 0 to 2, 4 and 5 are hidden in the popup but
        // can still be set by index, which later tests do.
        QCOMPARE(chips->currentIndex(), 3);
        QCOMPARE(chips->itemText(6), QString("RV110A"));
        QCOMPARE(chips->itemText(10), QString("RV110B+PSRAM(RGB)"));
        // The popup view is a QListView, which is what lets rows be hidden; its width is 187.
        auto *list = qobject_cast<QListView *>(chips->view());
        QVERIFY(list);
        for (int row = 0; row < 11; ++row)
            QCOMPARE(list->isRowHidden(row), row <= 2 || row == 4 || row == 5);
        QCOMPARE(chips->view()->width(), 187);
        QCOMPARE(combo(d, "comboBox_FalshType")->currentText(), QString("NorFlash"));
        QVERIFY(combo(d, "comboBox_FalshType")->isEnabled());
        // The default timing is six edits, then boxes, with BGR the only one unchecked.
        QCOMPARE(timingOf(d), QStringList({"140", "160", "20", "20", "12", "3", "1", "1", "1", "1", "0"}));
        for (const char *name : kTimingEdits)
            QVERIFY(edit(d, name)->isEnabled());
        QVERIFY(!box(d, "checkBox_ByteSwap")->isEnabled());
        QVERIFY(!box(d, "checkBox_ByteSwap")->isChecked());
        QVERIFY(!box(d, "checkBox_PageImageZip")->isEnabled());
        QVERIFY(combo(d, "comboBox_Rotate")->isEnabled());
        QVERIFY(!edit(d, "lineEdit_DevNum")->isEnabled());
        QVERIFY(field<QGroupBox>(d, "groupBox_2")->isHidden());
        QCOMPARE(edit(d, "lineEdit_RV_VER")->text(), QString("V3.20"));
        // oldXSize and oldYSize hold 800 x 480 as built.
        QCOMPARE(d.oldXSize, 800);
        QCOMPARE(d.oldYSize, 480);
        // Both hints are set, giving a customised title bar with a close button; the dialog blocks
        // the whole application while shown.
        QCOMPARE(d.windowFlags() & (Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
                 Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
        QCOMPARE(d.windowModality(), Qt::ApplicationModal);
    }

    void formDefaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");  // a line edit's text or a list's current text
        QTest::newRow("languages") << "lineEdit_LangueNum" << "1";
        QTest::newRow("gesture") << "lineEdit_GeData" << "50";
        QTest::newRow("volume") << "lineEdit_Volume" << "10";
        QTest::newRow("header") << "lineEdit_StartBytes" << "0x5A,0xA5";
        QTest::newRow("device address") << "lineEdit_DevAddr" << "0x01";
        QTest::newRow("device count") << "lineEdit_DevNum" << "1";
        QTest::newRow("backlight") << "lineEdit_BLON" << "63";
        QTest::newRow("hold time") << "lineEdit_KPTM" << "5";
        QTest::newRow("sleep") << "lineEdit_BLSP" << "20";
        QTest::newRow("user key") << "lineEdit_USER_KEY" << hexText(pelmora::defaultProjectKey, 8);
        QTest::newRow("supplier key") << "lineEdit_RV_KEY" << hexText(pelmora::defaultProjectKey, 8);
        QTest::newRow("user version") << "lineEdit_UserVER" << "V3.20";
        QTest::newRow("width") << "lineEdit_XSIZE" << "800";
        QTest::newRow("height") << "lineEdit_YSIZE" << "480";
        // List texts are compared with their leading spaces.
        QTest::newRow("flash size") << "comboBox_FlhSize" << " 16MB";
        QTest::newRow("rotation") << "comboBox_Rotate" << "  0 Degree";
        QTest::newRow("colours") << "comboBox_RGBIF" << "RGB565";
        QTest::newRow("baud") << "comboBox_BAUD" << "115200";
        QTest::newRow("parity") << "comboBox_EOCheck" << "None";
        QTest::newRow("start page") << "comboBox_SPage" << "Page0000";
        QTest::newRow("needles") << "comboBox_NdlDType" << "aRGB4444";
    }
    void formDefaults()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        DialogProjectSetting d;
        // A name that is not a line edit is looked up as a list, and its current text is compared.
        if (auto *e = d.findChild<QLineEdit *>(name))
            QCOMPARE(e->text(), value);
        else
            QCOMPARE(d.findChild<QComboBox *>(name)->currentText(), value);
        // The record's defaults are the form's.
        ProjectSettings shown;
        // XSIZE is set to "1" so that equal output proves storeSettings overwrote it. The same
        // fixed stamp on both sides keeps the time lines equal.
        shown.lineEdit_XSIZE = "1";
        d.storeSettings(shown);
        QCOMPARE(iniLines(shown, QDateTime(QDate(2024, 1, 1), QTime(0, 0))),
                 iniLines(ProjectSettings(), QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    }

    void validators_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        // Patterns are compared as text, not by what they accept. All the number edits in the loop
        // share one pattern.
        QTest::newRow("languages") << "lineEdit_LangueNum" << "^[1-9][0-9]{1,8}$";
        QTest::newRow("header") << "lineEdit_StartBytes" << "^[A-Fa-f0-9Xx,]+$";
        QTest::newRow("device address") << "lineEdit_DevAddr" << "^[A-Fa-f0-9Xx]+$";
        for (const char *name : {"lineEdit_GeData", "lineEdit_Volume", "lineEdit_DevNum", "lineEdit_BLON",
                                 "lineEdit_KPTM", "lineEdit_BLSP", "lineEdit_XSIZE", "lineEdit_YSIZE", "lineEdit_HBPD",
                                 "lineEdit_HFPD", "lineEdit_HSPW", "lineEdit_VBPD", "lineEdit_VFPD", "lineEdit_VSPW"})
            QTest::newRow(name) << name << "[0-9][0-9]+$";
        QTest::newRow("user key has none") << "lineEdit_USER_KEY" << "";
        QTest::newRow("version has none") << "lineEdit_UserVER" << "";
    }
    void validators()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        DialogProjectSetting d;
        // The cast is taken before the check; for an edit without a validator it is null and the
        // early return applies.
        const auto *v = qobject_cast<const QRegularExpressionValidator *>(d.findChild<QLineEdit *>(name)->validator());
        if (pattern.isEmpty()) {
            QVERIFY(!d.findChild<QLineEdit *>(name)->validator());
            return;
        }
        QVERIFY(v);
        QCOMPARE(v->regularExpression().pattern(), pattern);
    }

    // What each chip enables and shows. flash: current index of the flash type list.
    void chipOptions_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("flashEnabled");
        // -1 means the flash type list has no current item.
        QTest::addColumn<int>("flash");
        QTest::addColumn<bool>("byteSwap");
        QTest::addColumn<bool>("pageZip");
        QTest::addColumn<bool>("rotate");
        QTest::addColumn<bool>("timing");
        QTest::newRow("RV201") << 0 << false << -1 << true << false << false << false;
        QTest::newRow("RV202D") << 2 << false << -1 << true << false << false << false;
        QTest::newRow("RV305") << 3 << true << 1 << false << false << true << true;
        QTest::newRow("RV306") << 4 << false << 1 << false << true << true << true;
        QTest::newRow("RV110A") << 6 << false << -1 << true << true << true << false;
        QTest::newRow("RV110B(MCU)") << 7 << false << -1 << true << true << true << false;
        QTest::newRow("RV110B(RGB)") << 8 << false << -1 << false << true << true << true;
        QTest::newRow("RV110B(QSPI)") << 9 << false << -1 << true << true << true << true;
        QTest::newRow("RV110B+PSRAM(RGB)") << 10 << false << -1 << false << true << true << true;
    }
    void chipOptions()
    {
        QFETCH(int, chip);
        QFETCH(bool, flashEnabled);
        QFETCH(int, flash);
        QFETCH(bool, byteSwap);
        QFETCH(bool, pageZip);
        QFETCH(bool, rotate);
        QFETCH(bool, timing);
        DialogProjectSetting d;
        // The dialog already starts at 3, so it first moves to 9. Without this, setCurrentIndex(3)
        // would change nothing and ICType_change would not fire.
        if (chip == 3)
            combo(d, "comboBox_ICType")->setCurrentIndex(9);  // from a chip that offers the byte swap
        // The spy is created after that move, so it counts only the switch under test, which fires
        // ICType_change once with the chip index.
        QSignalSpy changes(&d, &DialogProjectSetting::ICType_change);
        // Byte swap is forced on before the switch; after it the box is unchecked, whether or not
        // the chip enables it.
        box(d, "checkBox_ByteSwap")->setEnabled(true);
        box(d, "checkBox_ByteSwap")->setChecked(true);
        combo(d, "comboBox_ICType")->setCurrentIndex(chip);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().first().toInt(), chip);
        QCOMPARE(combo(d, "comboBox_FalshType")->isEnabled(), flashEnabled);
        QCOMPARE(combo(d, "comboBox_FalshType")->currentIndex(), flash);
        QCOMPARE(box(d, "checkBox_ByteSwap")->isEnabled(), byteSwap);
        QCOMPARE(box(d, "checkBox_PageImageZip")->isEnabled(), pageZip);
        QCOMPARE(combo(d, "comboBox_Rotate")->isEnabled(), rotate);
        for (const char *name : kTimingEdits) {
            QCOMPARE(edit(d, name)->isEnabled(), timing);
            // Chips without timing also empty the timing edits; timingComesBackAfterChipsWithoutIt
            // checks that the typed values return.
            QCOMPARE(edit(d, name)->text().isEmpty(), !timing);
        }
        for (const char *name : kTimingBoxes)
            QCOMPARE(box(d, name)->isEnabled(), timing);
        QVERIFY(!box(d, "checkBox_ByteSwap")->isChecked());
        QVERIFY(edit(d, "lineEdit_XSIZE")->isEnabled());
    }

    void chipRV410EnablesOnlyTheFlashType()
    {
        DialogProjectSetting d;
        // Goes from chip 0 to chip 5: the flash type list is enabled but has no current item,
        // while rotation and timing are off and empty.
        combo(d, "comboBox_ICType")->setCurrentIndex(0);
        combo(d, "comboBox_ICType")->setCurrentIndex(5);
        QVERIFY(combo(d, "comboBox_FalshType")->isEnabled());
        QCOMPARE(combo(d, "comboBox_FalshType")->currentIndex(), -1);
        QVERIFY(!combo(d, "comboBox_Rotate")->isEnabled());
        QVERIFY(edit(d, "lineEdit_HBPD")->text().isEmpty());
        QVERIFY(!edit(d, "lineEdit_HBPD")->isEnabled());
    }

    void timingComesBackAfterChipsWithoutIt_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::newRow("3 0 3") << QList<int>{0, 3};
        QTest::newRow("3 0 6 8") << QList<int>{0, 6, 8};
        QTest::newRow("3 7 5 9") << QList<int>{7, 5, 9};
    }
    void timingComesBackAfterChipsWithoutIt()
    {
        QFETCH(QList<int>, path);
        DialogProjectSetting d;
        // The typed values differ from the defaults, so their return proves they were kept rather
        // than reset.
        const QStringList typed = {"41", "42", "43", "44", "45", "46", "0", "1", "0", "1", "1"};
        typeTiming(d, typed);
        // Each path passes through chips that empty the timing and ends on one that shows it (3, 8
        // or 9).
        for (int chip : path)
            combo(d, "comboBox_ICType")->setCurrentIndex(chip);
        QCOMPARE(timingOf(d), typed);
    }

    void flashTypeIsKeptPerChip()
    {
        DialogProjectSetting d;
        // NandFlash is picked on chip 3, and chip 8 clears the choice. Going back to 3 restores
        // it, and chip 4 shows NorFlash with the list disabled.
        combo(d, "comboBox_FalshType")->setCurrentIndex(0);
        combo(d, "comboBox_ICType")->setCurrentIndex(8);
        QCOMPARE(combo(d, "comboBox_FalshType")->currentIndex(), -1);
        combo(d, "comboBox_ICType")->setCurrentIndex(3);
        QCOMPARE(combo(d, "comboBox_FalshType")->currentText(), QString("NandFlash"));
        combo(d, "comboBox_ICType")->setCurrentIndex(4);
        QCOMPARE(combo(d, "comboBox_FalshType")->currentText(), QString("NorFlash"));
        QVERIFY(!combo(d, "comboBox_FalshType")->isEnabled());
    }

    // The saved settings file of a chip and flash type chosen in the dialog.
    void savedChipAndFlashType_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("flash");  // -1: left as the chip sets it
        QTest::addColumn<QString>("typeLine");
        QTest::addColumn<QString>("flashLine");
        // The saved value is not the list index: index 0 (NandFlash) saves as FlashType 1, and
        // index 1 (NorFlash) as 0. Chip 6, with no current item, saves 2.
        QTest::newRow("RV110A") << 6 << -1 << "305Type: 6" << "FlashType: 2";
        QTest::newRow("RV305 NandFlash") << 3 << 0 << "305Type: 3" << "FlashType: 1";
        QTest::newRow("RV305 NorFlash") << 3 << 1 << "305Type: 3" << "FlashType: 0";
        QTest::newRow("RV306") << 4 << -1 << "305Type: 4" << "FlashType: 0";
    }
    void savedChipAndFlashType()
    {
        QFETCH(int, chip);
        QFETCH(int, flash);
        QFETCH(QString, typeLine);
        QFETCH(QString, flashLine);
        DialogProjectSetting d;
        combo(d, "comboBox_ICType")->setCurrentIndex(chip);
        // The flash type is set after the chip, because switching chips changes it.
        if (flash >= 0)
            combo(d, "comboBox_FalshType")->setCurrentIndex(flash);
        ProjectSettings s;
        d.storeSettings(s);
        const QStringList lines = iniLines(s, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        QVERIFY(lines.contains(typeLine));
        QVERIFY(lines.contains(flashLine));
    }

    void volumeAboveSixteenIsKeptAndBuiltAs16()
    {
        DialogProjectSetting d;
        // 20 is over the built limit: the record keeps "Volume:20", while collectBuildSettings
        // puts 16 in the block and the block still verifies.
        edit(d, "lineEdit_Volume")->setText("20");
        ProjectSettings s;
        d.storeSettings(s);
        QVERIFY(iniLines(s, QDateTime(QDate(2024, 1, 1), QTime(0, 0))).contains("Volume:20"));
        NullLog log;
        // NullLog takes the build's messages so nothing is printed.
        const BuildSettings b = collectBuildSettings(s, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 1, log);
        QVERIFY(pelmora::settingsBlockVerifies(b.block, 1));
        QCOMPARE(pelmora::settingsBlockFields(b.block).volume, 16);
    }

    // A fixed stamp is saved and built as it is; otherwise the build's clock gives it.
    void buildTimestamp_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("indexLine");
        QTest::addColumn<QString>("timeLine");
        QTest::addColumn<QByteArray>("blockStart");
        QTest::newRow("fixed") << true << "Compilation_Time_Index: 1" << "compileDateTime:2024-03-05 09:07:02"
                               << QByteArray::fromHex("010305368000");
        QTest::newRow("from the clock") << false << "Compilation_Time_Index: 0" << "compileDateTime:2025-12-31 23:59:59"
                                        << QByteArray::fromHex("020c1f7f5101");
    }
    void buildTimestamp()
    {
        QFETCH(bool, fixed);
        QFETCH(QString, indexLine);
        QFETCH(QString, timeLine);
        QFETCH(QByteArray, blockStart);
        // setBuildClock swaps the clock the build reads and returns the previous one. That clock
        // is restored right after stampBuildTime, so later tests get the usual clock.
        const BuildClock previous = setBuildClock([] { return QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)); });
        ProjectSettings s;
        // checkBox_Time chooses between the fixed compileDateTime, 2024-03-05 09:07:02 (index 1),
        // and the clock's 2025-12-31 23:59:59 (index 0).
        s.checkBox_Time = fixed;
        compileDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2));
        stampBuildTime(s);
        setBuildClock(previous);
        const QStringList lines = iniLines(s, compileDateTime);
        QVERIFY(lines.contains(indexLine));
        QVERIFY(lines.contains(timeLine));
        NullLog log;
        // The first six bytes of the built block are compared as literal bytes for each stamp.
        QCOMPARE(collectBuildSettings(s, compileDateTime, 1, log).block.left(6), blockStart);
    }

    void readerChipAppliesThePerChipRules()
    {
        DialogProjectSetting d;
        ProjectSettings s;
        d.storeSettings(s);
        // applyChipType applies to a record the same per-chip rules as picking the chip in the
        // form: chip 6 clears the flash type to -1 and empties HBPD. A value set on the record
        // afterwards is shown as it stands, but its edit stays disabled.
        d.applyChipType(s, 6);
        QCOMPARE(s.comboBox_FalshType, -1);
        QVERIFY(s.lineEdit_HBPD.isEmpty());
        s.lineEdit_HBPD = "99";  // a later key of the file
        d.showSettings(s);
        QCOMPARE(combo(d, "comboBox_ICType")->currentIndex(), 6);
        QCOMPARE(combo(d, "comboBox_FalshType")->currentIndex(), -1);
        QVERIFY(!combo(d, "comboBox_FalshType")->isEnabled());
        QCOMPARE(edit(d, "lineEdit_HBPD")->text(), QString("99"));
        QVERIFY(!edit(d, "lineEdit_HBPD")->isEnabled());
    }

    void startPageListFollowsThePages()
    {
        DialogProjectSetting d;
        ProjectSettings s;
        // startPageCount sets how many entries the start page list gets; index 4 of 5 reads
        // Page0004.
        s.startPageCount = 5;
        s.comboBox_SPage = 4;
        d.showSettings(s);
        QCOMPARE(combo(d, "comboBox_SPage")->count(), 5);
        QCOMPARE(combo(d, "comboBox_SPage")->currentText(), QString("Page0004"));
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("title") << "" << "Projrct Setting" << "工程设置";
        QTest::newRow("general") << "label_General" << "General" << "基础设置";
        QTest::newRow("gesture") << "label_Gesture_data" << "Gesture_data" << "滑动判断距离";
        QTest::newRow("hold") << "label_Hold_time" << "Hold time (s)" << "进入待机时间 (秒)";
        QTest::newRow("byte swap") << "checkBox_ByteSwap" << "Byte Swap" << "大端模式(高位在前)";
        QTest::newRow("master") << "checkBox_ModbusM" << "Master mode" << "主机模式";
        QTest::newRow("header caption") << "label_UserByte" << "User defined CMD header" << "用户自定义窗口通讯帧头";
        QTest::newRow("no language texts") << "label_53" << "Backlight" << "Backlight";
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        DialogProjectSetting d;
        // An empty name stands for the window title; other rows read the widget's text property.
        auto text = [&] {
            return name.isEmpty() ? d.windowTitle() : d.findChild<QWidget *>(name)->property("text").toString();
        };
        // Before any language call the title reads "Project Settings", which setEnglishTexts
        // replaces.
        if (name.isEmpty())
            QCOMPARE(text(), QString("Project Settings"));
        // Chinese comes first, then English, so the English check proves setEnglishTexts rewrites
        // the caption. label_53 reads the same after both calls.
        d.setChineseTexts();
        QCOMPARE(text(), chinese);
        d.setEnglishTexts();
        QCOMPARE(text(), english);
    }

    // Closing for an opened project: the resolution question and Resolution_refres.
    void closeAsksAboutAChangedResolution_data()
    {
        QTest::addColumn<QString>("typed");  // width typed before closing
        QTest::addColumn<int>("answer");     // 0: no question expected
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("escape");
        QTest::newRow("unchanged") << "800" << 0 << true << "800" << false;
        QTest::newRow("yes keeps, normalised") << "01024" << int(QMessageBox::Yes) << true << "1024" << false;
        QTest::newRow("no restores") << "1024" << int(QMessageBox::No) << true << "800" << false;
        QTest::newRow("cancel stays open") << "1024" << int(QMessageBox::Cancel) << false << "1024" << false;
        QTest::newRow("escape asks too") << "1024" << int(QMessageBox::No) << true << "800" << true;
    }
    void closeAsksAboutAChangedResolution()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, hidden);
        QFETCH(QString, width);
        QFETCH(bool, escape);
        ScriptedDialogs dialogs;
        if (answer)
            dialogs.answerButton(QMessageBox::StandardButton(answer));
        DialogProjectSetting d;
        int open = 0;
        int pending = 0;
        // Both counters at 0 mean a project was opened rather than created, so the close can ask
        // about the resolution.
        d.newProjectDialogOpen = &open;
        d.newProjectPending = &pending;
        QSignalSpy refresh(&d, &DialogProjectSetting::Resolution_refres);
        QSignalSpy newProject(&d, &DialogProjectSetting::new_prj_setting_close);
        // rememberResolution stores the current 800 as the width to compare against and to restore
        // on No.
        d.rememberResolution();
        edit(d, "lineEdit_XSIZE")->setText(typed);
        closeBy(d, escape);
        QCOMPARE(dialogs.count(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(dialogs.last().title, QString("Message"));
            // Blue rich text: the box shows the question, not its tags.
            QCOMPARE(dialogs.last().request.textFormat, Qt::RichText);
            // shown is the plain text the message box displays; text holds the raw rich text with
            // its font tag.
            QCOMPARE(dialogs.last().shown,
                     QString("Modifying the resolution may cause the page to be distorted, are you sure to modify it?"));
            QVERIFY(dialogs.last().text.startsWith("<font color='blue'>Modifying the resolution"));
        }
        // Cancel leaves the dialog shown with the typed width. Every row, unchanged and Cancel
        // included, emits Resolution_refres once and never new_prj_setting_close.
        QCOMPARE(d.isHidden(), hidden);
        QCOMPARE(edit(d, "lineEdit_XSIZE")->text(), width);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(newProject.count(), 0);
    }

    // A typed size with a side outside 1 to the largest panel side (the settings reader's
    // bound) is refused at the close: a warning, both fields back to the size remembered,
    // and the record takes that size; a new project is made with it.
    void closeRefusesASizeNoPanelHas_data()
    {
        QTest::addColumn<QString>("typedX");
        QTest::addColumn<QString>("typedY");
        QTest::addColumn<bool>("forNewProject");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("refused");
        QTest::newRow("30000 wide") << "30000" << "480" << false << false << true;
        QTest::newRow("30000 x 30000, new project") << "30000" << "30000" << true << false << true;
        // Only the height is one over kMaxPanelSide, and that alone is refused.
        QTest::newRow("one above the largest side") << "800" << QString::number(pelmora::settingsblock::kMaxPanelSide + 1)
                                                    << false << false << true;
        QTest::newRow("0 wide") << "0" << "480" << false << false << true;
        QTest::newRow("empty height, new project") << "800" << "" << true << false << true;
        QTest::newRow("escape refuses too") << "30000" << "480" << false << true << true;
        const QString largest = QString::number(pelmora::settingsblock::kMaxPanelSide);
        QTest::newRow("the largest side is taken") << largest << largest << true << false << false;
    }
    void closeRefusesASizeNoPanelHas()
    {
        QFETCH(QString, typedX);
        QFETCH(QString, typedY);
        QFETCH(bool, forNewProject);
        QFETCH(bool, escape);
        QFETCH(bool, refused);
        ScriptedDialogs dialogs;
        DialogProjectSetting d;
        // forNewProject sets both counters to 1, which sends the close to new_prj_setting_close
        // instead of Resolution_refres.
        int open = forNewProject;
        int pending = forNewProject;
        d.newProjectDialogOpen = &open;
        d.newProjectPending = &pending;
        // The window stores the fields at the close, as it does on these two signals.
        ProjectSettings record;
        // The record is filled when either signal fires, so it holds the fields as they stand
        // after the close's checks: the restored 800 x 480 when the size is refused.
        connect(&d, &DialogProjectSetting::Resolution_refres, [&] { d.storeSettings(record); });
        connect(&d, &DialogProjectSetting::new_prj_setting_close, [&] { d.storeSettings(record); });
        QSignalSpy refresh(&d, &DialogProjectSetting::Resolution_refres);
        QSignalSpy newProject(&d, &DialogProjectSetting::new_prj_setting_close);
        d.rememberResolution();
        edit(d, "lineEdit_XSIZE")->setText(typedX);
        edit(d, "lineEdit_YSIZE")->setText(typedY);
        closeBy(d, escape);
        // A refused size falls back to the remembered 800 x 480; the last row, with both sides at
        // kMaxPanelSide, is kept as typed.
        const QString width = refused ? QStringLiteral("800") : typedX;
        const QString height = refused ? QStringLiteral("480") : typedY;
        if (refused) {
            QCOMPARE(dialogs.count(), 1);
            QCOMPARE(dialogs.last().kind, pelmora::dialogs::Kind::Warning);
            QCOMPARE(dialogs.last().title, QString("Warning"));
            // The warning repeats the typed texts verbatim, an empty height included, and the
            // bound from kMaxPanelSide.
            QCOMPARE(dialogs.last().text,
                     QString("The panel size %1 x %2 is not taken: each side is 1 to %3 pixels. It stays 800 x 480.")
                         .arg(typedX, typedY, QString::number(pelmora::settingsblock::kMaxPanelSide)));
        } else {
            QCOMPARE(dialogs.count(), 0);
        }
        QVERIFY(d.isHidden());
        QCOMPARE(edit(d, "lineEdit_XSIZE")->text(), width);
        QCOMPARE(edit(d, "lineEdit_YSIZE")->text(), height);
        QCOMPARE(record.lineEdit_XSIZE, width);
        QCOMPARE(record.lineEdit_YSIZE, height);
        QCOMPARE(refresh.count(), forNewProject ? 0 : 1);
        QCOMPARE(newProject.count(), forNewProject ? 1 : 0);
    }

    // The dialog shown for a new project: no question, the new project is made, also by Escape.
    void closeForANewProject_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("close button") << false;
        QTest::newRow("escape") << true;
    }
    void closeForANewProject()
    {
        QFETCH(bool, escape);
        ScriptedDialogs dialogs;
        DialogProjectSetting d;
        // Both counters at 1 mean the dialog was opened for a new project.
        int open = 1;
        int pending = 1;
        d.newProjectDialogOpen = &open;
        d.newProjectPending = &pending;
        QSignalSpy refresh(&d, &DialogProjectSetting::Resolution_refres);
        QSignalSpy newProject(&d, &DialogProjectSetting::new_prj_setting_close);
        d.rememberResolution();
        // The changed width raises no question here and is kept as typed. The close resets the
        // open counter to 0 and emits only new_prj_setting_close.
        edit(d, "lineEdit_XSIZE")->setText("1024");
        closeBy(d, escape);
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(newProject.count(), 1);
        QCOMPARE(refresh.count(), 0);
        QCOMPARE(open, 0);
        QVERIFY(d.isHidden());
        QCOMPARE(edit(d, "lineEdit_XSIZE")->text(), QString("1024"));
    }
};

// QTEST_MAIN runs each private slot after init; the moc include serves the Q_OBJECT class declared
// in this .cpp.
QTEST_MAIN(TestProjectSettingDialog)
#include "tst_projectsettingdialog.moc"
