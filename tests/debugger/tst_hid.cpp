// The HID transport: device list file, report sizes, cutting frames into reports,
// and the real I/O thread against a fake device.
#include "debugger/hidtransport.h"
#include "fakehiddevice.h"
#include "tests/support/fstree.h"

#include <QSignalSpy>
#include <QtTest>

using namespace talquist;

class TestHid : public QObject
{
    Q_OBJECT
private slots:
    // HidPacket must be a registered meta-type to travel through the queued packetReceived
    // connection used below.
    void initTestCase() { qRegisterMetaType<HidPacket>("HidPacket"); }

    // The word packs the vendor into the high 16 bits and the product into the low 16. Matching
    // ignores case. Text without the fields gives 0. Bad vendor digits leave the vendor 0 while
    // the product is still read, giving 0x00000001.
    void vidPid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("word");
        QTest::newRow("ini line") << "VID_EEEF,PID_2929,512" << quint32(0xEEEF2929);
        QTest::newRow("lower-case path") << "\\\\?\\hid#vid_eeef&pid_1616#7&1" << quint32(0xEEEF1616);
        QTest::newRow("missing") << "/dev/hidraw0" << quint32(0);
        QTest::newRow("bad digits") << "VID_XYZW,PID_0001" << quint32(0x00000001);
    }
    void vidPid()
    {
        QFETCH(QString, text);
        QFETCH(quint32, word);
        QCOMPARE(parseVidPid(text), word);
    }

    // With no file present, ensureHidDeviceIni writes two default lines with no trailing newline.
    // It returns their ids in file order.
    void deviceListFileIsCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hidDeviceID.ini"));
        const QList<quint32> ids = ensureHidDeviceIni(path);
        QCOMPARE(ids, (QList<quint32>{0xEEEF2929, 0xEEEF1616}));
        QCOMPARE(pelmora::test::readAll(path), QByteArray("VID_EEEF,PID_2929,512\nVID_EEEF,PID_1616,64"));
        // An unwritable place gives no ids and no crash.
        QCOMPARE(ensureHidDeviceIni(path + QStringLiteral("/below-a-file.ini")), QList<quint32>());
    }

    // The third field sets the report size for the matching id. Unknown ids, size 0, and sizes
    // above 515 fall back to 64. When an id appears twice the later line counts, and CRLF line
    // ends are read.
    void packetSize_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<quint32>("word");
        QTest::addColumn<int>("size");
        const QByteArray defaults("VID_EEEF,PID_2929,512\nVID_EEEF,PID_1616,64");
        QTest::newRow("512") << defaults << quint32(0xEEEF2929) << 512;
        QTest::newRow("64") << defaults << quint32(0xEEEF1616) << 64;
        QTest::newRow("unknown") << defaults << quint32(0x12345678) << 64;
        QTest::newRow("zero ignored") << QByteArray("VID_0001,PID_0002,0") << quint32(0x00010002) << 64;
        // A report record holds 515 payload bytes: larger sizes are not taken.
        QTest::newRow("515 taken") << QByteArray("VID_0001,PID_0002,515") << quint32(0x00010002) << 515;
        QTest::newRow("516 refused") << QByteArray("VID_0001,PID_0002,516") << quint32(0x00010002) << 64;
        QTest::newRow("1024 refused") << QByteArray("VID_0001,PID_0002,1024") << quint32(0x00010002) << 64;
        QTest::newRow("later line wins") << QByteArray("VID_0001,PID_0002,32\r\nVID_0001,PID_0002,128\r\n")
                                         << quint32(0x00010002) << 128;
    }
    void packetSize()
    {
        QFETCH(QByteArray, file);
        QFETCH(quint32, word);
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hidDeviceID.ini"));
        pelmora::test::writeFixture(dir.path(), QStringLiteral("hidDeviceID.ini"), file);
        QCOMPARE(hidPacketSizeFor(word, path), size);
        // An empty path or a missing file also gives the 64-byte default.
        QCOMPARE(hidPacketSizeFor(word, QString()), 64);
        QCOMPARE(hidPacketSizeFor(word, dir.filePath(QStringLiteral("missing.ini"))), 64);
    }

    // cutIntoReports cuts the frame into packetSize-byte chunks and zero-pads the last one. 130
    // bytes at 64 give 64 + 64 + 2, so three reports. An empty frame still yields one all-zero
    // report.
    void reports_data()
    {
        QTest::addColumn<int>("frameLength");
        QTest::addColumn<int>("packetSize");
        QTest::addColumn<int>("reports");
        QTest::newRow("shorter") << 10 << 64 << 1;
        QTest::newRow("exactly two") << 128 << 64 << 2;
        QTest::newRow("two and a bit") << 130 << 64 << 3;
        QTest::newRow("empty frame") << 0 << 64 << 1;
        QTest::newRow("515-byte reports") << 515 << 515 << 1;
    }
    void reports()
    {
        QFETCH(int, frameLength);
        QFETCH(int, packetSize);
        QFETCH(int, reports);
        QByteArray frame;
        for (int i = 0; i < frameLength; ++i)
            frame.append(char(i + 1));
        const QList<HidPacket> packets = cutIntoReports(frame, packetSize, 0x07);
        QCOMPARE(packets.size(), reports);
        QByteArray joined;
        for (const HidPacket &p : packets) {
            QCOMPARE(int(p.data[0]), 0x07);
            QCOMPARE(int(p.length), packetSize);
            // data[0] holds the report id, so each report's payload starts one byte in.
            joined.append(reinterpret_cast<const char *>(p.data.data()) + 1, packetSize);
        }
        QCOMPARE(joined.left(frameLength), frame);
        QCOMPARE(joined.mid(frameLength), QByteArray(joined.size() - frameLength, '\0'));
    }

    // This runs the whole path against the fake device: enumerate, open, queue, start I/O, then
    // check what was written and what was read.
    void threadWritesAndReads()
    {
        auto state = std::make_shared<FakeHidState>();
        state->attached.append({QStringLiteral("/dev/hidraw7"), 0xEEEF, 0x1616});
        HidThread thread(nullptr, std::make_unique<FakeHidDevice>(state));
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("hidDeviceID.ini"));
        QCOMPARE(thread.enumerateHidDevices(ini), QStringList{"/dev/hidraw7"});
        // hidraw paths carry no ids: they come from the enumeration.
        QCOMPARE(thread.idWordForPath(QStringLiteral("/dev/hidraw7")), quint32(0xEEEF1616));
        // Queuing is refused while no device is open.
        QVERIFY(!thread.enqueueHidPacket(HidPacket()));  // nothing open: refused
        QVERIFY(thread.openHidByPath(QStringLiteral("/dev/hidraw7")));
        // The 64-byte size matches the size the frame is cut with below and the length the read
        // packet is expected to carry.
        thread.setPacketSize(64);
        // Packets reach this thread the way they reach the window: by queued signal.
        QList<HidPacket> received;
        // receiver lives in the test thread, so the lambda runs through the queued connection
        // while QTRY_COMPARE spins the event loop.
        QObject receiver;
        connect(&thread, &HidThread::packetReceived, &receiver, [&](const HidPacket &p) { received.append(p); });
        const QByteArray frame = QByteArray::fromHex("5AA507100010000125C6");
        for (const HidPacket &p : cutIntoReports(frame, 64, 0))
            QVERIFY(thread.enqueueHidPacket(p));
        QByteArray answer = QByteArray::fromHex("5AA503824F4B");
        answer.append(QByteArray(58, '\0'));
        // The answer is queued before I/O starts, so the first read already finds it. It is 6 + 58
        // = 64 bytes.
        state->queueInput(answer);
        thread.startHidIo();
        QTRY_COMPARE(state->writtenReports().size(), 1);
        QTRY_COMPARE(received.count(), 1);
        // I/O stops before the fake's record is read, so no later write changes it.
        thread.stopHidIo();
        const QByteArray report = state->writtenReports().first();
        // 65 bytes is the report id 0, the 10 frame bytes, and 54 padding zeros.
        QCOMPARE(report.size(), 65);
        QCOMPARE(report.left(11), QByteArray(1, '\0') + frame);
        QCOMPARE(report.mid(11), QByteArray(54, '\0'));
        const HidPacket packet = received.first();
        QCOMPARE(int(packet.length), 64);
        QCOMPARE(int(packet.data[0]), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(packet.data.data()) + 1, 64), answer);
    }

    // Only attached devices whose vendor and product match a line are listed. A line naming a
    // device twice lists its path twice.
    void enumerationFollowsTheListFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("one product") << QByteArray("VID_EEEF,PID_1616,64") << QStringList{"/dev/hidraw2"};
        // Zero ids ask for every device.
        QTest::newRow("vendor and product 0") << QByteArray("VID_0000,PID_0000,64")
                                              << QStringList{"/dev/hidraw1", "/dev/hidraw2", "/dev/hidraw3"};
        QTest::newRow("named twice, listed twice")
            << QByteArray("VID_EEEF,PID_1616,64\nVID_EEEF,PID_1616,64") << QStringList{"/dev/hidraw2", "/dev/hidraw2"};
    }
    void enumerationFollowsTheListFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, paths);
        auto state = std::make_shared<FakeHidState>();
        state->attached.append({QStringLiteral("/dev/hidraw1"), 0x1234, 0x5678});
        state->attached.append({QStringLiteral("/dev/hidraw2"), 0xEEEF, 0x1616});
        state->attached.append({QStringLiteral("/dev/hidraw3"), 0xEEEF, 0x2929});
        HidThread thread(nullptr, std::make_unique<FakeHidDevice>(state));
        QTemporaryDir dir;
        const QString ini = pelmora::test::writeFixture(dir.path(), QStringLiteral("hidDeviceID.ini"), file);
        QCOMPARE(thread.enumerateHidDevices(ini), paths);
        // A path has an id word only once it has been enumerated; otherwise the word is 0.
        QCOMPARE(thread.idWordForPath(QStringLiteral("/dev/hidraw3")),
                 paths.contains(QStringLiteral("/dev/hidraw3")) ? quint32(0xEEEF2929) : quint32(0));
    }

    // With every write failing, the first packet's write raises deviceDisconnected once and the
    // second packet stays queued. closeHid then empties the queue and leaves the device closed.
    void failedWriteReportsDisconnect()
    {
        auto state = std::make_shared<FakeHidState>();
        state->attached.append({QStringLiteral("/dev/hidraw1"), 1, 2});
        state->failWrites = true;
        HidThread thread(nullptr, std::make_unique<FakeHidDevice>(state));
        QVERIFY(thread.openHidByPath(QStringLiteral("/dev/hidraw1")));
        int lostCount = 0;
        QObject receiver;
        connect(&thread, &HidThread::deviceDisconnected, &receiver, [&] { ++lostCount; });
        thread.enqueueHidPacket(cutIntoReports(QByteArray("\x01"), 64, 0).first());
        thread.enqueueHidPacket(cutIntoReports(QByteArray("\x02"), 64, 0).first());
        thread.startHidIo();
        QTRY_COMPARE(lostCount, 1);
        thread.stopHidIo();
        QCOMPARE(thread.queuedPackets(), 1);
        thread.closeHid();  // drops what was not written
        QCOMPARE(thread.queuedPackets(), 0);
        QVERIFY(!thread.isHidOpen());
    }

    void manyReportsUnderLoad()
    {
        // The window thread queues while the I/O thread takes; every report arrives once, in order.
        auto state = std::make_shared<FakeHidState>();
        state->attached.append({QStringLiteral("/dev/hidraw2"), 1, 2});
        HidThread thread(nullptr, std::make_unique<FakeHidDevice>(state));
        QVERIFY(thread.openHidByPath(QStringLiteral("/dev/hidraw2")));
        // Reports are 8 bytes, so each one carries its single index byte at offset 1, right after
        // the report id.
        thread.setPacketSize(8);
        thread.startHidIo();
        for (int i = 0; i < 40; ++i)
            thread.enqueueHidPacket(cutIntoReports(QByteArray(1, char(i)), 8, 0).first());
        // The longer timeout gives the I/O thread time to pass all 40 reports.
        QTRY_COMPARE_WITH_TIMEOUT(state->writtenReports().size(), 40, 10000);
        thread.stopHidIo();
        const QList<QByteArray> written = state->writtenReports();
        // Comparing offset 1 against the loop index proves each report arrived once and in order.
        for (int i = 0; i < 40; ++i)
            QCOMPARE(int(written.at(i).at(1)), i);
    }
};

QTEST_GUILESS_MAIN(TestHid)
#include "tst_hid.moc"
