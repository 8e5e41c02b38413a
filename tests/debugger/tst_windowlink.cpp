// The debugger window talking to a module: the Message table, sending and its refusals,
// the serial port against a scripted module on a socat pty, and the HID tab against a fake
// device.

#include "tests/debugger/windowtest.h"
#include "tests/support/openwatch.h"

#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

using namespace windowtest;

namespace {

// The tooltip label Qt shows now.
QLabel *shownToolTip()
{
    // Qt gives the label that shows tooltips the object name "qtooltip_label". Only a visible one
    // counts, because a tooltip that was shown earlier can linger hidden as a top-level widget.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    }
    return nullptr;
}

// What a label shows as text: its text, or the plain text its markup renders to (a
// picture there is an object replacement character).
QString labelShows(const QLabel *label)
{
    // This mirrors how QLabel picks a format: RichText always renders as markup, and AutoText
    // renders as markup only when Qt::mightBeRichText guesses so. PlainText and AutoText that
    // looks plain fall through to the raw text.
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    // Rendering through a QTextDocument turns markup into what the label shows. For example,
    // "a<br>b" becomes two lines, and an img tag becomes U+FFFC instead of its source text.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

}  // namespace

class TestWindowLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // HidPacket is registered by name so that it can travel through queued signal connections,
        // such as one that hands packets from a device thread to the window.
        qRegisterMetaType<HidPacket>("HidPacket");
    }

    void messageTableRows()
    {
        QTemporaryDir dir;
        auto dialog = makeDialog(dir.path());
        QTableWidget *messages = dialog->form()->tableWidget_Message;
        // The received frame splits into columns: row number, header "5A A5", length " 05",
        // command " 10", address "0010", data " C1 C2 ", and an empty last column. Received rows
        // are coloured (0, 130, 255).
        dialog->addReceivedFrameRow(QStringLiteral("5A A5 05 10 00 10 C1 C2 "));
        QCOMPARE(messageRow(messages, 0), (QStringList{"1", "5A A5", " 05", " 10", "0010", " C1 C2 ", ""}));
        QCOMPARE(messages->item(0, 3)->foreground().color(), QColor(0, 130, 255));
        // Loose bytes that are not a frame fill only the data column. The row number still counts
        // on, from 1 to 2.
        dialog->addRawMessageRow(QStringLiteral("11 22 "));
        QCOMPARE(messageRow(messages, 1), (QStringList{"2", "", "", "", "", "11 22 ", ""}));
        QCOMPARE(messages->item(1, 5)->foreground().color(), QColor(0, 130, 255));
        // The table starts with nine empty rows. After these seven, rows 1 to 9 are filled, so the
        // count stays at 9 until the tenth message.
        for (int i = 0; i < 7; ++i)
            dialog->addRawMessageRow(QStringLiteral("00 "));
        QCOMPARE(messages->rowCount(), 9);
        dialog->addRawMessageRow(QStringLiteral("00 "));  // the tenth message appends row 10
        QCOMPARE(messages->rowCount(), 10);
        QCOMPARE(cell(messages, 9, 0), QStringLiteral("10"));
        for (int i = 0; i < 10; ++i)
            dialog->addRawMessageRow(QStringLiteral("00 "));
        QCOMPARE(messages->rowCount(), 20);
        // After twenty rows the table scrolls, and each new row leaves the view at the bottom
        // (value equals maximum).
        QVERIFY(messages->verticalScrollBar()->maximum() > 0);
        QCOMPARE(messages->verticalScrollBar()->value(), messages->verticalScrollBar()->maximum());
        // Clearing drops back to the nine starting rows and resets both the used count and the
        // numbering, so the next message is row 1 again.
        QTest::mouseClick(dialog->form()->pushButton_ClearMessage, Qt::LeftButton);
        QCOMPARE(messages->rowCount(), 9);
        QCOMPARE(dialog->messageRowsUsed(), 0);
        dialog->addRawMessageRow(QStringLiteral("33 "));
        QCOMPARE(cell(messages, 0, 0), QStringLiteral("1"));
        // The 1,026th row starts a fresh table.
        for (int i = 1; i < 1025; ++i)
            dialog->addRawMessageRow(QStringLiteral("44 "));
        // Together with the row of "33", these make 1,025 rows used, which is the most one table
        // holds. The next message clears the table and becomes row 1 of nine.
        QCOMPARE(dialog->messageRowsUsed(), 1025);
        dialog->addRawMessageRow(QStringLiteral("55 "));
        QCOMPARE(dialog->messageRowsUsed(), 1);
        QCOMPARE(messages->rowCount(), 9);
        QCOMPARE(cell(messages, 0, 5), QStringLiteral("55 "));
        QCOMPARE(cell(messages, 0, 0), QStringLiteral("1"));
        // On the HID tab zero padding adds no row.
        dialog->form()->tabWidget->setCurrentIndex(1);
        dialog->addRawMessageRow(QStringLiteral("00 00 00 "));
        QCOMPARE(dialog->messageRowsUsed(), 1);
        QCOMPARE(dialog->nextMessageNumber(), 2);
    }

    void sendRefusals_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");
        // Each tab refuses with its own text when its transport is closed. No frame is logged, so
        // messageRowsUsed stays 0.
        QTest::newRow("Uart closed") << 0 << "Please open the Com Port!";
        QTest::newRow("HID closed") << 1 << "Please open the HID Device!";
    }
    void sendRefusals()
    {
        QFETCH(int, tab);
        QFETCH(QString, message);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        dialog->form()->tabWidget->setCurrentIndex(tab);
        QTableWidget *table = dialog->form()->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("00 01"));
        // Column 6 of the command table holds the per-row send button.
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QCOMPARE(dialog->messageRowsUsed(), 0);
    }

    void serialOpenFailure()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        // TALQUIST_EXTRA_PORTS adds a path to the offered ports. This path does not exist, so
        // opening it must fail.
        qputenv("TALQUIST_EXTRA_PORTS", dir.filePath(QStringLiteral("no-such-port")).toLocal8Bit());
        auto dialog = makeDialog(dir.path());
        // Timer1_Out_Event refreshes the port and device lists, which brings in the extra port.
        dialog->Timer1_Out_Event();
        QComboBox *ports = dialog->form()->comboBox_Comm;
        ports->setCurrentIndex(ports->findText(dir.filePath(QStringLiteral("no-such-port"))));
        QVERIFY(ports->currentIndex() >= 0);
        QTest::mouseClick(dialog->form()->pushButton_OpenCom, Qt::LeftButton);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("UART"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Open fail"));
        // After a failed open the controls stay in their idle state: the combo box is enabled and
        // the button still reads "Open Com Port".
        QVERIFY(dialog->form()->comboBox_Comm->isEnabled());
        QCOMPARE(dialog->form()->pushButton_OpenCom->text(), QStringLiteral("Open Com Port"));
        // The name tried last is selected again after a refresh, although it never opened.
        ports->setCurrentIndex(0);
        // The refresh reselects the last attempted name even though the open failed.
        dialog->Timer1_Out_Event();
        QCOMPARE(ports->currentText(), dir.filePath(QStringLiteral("no-such-port")));
        // With no port in the list the empty name is tried, and fails the same way.
        ports->clear();
        QTest::mouseClick(dialog->form()->pushButton_OpenCom, Qt::LeftButton);
        // The serial port's name ends up empty, and the failure is reported a second time with the
        // same "Open fail" text.
        QCOMPARE(dialog->serial()->portName(), QString());
        QCOMPARE(dialogs.texts(), (QStringList{"Open fail", "Open fail"}));
    }

    void choosingAPortOpensIt_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<qint32>("baudRate");
        QTest::newRow("115200") << false << 115200;
        QTest::newRow("custom left empty") << true << 0;
    }
    void choosingAPortOpensIt()
    {
        // The pty pair needs socat, so the test is skipped where socat is not installed.
        if (!PtyPair::socatAvailable())
            QSKIP("socat is not installed");
        QFETCH(bool, custom);
        QFETCH(qint32, baudRate);
        QTemporaryDir dir;
        PtyPair pty;
        QVERIFY(pty.start(dir.path()));
        qputenv("TALQUIST_EXTRA_PORTS", pty.nearEnd().toLocal8Bit());
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        Ui::Dialog *ui = dialog->form();
        if (custom) {
            // Index 0 is the custom baud entry. Activating it empties the editable text, and an
            // empty custom rate reaches the port as 0.
            ui->comboBox_Baudrate->setCurrentIndex(0);
            emit ui->comboBox_Baudrate->activated(0);
            QCOMPARE(ui->comboBox_Baudrate->lineEdit()->text(), QString());
        }
        dialog->Timer1_Out_Event();
        const int index = ui->comboBox_Comm->findText(pty.nearEnd());
        QVERIFY(index >= 0);
        ui->comboBox_Comm->setCurrentIndex(index);
        // Choosing a port through activated opens it straight away, with no click on the open
        // button.
        emit ui->comboBox_Comm->activated(index);
        QCOMPARE(dialog->serial()->portName(), pty.nearEnd());
        QCOMPARE(dialog->serial()->baudRate(), baudRate);
        // Whether a rate of 0 opens is the driver's choice; a refusal is reported as any failed open.
        if (dialog->serial()->isOpen()) {
            QCOMPARE(dialogs.count(), 0);
            QVERIFY(!ui->comboBox_Comm->isEnabled());
            QTest::mouseClick(ui->pushButton_OpenCom, Qt::LeftButton);
            QVERIFY(!dialog->serial()->isOpen());
            QVERIFY(ui->comboBox_Comm->isEnabled());
        } else {
            // Only the custom rate of 0 may be refused, and then only the usual "Open fail" is
            // shown.
            QVERIFY(custom);
            QCOMPARE(dialogs.texts(), QStringList{"Open fail"});
        }
    }

    void serialRowRoundTrip()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        Ui::Dialog *ui = rig.dialog->form();
        // While linked, the open button reads "Linking..." and is filled blue.
        QCOMPARE(ui->pushButton_OpenCom->text(), QStringLiteral("Linking..."));
        QCOMPARE(buttonFill(ui->pushButton_OpenCom), kLinkedFill);
        QVERIFY(!ui->comboBox_Comm->isEnabled());
        QTableWidget *table = ui->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("00 01"));
        // The frame length byte 07 counts command 10 (1), address 0010 (2), data 00 01 (2) and two
        // CRC bytes. The scripted module answers with a frame whose length 03 covers 82 4F 4B.
        rig.module.expect(hex("5A A5 07 10 00 10 00 01 25 C6"), hex("5A A5 03 82 4F 4B"));
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        // Two rows appear: the sent frame, then the answer.
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 2);
        QCOMPARE(rig.module.received(), hex("5A A5 07 10 00 10 00 01 25 C6"));
        QVERIFY2(rig.module.mismatches().isEmpty(), qPrintable(rig.module.mismatches().join('\n')));
        QTableWidget *messages = ui->tableWidget_Message;
        QCOMPARE(messageRow(messages, 0), (QStringList{"1", "5A A5", " 07", " 10", "0010", " 00 01 ", "25 C6 "}));
        // The answer row splits as header, " 03", " 82", an empty address, data " ", and "4F 4B "
        // in the last column. Only received rows take the blue colour.
        QCOMPARE(messageRow(messages, 1), (QStringList{"2", "5A A5", " 03", " 82", "", " ", "4F 4B "}));
        QCOMPARE(messages->item(1, 0)->foreground().color(), QColor(0, 130, 255));
        // A complete answer leaves nothing pending in the receive buffer.
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 0);
        QCOMPARE(dialogs.count(), 0);

        // A row with quoted text keeps its command and address bytes.
        typeRow(table, 1, QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("\"AB\""));
        // Quoted text is sent as its character bytes: "AB" becomes 41 42. The command 10 and
        // address 1000 stay as typed, so the length is again 07.
        rig.module.expect(hex("5A A5 07 10 10 00 41 42 51 62"));
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(1, 6)), Qt::LeftButton);
        // Two 10-byte frames make 20 received bytes in all.
        QTRY_COMPARE(rig.module.received().size(), 20);
        QVERIFY2(rig.module.mismatches().isEmpty(), qPrintable(rig.module.mismatches().join('\n')));

        // Closing by the button.
        QTest::mouseClick(ui->pushButton_OpenCom, Qt::LeftButton);
        QVERIFY(!rig.dialog->serial()->isOpen());
        QVERIFY(ui->comboBox_Comm->isEnabled());
        QCOMPARE(buttonFill(ui->pushButton_OpenCom), kIdleFill);
    }

    void rowsThatBuildNoFrame_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty row") << "" << "No thing to send!";
        // An odd number of digits counts as nothing to send, just like an empty row.
        QTest::newRow("odd digits") << "001" << "No thing to send!";
        // 8,200 'A' digits are 4,100 bytes of data, which exceeds the one-frame limit of 4,096
        // named in the notice.
        QTest::newRow("beyond 4096 bytes") << QString(4100 * 2, QLatin1Char('A'))
                                           << "The command does not fit into one frame of 4096 bytes and was not sent!";
    }
    void rowsThatBuildNoFrame()
    {
        QFETCH(QString, data);
        QFETCH(QString, message);
        OPEN_SERIAL_RIG(rig, dialogs);
        QTableWidget *table = rig.dialog->form()->tableWidget_Register;
        if (!data.isEmpty())
            typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), data);
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.texts().last(), message);
        QCOMPARE(rig.dialog->messageRowsUsed(), 0);
        // The short wait gives any stray write time to reach the module before the check that
        // nothing arrived.
        QTest::qWait(50);
        QCOMPARE(rig.module.received(), QByteArray());
    }

    void longRowIsWarnedButSent_data()
    {
        QTest::addColumn<bool>("crc");
        QTest::addColumn<QStringList>("messages");
        // With CRC on, the length is command 1 + address 2 + data 252 + CRC 2 = 257. That is over
        // 255, so a notice is shown, yet the frame goes out. With CRC off the length is 255 and
        // nothing is shown.
        QTest::newRow("CRC on: 257") << true
                                     << QStringList{"Instruction length 257 is out of the maximum range,<br> sending "
                                                    "errors may occur!"};
        QTest::newRow("CRC off: 255") << false << QStringList{};
    }
    void longRowIsWarnedButSent()
    {
        QFETCH(bool, crc);
        QFETCH(QStringList, messages);
        OPEN_SERIAL_RIG(rig, dialogs);
        rig.dialog->form()->checkBox_CRC_EN->setChecked(crc);
        QTableWidget *table = rig.dialog->form()->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QString(252 * 2, QLatin1Char('7')));
        QByteArray payload = hex("10 00 10") + QByteArray(252, '\x77');
        // The length byte keeps only the low eight bits: 257 is written as 01, and 255 as FF.
        QByteArray frame = (crc ? hex("5A A5 01") : hex("5A A5 FF")) + payload;
        if (crc) {
            const quint16 sum = crc16Modbus(payload);
            // The CRC is appended low byte first, then high byte.
            frame.append(char(sum & 0xFF)).append(char(sum >> 8));
        }
        rig.module.expect(frame);
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), messages);
        QTRY_COMPARE(rig.module.received().size(), frame.size());
        QVERIFY(rig.module.mismatches().isEmpty());
    }

    // Frames built beforehand go out in one write and are logged one row per frame, as
    // each was built: a frame whose data hold the header bytes stays one row.
    void multiFrameSendIsLoggedFrameByFrame()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        // The third frame carries 5A A5 inside its data. It is still logged as one row, because
        // rows come from the frames as built and the sent bytes are not parsed again.
        const QList<QByteArray> frames{hex("5A A5 03 10 00 10"), hex("5A A5 04 03 10 00 01"),
                                       hex("5A A5 07 10 00 10 5A A5 00 01")};
        const QByteArray bytes = frames.at(0) + frames.at(1) + frames.at(2);
        rig.module.expect(bytes);
        // All three frames go out together as one 19-byte write of 6 + 7 + 10 bytes.
        rig.dialog->sendSerialFrames(frames);
        QTRY_COMPARE(rig.module.received().size(), bytes.size());
        QCOMPARE(rig.dialog->messageRowsUsed(), 3);
        QTableWidget *messages = rig.dialog->form()->tableWidget_Message;
        QCOMPARE(cell(messages, 0, 2), QStringLiteral(" 03"));
        QCOMPARE(cell(messages, 1, 2), QStringLiteral(" 04"));
        QCOMPARE(messageRow(messages, 2), (QStringList{"3", "5A A5", " 07", " 10", "0010", " 5A A5 00 01 ", ""}));
        QVERIFY(messages->item(2, 3)->foreground().color() != QColor(0, 130, 255));  // sent rows stay default
        QVERIFY(rig.module.mismatches().isEmpty());
        QCOMPARE(dialogs.count(), 0);
    }

    void receivedBytesAreSorted()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        QTableWidget *messages = rig.dialog->form()->tableWidget_Message;
        // Bytes between frames, a frame cut short by the next header, a garbled tail.
        rig.module.send(hex("11 22 5A A5 03 82 4F 4B 77 5A A5 05 82 4F 5A A5 03 82 01 02"));
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 5);
        QCOMPARE(cell(messages, 0, 5), QStringLiteral("11 22 "));
        QCOMPARE(cell(messages, 1, 3), QStringLiteral(" 82"));
        QCOMPARE(cell(messages, 2, 5), QStringLiteral("77 "));
        QCOMPARE(cell(messages, 3, 2), QStringLiteral(" 05"));  // the frame that the next header cut short
        // This last frame's bytes show in the data column, and the last column stays empty.
        QCOMPARE(messageRow(messages, 4), (QStringList{"5", "5A A5", " 03", " 82", "", " 01 02 ", ""}));
        // A truncated frame waits for the rest.
        rig.module.send(hex("5A A5 06 10 00"));
        QTest::qWait(100);
        QCOMPARE(rig.dialog->messageRowsUsed(), 5);
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 5);
        // These four bytes complete the six (10 00 10 00 01 02). The frame is logged and the
        // buffer empties.
        rig.module.send(hex("10 00 01 02"));
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 6);
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 0);
    }

    void singleByteWaitsInThePort()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        // A lone header byte is left unread in the port: bytesAvailable stays 1 and nothing enters
        // the receive buffer until more bytes come.
        rig.module.send(hex("5A"));
        QTRY_COMPARE(rig.dialog->serial()->bytesAvailable(), qint64(1));
        QTest::qWait(50);
        QCOMPARE(rig.dialog->serial()->bytesAvailable(), qint64(1));
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 0);
        QCOMPARE(rig.dialog->messageRowsUsed(), 0);
        rig.module.send(hex("A5 03 82 4F 4B"));
        QTRY_COMPARE(rig.dialog->messageRowsUsed(), 1);
        QCOMPARE(cell(rig.dialog->form()->tableWidget_Message, 0, 3), QStringLiteral(" 82"));
        QCOMPARE(rig.dialog->receiveBuffer().receivedCount(), 0);
    }

    // The header text is read at every arrival and again at every split of one.
    void badHeaderIsReadPerArrivalAndSplit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("messages");
        QTest::newRow("one frame") << hex("5A A5 03 82 4F 4B") << 1 << 1;
        QTest::newRow("two frames") << hex("5A A5 03 82 4F 4B 5A A5 03 82 4F 4C") << 2 << 2;
    }
    void badHeaderIsReadPerArrivalAndSplit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        QFETCH(int, messages);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        // "5AA5" without separators counts as a bad header text, so the fallback header 5A A5 is
        // used.
        dialog->form()->lineEdit_SBytes->setText(QStringLiteral("5AA5"));
        HidPacket packet;
        // The frame bytes are placed from index 1 of the packet onward, leaving byte 0 out, with
        // length set to the frame size.
        std::memcpy(packet.data.data() + 1, bytes.constData(), size_t(bytes.size()));
        packet.length = bytes.size();
        dialog->hid_receiveData(packet);
        QCOMPARE(dialog->messageRowsUsed(), rows);  // the fallback header 5A A5 finds the frames
        QStringList expected;
        for (int i = 0; i < messages; ++i)
            expected << QStringLiteral("Startbytes Length error");
        // Each frame split from one arrival reads the header text again, so two frames give two
        // "Startbytes Length error" notices.
        QCOMPARE(dialogs.texts(), expected);
        QCOMPARE(dialog->receiveBuffer().receivedCount(), 0);
    }

    void portVanishingWhileOpen()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        // Closing the module and stopping socat removes the pty while the port is still open.
        rig.module.close();
        rig.pty.stop();
        // Noticing that the device is gone can take a while, so this check allows up to 5 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.dialog->serial()->isOpen(), 5000);
        QCOMPARE(rig.dialog->form()->pushButton_OpenCom->text(), QStringLiteral("Open Com Port"));
        QVERIFY(rig.dialog->form()->comboBox_Comm->isEnabled());
        QTableWidget *messages = rig.dialog->form()->tableWidget_Message;
        // The removal is logged as a row with "Uart" in the number column and "Remove <port>" in
        // the data column.
        QCOMPARE(cell(messages, 0, 0), QStringLiteral("Uart"));
        QCOMPARE(cell(messages, 0, 5), QStringLiteral("Remove ") + rig.pty.nearEnd());
        // Sending afterwards is refused, not crashed.
        QTableWidget *table = rig.dialog->form()->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("00 01"));
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Please open the Com Port!"));
    }

    void tabSwitchClosesTheOtherTransport()
    {
        OPEN_SERIAL_RIG(rig, dialogs);
        // Switching to the HID tab closes the open serial port and sets mode 1.
        rig.dialog->form()->tabWidget->setCurrentIndex(1);
        QVERIFY(!rig.dialog->serial()->isOpen());
        QCOMPARE(rig.dialog->mode(), 1);
    }

    void hidTab()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        // Three devices are attached, but the list file names only the first two, so the combo box
        // offers two. The tooltip of each entry holds its path.
        hid->attached.append({QStringLiteral("/dev/hidraw3"), 0xEEEF, 0x2929});
        hid->attached.append({QStringLiteral("/dev/hidraw4"), 0xEEEF, 0x1616});
        hid->attached.append({QStringLiteral("/dev/hidraw9"), 0x1234, 0x5678});  // not in the list file
        auto dialog = makeDialog(dir.path(), hid);
        Ui::Dialog *ui = dialog->form();
        ui->tabWidget->setCurrentIndex(1);
        dialog->Timer1_Out_Event();
        QCOMPARE(ui->comboBox_Hid_Device->count(), 2);
        QCOMPARE(ui->comboBox_Hid_Device->itemText(0), QStringLiteral("/dev/hidraw3"));
        QCOMPARE(ui->comboBox_Hid_Device->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("/dev/hidraw4"));
        ui->comboBox_Hid_Device->setCurrentIndex(1);
        // The report ID is entered as hex text. "7F" becomes the first byte of every written
        // report.
        ui->lineEdit_RpID->setText(QStringLiteral("7F"));
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog->hidTransport()->isHidOpen());
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Linking..."));
        // While the device is open, the report ID cannot be edited.
        QVERIFY(!ui->lineEdit_RpID->isEnabled());
        // The list file sets a 64-byte packet for this device, so each report is 65 bytes: report
        // ID 7F plus 64 bytes. The frame sits at the front and zeros pad the rest.
        QCOMPARE(dialog->hidTransport()->currentPacketSize(), 64);  // PID 1616 from the list file

        QTableWidget *table = ui->tableWidget_Register;
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QStringLiteral("00 01"));
        QByteArray answer = hex("5A A5 03 82 4F 4B");
        // The answer is padded with zeros to 64 bytes. The padding adds no row, so only two rows
        // result: the sent frame and the answer.
        answer.append(QByteArray(58, '\0'));
        hid->queueInput(answer);
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QTRY_COMPARE(hid->writtenReports().size(), 1);
        const QByteArray report = hid->writtenReports().first();
        QCOMPARE(report.size(), 65);
        QCOMPARE(report.left(11), hex("7F 5A A5 07 10 00 10 00 01 25 C6"));
        QTRY_COMPARE(dialog->messageRowsUsed(), 2);  // the sent frame and the answer; padding not shown
        QCOMPARE(cell(ui->tableWidget_Message, 1, 3), QStringLiteral(" 82"));

        // Another unit of the same kind leaving does not close this one.
        dialog->handleHidRemoved(QStringLiteral("/dev/hidraw3"));
        QVERIFY(dialog->hidTransport()->isHidOpen());
        // A write that fails closes the device.
        {
            // The fake's state is shared with the device object, so its fields are changed under
            // the fake's own mutex.
            std::lock_guard<std::mutex> locker(hid->mutex);
            hid->failWrites = true;
        }
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        // A failed write closes the device without showing any dialog, and the controls return to
        // idle.
        QTRY_VERIFY(!dialog->hidTransport()->isHidOpen());
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Open HID Device"));
        QVERIFY(ui->lineEdit_RpID->isEnabled());
        QCOMPARE(dialogs.count(), 0);
    }

    // A HID device's path is outside text: its tooltip in the device list shows it as
    // written and opens no picture that a tag in it names.
    void aHidPathShowsAsWrittenInItsToolTip()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("outside.png"));
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture, "PNG"));
        const pelmora::test::OpenWatch watch(picture);
        QVERIFY(watch.isValid());
        // The device path is itself an img tag naming a real picture. If the tooltip rendered it
        // as markup, the picture would be loaded.
        const QString path = QStringLiteral("<img src=\"%1\">").arg(picture);
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({path, 0xEEEF, 0x2929});
        auto dialog = makeDialog(dir.path(), hid);
        Ui::Dialog *ui = dialog->form();
        ui->tabWidget->setCurrentIndex(1);
        dialog->Timer1_Out_Event();
        QCOMPARE(ui->comboBox_Hid_Device->itemText(0), path);
        const QString tip = ui->comboBox_Hid_Device->itemData(0, Qt::ToolTipRole).toString();
        QToolTip::showText(ui->comboBox_Hid_Device->mapToGlobal(QPoint(4, 4)), tip, ui->comboBox_Hid_Device);
        QLabel *label = shownToolTip();
        QVERIFY(label);
        // Grabbing paints the label, so any picture its markup names would be loaded before the
        // checks below.
        label->grab();
        const QString shown = labelShows(label);
        QToolTip::hideText();
        // The tooltip must show the path exactly as written, and the watch must see no open of the
        // picture.
        QCOMPARE(shown, path);
        QVERIFY2(!watch.opened(), "the picture named in the device path was opened");
    }

    // The notice of a command longer than 255 bytes is made as markup for its line break:
    // its box says so itself, not by Qt's guess, and shows two lines, no tag.
    void theLongCommandNoticeBreaksItsLine()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({QStringLiteral("/dev/hidraw3"), 0xEEEF, 0x2929});
        auto dialog = makeDialog(dir.path(), hid);
        Ui::Dialog *ui = dialog->form();
        ui->tabWidget->setCurrentIndex(1);
        dialog->Timer1_Out_Event();
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog->hidTransport()->isHidOpen());
        QTableWidget *table = ui->tableWidget_Register;
        // As in the serial case, 252 data bytes give a length of 257 with CRC, which triggers the
        // notice.
        typeRow(table, 0, QStringLiteral("10"), QStringLiteral("0010"), QString(252 * 2, QLatin1Char('7')));
        QTest::mouseClick(qobject_cast<QPushButton *>(table->cellWidget(0, 6)), Qt::LeftButton);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        // The notice is marked rich text explicitly, so its <br> renders as a line break and no
        // tag shows.
        QCOMPARE(dialogs.last().request.textFormat, Qt::RichText);
        QCOMPARE(dialogs.last().shown,
                 QStringLiteral("Instruction length 257 is out of the maximum range,\nsending errors may occur!"));
        QTRY_VERIFY(!hid->writtenReports().isEmpty());  // sent all the same
    }

    void hidReportId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        // The ID text is read as hex, with or without 0x. For example, "1FF" is 511 and is capped
        // to 255 (0xFF). Unreadable text such as "xyz", and "10000" (65,536, above 65,535), both
        // give 0.
        QTest::newRow("0x00") << "0x00" << 0;
        QTest::newRow("7F") << "7F" << 0x7F;
        QTest::newRow("1FF capped") << "1FF" << 0xFF;
        QTest::newRow("xyz") << "xyz" << 0;
        QTest::newRow("above 65535") << "10000" << 0;
    }
    void hidReportId()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto hid = std::make_shared<FakeHidState>();
        hid->attached.append({QStringLiteral("/dev/hidraw4"), 0xEEEF, 0x1616});
        auto dialog = makeDialog(dir.path(), hid);
        Ui::Dialog *ui = dialog->form();
        ui->tabWidget->setCurrentIndex(1);
        dialog->Timer1_Out_Event();
        ui->lineEdit_RpID->setText(text);
        QTest::mouseClick(ui->pushButton_ConnectHID, Qt::LeftButton);
        QVERIFY(dialog->hidTransport()->isHidOpen());
        QCOMPARE(buttonFill(ui->pushButton_ConnectHID), kLinkedFill);
        // sendHidCommand takes command, address and data as one spaced text. The first byte of the
        // written report is the report ID.
        dialog->sendHidCommand(QStringLiteral("10 0010 0001"));
        QTRY_COMPARE(hid->writtenReports().size(), 1);
        QCOMPARE(int(quint8(hid->writtenReports().first().at(0))), id);
        // Switching to the Uart tab closes the device.
        ui->tabWidget->setCurrentIndex(0);
        QVERIFY(!dialog->hidTransport()->isHidOpen());
        QCOMPARE(ui->pushButton_ConnectHID->text(), QStringLiteral("Open HID Device"));
        QCOMPARE(dialog->mode(), 0);
        QCOMPARE(dialogs.count(), 0);
    }

    void hidOpenFailure()
    {
        QTemporaryDir dir;
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        dialog->form()->tabWidget->setCurrentIndex(1);
        // With no fake device attached, the open fails and the "Open fail" notice is titled "HID".
        QTest::mouseClick(dialog->form()->pushButton_ConnectHID, Qt::LeftButton);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("HID"));
        QCOMPARE(dialogs.last().text, QStringLiteral("Open fail"));
    }

    void badHeaderFallsBackTo5AA5_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("headerText");
        QTest::addColumn<QByteArray>("frame");
        // Both texts are refused: "5AA5" and the ten-character "0x5A, 0xA5". Frames then use the
        // fallback header 5A A5, and the expected frame carries length 01 for the command byte
        // alone, with no CRC bytes.
        QTest::newRow("too few digits") << QByteArray() << "5AA5" << hex("5A A5 01 10");
        QTest::newRow("ten bytes") << QByteArray() << "0x5A, 0xA5" << hex("5A A5 01 10");
        // The header text is read, and complained about, also when frames leave it out.
        QTest::newRow("header left out") << QByteArray("[set]\nnoAppendHeader=1\n") << "5AA5" << hex("01 10");
    }
    void badHeaderFallsBackTo5AA5()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, headerText);
        QFETCH(QByteArray, frame);
        QTemporaryDir dir;
        if (!ini.isEmpty())
            pelmora::test::writeFixture(dir.path(), QStringLiteral("debuggerConfig.ini"), ini);
        pelmora::test::ScriptedDialogs dialogs;
        auto dialog = makeDialog(dir.path());
        dialog->form()->lineEdit_SBytes->setText(headerText);
        QByteArray out;
        // buildCommandFrame returns the size of the frame it wrote into out.
        QCOMPARE(dialog->buildCommandFrame(QStringLiteral("10"), &out), frame.size());
        QCOMPARE(out, frame);
        QCOMPARE(dialogs.texts(), QStringList{"Startbytes Length error"});
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        // The refused header text stays in the field as typed. The fallback is used without
        // rewriting it.
        QCOMPARE(dialog->form()->lineEdit_SBytes->text(), headerText);
    }

};

QTEST_MAIN(TestWindowLink)
#include "tst_windowlink.moc"
