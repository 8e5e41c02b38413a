// Sending the selected rows at once and auto send: the grouping of rows into frames,
// and the window sending them to a scripted module on a socat pty or to a fake HID
// device; device removal through the watcher while auto send runs.
#include "debugger/devicewatcher.h"
#include "debugger/dialog.h"
#include "debugger/sendplan.h"
#include "debugger/unitlineedit.h"
#include "debuggertest.h"
#include "fakehiddevice.h"
#include "serialrig.h"
#include "tests/support/scripteddialogs.h"
#include "ui_dialog.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace talquist;
using namespace talquist::test;

namespace {

// "10 1000 0001" style rows; "++ 500" is a delay row.
QList<SelectedRow> rowsOf(const QStringList &rowTexts)
{
    QList<SelectedRow> rows;
    for (int i = 0; i < rowTexts.size(); ++i) {
        const QStringList parts = rowTexts.at(i).split(QLatin1Char(' '));
        SelectedRow row;
        row.row = i;
        row.cmd = parts.value(0);
        row.delay = row.cmd == QLatin1String("++");
        if (row.delay) {
            row.data = parts.value(1);
        } else {
            row.addr = parts.value(1);
            row.data = parts.mid(2).join(QString());
        }
        row.text = row.cmd + row.addr + row.data;
        rows.append(row);
    }
    return rows;
}

QStringList texts(const QList<PlannedCommand> &planned)
{
    QStringList list;
    for (const PlannedCommand &p : planned)
        list << p.text;
    return list;
}

void setDelayRow(Dialog *dialog, int row, const QString &ms)
{
    dialog->insertDelayRow(row);
    QTableWidget *table = dialog->form()->tableWidget_Register;
    table->setCurrentCell(row, 4);
    table->item(row, 4)->setText(ms);
    table->cellWidget(row, 1)->findChild<QCheckBox *>()->setChecked(true);
}

// Passes of auto send a scripted module is ready for: a test waits for one or two, and
// a loaded machine may let a few more begin before the test stops auto send.
constexpr int kPassesExpected = 10;

// The clock times of the sends that a spy on AutoSendRunner::sending saw.
QList<qint64> sendTimes(const QSignalSpy &spy)
{
    QList<qint64> times;
    for (const QList<QVariant> &arguments : spy)
        times << arguments.at(0).toLongLong();
    return times;
}

// A clock whose time moves only by the waits asked of it; each wait first lets the
// window handle its events, then runs the test's step for the time reached.
class StepClock : public AutoSendClock
{
public:
    qint64 now() override { return m_now; }
    void wait(int ms) override
    {
        QCoreApplication::processEvents();
        if (ms > 0)
            m_now += ms;
        if (atTime)
            atTime(m_now);
    }
    std::function<void(qint64)> atTime;

private:
    qint64 m_now = 0;
};

// The frame of a command with the 5A A5 header, the length byte and the CRC.
QByteArray frameOf(const QByteArray &command)
{
    QByteArray frame = hex("5A A5");
    frame.append(char(command.size() + 2)).append(command);
    const quint16 crc = crc16Modbus(command);
    return frame.append(char(crc & 0xFF)).append(char(crc >> 8));
}

}  // namespace

class TestSending : public QObject
{
    Q_OBJECT
private:

private slots:
    void initTestCase() { qRegisterMetaType<HidPacket>("HidPacket"); }

    void selectedSendPlan_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("two writes join") << QStringList{"10 1000 0001", "10 1001 0002 0003"} << true
                                         << QStringList{"101000000100020003"};
        QTest::newRow("third joins too") << QStringList{"10 1000 0001", "10 1001 0002 0003", "10 1003 0004"} << true
                                         << QStringList{"1010000001000200030004"};
        QTest::newRow("delay between is passed over")
            << QStringList{"10 1000 0001", "++ 500", "10 1001 0002"} << true << QStringList{"10100000010002"};
        QTest::newRow("gap in addresses") << QStringList{"10 1000 0001", "10 1002 0005"} << true
                                          << QStringList{"1010000001", "1010020005"};
        QTest::newRow("read sets no address") << QStringList{"03 1000 0002", "10 1001 0005"} << true
                                              << QStringList{"0310000002", "1010010005"};
        QTest::newRow("first write without address") << QStringList{"10 0001"} << true << QStringList{"100001"};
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
        QTest::newRow("CRC on") << true << 250;
        QTest::newRow("CRC off") << false << 252;
    }
    void joinedFramesStayWithin255Bytes()
    {
        QFETCH(bool, crc);
        QFETCH(int, limit);
        // 200 write rows of one word each at following addresses.
        QStringList rowTexts;
        for (int i = 0; i < 200; ++i)
            rowTexts << QStringLiteral("10 %1 0001").arg(0x1000 + i, 4, 16, QLatin1Char('0')).toUpper();
        const QList<PlannedCommand> planned = planSelectedSend(rowsOf(rowTexts), crc);
        QVERIFY(planned.size() > 1);
        int rows = 0;
        for (const PlannedCommand &p : planned) {
            QVERIFY(p.text.size() / 2 <= limit);
            rows += p.rows.size();
        }
        QCOMPARE(rows, 200);
        QVERIFY(planned.first().text.size() / 2 + (crc ? 5 : 3) > 253);  // filled up to the bound
    }

    void autoSendPlan_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("writes, delay, read") << QStringList{"10 1000 0001", "10 1001 0002", "++ 500", "03 1000 0002"}
                                             << QStringList{"10100000010002", "++500", "0310000002"};
        QTest::newRow("delay splits writes") << QStringList{"10 1000 0001", "++ 500", "10 1001 0002"}
                                             << QStringList{"1010000001", "++500", "1010010002"};
        QTest::newRow("empty delay and lone CMD dropped") << QStringList{"++", "10", "03 1000 0002"}
                                                          << QStringList{"0310000002"};
        QTest::newRow("only delays") << QStringList{"++ 100", "++ 200"} << QStringList{"++100", "++200"};
    }
    void autoSendPlan()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, entries);
        QCOMPARE(texts(planAutoSend(rowsOf(rows), true)), entries);
    }

    void sendSelectedOverSerial()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        setRow(rig.dialog.get(), 0, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("0001"));
        setRow(rig.dialog.get(), 1, QStringLiteral("10"), QStringLiteral("1001"), QStringLiteral("0002 0003"));
        setRow(rig.dialog.get(), 2, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("0001"), false);
        rig.module.expect(hex("5A A5 0B 10 10 00 00 01 00 02 00 03 1A 3D"), hex("5A A5 03 82 4F 4B"));
        QTest::mouseClick(rig.dialog->form()->pushButton_SendAll, Qt::LeftButton);
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 2);
        QCOMPARE(rig.module.received(), hex("5A A5 0B 10 10 00 00 01 00 02 00 03 1A 3D"));
        QVERIFY(rig.module.mismatches().isEmpty());
        QCOMPARE(rig.dialog->form()->tableWidget_Message->item(0, 4)->text(), QStringLiteral("1000"));
        QCOMPARE(dialogs.count(), 0);
    }

    void sendSelectedRefusals_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("nothing selected") << "0001" << false << QStringList{"Not thing to send!"};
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
        QTest::qWait(50);
        QCOMPARE(rig.module.received(), QByteArray());
    }

    // Rows "s 10 1000 0001" (selected) or "u ..." (not selected); "++" rows are delays.
    void selectedRowsThroughTheWindow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QByteArray>("sent");
        const QByteArray joined = hex("5A A5 09 10 10 00 00 01 00 02 D8 50");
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
            const QStringList parts = rows.at(r).split(QLatin1Char(' '));
            setRow(rig.dialog.get(), r, parts.at(1), parts.at(2), parts.mid(3).join(QLatin1Char(' ')),
                   parts.at(0) == QLatin1String("s"));
        }
        rig.module.expect(sent);
        QTest::mouseClick(rig.dialog->form()->pushButton_SendAll, Qt::LeftButton);
        QTRY_COMPARE(rig.module.received().size(), sent.size());
        QTest::qWait(50);
        QCOMPARE(rig.module.received(), sent);
        QCOMPARE(rig.dialog->messageRowsUsed(), 1);
        QCOMPARE(dialogs.count(), 0);
    }

    void sendSelectedChecksTheTransportFirst_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");
        QTest::newRow("Uart") << 0 << "Please open the Com Port!";
        QTest::newRow("HID") << 1 << "Please open the HID Device!";
    }
    void sendSelectedChecksTheTransportFirst()
    {
        QFETCH(int, tab);
        QFETCH(QString, message);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(std::make_shared<FakeHidState>()));
        dialog.show();
        dialog.form()->tabWidget->setCurrentIndex(tab);
        QTest::mouseClick(tab == 0 ? dialog.form()->pushButton_SendAll : dialog.form()->pushButton_SendAll_2,
                          Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{message});  // nothing selected, but the transport is checked first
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
            const int dataBytes = r < 7 ? 2040 : 2039 + extra;
            setRow(rig.dialog.get(), r, QStringLiteral("03"), QStringLiteral("1000"),
                   QStringLiteral("AB ").repeated(dataBytes));
            total += 8 + dataBytes;
        }
        QCOMPARE(total, 16383 + extra);
        QTest::mouseClick(rig.dialog->form()->pushButton_SendAll, Qt::LeftButton);
        if (extra == 0) {
            QCOMPARE(dialogs.texts(), QStringList{"row: 1 2 3 4 5 6 7 8 instruction length is out of the maximum "
                                                  "range, sending errors may occur!"});
            QTRY_COMPARE_WITH_TIMEOUT(rig.module.received().size(), 16383, 5000);
            QCOMPARE(rig.module.received().left(8), hex("5A A5 FD 03 10 00 AB AB"));  // length byte modulo 256
        } else {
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
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("100"));
        // More passes than are waited for: a loaded machine may let another one start.
        for (int pass = 0; pass < kPassesExpected; ++pass) {
            rig.module.expect(hex("5A A5 09 10 10 00 00 01 00 02 D8 50"));
            rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        }
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(dialog->isAutoSending());
        QCOMPARE(dialog->form()->pushButton_Start_Loop->text(), QStringLiteral("Sending..."));
        QVERIFY(!dialog->form()->pushButton_OpenCom->isEnabled());
        QVERIFY(!dialog->form()->tabWidget->isEnabled());
        // The other tab's own controls are left as they are.
        QVERIFY(!dialog->form()->pushButton_ConnectHID->testAttribute(Qt::WA_ForceDisabled));
        QTRY_VERIFY_WITH_TIMEOUT(rig.module.pendingRequests() <= 2 * kPassesExpected - 4, 10000);
        QVERIFY2(rig.module.mismatches().isEmpty(), qPrintable(rig.module.mismatches().join('\n')));
        // The times the sender took its steps: a busy machine only makes the gaps longer.
        const QList<qint64> at = sendTimes(sends);
        QVERIFY(at.size() >= 4);
        QVERIFY2(at.at(1) - at.at(0) >= 500, qPrintable(QString::number(at.at(1) - at.at(0))));
        QVERIFY(at.at(3) - at.at(2) >= 500);
        QVERIFY(at.at(2) - at.at(1) >= 100);  // one cycle delay between passes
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
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("200"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("0"));
        for (int pass = 0; pass < kPassesExpected; ++pass) {
            rig.module.expect(hex("5A A5 09 10 10 00 00 01 00 02 D8 50"));
            rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        }
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(rig.module.pendingRequests() <= 2 * kPassesExpected - 2, 5000);
        // Stop during the pass that is waiting out its interval: nothing more is sent.
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        const int sendsAtStop = sends.count();
        QTest::qWait(1200);
        QCOMPARE(sends.count(), sendsAtStop);
        QVERIFY(!dialog->isAutoSending());
        const QList<qint64> at = sendTimes(sends);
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
        QTest::newRow("interval 200, stop in the delay") << 200 << qint64(1000) << QList<qint64>{0, 500, 700};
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
        clock->atTime = [&](qint64 now) {
            if (now >= stopAt && dialog->isAutoSending())
                dialog->form()->pushButton_Start_Loop->click();
        };
        dialog->autoSendRunner()->setClock(std::move(clock));
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY(!dialog->isAutoSending());
        QTRY_VERIFY(!dialog->autoSendRunner()->isPassRunning());
        QCOMPARE(sendTimes(sends), sendsAt);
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
        dialog->form()->checkBox_CRC_EN->setChecked(false);
        setRow(dialog, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("5A A5 00 01"));
        const QByteArray frame = hex("5A A5 07 10 00 10 5A A5 00 01");
        rig.module.expect(frame);
        if (how == QLatin1String("selected")) {
            QTest::mouseClick(dialog->form()->pushButton_SendAll, Qt::LeftButton);
        } else {
            dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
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
        rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        bool startedAgain = true;
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        // While the pass waits out its delay: stop, then try to start again.
        QTimer::singleShot(300, dialog, [&] {
            dialog->form()->pushButton_Start_Loop->click();
            dialog->form()->pushButton_Start_Loop->click();
            startedAgain = dialog->isAutoSending();
        });
        QTest::qWait(1200);
        QVERIFY(!startedAgain);
        QVERIFY(!dialog->isAutoSending());
        // The pass went on walking its own plan without sending its second group.
        QCOMPARE(rig.module.received(), hex("5A A5 07 03 10 00 00 02 E5 01"));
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
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        if (setup == QLatin1String("closed")) {
            setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0001"));
            QTest::mouseClick(dialog->form()->pushButton_OpenCom, Qt::LeftButton);
        } else if (setup == QLatin1String("group")) {
            // Two 2,000-byte frames fit into a 4,096-byte group; three do not.
            for (int r = 0; r < 3; ++r)
                setRow(dialog, r, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("AB ").repeated(1990));
        } else if (setup.startsWith(QLatin1String("delays"))) {
            if (setup.endsWith(QLatin1String("empty interval")))
                dialog->form()->lineEdit_StepValue->clear();
            for (int i = 0; i < 64; ++i) {
                dialog->insertCommandRow(dialog->form()->tableWidget_Register->rowCount());
                dialog->insertCommandRow(dialog->form()->tableWidget_Register->rowCount());
                const int rows = dialog->form()->tableWidget_Register->rowCount();
                setDelayRow(dialog, rows - 2, QStringLiteral("100"));
                setRow(dialog, rows - 1, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0001"));
            }
        }
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY2(!dialogs.texts().isEmpty(), qPrintable(QString::number(dialog->autoSendPlan().size())));
        QCOMPARE(dialogs.texts().last(), message);
        QVERIFY(!dialog->isAutoSending());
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
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("AB").repeated(2040));
        setRow(dialog, 1, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("AB").repeated(2040 + extra));
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        const QString tooLong =
            QStringLiteral("row: 1 2 instruction length is out of the maximum range, sending errors may occur!");
        if (extra == 0) {
            QCOMPARE(dialogs.texts(), QStringList{tooLong});
            QVERIFY(dialog->isAutoSending());
            QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        } else {
            QCOMPARE(dialogs.texts(), (QStringList{tooLong, "Too many order between delay!"}));
            QVERIFY(!dialog->isAutoSending());
        }
        QVERIFY(!dialog->isAutoSending());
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
        QCOMPARE(dialog->autoSendPlan().size(), 2);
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
        setDelayRow(dialog, 1, QStringLiteral("2100"));
        setRow(dialog, 2, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("0002"));
        for (int pass = 0; pass < kPassesExpected; ++pass) {
            rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
            rig.module.expect(frameOf(hex("03 20 00 00 02")));
        }
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(rig.module.pendingRequests() <= 2 * kPassesExpected - 2, 5000);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        const QList<qint64> at = sendTimes(sends);
        QVERIFY2(at.at(1) - at.at(0) >= 2100, qPrintable(QString::number(at.at(1) - at.at(0))));
        QVERIFY(rig.module.mismatches().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isAutoSending(), 5000);
    }

    void sixtyThreeDelaysFit()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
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
        dialog->form()->lineEdit_SBytes->setText(QStringLiteral("0x2B,0xA5"));
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("300"));
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        for (int pass = 0; pass < kPassesExpected; ++pass)
            rig.module.expect(hex("2B A5 07 03 10 00 00 02 E5 01"));
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY(rig.module.pendingRequests() <= kPassesExpected - 1);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(rig.module.mismatches().isEmpty());
    }

    void removingThePortStopsAutoSend()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Dialog *dialog = rig.dialog.get();
        setRow(dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        dialog->form()->lineEdit_StepValue->setText(QStringLiteral("0"));
        dialog->form()->lineEdit_CycleTime->setText(QStringLiteral("50"));
        for (int i = 0; i < 100; ++i)
            rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        QSignalSpy sends(dialog->autoSendRunner(), &AutoSendRunner::sending);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY(rig.module.pendingRequests() < 99);
        // Another port leaving changes nothing.
        dialog->deviceWatcher()->reportPortRemoved(QStringLiteral("ttyUSB7"));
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
        for (int r = 0; r < messages->rowCount(); ++r) {
            if (messages->item(r, 0) && messages->item(r, 0)->text() == QLatin1String("Uart"))
                notices << messages->item(r, 5)->text();
        }
        QCOMPARE(notices, (QStringList{"Remove ttyUSB7", "Remove " + rig.pty.nearEnd()}));
        // Frames written before the port closed may still be on their way through the
        // pseudo-terminal (or dropped by the close); the dialog writes none after it.
        const int framesWritten = sends.count();
        QTest::qWait(200);
        QCOMPARE(sends.count(), framesWritten);
        QVERIFY(rig.module.received().size() <= framesWritten * 10);
        QCOMPARE(dialogs.count(), 0);
    }

    void hidAutoSendReadsTheHidCrcBox()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({QStringLiteral("/dev/hidraw5"), 0xEEEF, 0x1616});
        hid->attached.append({QStringLiteral("/dev/hidraw6"), 0xEEEF, 0x1616});
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        dialog.show();
        Ui::Dialog *ui = dialog.form();
        ui->tabWidget->setCurrentIndex(1);
        dialog.Timer1_Out_Event();
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog.hidTransport()->isHidOpen());
        ui->checkBox_CRC_EN->setChecked(true);
        ui->checkBox_CRC_EN_2->setChecked(false);
        setRow(&dialog, 0, QStringLiteral("03"), QStringLiteral("1000"), QStringLiteral("0002"));
        QTest::mouseClick(ui->pushButton_SendAll_2, Qt::LeftButton);
        QTRY_COMPARE(hid->writtenReports().size(), 1);
        QCOMPARE(hid->writtenReports().first().left(9), hex("00 5A A5 05 03 10 00 00 02"));
        QCOMPARE(hid->writtenReports().first().at(9), '\0');
        // Auto send on the HID tab; another unit of the same kind leaving does not stop it.
        ui->lineEdit_StepValue->setText(QStringLiteral("0"));
        ui->lineEdit_CycleTime->setText(QStringLiteral("20"));
        QTest::mouseClick(ui->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(dialog.isAutoSending());
        QVERIFY(!ui->pushButton_OpenCom->testAttribute(Qt::WA_ForceDisabled));
        QTRY_VERIFY(hid->writtenReports().size() > 2);
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw6"));
        QVERIFY(dialog.isAutoSending());
        dialog.deviceWatcher()->reportPortRemoved(QStringLiteral("ttyS0"));
        QVERIFY(dialog.isAutoSending());
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw5"));
        QVERIFY(!dialog.isAutoSending());
        QVERIFY(!dialog.hidTransport()->isHidOpen());
        QVERIFY(ui->pushButton_ConnectHID->isEnabled());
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
            hid->failWrites = true;
        }
        QTest::mouseClick(ui->pushButton_Start_Loop, Qt::LeftButton);
        QVERIFY(dialog.isAutoSending());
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
        QVERIFY(!ui->pushButton_SendAll_2->isEnabled());
        dialog.deviceWatcher()->reportPortRemoved(port);
        QVERIFY(dialog.isAutoSending());
        QVERIFY(dialog.hidTransport()->isHidOpen());
        QVERIFY(!ui->pushButton_SendAll_2->isEnabled());
        QCOMPARE(ui->pushButton_Start_Loop->text(), QStringLiteral("Sending..."));
        QCOMPARE(ui->tableWidget_Message->item(dialog.messageRowsUsed() - 1, 5)->text(),
                 QStringLiteral("Remove ") + port);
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
        setRow(dialog, 1, QStringLiteral("03"), QStringLiteral("2000"), QStringLiteral("AB ").repeated(4100));
        rig.module.expect(hex("5A A5 07 03 10 00 00 02 E5 01"));
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QCOMPARE(dialogs.texts(),
                 (QStringList{"row: 2 instruction length is out of the maximum range, sending errors may occur!",
                              "Rows 2 were left out: their frame does not fit into 4096 bytes."}));
        QVERIFY(dialog->isAutoSending());
        QTRY_COMPARE(rig.module.pendingRequests(), 0);
        QTest::mouseClick(dialog->form()->pushButton_Start_Loop, Qt::LeftButton);
        QTRY_VERIFY(!dialog->isAutoSending());
        QCOMPARE(rig.module.received().left(10), hex("5A A5 07 03 10 00 00 02 E5 01"));
    }

    void arrivalsAreLoggedAndRefreshTheLists()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        dialog.show();
        QCOMPARE(dialog.form()->comboBox_Hid_Device->count(), 0);
        {
            std::lock_guard<std::mutex> locker(hid->mutex);
            hid->attached.append({QStringLiteral("/dev/hidraw8"), 0xEEEF, 0x2929});
        }
        dialog.deviceWatcher()->reportHidArrived(QStringLiteral("/dev/hidraw8"));
        dialog.deviceWatcher()->reportPortArrived(QStringLiteral("ttyACM0"));
        QTableWidget *messages = dialog.form()->tableWidget_Message;
        QCOMPARE(messages->item(0, 0)->text(), QStringLiteral("HID"));
        QCOMPARE(messages->item(0, 5)->text(), QStringLiteral("Insert /DEV/HIDRAW8"));
        QCOMPARE(messages->item(1, 0)->text(), QStringLiteral("Uart"));
        QCOMPARE(messages->item(1, 5)->text(), QStringLiteral("Insert ttyACM0"));
        QCOMPARE(dialog.nextMessageNumber(), 1);  // notices take no number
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
        QCOMPARE(dialog.form()->comboBox_Hid_Device->count(), 1);
        {
            std::lock_guard<std::mutex> locker(hid->mutex);
            hid->attached.append({QStringLiteral("/dev/hidraw7"), 0x046D, 0xC31C});  // a keyboard
        }
        dialog.deviceWatcher()->reportHidArrived(QStringLiteral("/dev/hidraw7"));
        // Before any device has been opened a removal only logs.
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw2"));
        QTableWidget *messages = dialog.form()->tableWidget_Message;
        QCOMPARE((QStringList{messages->item(0, 0)->text(), messages->item(0, 5)->text()}),
                 (QStringList{"HID", "Insert /DEV/HIDRAW7"}));
        QCOMPARE((QStringList{messages->item(1, 0)->text(), messages->item(1, 5)->text()}),
                 (QStringList{"HID", "Remove /DEV/HIDRAW2"}));
        QVERIFY(!messages->item(0, 1) || messages->item(0, 1)->text().isEmpty());
        QVERIFY(!dialog.hidTransport()->isHidOpen());
        QTRY_COMPARE_WITH_TIMEOUT(hid->enumerations, 4, 2000);  // the refresh after the events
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
        dialog.deviceWatcher()->reportPortArrived(QStringLiteral("ttyUSB4"));
        QTest::qWait(200);
        dialog.deviceWatcher()->reportHidArrived(QStringLiteral("/dev/hidraw4"));
        QTest::qWait(200);
        QElapsedTimer sinceLast;
        dialog.deviceWatcher()->reportPortRemoved(QStringLiteral("ttyUSB4"));
        sinceLast.start();
        QCOMPARE(hid->enumerations, perRefresh);
        QTRY_COMPARE_WITH_TIMEOUT(hid->enumerations, 2 * perRefresh, 2000);
        QVERIFY2(sinceLast.elapsed() >= 490, qPrintable(QString::number(sinceLast.elapsed())));
        QTest::qWait(700);
        QCOMPARE(hid->enumerations, 2 * perRefresh);
        // Deleted while running, the device list file is written again by the next refresh.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("hidDeviceID.ini"))));
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw4"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.filePath(QStringLiteral("hidDeviceID.ini"))), 2000);
        QFile ini(dir.filePath(QStringLiteral("hidDeviceID.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), QByteArray("VID_EEEF,PID_2929,512\nVID_EEEF,PID_1616,64"));
    }

    void noticesFillThePreparedRowsThenGrowTheTable()
    {
        QTemporaryDir dir;
        auto hid = std::make_shared<FakeHidState>();
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(hid));
        QTableWidget *messages = dialog.form()->tableWidget_Message;
        for (int i = 0; i < 9; ++i)
            dialog.deviceWatcher()->reportPortArrived(QStringLiteral("ttyS%1").arg(i));
        QCOMPARE(messages->rowCount(), 9);
        QCOMPARE(messages->item(8, 5)->text(), QStringLiteral("Insert ttyS8"));
        dialog.deviceWatcher()->reportPortRemoved(QStringLiteral("ttyS9"));
        dialog.deviceWatcher()->reportHidRemoved(QStringLiteral("/dev/hidraw9"));
        QCOMPARE(messages->rowCount(), 11);
        QCOMPARE(messages->item(10, 0)->text(), QStringLiteral("HID"));
        QCOMPARE(messages->item(10, 5)->text(), QStringLiteral("Remove /DEV/HIDRAW9"));
        QTest::mouseClick(dialog.form()->pushButton_ClearMessage, Qt::LeftButton);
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
        qputenv("TALQUIST_EXTRA_PORTS", (first + QLatin1Char(';') + second).toLocal8Bit());
        Dialog dialog(nullptr, dir.path(), std::make_unique<FakeHidDevice>(std::make_shared<FakeHidState>()));
        dialog.show();
        dialog.Timer1_Out_Event();
        QComboBox *ports = dialog.form()->comboBox_Comm;
        ports->setCurrentIndex(ports->findText(second));
        QTest::mouseClick(dialog.form()->pushButton_OpenCom, Qt::LeftButton);  // the chosen port, although it fails
        QCOMPARE(dialogs.texts(), QStringList{"Open fail"});
        const QString third = dir.filePath(QStringLiteral("portC"));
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
        QCOMPARE(dialogs.count(), 1);
    }

    void realMonitorStartsAndStops()
    {
        DeviceWatcher watcher;
        if (!watcher.start())
            QSKIP("udev monitoring is not available on this machine");
        QVERIFY(watcher.isRunning());
        QVERIFY(watcher.start());  // a second start keeps the running monitor
        QTest::qWait(20);
        watcher.stop();
        QVERIFY(!watcher.isRunning());
        QVERIFY(watcher.start());
        watcher.stop();
    }
};

QTEST_MAIN(TestSending)
#include "tst_sending.moc"
