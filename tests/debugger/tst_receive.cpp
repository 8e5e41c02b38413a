// Reassembly of received bytes into frames, and the cutting of frame texts into the
// columns of the Message table.
#include "debugger/commandframe.h"
#include "debuggertest.h"
#include "debugger/messagecells.h"
#include "debugger/receivebuffer.h"

#include <QtTest>

using namespace talquist;
using namespace talquist::test;


// Qt Test runs each private slot as a test function, and a slot named with "_data" supplies the
// rows of the slot of the same name without it; these cover ReceiveBuffer, cutFrameText and
// isZeroPadding.
class TestReceive : public QObject
{
    Q_OBJECT
private slots:
    // Each arrival is a hex text; the rows are "F:" for frames and "R:" for raw bytes.
    void reassemble_data()
    {
        // Each row feeds its arrivals one reassemble call at a time, then compares the logged rows
        // in order and the bytes the buffer still holds, with "held" given as hex text.
        QTest::addColumn<QStringList>("arrivals");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("held");
        // The length byte counts the bytes after it, so 03 makes a frame of 2 + 1 + 3 = 6 bytes.
        // The first arrival of two bytes waits until the second completes it, and each logged byte
        // is followed by a space.
        QTest::newRow("frame in two pieces")
            << QStringList{"5A A5", "03 82 4F 4B"} << QStringList{"F:5A A5 03 82 4F 4B "} << "";
        QTest::newRow("two frames at once") << QStringList{"5A A5 03 82 4F 4B 5A A5 03 82 4F 4C"}
                                            << QStringList{"F:5A A5 03 82 4F 4B ", "F:5A A5 03 82 4F 4C "} << "";
        // Bytes ahead of the first header come out as a raw row, logged before the frame that
        // follows them.
        QTest::newRow("bytes before a frame")
            << QStringList{"11 22 5A A5 03 82 4F 4B"} << QStringList{"R:11 22 ", "F:5A A5 03 82 4F 4B "} << "";
        QTest::newRow("no header") << QStringList{"01 02 03"} << QStringList{"R:01 02 03 "} << "";
        QTest::newRow("bytes between frames")
            << QStringList{"5A A5 03 82 4F 4B 77 88 99 5A A5 03 82 4F 4C"}
            << QStringList{"F:5A A5 03 82 4F 4B ", "R:77 88 99 ", "F:5A A5 03 82 4F 4C "} << "";
        // A 5A at the very end may be the start of a header, so it is held rather than logged.
        QTest::newRow("frame then a lone 5A")
            << QStringList{"5A A5 03 82 4F 4B 5A"} << QStringList{"F:5A A5 03 82 4F 4B "} << "5A";
        QTest::newRow("lone 5A completed later")
            << QStringList{"5A A5 03 82 4F 4B 5A", "A5 03 82 4F 4C"}
            << QStringList{"F:5A A5 03 82 4F 4B ", "F:5A A5 03 82 4F 4C "} << "";
        // Length 0x10 asks for 16 bytes after the length byte, but only 5 came, so nothing is
        // logged and all 8 bytes stay held.
        QTest::newRow("long frame waits")
            << QStringList{"5A A5 10 01 02 03 04 05"} << QStringList{} << "5A A5 10 01 02 03 04 05";
        // The second arrival brings the 11 bytes still missing: 5 + 11 = 16.
        QTest::newRow("long frame completes")
            << QStringList{"5A A5 10 01 02 03 04 05", "06 07 08 09 0A 0B 0C 0D 0E 0F 10"}
            << QStringList{"F:5A A5 10 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 "} << "";
        // A frame cut short by the next header is logged as far as it came.
        QTest::newRow("truncated by next header")
            << QStringList{"5A A5 05 82 4F 5A A5 03 82 4F 4B"}
            << QStringList{"F:5A A5 05 82 4F ", "F:5A A5 03 82 4F 4B "} << "";
        // The second frame announces 4 bytes but only 01 arrived, so its four bytes stay held for
        // the next call while the first frame is logged.
        QTest::newRow("unfinished tail kept")
            << QStringList{"5A A5 03 82 4F 4B 5A A5 04 01"} << QStringList{"F:5A A5 03 82 4F 4B "} << "5A A5 04 01";
        // With no 5A among them, the trailing bytes are not held but logged at once as raw.
        QTest::newRow("garbage after frame")
            << QStringList{"5A A5 03 82 4F 4B 01 02 03 04"}
            << QStringList{"F:5A A5 03 82 4F 4B ", "R:01 02 03 04 "} << "";
    }
    // The sink writes both kinds into one list with an "F:" or "R:" prefix, so the comparison
    // checks the order between frames and raw rows as well.
    void reassemble()
    {
        QFETCH(QStringList, arrivals);
        QFETCH(QStringList, rows);
        QFETCH(QString, held);
        ReceiveBuffer buffer;
        QStringList logged;
        ReceiveBuffer::Sink sink;
        sink.frame = [&](const QString &t) { logged << "F:" + t; };
        sink.raw = [&](const QString &t) { logged << "R:" + t; };
        for (const QString &arrival : arrivals)
            buffer.reassemble(hex(arrival), QStringLiteral("5A A5"), sink);
        QCOMPARE(logged, rows);
        // held() is compared as bytes, so the hex text of the row is converted first.
        QCOMPARE(buffer.held(), hex(held));
    }

    // Headers that overlap: the text of the header stands again where the last frame's
    // header or length byte is. Every byte is logged once, in order, or still held.
    void overlappingHeadersLoseNoByte_data()
    {
        // The header is a column here, so headers whose bytes can also be length or payload bytes
        // are tried.
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("arrivals");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("held");
        // A frame of length 0x5A whose payload starts with A5: it waits for its 93 bytes.
        QTest::newRow("length byte 5A before A5")
            << "5A A5" << QStringList{"5A A5 03 83 00 10 5A A5 5A A5 01 02"} << QStringList{"F:5A A5 03 83 00 10 "}
            << "5A A5 5A A5 01 02";
        // After the first frame, 5A A5 is a header and the next 5A is its length, 90 bytes. A5 01
        // 02 gives 3 of them, and 87 bytes of 11 give the rest: 3 + 87 = 90, a frame of 93 bytes.
        QTest::newRow("that frame completed")
            << "5A A5"
            << QStringList{"5A A5 03 83 00 10 5A A5 5A A5 01 02", QStringLiteral("11 ").repeated(87).trimmed()}
            << QStringList{"F:5A A5 03 83 00 10 ", "F:5A A5 5A A5 01 02 " + QStringLiteral("11 ").repeated(87)} << "";
        // After the first frame, AA AA is the header and the third AA is its length byte (170),
        // not the start of another header, so those five bytes wait.
        QTest::newRow("header of two equal bytes")
            << "AA AA" << QStringList{"AA AA 03 83 00 10 AA AA AA 01 02"} << QStringList{"F:AA AA 03 83 00 10 "}
            << "AA AA AA 01 02";
        // The frame with length 0x5A is cut short by the next 5A A5 and logged as far as it came.
        // The 5A A5 inside it at the length position does not start a new frame.
        QTest::newRow("overlap, then a frame cut short")
            << "5A A5" << QStringList{"5A A5 03 83 00 10 5A A5 5A A5 01 02 5A A5 03 82 4F 4B"}
            << QStringList{"F:5A A5 03 83 00 10 ", "F:5A A5 5A A5 01 02 ", "F:5A A5 03 82 4F 4B "} << "";
    }
    void overlappingHeadersLoseNoByte()
    {
        QFETCH(QString, header);
        QFETCH(QStringList, arrivals);
        QFETCH(QStringList, rows);
        QFETCH(QString, held);
        ReceiveBuffer buffer;
        QStringList logged;
        QByteArray shown;
        ReceiveBuffer::Sink sink;
        // Both sinks turn each logged text back into bytes, so shown is everything logged, in
        // logging order.
        sink.frame = [&](const QString &t) { logged << "F:" + t; shown += hexTextToBytes(t); };
        sink.raw = [&](const QString &t) { logged << "R:" + t; shown += hexTextToBytes(t); };
        QByteArray arrived;
        for (const QString &arrival : arrivals) {
            arrived += hex(arrival);
            buffer.reassemble(hex(arrival), header, sink);
        }
        QCOMPARE(logged, rows);
        QCOMPARE(buffer.held(), hex(held));
        // Logged bytes followed by the held ones must equal all arrived bytes, so no byte is
        // dropped, doubled or moved.
        QCOMPARE(shown + buffer.held(), arrived);
    }

    // One read larger than the receive area: the part beyond it is cut into frames too.
    void arrivalLargerThanTheArea_data()
    {
        // Each frame is 6 bytes, so the byte count is six times the row value.
        QTest::addColumn<int>("frames");
        // kCapacity / 6 + 5 frames give a read about 30 bytes beyond the area.
        QTest::newRow("area and a few frames") << ReceiveBuffer::kCapacity / 6 + 5;
        // 3334 × 6 = 20,004 bytes.
        QTest::newRow("20,004 bytes") << 3334;
        // (3 × kCapacity) / 6 frames make a read of about three areas.
        QTest::newRow("three areas") << 3 * ReceiveBuffer::kCapacity / 6;
    }
    void arrivalLargerThanTheArea()
    {
        QFETCH(int, frames);
        ReceiveBuffer buffer;
        int frameRows = 0;
        QStringList raws;
        ReceiveBuffer::Sink sink;
        // A frame of any other text goes into raws with an "F:" prefix, so the empty-list check
        // below shows it.
        sink.frame = [&](const QString &t) {
            if (t == QLatin1String("5A A5 03 82 4F 4B "))
                ++frameRows;
            else
                raws << "F:" + t;
        };
        sink.raw = [&](const QString &t) { raws << t; };
        const QByteArray read = hex("5A A5 03 82 4F 4B").repeated(frames);
        // This guards the premise: the read must really be larger than the area for the test to
        // mean anything.
        QVERIFY(read.size() > ReceiveBuffer::kCapacity);
        buffer.reassemble(read, QStringLiteral("5A A5"), sink);
        QCOMPARE(raws, QStringList());
        QCOMPARE(frameRows, frames);
        // The read is whole frames only, so nothing is left waiting.
        QCOMPARE(buffer.receivedCount(), 0);
    }

    // A 6-byte frame followed by 58 zero bytes fills a report of 64 bytes. The zeros must come out
    // as one raw row that isZeroPadding accepts.
    void hidReportPadding()
    {
        ReceiveBuffer buffer;
        QStringList frames;
        QStringList raws;
        ReceiveBuffer::Sink sink;
        sink.frame = [&](const QString &t) { frames << t; };
        sink.raw = [&](const QString &t) { raws << t; };
        QByteArray report = hex("5A A5 03 82 4F 4B");
        report.append(QByteArray(58, '\0'));
        buffer.reassemble(report, QStringLiteral("5A A5"), sink);
        QCOMPARE(frames, QStringList{"5A A5 03 82 4F 4B "});
        QCOMPARE(raws.size(), 1);
        QVERIFY(isZeroPadding(raws.first()));
        QCOMPARE(buffer.receivedCount(), 0);
    }

    void overflowIsLoggedNotLost()
    {
        ReceiveBuffer buffer;
        QStringList raws;
        QStringList frames;
        ReceiveBuffer::Sink sink;
        sink.frame = [&](const QString &t) { frames << t; };
        sink.raw = [&](const QString &t) { raws << t; };
        // A frame announcing 255 bytes waits; a large arrival makes room by logging it.
        buffer.reassemble(hex("5A A5 FF 01"), QStringLiteral("5A A5"), sink);
        // All four bytes wait, since the frame asks for 255 bytes after its length byte.
        QCOMPARE(buffer.receivedCount(), 4);
        // An arrival of kCapacity bytes cannot sit beside the held four, so they are logged raw
        // first and the 0x11 bytes are not kept either.
        buffer.reassemble(QByteArray(ReceiveBuffer::kCapacity, '\x11'), QStringLiteral("5A A5"), sink);
        QCOMPARE(raws.first(), QStringLiteral("5A A5 FF 01 "));
        QCOMPARE(buffer.receivedCount(), 0);
        // One arrival larger than the buffer is logged whole, in pieces of the area's size.
        buffer.reassemble(QByteArray(ReceiveBuffer::kCapacity + 10, '\x11'), QStringLiteral("5A A5"), sink);
        // Rows 0 and 1 come from the first two calls. Rows 2 and 3 are this arrival: one piece of
        // kCapacity bytes and the 10 left over.
        QCOMPARE(raws.size(), 4);
        // Each byte takes three characters ("11 "), so kCapacity × 3 characters is kCapacity
        // bytes.
        QCOMPARE(raws.at(2).size(), ReceiveBuffer::kCapacity * 3);
        QCOMPARE(raws.at(3), QStringLiteral("11 ").repeated(10));
        QCOMPARE(buffer.receivedCount(), 0);
        // The 0x11 bytes hold no header, so no frame may appear.
        QVERIFY(frames.isEmpty());
    }

    void cells_data()
    {
        // The cells are the Message table columns: header, length, CMD, Addr, data and CRC. With
        // CRC off, the last two bytes stay in data.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<QStringList>("cells");
        // In an 8-byte text, the two bytes after CMD form Addr, written without a space ("0010").
        // The data cell is only " ", and the last two bytes are the CRC.
        QTest::newRow("8 bytes CRC on") << "5A A5 05 10 00 10 C1 C2 " << true
                                        << QStringList{"5A A5", " 05", " 10", "0010", " ", "C1 C2 "};
        QTest::newRow("8 bytes CRC off") << "5A A5 05 10 00 10 C1 C2 " << false
                                         << QStringList{"5A A5", " 05", " 10", "0010", " C1 C2 ", ""};
        // At 6 bytes there is no Addr: the two bytes after CMD go to the CRC cell and data is just
        // " ".
        QTest::newRow("6 bytes") << "5A A5 03 82 4F 4B " << true
                                 << QStringList{"5A A5", " 03", " 82", "", " ", "4F 4B "};
        // At 7 bytes Addr stays empty, the one middle byte is data and the last two are CRC.
        QTest::newRow("7 bytes short cut") << "5A A5 04 82 01 4F 4B " << true
                                           << QStringList{"5A A5", " 04", " 82", "", " 01 ", "4F 4B "};
        // A 10-byte write: Addr 0010, two data bytes, then the CRC.
        QTest::newRow("write frame") << "5A A5 07 10 00 10 00 01 25 C6 " << true
                                     << QStringList{"5A A5", " 07", " 10", "0010", " 00 01 ", "25 C6 "};
        // A text too short for a header puts everything into the length cell and leaves the rest
        // empty, without reading past its end.
        QTest::newRow("short text does not crash") << "5A " << true
                                                   << QStringList{"", "5A ", "", "", "", ""};
    }
    void cells()
    {
        QFETCH(QString, text);
        QFETCH(bool, crc);
        QFETCH(QStringList, cells);
        // The bool chooses whether the last two bytes are cut off as CRC.
        const FrameCells c = cutFrameText(text, crc);
        QCOMPARE((QStringList{c.header, c.length, c.cmd, c.addr, c.data, c.crc}), cells);
    }

    void zeroPadding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("padding");
        QTest::newRow("zeros") << "00 00 00 " << true;
        // An empty text counts as padding too.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("data") << "00 10 " << false;
    }
    void zeroPadding()
    {
        QFETCH(QString, text);
        QFETCH(bool, padding);
        QCOMPARE(isZeroPadding(text), padding);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, since no widget is made here.
QTEST_GUILESS_MAIN(TestReceive)
#include "tst_receive.moc"
