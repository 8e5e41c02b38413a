// The About box, the write-address setting and the build timestamp dialogs: what each shows,
// what its buttons store, and that every way of closing sends the mask signal exactly once.

#include "designer/common/designerstate.h"
#include "designer/dialogs/smalldialogs.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace kestrune;

namespace {

// The three ways a test can take a dialog off the screen; the data rows store them as int because
// the QFETCH column is int, and each test casts back with Closing(how).
enum class Closing { Button, Escape, WindowManager };

// Button clicks the child found by its object name, Escape sends the key to the dialog itself, and
// WindowManager calls close(), which sends the same close event a title-bar close would.
void closeBy(QDialog &dialog, Closing how, const char *button)
{
    switch (how) {
    case Closing::Button:
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
        break;
    case Closing::Escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case Closing::WindowManager:
        dialog.close();
        break;
    }
}

void addClosings()
{
    // Shared data function: one row per Closing value, so every close test runs three times.
    QTest::addColumn<int>("how");
    QTest::newRow("button") << int(Closing::Button);
    QTest::newRow("Escape") << int(Closing::Escape);
    QTest::newRow("window manager") << int(Closing::WindowManager);
}

}  // namespace

class SmallDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void aboutClosesOnceEachWay_data() { addClosings(); }
    // The same DialogAbout is shown and closed twice, so the spy must read exactly 1 and then 2;
    // this proves each showing emits the mask signal once, including the second showing after a
    // close.
    void aboutClosesOnceEachWay()
    {
        QFETCH(int, how);
        DialogAbout about;
        QSignalSpy mask(&about, &DialogAbout::Background_mask_Close_Signal_about);
        for (int showing = 1; showing <= 2; ++showing) {  // the same box again after a close
            about.show();
            closeBy(about, Closing(how), "pushButton_Close");
            QVERIFY(!about.isVisible());
            QCOMPARE(mask.count(), showing);
        }
        // Static content, checked after the closes: version label, a 48x48 logo pixmap and a fixed
        // 690x200 size.
        QCOMPARE(about.findChild<QLabel *>("label_2")->text(), QStringLiteral("Kestrune V3.20"));
        QCOMPARE(about.findChild<QLabel *>("label")->pixmap(Qt::ReturnByValue).size(), QSize(48, 48));  // the logo
        QCOMPARE(about.size(), QSize(690, 200));
        // The close-button hint is absent, so the box leaves only through the Close button, Escape
        // or close().
        QVERIFY(!(about.windowFlags() & Qt::WindowCloseButtonHint));
    }

    // Switching language retranslates the Close button, but the window title stays "About" in both
    // languages.
    void aboutFollowsTheLanguageButKeepsItsTitle()
    {
        DialogAbout about;
        auto *close = about.findChild<QPushButton *>("pushButton_Close");
        about.switchToChinese();
        QCOMPARE(close->text(), QStringLiteral("关闭"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        about.switchToEnglish();
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    }

    void writeAddressShowsTheWindowsValues_data()
    {
        // The shown text is "0x" plus at least four hex digits, with more digits kept as needed:
        // 4096 gives 0x1000 and 74565 gives 0x12345, which is five digits and not cut to four.
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("autoAddress");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start") << 0 << 0 << "0x0000";
        QTest::newRow("four digits") << 4096 << 1 << "0x1000";
        QTest::newRow("five digits, never cut") << 74565 << 0 << "0x12345";
    }
    void writeAddressShowsTheWindowsValues()
    {
        QFETCH(int, address);
        QFETCH(int, autoAddress);
        QFETCH(QString, shown);
        int next = address, paste = autoAddress;
        // The dialog is given next and paste, and later tests read these same ints to see what OK
        // stored.
        DialogWdgVar dialog(next, paste);
        // The fields are loaded from the passed address before the checks; the checkbox is ticked
        // only when autoAddress is 1.
        dialog.VarAddr_Update_from_MainWindow(next);
        QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit")->text(), shown);
        QCOMPARE(dialog.findChild<QCheckBox *>("checkBox_AutoAddr")->isChecked(), autoAddress == 1);
    }

    void writeAddressOkStoresBoth_data()
    {
        // Only text after a 0x or 0X prefix is read as hex, so "7000" stores 0. Blanks are
        // skipped, so "0x1 2" gives 0x12, and at most eight digits are kept, so 0x123456789 gives
        // 0x12345678.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("stored");
        QTest::newRow("hex") << "0x7000" << true << 0x7000;
        QTest::newRow("upper X") << "0X00ff" << false << 0xFF;
        QTest::newRow("no x") << "7000" << true << 0;
        QTest::newRow("blank between digits") << "0x1 2" << false << 0x12;
        QTest::newRow("ninth digit ignored") << "0x123456789" << false << 0x12345678;
    }
    void writeAddressOkStoresBoth()
    {
        QFETCH(QString, typed);
        QFETCH(bool, checked);
        QFETCH(int, stored);
        // paste starts opposite to the box's final state, so the check after OK proves OK wrote
        // the checkbox into paste rather than leaving the starting value.
        int next = 0x0100, paste = checked ? 0 : 1;
        DialogWdgVar dialog(next, paste);
        QSignalSpy mask(&dialog, &DialogWdgVar::Background_mask_Close_Signal_wdgvar);
        dialog.VarAddr_Update_from_MainWindow(next);
        dialog.show();
        dialog.findChild<QLineEdit *>("lineEdit")->setText(typed);
        dialog.findChild<QCheckBox *>("checkBox_AutoAddr")->setChecked(checked);
        // OK stores both values, hides the dialog and emits the mask signal once.
        QTest::mouseClick(dialog.findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
        QCOMPARE(next, stored);
        QCOMPARE(paste, checked ? 1 : 0);
        QCOMPARE(mask.count(), 1);
        QVERIFY(!dialog.isVisible());
    }

    void writeAddressAbandonedKeepsBoth_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << int(Closing::Button);
        QTest::newRow("Escape") << int(Closing::Escape);
        QTest::newRow("window manager") << int(Closing::WindowManager);
    }
    // Each way of abandoning the dialog leaves next and paste as they were, despite the edits made
    // before closing, and still emits the mask signal once.
    void writeAddressAbandonedKeepsBoth()
    {
        QFETCH(int, how);
        int next = 0x0120, paste = 1;
        DialogWdgVar dialog(next, paste);
        QSignalSpy mask(&dialog, &DialogWdgVar::Background_mask_Close_Signal_wdgvar);
        dialog.VarAddr_Update_from_MainWindow(next);
        dialog.show();
        auto *line = dialog.findChild<QLineEdit *>("lineEdit");
        line->setText("0x7777");
        dialog.findChild<QCheckBox *>("checkBox_AutoAddr")->setChecked(false);
        closeBy(dialog, Closing(how), "pushButton_Cancel");
        QCOMPARE(next, 0x0120);
        QCOMPARE(paste, 1);
        QCOMPARE(mask.count(), 1);
        // Reopening shows the stored values, not the abandoned edit.
        dialog.VarAddr_Update_from_MainWindow(next);
        // Reloading from next shows 0x0120 again, and the box is ticked again because paste is
        // still 1.
        QCOMPARE(line->text(), QStringLiteral("0x0120"));
        QVERIFY(dialog.findChild<QCheckBox *>("checkBox_AutoAddr")->isChecked());
    }

    void writeAddressTexts()
    {
        int next = 0, paste = 0;
        DialogWdgVar dialog(next, paste);
        // The size is fixed at 280x110, and each language switch rewrites the title, Cancel text
        // and both labels.
        QCOMPARE(dialog.size(), QSize(280, 110));
        dialog.switchToChinese();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("变量地址自动分配地址"));
        QCOMPARE(dialog.findChild<QPushButton *>("pushButton_Cancel")->text(), QStringLiteral("取消"));
        QCOMPARE(dialog.findChild<QLabel *>("label")->text(), QStringLiteral("自动分配起始地址:"));
        dialog.switchToEnglish();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("WriteAddr Setting"));
        QCOMPARE(dialog.findChild<QLabel *>("label_2")->text(), QStringLiteral("Paste Auto Address: "));
    }

    // DialogTime takes a callback that says whether a page is open, plus a clock. Without a page,
    // buildTimestamp shows the clock's time; with a page, it shows the global compileDateTime.
    void timestampShowsTheStoredStampOnlyWithAPage()
    {
        const QDateTime now(QDate(2026, 12, 14), QTime(22, 0, 1));
        bool pageOpen = false;
        DialogTime dialog([&] { return pageOpen; }, [&] { return now; });
        // This is set after construction and still shows up, so the stamp is read when
        // buildTimestamp runs.
        compileDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2));
        dialog.buildTimestamp();
        QCOMPARE(dialog.dateTimeEdit->dateTime(), now);
        pageOpen = true;
        dialog.buildTimestamp();
        // Month, day and hour have no leading zero, while minutes and seconds keep two digits: 3
        // March 09:07:02 shows as 2024/3/5 9:07:02.
        QCOMPARE(dialog.dateTimeEdit->text(), QStringLiteral("2024/3/5 9:07:02"));
        QVERIFY(dialog.dateTimeEdit->isReadOnly());
        QCOMPARE(dialog.size(), QSize(400, 120));
        QVERIFY(!dialog.checkBox_Time->isChecked());
    }

    void timestampClosesOnceEachWay_data() { addClosings(); }
    // The timestamp dialog has only OK. Each close path hides it and emits the mask signal once.
    void timestampClosesOnceEachWay()
    {
        QFETCH(int, how);
        DialogTime dialog([] { return false; });
        QSignalSpy mask(&dialog, &DialogTime::Background_mask_Close_Signal_list);
        dialog.show();
        dialog.checkBox_Time->setChecked(true);
        closeBy(dialog, Closing(how), "pushButton_OK");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(mask.count(), 1);
        QVERIFY(dialog.checkBox_Time->isChecked());  // no Cancel: the box keeps its state
    }

    void timestampTexts()
    {
        DialogTime dialog([] { return false; });
        dialog.switchToChinese();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("编译时间设定"));
        QCOMPARE(dialog.checkBox_Time->text(), QStringLiteral("指定时间"));
        // The OK button keeps the text "OK" in Chinese too.
        QCOMPARE(dialog.pushButton_OK->text(), QStringLiteral("OK"));
        dialog.switchToEnglish();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("File Timestamp"));
        QCOMPARE(dialog.checkBox_Time->text(), QStringLiteral("Fixed Timestamp"));
    }
};

QTEST_MAIN(SmallDialogsTest)
#include "tst_smalldialogs.moc"
