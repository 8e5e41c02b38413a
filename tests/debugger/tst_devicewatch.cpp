// Ports and HID devices coming and going through the watcher: auto send stopping or
// going on, the logged notices and the refreshed lists.

#include "tests/debugger/sendingtest.h"

using namespace sendingtest;

// Each test calls DeviceWatcher's report methods directly instead of waiting for real device
// events. It then checks whether auto send is running, whether the transport is open, and which
// Message table rows the notices took.
class TestDeviceWatch : public QObject
{
    Q_OBJECT

private slots:
    // HidPacket is registered so that it can be carried by queued signal connections and by signal
    // spies.
    void initTestCase() { qRegisterMetaType<HidPacket>("HidPacket"); }

    void removingThePortStopsAutoSend()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("50"));
        // One hundred copies of the same request are queued. With a 50 ms cycle and a step of 0,
        // that is far more passes than the test lasts.
        for (int i = 0; i < 100; ++i)
            rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // Fewer than 99 pending requests means at least two passes have arrived, so auto send is
        // known to be writing to the port.
        QTRY_VERIFY(rig.module.pendingRequests() < 99);
        // Another port leaving changes nothing.
        dialog->deviceWatcher()->reportPortRemoved(QStringLiteral("ttyUSB7"));
        // No wait precedes these checks, so the report has to be fully handled by the time it
        // returns.
        QVERIFY(dialog->isAutoSending());
        QVERIFY(dialog->serial()->isOpen());
        // The open port leaving stops auto send, then closes the port.
        dialog->deviceWatcher()->reportPortRemoved(rig.pty.nearEnd());
        QVERIFY(!dialog->isAutoSending());
        QVERIFY(!dialog->serial()->isOpen());
        QCOMPARE(dialog->form()->pushButton_Start_Loop->text(), QStringLiteral("Auto Send"));
        QVERIFY(dialog->form()->pushButton_OpenCom->isEnabled());
        QVERIFY(dialog->form()->tabWidget->isEnabled());
        QTableWidget *messages = dialog->form()->tableWidget_Message;
        QStringList notices;
        // Only rows whose column 0 reads Uart are collected. Both removals are logged, the
        // unrelated one first, even though only the second one stops anything.
        for (int r = 0; r < messages->rowCount(); ++r) {
            if (messages->item(r, 0) && messages->item(r, 0)->text() == QLatin1String("Uart"))
                notices << messages->item(r, 5)->text();
        }
        QCOMPARE(notices, (QStringList{"Remove ttyUSB7", "Remove " + rig.pty.nearEnd()}));
        // Frames written before the port closed may still be on their way through the
        // pseudo-terminal (or dropped by the close); the dialog writes none after it.
        const int framesWritten = sends.count();
        // 200 ms is four 50 ms cycles: any send after the close would show up as a rise in the
        // spy's count.
        QTest::qWait(200);
        QCOMPARE(sends.count(), framesWritten);
        // Every frame is 10 bytes, so the module can hold at most ten bytes per sending signal.
        // Fewer bytes are allowed, since a close can drop bytes that are still in flight.
        QVERIFY(rig.module.received().size() <= framesWritten * 10);
        // Losing the port raises no message box; it is reported only in the table.
        QCOMPARE(dialogs.count(), 0);
    }

    void hidAutoSendReadsTheHidCrcBox()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        // Two units share VID 0xEEEF and PID 0x1616. Connect opens hidraw5, which is why removing
        // hidraw6 later leaves auto send running.
        hid->attached.append({QStringLiteral("/dev/hidraw5"), 0xEEEF, 0x1616});
        hid->attached.append({QStringLiteral("/dev/hidraw6"), 0xEEEF, 0x1616});
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        dialog.show();
        Ui::Dialog *ui = dialog.form();
        ui->tabWidget->setCurrentIndex(1);
        dialog.Timer1_Out_Event();
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog.hidTransport()->isHidOpen());
        // The Uart tab's CRC box is on and the HID tab's is off, so the frame sent here has to
        // follow the HID tab's box.
        ui->checkBox_CRC_EN->setChecked(true);
        ui->checkBox_CRC_EN_2->setChecked(false);
        setRow(&dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        QTest::mouseClick(ui->pushButton_SendAll_2, Qt::LeftButton);
        QTRY_COMPARE(hid->writtenReports().size(), 1);
        // Report ID 00 comes first, then the header. The length byte 05 counts only the five
        // command bytes, where the Uart frame above has 07 to include its two CRC bytes.
        QCOMPARE(hid->writtenReports().first().left(9), hex("00 5A A5 05 03 10 00 00 02"));
        // Byte 9, where a CRC would begin, is zero.
        QCOMPARE(hid->writtenReports().first().at(9), '\0');
        // Auto send on the HID tab; another unit of the same kind leaving does not stop it.
        ui->lineEdit_StepValue->setText(QStringLiteral("0"));
        ui->lineEdit_CycleTime->setText(QStringLiteral("20"));
        QTest::mouseClick(ui->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(dialog.isAutoSending());
        QVERIFY(!ui->pushButton_OpenCom->testAttribute(Qt::WA_ForceDisabled));
        // The single Send All wrote one report, so more than two reports means auto send has
        // already made at least two passes.
        QTRY_VERIFY(hid->writtenReports().size() > 2);
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw6"));
        QVERIFY(dialog.isAutoSending());
        // A port leaving while no port is open does not stop HID auto send.
        dialog.deviceWatcher()->reportPortRemoved(QStringLiteral("ttyS0"));
        QVERIFY(dialog.isAutoSending());
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw5"));
        QVERIFY(!dialog.isAutoSending());
        QVERIFY(!dialog.hidTransport()->isHidOpen());
        QVERIFY(ui->pushButton_ConnectHID->isEnabled());
        // HID notices show the device path in upper case; Uart notices keep the port name as
        // given.
        QCOMPARE(ui->tableWidget_Message->item(dialog.messageRowsUsed() - 1, 5)->text(),
                 QStringLiteral("Remove /DEV/HIDRAW5"));
    }

    // The device lost by a failed write, then reported gone: auto send on it stops.
    void hidRemovalAfterAFailedWriteStopsAutoSend()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({QStringLiteral("/dev/hidraw5"), 0xEEEF, 0x1616});
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        dialog.show();
        Ui::Dialog *ui = dialog.form();
        ui->tabWidget->setCurrentIndex(1);
        dialog.Timer1_Out_Event();
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog.hidTransport()->isHidOpen());
        setRow(&dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        ui->lineEdit_CycleTime->setText(QStringLiteral("20"));
        {
            std::lock_guard<std::mutex> locker(hid->mutex);
            // The flag is set under the shared mutex, so the I/O thread sees it on its next write
            // and the fake returns -1.
            hid->failWrites = true;
        }
        QTest::mouseClick(ui->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(dialog.isAutoSending());
        // The failed write closes the HID transport, yet auto send keeps running until the watcher
        // reports that the device is gone.
        QTRY_VERIFY(!dialog.hidTransport()->isHidOpen());
        QVERIFY(dialog.isAutoSending());
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw5"));
        QVERIFY(!dialog.isAutoSending());
        QCOMPARE(ui->pushButton_Start_Loop->text(), QStringLiteral("Auto Send"));
        QVERIFY(ui->tabWidget->isEnabled());
        QVERIFY(ui->pushButton_ConnectHID->isEnabled());
        QCOMPARE(ui->tableWidget_Message->item(dialog.messageRowsUsed() - 1, 5)->text(),
                 QStringLiteral("Remove /DEV/HIDRAW5"));
    }

    // The port chosen last leaving while auto send runs on the HID tab stops nothing.
    void hidAutoSendOutlivesTheLastPortLeaving()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        // This path is never created, so opening it fails, yet it still becomes the chosen port.
        const QString port = dir.filePath(QStringLiteral("ttyGone"));
        qputenv("TALQUIST_EXTRA_PORTS", port.toLocal8Bit());
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({QStringLiteral("/dev/hidraw5"), 0xEEEF, 0x1616});
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        dialog.show();
        Ui::Dialog *ui = dialog.form();
        dialog.Timer1_Out_Event();
        ui->comboBox_Comm->setCurrentIndex(ui->comboBox_Comm->findText(port));
        QTest::mouseClick(ui->pushButton_OpenCom, Qt::LeftButton);  // fails, but the port is the one chosen
        QCOMPARE(dialogs.texts(), QStringList{"Open fail"});
        ui->tabWidget->setCurrentIndex(1);
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog.hidTransport()->isHidOpen());
        setRow(&dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        ui->lineEdit_CycleTime->setText(QStringLiteral("20"));
        QTest::mouseClick(ui->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(dialog.isAutoSending());
        // While auto send runs, the HID Send All button is disabled. It must stay that way after
        // the port leaves, and come back only once auto send stops.
        QVERIFY(!ui->pushButton_SendAll_2->isEnabled());
        dialog.deviceWatcher()->reportPortRemoved(port);
        QVERIFY(dialog.isAutoSending());
        QVERIFY(dialog.hidTransport()->isHidOpen());
        QVERIFY(!ui->pushButton_SendAll_2->isEnabled());
        QCOMPARE(ui->pushButton_Start_Loop->text(), QStringLiteral("Sending..."));
        // The removal is still logged with the full path, even though it stops nothing.
        QCOMPARE(ui->tableWidget_Message->item(dialog.messageRowsUsed() - 1, 5)->text(),
                 QStringLiteral("Remove ") + port);
        // A second click on the same button stops auto send. The stop may complete after the click
        // returns, hence QTRY.
        QTest::mouseClick(ui->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY(!dialog.isAutoSending());
        QVERIFY(ui->pushButton_SendAll_2->isEnabled());
    }

    // Interval 0: a command whose frame does not fit a group is named and left out of the plan.
    void autoSendNamesRowsLeftOut()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("0"));
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        // 4100 bytes of AB make a frame past the 4096-byte limit. Row 2, in the 1-based numbering
        // the messages use, gets the length warning and is then dropped from the plan.
        setRow(dialog, 1, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("AB ").repeated(4100));
        // Only row 1's frame is expected. With interval 0 any later pass reaches the module as
        // unexpected bytes, which are not asserted here.
        rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QCOMPARE(dialogs.texts(),
                 (QStringList{"row: 2 instruction length is out of the maximum range, sending errors may occur!",
                              "Rows 2 were left out: their frame does not fit into 4096 bytes."}));
        // Auto send still starts with the rows that fit.
        QVERIFY(dialog->isAutoSending());
        QTRY_COMPARE(rig.module.pendingRequests(), 0);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY(!dialog->isAutoSending());
        // The first ten bytes received are exactly row 1's frame, so nothing of row 2 went out
        // ahead of it.
        QCOMPARE(rig.module.received().left(10), hex("5A A5 07 03 10 00 00 02 E5 01"));
    }

    void arrivalsAreLoggedAndRefreshTheLists()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        dialog.show();
        // No device is attached yet, so the first refresh lists nothing.
        QCOMPARE(dialog.form()->comboBox_Hid_Device->count(), 0);
        {
            std::lock_guard<std::mutex> locker(hid->mutex);
            // The device is attached under the mutex before it is reported, so the refresh
            // triggered by the report finds it.
            hid->attached.append({QStringLiteral("/dev/hidraw8"), 0xEEEF, 0x2929});
        }
        dialog.deviceWatcher()->reportHidArrived(QStringLiteral("/dev/hidraw8"));
        dialog.deviceWatcher()->reportPortArrived(QStringLiteral("ttyACM0"));
        QTableWidget *messages = dialog.form()->tableWidget_Message;
        // Each notice takes the next row in arrival order, tagged HID or Uart in column 0.
        QCOMPARE(messages->item(0, 0)->text(), QStringLiteral("HID"));
        QCOMPARE(messages->item(0, 5)->text(), QStringLiteral("Insert /DEV/HIDRAW8"));
        QCOMPARE(messages->item(1, 0)->text(), QStringLiteral("Uart"));
        QCOMPARE(messages->item(1, 5)->text(), QStringLiteral("Insert ttyACM0"));
        QCOMPARE(dialog.nextMessageNumber(), 1);  // notices take no number
        // The list refresh runs some time after the report, not inside it, hence the wait of up to
        // two seconds.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.form()->comboBox_Hid_Device->count(), 1, 2000);
    }

    void hidEventsLogAndListOnlyListedDevices()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({QStringLiteral("/dev/hidraw2"), 0xEEEF, 0x1616});
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        dialog.show();
        dialog.Timer1_Out_Event();
        // The hidraw2 pair is in the device list, so the first refresh shows it.
        QCOMPARE(dialog.form()->comboBox_Hid_Device->count(), 1);
        {
            std::lock_guard<std::mutex> locker(hid->mutex);
            hid->attached.append({QStringLiteral("/dev/hidraw7"), 0x046D, 0xC31C});  // a keyboard
        }
        dialog.deviceWatcher()->reportHidArrived(QStringLiteral("/dev/hidraw7"));
        // Before any device has been opened a removal only logs.
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw2"));
        QTableWidget *messages = dialog.form()->tableWidget_Message;
        // The keyboard's arrival is still logged, even though its VID/PID is not in the list.
        QCOMPARE((QStringList{messages->item(0, 0)->text(), messages->item(0, 5)->text()}),
                 (QStringList{"HID", "Insert /DEV/HIDRAW7"}));
        QCOMPARE((QStringList{messages->item(1, 0)->text(), messages->item(1, 5)->text()}),
                 (QStringList{"HID", "Remove /DEV/HIDRAW2"}));
        // A notice leaves column 1 without text.
        QVERIFY(!messages->item(0, 1) || messages->item(0, 1)->text().isEmpty());
        QVERIFY(!dialog.hidTransport()->isHidOpen());
        // Four enumerations are two refreshes over two VID/PID pairs each: the first refresh comes
        // from Timer1_Out_Event() and the second follows the events.
        QTRY_COMPARE_WITH_TIMEOUT(hid->enumerations, 4, 2000);  // the refresh after the events
        // The keyboard stays out of the box because its pair is not listed. hidraw2 stays in
        // because the fake still reports it as attached.
        QCOMPARE(dialog.form()->comboBox_Hid_Device->count(), 1);
        QCOMPARE(dialog.form()->comboBox_Hid_Device->itemText(0), QStringLiteral("/dev/hidraw2"));
        QCOMPARE(dialogs.count(), 0);
    }

    void aBurstOfEventsGivesOneRefresh()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        dialog.show();
        dialog.Timer1_Out_Event();  // the first refresh; the timer is idle afterwards
        const int perRefresh = 2;     // one enumeration per VID/PID pair of the list file
        QCOMPARE(hid->enumerations, perRefresh);
        // Events 200 ms apart keep pushing back a single delayed refresh, so nothing is enumerated
        // until about 500 ms after the last event.
        dialog.deviceWatcher()->reportPortArrived(QStringLiteral("ttyUSB4"));
        QTest::qWait(200);
        dialog.deviceWatcher()->reportHidArrived(QStringLiteral("/dev/hidraw4"));
        QTest::qWait(200);
        QElapsedTimer sinceLast;
        dialog.deviceWatcher()->reportPortRemoved(QStringLiteral("ttyUSB4"));
        sinceLast.start();
        // Right after the last event the count is still that of the first refresh.
        QCOMPARE(hid->enumerations, perRefresh);
        QTRY_COMPARE_WITH_TIMEOUT(hid->enumerations, 2 * perRefresh, 2000);
        // The refresh runs no sooner than 490 ms after the last event, which leaves 10 ms of timer
        // slack below 500.
        QVERIFY2(sinceLast.elapsed() >= 490, qPrintable(QString::number(sinceLast.elapsed())));
        // 700 ms more brings no further enumeration: the three events gave exactly one refresh.
        QTest::qWait(700);
        QCOMPARE(hid->enumerations, 2 * perRefresh);
        // Deleted while running, the device list file is written again by the next refresh.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("hidDeviceID.ini"))));
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw4"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.filePath(QStringLiteral("hidDeviceID.ini"))), 2000);
        QFile ini(dir.filePath(QStringLiteral("hidDeviceID.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The rewritten file holds one line per VID/PID pair, two lines in all, which matches
        // perRefresh.
        QCOMPARE(ini.readAll(), QByteArray("VID_EEEF,PID_2929,512\nVID_EEEF,PID_1616,64"));
    }

    void noticesFillThePreparedRowsThenGrowTheTable()
    {
        QTemporaryDir dir;
        auto hid = std::make_shared<FakeHidState>();
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        QTableWidget *messages = dialog.form()->tableWidget_Message;
        // The Message table starts with nine prepared rows, and nine notices fill them without
        // adding any.
        for (int i = 0; i < 9; ++i)
            dialog.deviceWatcher()->reportPortArrived(QStringLiteral("ttyS%1").arg(i));
        QCOMPARE(messages->rowCount(), 9);
        QCOMPARE(messages->item(8, 5)->text(), QStringLiteral("Insert ttyS8"));
        dialog.deviceWatcher()->reportPortRemoved(QStringLiteral("ttyS9"));
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw9"));
        // The tenth and eleventh notices each append a row, giving 11 rows.
        QCOMPARE(messages->rowCount(), 11);
        QCOMPARE(messages->item(10, 0)->text(), QStringLiteral("HID"));
        QCOMPARE(messages->item(10, 5)->text(), QStringLiteral("Remove /DEV/HIDRAW9"));
        QTest::mouseClick(dialog.form()->pushButton_ClearMessage, Qt::LeftButton);
        // Clearing returns the table to its nine prepared rows, and the next notice goes to row 0.
        QCOMPARE(messages->rowCount(), 9);
        dialog.deviceWatcher()->reportPortArrived(QStringLiteral("ttyUSB0"));
        QCOMPARE(messages->rowCount(), 9);
        QCOMPARE(messages->item(0, 0)->text(), QStringLiteral("Uart"));
        QCOMPARE(messages->item(0, 5)->text(), QStringLiteral("Insert ttyUSB0"));
    }

    void portArrivalKeepsTheChosenPort()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        const QString first = dir.filePath(QStringLiteral("portA"));
        const QString second = dir.filePath(QStringLiteral("portB"));
        // Extra ports are given as semicolon-separated paths. Each test sets the variable before
        // the refresh it wants to see the change.
        qputenv("TALQUIST_EXTRA_PORTS", (first + QLatin1Char(';') + second).toLocal8Bit());
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(std::make_shared<FakeHidState>()));
        dialog.show();
        dialog.Timer1_Out_Event();
        QComboBox *ports = dialog.form()->comboBox_Comm;
        ports->setCurrentIndex(ports->findText(second));
        QTest::mouseClick(dialog.form()->pushButton_OpenCom, Qt::LeftButton);  // the chosen port, although it fails
        QCOMPARE(dialogs.texts(), QStringList{"Open fail"});
        const QString third = dir.filePath(QStringLiteral("portC"));
        // portC is put first, so the refreshed list changes order; the chosen port must still be
        // the second one.
        qputenv("TALQUIST_EXTRA_PORTS", (third + QLatin1Char(';') + first + QLatin1Char(';') + second).toLocal8Bit());
        dialog.deviceWatcher()->reportPortArrived(QStringLiteral("portC"));
        QCOMPARE(dialog.form()->tableWidget_Message->item(0, 5)->text(), QStringLiteral("Insert portC"));
        QTRY_VERIFY_WITH_TIMEOUT(ports->findText(third) >= 0, 2000);
        QCOMPARE(ports->currentText(), second);
        // A port other than the chosen one leaving only logs and refreshes.
        qputenv("TALQUIST_EXTRA_PORTS", (first + QLatin1Char(';') + second).toLocal8Bit());
        dialog.deviceWatcher()->reportPortRemoved(QStringLiteral("portC"));
        QTRY_VERIFY_WITH_TIMEOUT(ports->findText(third) < 0, 2000);
        QCOMPARE(ports->currentText(), second);
        // The one message box is the Open fail from above. The arrival and the removal add none.
        QCOMPARE(dialogs.count(), 1);
    }

    void realMonitorStartsAndStops()
    {
        DeviceWatcher watcher;
        // The watcher can be started only where udev monitoring works, so on other machines this
        // test is skipped.
        if (!watcher.start())
            QSKIP("udev monitoring is not available on this machine");
        QVERIFY(watcher.isRunning());
        QVERIFY(watcher.start());  // a second start keeps the running monitor
        QTest::qWait(20);
        watcher.stop();
        QVERIFY(!watcher.isRunning());
        // A stopped watcher can be started again.
        QVERIFY(watcher.start());
        watcher.stop();
    }
};

// QTEST_MAIN creates the application object that the window, its timers and the event loop need,
// then runs each private slot as a test.
QTEST_MAIN(TestDeviceWatch)
#include "tst_devicewatch.moc"
