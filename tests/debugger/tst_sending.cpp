// Sending the selected rows at once and auto send: the grouping of rows into frames,
// and the window sending them to a scripted module on a socat pty or to a fake HID
// device.

#include "tests/debugger/sendingtest.h"

using namespace sendingtest;

// Plan tests check planSelectedSend and planAutoSend directly. Window tests drive a Dialog through
// its buttons against a scripted serial module or a fake HID device, then check what reached the
// module and which message boxes appeared.
class TestSending : public QObject
{
    Q_OBJECT

private slots:
    // Registering the type lets HidPacket values be carried by queued signal connections and
    // recorded by signal spies.
    void initTestCase() { qRegisterMetaType<HidPacket>("HidPacket"); }

    void selectedSendPlan_data()
    {
        // Row texts are "CMD Addr data"; each plan is compared as its list of command texts
        // without spaces.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<QStringList>("commands");
        // The second write starts at 1001, right after the one word at 1000, so both go out as one
        // write at 1000 with three words.
        QTest::newRow("two writes join") << QStringList{"10 1000 0001", "10 1001 0002 0003"} << true
                                         << QStringList{"101000000100020003"};
        // 1001 plus two words ends at 1003, where the third row starts, so it joins as well.
        QTest::newRow("third joins too") << QStringList{"10 1000 0001", "10 1001 0002 0003", "10 1003 0004"} << true
                                         << QStringList{"1010000001000200030004"};
        // A delay row is skipped in a selected send, so the writes around it still join.
        QTest::newRow("delay between is passed over")
            << QStringList{"10 1000 0001", "++ 500", "10 1001 0002"} << true << QStringList{"10100000010002"};
        // 1000 + 1 = 1001, not 1002, so the two writes stay apart.
        QTest::newRow("gap in addresses") << QStringList{"10 1000 0001", "10 1002 0005"} << true
                                          << QStringList{"1010000001", "1010020005"};
        // A read between them keeps the following write from joining, and the write goes out
        // alone.
        QTest::newRow("read sets no address") << QStringList{"03 1000 0002", "10 1001 0005"} << true
                                              << QStringList{"0310000002", "1010010005"};
        // A write given only CMD and data is sent as it stands.
        QTest::newRow("first write without address") << QStringList{"10 0001"} << true << QStringList{"100001"};
        // Although 100a follows 1009 in value, these rows stay apart and the case of the text is
        // kept.
        QTest::newRow("lower-case address") << QStringList{"10 1009 0001", "10 100a 0002"} << true
                                            << QStringList{"1010090001", "10100a0002"};
    }
    void selectedSendPlan()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, crc);
        QFETCH(QStringList, commands);
        QCOMPARE(texts(planSelectedSend(rowsOf(rows), crc)), commands);
    }

    void joinedFramesStayWithin255Bytes_data()
    {
        QTest::addColumn<bool>("crc");
        QTest::addColumn<int>("limit");
        // The limit counts CMD, Addr and data bytes. Adding header 2, length 1 and CRC 2 gives 250
        // + 5 = 255; without CRC, 252 + 3 = 255.
        QTest::newRow("CRC on") << true << 250;
        QTest::newRow("CRC off") << false << 252;
    }
    void joinedFramesStayWithin255Bytes()
    {
        QFETCH(bool, crc);
        QFETCH(int, limit);
        // 200 write rows of one word each at following addresses.
        QStringList rowTexts;
        // The rows are one word each at 0x1000, 0x1001 and onward, in upper-case hex, so without a
        // bound all 200 would join into one command.
        for (int i = 0; i < 200; ++i)
            rowTexts << QStringLiteral("10 %1 0001").arg(0x1000 + i, 4, 16, QLatin1Char('0')).toUpper();
        const QList<PlannedCommand> planned = planSelectedSend(rowsOf(rowTexts), crc);
        // More than one command shows that the bound split the run.
        QVERIFY(planned.size() > 1);
        int rows = 0;
        for (const PlannedCommand &p : planned) {
            QVERIFY(p.text.size() / 2 <= limit);
            rows += p.rows.size();
        }
        // Each row must land in exactly one planned command.
        QCOMPARE(rows, 200);
        // With CRC, a frame is 3 + 2n + 5 bytes, so the first one reaches 254. One more two-byte
        // word would make 256, past 255. Without CRC the first frame is also 254 bytes.
        QVERIFY(planned.first().text.size() / 2 + (crc ? 5 : 3) > 253);  // filled up to the bound
    }

    void autoSendPlan_data()
    {
        // Each auto-send entry is either a command text or "++" followed by the delay.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("entries");
        // The two writes join, the delay is kept as its own entry, and the read follows it.
        QTest::newRow("writes, delay, read") << QStringList{"10 1000 0001", "10 1001 0002", "++ 500", "03 1000 0002"}
                                             << QStringList{"10100000010002", "++500", "0310000002"};
        // Here the delay keeps apart two writes whose addresses follow on.
        QTest::newRow("delay splits writes") << QStringList{"10 1000 0001", "++ 500", "10 1001 0002"}
                                             << QStringList{"1010000001", "++500", "1010010002"};
        // A delay without a value and a row with only CMD give no entry.
        QTest::newRow("empty delay and lone CMD dropped") << QStringList{"++", "10", "03 1000 0002"}
                                                          << QStringList{"0310000002"};
        // A plan of delays only is kept as it is.
        QTest::newRow("only delays") << QStringList{"++ 100", "++ 200"} << QStringList{"++100", "++200"};
    }
    void autoSendPlan()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, entries);
        // CRC is on for every row here.
        QCOMPARE(texts(planAutoSend(rowsOf(rows), true)), entries);
    }

    void sendSelectedOverSerial()
    {
        // The rig supplies a dialog with the serial port open against the scripted module.
        // "dialogs" records any message boxes.
        OPEN_SERIAL_RIG(rig, dialogs);
        setRow(rig.dialog.get(), 0, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("0001"));
        setRow(rig.dialog.get(), 1, QStringLiteral("10"), QStringLiteral("1001"), QStringLiteral("0002 0003"));
        // The last argument false leaves this read unselected, so it is not sent.
        setRow(rig.dialog.get(), 2, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("0001"), false);
        // The length 0B counts 11 bytes: CMD 1, Addr 2, data 6 and CRC 2. The module answers with
        // the reply frame given second.
        rig.module.expect(hex("5A A5 0B 10 10 00 00 01 00 02 00 03 1A 3D"), hex("5A A5 03 82 4F 4B"));
        QTest::mouseClick(rig.dialog->form()->pushButton_SendAll, Qt::LeftButton);
        // Two rows: the sent frame and the reply.
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 2);
        QCOMPARE(rig.module.received(), hex("5A A5 0B 10 10 00 00 01 00 02 00 03 1A 3D"));
        QVERIFY(rig.module.mismatches().isEmpty());
        // Column 4 of the Message table holds the address of the joined frame.
        QCOMPARE(rig.dialog->form()->tableWidget_Message->item(0, 4)->text(), QStringLiteral("1000"));
        // A clean send shows no message box.
        QCOMPARE(dialogs.count(), 0);
    }

    void sendSelectedRefusals_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("messages");
        // An unselected row leaves nothing to send; the message text is compared as the dialog
        // shows it.
        QTest::newRow("nothing selected") << "0001" << false << QStringList{"Not thing to send!"};
        // 4100 data bytes, with a space inserted after each pair of digits, make a frame beyond
        // 4096 bytes. The row is warned about, left out, and then nothing is left to send.
        QTest::newRow("too long for one frame")
            << QString(4100 * 2, QLatin1Char('1')).replace(QRegularExpression("(..)"), "\\1 ") << true
            << QStringList{"row: 1 instruction length is out of the maximum range, sending errors may occur!",
                           "Rows 1 were left out: their frame does not fit into 4096 bytes.", "Not thing to send!"};
    }
    void sendSelectedRefusals()
    {
        QFETCH(QString, data);
        QFETCH(bool, selected);
        QFETCH(QStringList, messages);
        OPEN_SERIAL_RIG(rig, dialogs);
        setRow(rig.dialog.get(), 0, QStringLiteral("10"), QStringLiteral("1000"), data, selected);
        QTest::mouseClick(rig.dialog->form()->pushButton_SendAll, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), messages);
        // After a short wait, check that no byte reached the module.
        QTest::qWait(50);
        QCOMPARE(rig.module.received(), QByteArray());
    }

    // Rows "s 10 1000 0001" (selected) or "u ..." (not selected); "++" rows are delays.
    void selectedRowsThroughTheWindow_data()
    {
        // Each row text is split on single spaces into the selection flag, CMD, Addr and the rest
        // as data.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QByteArray>("sent");
        // Length 09 counts CMD, Addr, two data words and the CRC D8 50.
        const QByteArray joined = hex("5A A5 09 10 10 00 00 01 00 02 D8 50");
        // The unselected write between is not planned, so the two selected writes join.
        QTest::newRow("unselected write between") << QStringList{"s 10 1000 0001", "u 10 1005 0009", "s 10 1001 0002"}
                                                  << joined;
        QTest::newRow("selected delay between") << QStringList{"s 10 1000 0001", "s ++  500", "s 10 1001 0002"}
                                                << joined;
        QTest::newRow("unselected delay between") << QStringList{"u ++  500", "s 10 1000 0001", "u ++  500",
                                                                 "s 10 1001 0002"}
                                                  << joined;
        // Odd digits in a joined row: the joined command builds no frame and nothing is said.
        QTest::newRow("odd digits drop the joined rows")
            << QStringList{"s 10 1000 0001", "s 10 1001 001", "s 03 1000 0002"} << hex("5A A5 07 03 10 00 00 02 E5 01");
    }
    void selectedRowsThroughTheWindow()
    {
        QFETCH(QStringList, rows);
        QFETCH(QByteArray, sent);
        OPEN_SERIAL_RIG(rig, dialogs);
        for (int r = 0; r < rows.size(); ++r) {
            // A delay row written "s ++  500" splits into "s", "++", "" and "500", so it is set
            // with an empty Addr and "500" as its data.
            const QStringList parts = rows.at(r).split(QLatin1Char(' '));
            setRow(rig.dialog.get(), r, parts.at(1), parts.at(2), parts.mid(3).join(QLatin1Char(' ')),
                   parts.at(0) == QLatin1String("s"));
        }
        rig.module.expect(sent);
        QTest::mouseClick(rig.dialog->form()->pushButton_SendAll, Qt::LeftButton);
        // The wait ends once as many bytes as expected have come. The extra 50 ms then lets any
        // surplus bytes show up in the comparison.
        QTRY_COMPARE(rig.module.received().size(), sent.size());
        QTest::qWait(50);
        QCOMPARE(rig.module.received(), sent);
        // The module is given no reply here, so only the sent frame fills a row.
        QCOMPARE(rig.dialog->messageRowsUsed(), 1);
        QCOMPARE(dialogs.count(), 0);
    }

    void sendSelectedChecksTheTransportFirst_data()
    {
        // Tab 0 is Uart and tab 1 is HID. Each has its own send button.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");
        QTest::newRow("Uart") << 0 << "Please open the Com Port!";
        QTest::newRow("HID") << 1 << "Please open the HID Device!";
    }
    void sendSelectedChecksTheTransportFirst()
    {
        QFETCH(int, tab);
        QFETCH(QString, message);
        // This dialog is built without the rig, so no port is open and the fake HID device is not
        // connected.
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(std::make_shared<FakeHidState>()));
        dialog.show();
        dialog.form()->tabWidget->setCurrentIndex(tab);
        QTest::mouseClick(tab == 0 ? dialog.form()->pushButton_SendAll : dialog.form()->pushButton_SendAll_2,
                          Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{message});  // nothing selected, but the transport is checked first
        // Auto send checks the transport as well and gives the same message without starting.
        QTest::mouseClick(dialog.form()->pushButton_Start_Loop, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), (QStringList{message, message}));
        QVERIFY(!dialog.isAutoSending());
    }

    // Eight frames that do not join, 16,383 bytes in all, fill the send buffer; one byte more is refused.
    void sendBufferBound_data()
    {
        QTest::addColumn<int>("extra");
        QTest::newRow("16383 bytes") << 0;
        QTest::newRow("16384 bytes") << 1;
    }
    void sendBufferBound()
    {
        QFETCH(int, extra);
        OPEN_SERIAL_RIG(rig, dialogs);
        // A read frame of n data bytes is 8 + n bytes long (header, length, CMD, Addr, CRC).
        int total = 0;
        for (int r = 0; r < 8; ++r) {
            // Seven rows of 2040 data bytes and one of 2039 + extra: 7 × 2048 + 2047 = 16,383
            // bytes when extra is 0.
            const int dataBytes = r < 7 ? 2040 : 2039 + extra;
            setRow(rig.dialog.get(), r, QStringLiteral("03"), QStringLiteral("1000"),
                   QStringLiteral("AB ").repeated(dataBytes));
            total += 8 + dataBytes;
        }
        QCOMPARE(total, 16383 + extra);
        QTest::mouseClick(rig.dialog->form()->pushButton_SendAll, Qt::LeftButton);
        if (extra == 0) {
            // Every row is warned about as too long, yet the frames are still sent.
            QCOMPARE(dialogs.texts(), QStringList{"row: 1 2 3 4 5 6 7 8 instruction length is out of the maximum "
                                                  "range, sending errors may occur!"});
            // 16,383 bytes over the pty can take a while, hence the 5-second timeout.
            QTRY_COMPARE_WITH_TIMEOUT(rig.module.received().size(), 16383, 5000);
            // The length byte would be CMD 1 + Addr 2 + 2040 data + CRC 2 = 2045 = 0x7FD, and only
            // its low byte FD is sent.
            QCOMPARE(rig.module.received().left(8), hex("5A A5 FD 03 10 00 AB AB"));  // length byte modulo 256
        } else {
            // One byte over the bound refuses the whole send: nothing reaches the module and no
            // row is used.
            QCOMPARE(dialogs.texts(), QStringList{"Too many order!"});
            QTest::qWait(100);
            QCOMPARE(rig.module.received(), QByteArray());
            QCOMPARE(rig.dialog->messageRowsUsed(), 0);
        }
    }

    void tooManyFramesSendNothing()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        // Nine rows of 2,000-byte frames are more than the 16,384-byte send buffer holds.
        const QString data = QStringLiteral("AB ").repeated(1996);
        for (int r = 0; r < 9; ++r)
            setRow(rig.dialog.get(), r, QStringLiteral("03"), QStringLiteral("1000"), data);
        QTest::mouseClick(rig.dialog->form()->pushButton_SendAll, Qt::LeftButton);
        // contains is used because other messages may come ahead of the refusal.
        QVERIFY(dialogs.texts().contains(QStringLiteral("Too many order!")));
        QTest::qWait(50);
        QCOMPARE(rig.module.received(), QByteArray());
    }

    void autoSendOverSerial()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        setRow(dialog, 0, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("0001"));
        setRow(dialog, 1, QStringLiteral("10"), QStringLiteral("1001"), QStringLiteral("0002"));
        setDelayRow(dialog, 2, QStringLiteral("500"));
        setRow(dialog, 3, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        // StepValue is the interval and CycleTime the delay between passes, both in milliseconds.
        // Here there is no interval and a 100 ms cycle delay.
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("100"));
        // More passes than are waited for: a loaded machine may let another one start.
        for (int pass = 0; pass < kPassesExpected; ++pass) {
            // Each pass sends the joined write and then the read, so two frames are expected per
            // pass.
            rig.module.expect(hex("5A A5 09 10 10 00 00 01 00 02 D8 50"));
            rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        }
        // The spy records every sending signal, and sendTimes turns the records into times used to
        // measure the gaps.
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // While auto send runs, its button reads "Sending..." and the port button and tabs are
        // disabled.
        QVERIFY(dialog->isAutoSending());
        QCOMPARE(dialog->form()->pushButton_Start_Loop->text(), QStringLiteral("Sending..."));
        QVERIFY(!dialog->form()->pushButton_OpenCom->isEnabled());
        QVERIFY(!dialog->form()->tabWidget->isEnabled());
        // The other tab's own controls are left as they are.
        QVERIFY(!dialog->form()->pushButton_ConnectHID->testAttribute(Qt::WA_ForceDisabled));
        // pendingRequests falls by one for each expected frame that arrives, so this waits for
        // four frames, which is two passes.
        QTRY_VERIFY_WITH_TIMEOUT(rig.module.pendingRequests() <= 2 * kPassesExpected - 4, 10000);
        QVERIFY2(rig.module.mismatches().isEmpty(), qPrintable(rig.module.mismatches().join('\n')));
        // The times the sender took its steps: a busy machine only makes the gaps longer.
        const QList<qint64> at = sendTimes(sends);
        // The four sends are write and read of the first pass, then write and read of the second.
        QVERIFY(at.size() >= 4);
        // The 500 ms delay row lies between the write and the read.
        QVERIFY2(at.at(1) - at.at(0) >= 500, qPrintable(QString::number(at.at(1) - at.at(0))));
        QVERIFY(at.at(3) - at.at(2) >= 500);
        QVERIFY(at.at(2) - at.at(1) >= 100);  // one cycle delay between passes
        // A second click stops auto send and enables the controls again.
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(!dialog->isAutoSending());
        QCOMPARE(dialog->form()->pushButton_Start_Loop->text(), QStringLiteral("Auto Send"));
        QVERIFY(dialog->form()->pushButton_OpenCom->isEnabled());
        QVERIFY(dialog->form()->tabWidget->isEnabled());
        QCOMPARE(dialogs.count(), 0);
    }

    void autoSendWithInterval()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        setRow(dialog, 0, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("0001"));
        setRow(dialog, 1, QStringLiteral("10"), QStringLiteral("1001"), QStringLiteral("0002"));
        setDelayRow(dialog, 2, QStringLiteral("300"));
        setRow(dialog, 3, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        // An interval of 200 ms with no cycle delay.
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("200"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("0"));
        for (int pass = 0; pass < kPassesExpected; ++pass) {
            rig.module.expect(hex("5A A5 09 10 10 00 00 01 00 02 D8 50"));
            rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        }
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // Two frames matched means one full pass has been sent.
        QTRY_VERIFY_WITH_TIMEOUT(rig.module.pendingRequests() <= 2 * kPassesExpected - 2, 5000);
        // Stop during the pass that is waiting out its interval: nothing more is sent.
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        const int sendsAtStop = sends.count();
        // 1200 ms is longer than a whole pass, so any send still planned would show up here.
        QTest::qWait(1200);
        QCOMPARE(sends.count(), sendsAtStop);
        QVERIFY(!dialog->isAutoSending());
        const QList<qint64> at = sendTimes(sends);
        // The 200 ms interval plus the 300 ms delay make at least 500 ms between the write and the
        // read.
        QVERIFY2(at.at(1) - at.at(0) >= 500, qPrintable(QString::number(at.at(1) - at.at(0))));  // interval, delay
        QVERIFY(rig.module.mismatches().isEmpty());
    }

    // The steps of a pass on the runner's own clock: the waits of each mode, and a stop
    // that falls into a pass (its delays are still waited out, its commands passed over).
    void autoSendStepsOnItsClock_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("stopAt");
        QTest::addColumn<QList<qint64>>("sendsAt");
        // Two writes joined, a delay of 300, a read; no cycle delay.
        QTest::newRow("interval 200") << 200 << qint64(1300) << QList<qint64>{0, 500, 700, 1200};
        // The stop at 1000 falls into the second pass's delay, so its read at 1200 is not sent.
        QTest::newRow("interval 200, stop in the delay") << 200 << qint64(1000) << QList<qint64>{0, 500, 700};
        // With no interval: write at 0, read after the delay at 300, and the next pass's write at
        // 300 too. The stop at 500 comes during its delay, so no further read is sent.
        QTest::newRow("blocks between delays") << 0 << qint64(500) << QList<qint64>{0, 300, 300};
    }
    void autoSendStepsOnItsClock()
    {
        QFETCH(int, interval);
        QFETCH(qint64, stopAt);
        QFETCH(QList<qint64>, sendsAt);
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        setRow(dialog, 0, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("0001"));
        setRow(dialog, 1, QStringLiteral("10"), QStringLiteral("1001"), QStringLiteral("0002"));
        setDelayRow(dialog, 2, QStringLiteral("300"));
        setRow(dialog, 3, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        dialog->form()->lineEdit_StepValue->setText(QString::number(interval));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("0"));
        auto clock = std::make_unique<StepClock>();
        // On each time the clock reports, the callback clicks stop once stopAt is reached, so the
        // stop lands at a known step.
        clock->atTime = [&](qint64 now) {
            if (now >= stopAt && dialog->isAutoSending())
                dialog->form()->pushButton_Start_Loop->click();
        };
        dialog->autoSendRunner()->setClock(std::move(clock));
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // Stopping ends auto send first, but the pass still walks its delays, so the test also
        // waits for the pass to end.
        QTRY_VERIFY(!dialog->isAutoSending());
        QTRY_VERIFY(!dialog->autoSendRunner()->isPassRunning());
        QCOMPARE(sendTimes(sends), sendsAt);
        // Each send fills one Message row.
        QCOMPARE(dialog->messageRowsUsed(), sendsAt.size());
        QCOMPARE(dialogs.count(), 0);
    }

    // A frame whose data hold the header bytes (a write of 5AA5) is logged as the one
    // frame it is, whether sent with the selected rows or by auto send.
    void frameHoldingTheHeaderIsOneRow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("send selected") << "selected";
        QTest::newRow("auto send") << "auto";
    }
    void frameHoldingTheHeaderIsOneRow()
    {
        QFETCH(QString, how);
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        // With CRC off the frame is 5A A5 07 10 00 10 5A A5 00 01. The length 07 counts CMD 1,
        // Addr 2 and data 4.
        dialog->form()->checkBox_CRC_EN->setChecked(false);
        setRow(dialog, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("5A A5 00 01"));
        const QByteArray frame = hex("5A A5 07 10 00 10 5A A5 00 01");
        rig.module.expect(frame);
        if (how == QLatin1String("selected")) {
            QTest::mouseClick(dialog->form()->pushButton_SendAll, Qt::LeftButton);
        } else {
            dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
            // A cycle delay of 10 s keeps any further pass out of this test.
            dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("10000"));
            dialog->autoSendRunner()->setClock(std::make_unique<StepClock>());
            QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
            dialog->Timer2_Out_Event();  // the first pass, without waiting for the cycle delay
            QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        }
        QTRY_COMPARE(rig.module.received(), frame);
        QVERIFY(rig.module.mismatches().isEmpty());
        QCOMPARE(dialog->messageRowsUsed(), 1);
        QTableWidget *messages = dialog->form()->tableWidget_Message;
        // The single row shows Addr 0010 and all four data bytes, so the 5A A5 in the data did not
        // start a row of its own.
        QCOMPARE(cell(messages, 0, 4), QStringLiteral("0010"));
        QCOMPARE(cell(messages, 0, 5), QStringLiteral(" 5A A5 00 01 "));
        QCOMPARE(dialogs.count(), 0);
    }

    void clicksDuringAPass()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        setDelayRow(dialog, 1, QStringLiteral("600"));
        setRow(dialog, 2, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("0002"));
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("0"));
        // Only the first read is expected; the stop comes before the second group.
        rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        // startedAgain begins true so the check fails if the timer never fires.
        bool startedAgain = true;
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // While the pass waits out its delay: stop, then try to start again.
        QTimer::singleShot(300, dialog, [&] {
            // The first click stops auto send. The second tries to start again while the stopped
            // pass is still in its 600 ms delay, and it must not start.
            dialog->form()->pushButton_Start_Loop->click();
            dialog->form()->pushButton_Start_Loop->click();
            startedAgain = dialog->isAutoSending();
        });
        // 1200 ms covers the 300 ms before the clicks and the 600 ms delay.
        QTest::qWait(1200);
        QVERIFY(!startedAgain);
        QVERIFY(!dialog->isAutoSending());
        // The pass went on walking its own plan without sending its second group.
        QCOMPARE(rig.module.received(), hex("5A A5 07 03 10 00 00 02 E5 01"));
        // The plan still holds its three entries: read, delay, read.
        QCOMPARE(dialog->autoSendPlan().size(), 3);
        QCOMPARE(dialogs.count(), 0);
    }

    void autoSendRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing selected") << "none" << "Not a Command was selected to send!";
        QTest::newRow("port closed") << "closed" << "Please open the Com Port!";
        QTest::newRow("too much between delays") << "group" << "Too many order between delay!";
        QTest::newRow("too many delays") << "delays" << "Too many order!";
        // An empty "Interval Time:" field counts as 0 and builds the group plan.
        QTest::newRow("too many delays, empty interval") << "delays, empty interval" << "Too many order!";
    }
    void autoSendRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        // Interval 0; one row of the table replaces this with an empty field.
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        if (setup == QLatin1String("closed")) {
            setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0001"));
            // With the rig's port open, this click closes it.
            QTest::mouseClick(dialog->form()->pushButton_OpenCom, Qt::LeftButton);
        } else if (setup == QLatin1String("group")) {
            // Two 2,000-byte frames fit into a 4,096-byte group; three do not.
            for (int r = 0; r < 3; ++r)
                setRow(dialog, r, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("AB ").repeated(1990));
        } else if (setup.startsWith(QLatin1String("delays"))) {
            if (setup.endsWith(QLatin1String("empty interval")))
                dialog->form()->lineEdit_StepValue->clear();
            // 64 pairs of a delay and a read give 64 delays, one more than sixtyThreeDelaysFit
            // accepts.
            for (int i = 0; i < 64; ++i) {
                // Two rows are added at the end for each pair: the delay goes first, then the
                // read.
                dialog->insertCommandRow(dialog->form()->tableWidget_Register->rowCount());
                dialog->insertCommandRow(dialog->form()->tableWidget_Register->rowCount());
                const int rows = dialog->form()->tableWidget_Register->rowCount();
                setDelayRow(dialog, rows - 2, QStringLiteral("100"));
                setRow(dialog, rows - 1, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0001"));
            }
        }
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // On failure, the size of the plan is shown.
        QVERIFY2(!dialogs.texts().isEmpty(), qPrintable(QString::number(dialog->autoSendPlan().size())));
        QCOMPARE(dialogs.texts().last(), message);
        QVERIFY(!dialog->isAutoSending());
        // After a refusal the load button is usable again.
        QVERIFY(dialog->form()->pushButton_LoadCommand->isEnabled());
    }

    // Two frames of 2,048 bytes fill a group of 4,096 bytes between delays; one byte more does not fit.
    void loopGroupBound_data()
    {
        QTest::addColumn<int>("extra");
        QTest::newRow("4096 bytes") << 0;
        QTest::newRow("4097 bytes") << 1;
    }
    void loopGroupBound()
    {
        QFETCH(int, extra);
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("10000"));
        // 2040 data bytes written without spaces make a read frame of 2048 bytes, and two of them
        // fill the 4096-byte group.
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("AB").repeated(2040));
        setRow(dialog, 1, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("AB").repeated(2040 + extra));
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        const QString tooLong =
            QStringLiteral("row: 1 2 instruction length is out of the maximum range, sending errors may occur!");
        if (extra == 0) {
            // Both rows are warned about as too long, but the group fits, so auto send starts.
            QCOMPARE(dialogs.texts(), QStringList{tooLong});
            QVERIFY(dialog->isAutoSending());
            QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        } else {
            // With 4097 bytes the group is refused after the warning.
            QCOMPARE(dialogs.texts(), (QStringList{tooLong, "Too many order between delay!"}));
            QVERIFY(!dialog->isAutoSending());
        }
        QVERIFY(!dialog->isAutoSending());
        // The 10 s cycle delay keeps the first pass from sending before the stop.
        QCOMPARE(rig.module.received(), QByteArray());
    }

    void onlyDelaysRunAndOnlyWait()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("0"));
        setDelayRow(dialog, 0, QStringLiteral("100"));
        setDelayRow(dialog, 1, QStringLiteral("100"));
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(dialog->isAutoSending());
        // Two delay entries and no command.
        QCOMPARE(dialog->autoSendPlan().size(), 2);
        // 400 ms is longer than both delays together, and auto send still runs.
        QTest::qWait(400);
        QVERIFY(dialog->isAutoSending());
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY(!dialog->isAutoSending());
        QCOMPARE(rig.module.received(), QByteArray());
        QCOMPARE(dialog->messageRowsUsed(), 0);
        QCOMPARE(dialogs.count(), 0);
    }

    // A wait lasts at least its delay, also where timers may run out a little early.
    void longDelayIsWaitedOutInFull()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("500"));
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        // A 2100 ms delay between two reads. frameOf builds the full frame of the second read.
        setDelayRow(dialog, 1, QStringLiteral("2100"));
        setRow(dialog, 2, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("0002"));
        for (int pass = 0; pass < kPassesExpected; ++pass) {
            rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
            rig.module.expect(frameOf(hex("03 20 00 00 02")));
        }
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // Two frames matched: the first pass has sent both reads.
        QTRY_VERIFY_WITH_TIMEOUT(rig.module.pendingRequests() <= 2 * kPassesExpected - 2, 5000);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        const QList<qint64> at = sendTimes(sends);
        // The gap between the two reads must cover the whole delay.
        QVERIFY2(at.at(1) - at.at(0) >= 2100, qPrintable(QString::number(at.at(1) - at.at(0))));
        QVERIFY(rig.module.mismatches().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isAutoSending(), 5000);
    }

    void sixtyThreeDelaysFit()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        // The 10 s cycle delay keeps any pass from sending before the stop below.
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("10000"));
        QTableWidget *table = dialog->form()->tableWidget_Register;
        for (int i = 0; i < 63; ++i) {
            dialog->insertCommandRow(table->rowCount());
            dialog->insertCommandRow(table->rowCount());
            setDelayRow(dialog, table->rowCount() - 2, QStringLiteral("100"));
            setRow(dialog, table->rowCount() - 1, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0001"));
        }
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(dialog->isAutoSending());
        QCOMPARE(dialogs.count(), 0);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
    }

    void headerByte2BIsNoDelay()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        // The header is set to the bytes 2B A5, and rows starting with that byte must still be
        // sent as frames, not taken as delays.
        dialog->form()->lineEdit_SBytes->setText(QStringLiteral("0x2B,0xA5"));
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("300"));
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        // The CRC E5 01 is the same as under the header 5A A5, so the CRC does not cover the
        // header bytes.
        for (int pass = 0; pass < kPassesExpected; ++pass)
            rig.module.expect(hex("2B A5 07 03 10 00 00 02 E5 01"));
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // At least one pass has reached the module.
        QTRY_VERIFY(rig.module.pendingRequests() <= kPassesExpected - 1);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(rig.module.mismatches().isEmpty());
    }

};

// QTEST_MAIN makes a full application here, since the tests create widgets.
QTEST_MAIN(TestSending)
#include "tst_sending.moc"
