// The video kind: its line and the repairs its reader makes, its element with the video
// number, play mode and write pairs, the parameter block's bounds, and its property table.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/video/video.h"
#include "shared/dialogs.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Sixteen 0xFFFF entries, eight address/value pairs left unset. Each entry with its comma is seven
// characters, so mid(27) drops the first four entries and keeps the leading comma of the fifth.
const QString unusedPairs = QStringLiteral(
    "0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF");
// The page's video dropped at (100, 50), 320 x 240.
const QString exampleLine =
    QStringLiteral("video_0:0xFFFF,100,50,320,240,,0,SinglePlay,Disable,video_0,") + unusedPairs + QStringLiteral(";1;");

// A line of the example's layout: the fields before the pairs, the pairs, the lock field.
QString line(const QString &head, const QString &pairs = unusedPairs, const QString &lock = QStringLiteral(";1;"))
{
    // Joins the key, the head and the pairs with commas. The head ends at the name field with no
    // trailing comma, and the lock part brings its own separators.
    return QStringLiteral("video_0:") + head + QLatin1Char(',') + pairs + lock;
}

// Hands the example line, the video reader and writer, and the change to the shared helper, so a
// test can compile the example with one record field altered.
QString lineWith(const std::function<void(VideoRecord &)> &change)
{
    return kindtests::lineWith(exampleLine, video_fromCfgLine, video_toCfgLine, change);
}

QByteArray compile(const QString &text, CompileContext &c)
{
    return kindtests::compiled(video_compilePage, text, c);
}

using kindtests::cell;

}  // namespace

// Drives the video kind as the designer would: widgets are dropped on the m_canvas label, the
// property table is filled and applied through edit, and dialog text is caught so a test can check
// that none appeared.
class TestVideo : public QObject {
    Q_OBJECT
    QLabel m_canvas;
    // Handed to createWidget by pointer. init resets it to 0x0010, and newWidget expects it
    // unchanged, since a video claims no variable.
    quint16 m_next = 0x0010;
    QStringList m_messages;

    NewWidgetRequest request(const QRect &rect = QRect(100, 50, 320, 240))
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = rect;
        r.nextWriteAddress = &m_next;
        return r;
    }
    // Builds the table in language 0, writes each text into column 1 of its row and applies the
    // table against an 800 x 480 page. The lines list is not read afterwards; the tests check the
    // work record instead.
    void edit(const QMap<int, QString> &cells)
    {
        QStandardItemModel model;
        videoKind.paramTable(&model, 0);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            model.setData(model.index(it.key(), 1), it.value());
        QStringList lines;
        videoKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    // Notes each dialog's text and answers it with a default Answer, so no test waits on a modal
    // box.
    void initTestCase()
    {
        pelmora::dialogs::setHandler([this](QWidget *, const pelmora::dialogs::Request &request) {
            m_messages << request.text;
            return pelmora::dialogs::Answer();
        });
    }
    // Each test starts from an empty designer state and canvas, so the first video dropped is
    // again video_0.
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        m_next = 0x0010;
        m_messages.clear();
    }
    void cleanup() { deleteCanvasWidgets(); }
    void cleanupTestCase() { pelmora::dialogs::setHandler(nullptr); }

    void newWidget();
    void lineReading_data();
    void lineReading();
    void element();
    void videoNumber_data();
    void videoNumber();
    void playMode_data();
    void playMode();
    void writePairs();
    void bounds_data();
    void bounds();
    void tableRows();
    void tableEdits_data();
    void tableEdits();
};

// One video a page: it takes no variable, and a second one is refused.
void TestVideo::newWidget()
{
    QCOMPARE(videoKind.createWidget(request()), 1);
    QCOMPARE(videoKind.workRecordLine(), exampleLine);
    QCOMPARE(int(m_next), 0x0010);
    QCOMPARE(canvasWidgetAt(videoKind, 0)->text(), QStringLiteral("video_0"));
    // The second drop, even with another rectangle, returns 0 and leaves the work record as the
    // first drop left it.
    QCOMPARE(videoKind.createWidget(request(QRect(0, 0, 50, 50))), 0);
    QCOMPARE(videoKind.workRecordLine(), exampleLine);
}

void TestVideo::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");  // the line the record gives back
    QTest::newRow("example") << exampleLine << exampleLine;
    // An empty parameterAddr becomes 0xFFFF, '-5' loses its minus, and '1a2' keeps only its digits
    // as 12; videoID, progress, mode and spare option pass through.
    QTest::newRow("empty parameterAddr, minus dropped, digits only")
        << line(",-5,1a2,3,4,0007_a.mp4,42,Close,Disable,v")
        << line("0xFFFF,5,12,3,4,0007_a.mp4,42,Close,Disable,v");
    // progress is capped at 100, so 150 and 300 both come back as 100, and an empty progress reads
    // as 0.
    QTest::newRow("progress 150") << line("0xFFFF,1,2,3,4,,150,SinglePlay,Disable,v")
                                  << line("0xFFFF,1,2,3,4,,100,SinglePlay,Disable,v");
    QTest::newRow("progress 300") << line("0xFFFF,1,2,3,4,,300,SinglePlay,Disable,v")
                                  << line("0xFFFF,1,2,3,4,,100,SinglePlay,Disable,v");
    QTest::newRow("progress empty") << line("0xFFFF,1,2,3,4,,,SinglePlay,Disable,v")
                                    << line("0xFFFF,1,2,3,4,,0,SinglePlay,Disable,v");
    // Neither the mode nor the spare option is checked on reading: lower-case 'repeatplay' and
    // 'Keep' come back unchanged.
    QTest::newRow("spare option kept, mode as written")
        << line("0xFFFF,1,2,3,4,,0,repeatplay,Keep,v") << line("0xFFFF,1,2,3,4,,0,repeatplay,Keep,v");
    // An empty name is replaced by the line's key, video_0.
    QTest::newRow("empty name") << line("0xFFFF,1,2,3,4,,0,SinglePlay,Disable,")
                                << line("0xFFFF,1,2,3,4,,0,SinglePlay,Disable,video_0");
    const QString head = QStringLiteral("0xFFFF,1,2,3,4,,0,SinglePlay,Disable,v");
    // The two empty pair fields become 0xFFFF, '1234' without 0x reads as 0x0000, and 0x0005 is
    // kept; mid(27) supplies the other twelve entries.
    QTest::newRow("empty pair fields, no x")
        << line(head, ",,1234,0x0005" + unusedPairs.mid(27))
        << line(head, "0xFFFF,0xFFFF,0x0000,0x0005" + unusedPairs.mid(27));
    // A lock of 0, empty or missing is written back as 1; a lock of 2 is kept.
    QTest::newRow("lock 0") << line(head, unusedPairs, ";0;") << line(head);
    QTest::newRow("lock empty") << line(head, unusedPairs, ";;") << line(head);
    QTest::newRow("lock missing") << line(head, unusedPairs, ";") << line(head);
    QTest::newRow("lock 2") << line(head, unusedPairs, ";2;") << line(head, unusedPairs, ";2;");
    // A comma in place of the semicolon before the lock still reads as lock 2, and the writer puts
    // the semicolon back.
    QTest::newRow("table form: comma before the lock") << line(head, unusedPairs, ",2;")
                                                        << line(head, unusedPairs, ";2;");
}

// Reads the row's line into a fresh record and writes it back, so each repair shows as a
// difference between input and output.
void TestVideo::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    VideoRecord r;
    video_fromCfgLine(r, line);
    QString back;
    video_toCfgLine(back, r);
    QCOMPARE(back, expected);
}

void TestVideo::element()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray bytes = compile(exampleLine, c);
    // Bytes 2-3 hold parameterAddr 0xFFFF. Byte 4 is 0x2c = 44, the count of bytes from offset 5
    // to the end (17 + 32 - 5). Bytes 5-6 hold the video number, 0xFFFF for an empty videoID. Then
    // come x 100 and y 50 low byte first, the right edge 100 + 320 - 1 = 419 = 0x01a3, the bottom
    // 50 + 240 - 1 = 289 = 0x0121, mode 3 for SinglePlay and progress 0.
    QCOMPARE(bytes.left(17).toHex(' '), QByteArray("22 00 ff ff 2c ff ff 64 00 32 00 a3 01 21 01 03 00"));
    QCOMPARE(bytes.mid(17), QByteArray(32, '\xFF'));
    QVERIFY(area.errorLog.isEmpty());
    // With parameterAddr 0xFFFF nothing lands in the parameter area, which stays all zero.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size());
}

// The video number is the four-digit prefix before the underscore, so 0007 gives 7. A name without
// that prefix, a five-digit prefix or an empty videoID gives 0xFFFF.
void TestVideo::videoNumber_data()
{
    QTest::addColumn<QString>("videoID");
    QTest::addColumn<int>("number");
    QTest::newRow("0007_intro.mp4") << "0007_intro.mp4" << 7;
    QTest::newRow("0000_a.mp4") << "0000_a.mp4" << 0;
    QTest::newRow("intro.mp4") << "intro.mp4" << 0xFFFF;
    QTest::newRow("12345_a.mp4") << "12345_a.mp4" << 0xFFFF;
    QTest::newRow("empty") << "" << 0xFFFF;
}

void TestVideo::videoNumber()
{
    QFETCH(QString, videoID);
    QFETCH(int, number);
    CompileContext c = kindtests::pageContext(nullptr);
    const QByteArray bytes = compile(lineWith([=](VideoRecord &r) { r.videoID = videoID; }), c);
    QCOMPARE(int(pelmora::elements::getU16(reinterpret_cast<const uchar *>(bytes.constData()) + 5)), number);
}

// Mode names map to codes 0 to 4 and match by case: 'repeatplay' is not RepeatPlay and falls to 0,
// as Continue does.
void TestVideo::playMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("code");
    QTest::newRow("Continue") << "Continue" << 0;
    QTest::newRow("Pause") << "Pause" << 1;
    QTest::newRow("Close") << "Close" << 2;
    QTest::newRow("SinglePlay") << "SinglePlay" << 3;
    QTest::newRow("RepeatPlay") << "RepeatPlay" << 4;
    QTest::newRow("repeatplay") << "repeatplay" << 0;
}

void TestVideo::playMode()
{
    QFETCH(QString, mode);
    QFETCH(int, code);
    CompileContext c = kindtests::pageContext(nullptr);
    const QByteArray bytes = compile(lineWith([=](VideoRecord &r) {
                                         r.mode = mode;
                                         r.progress = 42;
                                     }),
                                     c);
    // Byte 15 carries the mode code and byte 16 the progress; progress is set to 42 so that no
    // mode code can be mistaken for it.
    QCOMPARE(int(uchar(bytes.at(15))), code);
    QCOMPARE(int(uchar(bytes.at(16))), 42);
}

// Pair i: its address at 17 + 4i, its value at 19 + 4i.
void TestVideo::writePairs()
{
    CompileContext c = kindtests::pageContext(nullptr);
    // Gives each pair its own address and value, so a pair written at the wrong slot, or with
    // address and value swapped, fails a comparison.
    const QByteArray bytes = compile(lineWith([](VideoRecord &r) {
                                         for (int i = 0; i < videoPairCount; ++i) {
                                             r.writeAddr[size_t(i)] = quint16(0x0100 + i);
                                             r.writeAddr_value[size_t(i)] = quint16(0x0A00 + i);
                                         }
                                     }),
                                     c);
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    for (int i = 0; i < videoPairCount; ++i) {
        QCOMPARE(int(pelmora::elements::getU16(p + 17 + 4 * i)), 0x0100 + i);
        QCOMPARE(int(pelmora::elements::getU16(p + 19 + 4 * i)), 0x0A00 + i);
    }
}

// 0x6FE9 is the highest parameterAddr whose block still fits, and 0x6FEA, one word higher, is
// refused. The Modbus rows find the same edge 0x1000 words lower, and 0xFFFF asks for no block at
// all.
void TestVideo::bounds_data()
{
    QTest::addColumn<bool>("modbus");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<bool>("fits");
    QTest::newRow("last block") << false << 0x6FE9 << true;
    QTest::newRow("one word on") << false << 0x6FEA << false;
    QTest::newRow("Modbus last block") << true << 0x5FE9 << true;
    QTest::newRow("Modbus one word on") << true << 0x5FEA << false;
    QTest::newRow("no block") << false << 0xFFFF << false;
}

// The block is the byte 44 and the 44 payload bytes; one that does not fit is logged, and
// the element is still written whole.
void TestVideo::bounds()
{
    QFETCH(bool, modbus);
    QFETCH(int, parameterAddr);
    QFETCH(bool, fits);
    // The area is sized by widgetAreaLimit for the chosen mode, so the same element meets either
    // edge.
    ParameterArea area(pelmora::elements::widgetAreaLimit(modbus));
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray bytes = compile(lineWith([=](VideoRecord &r) {
                                         r.parameterAddr = quint16(parameterAddr);
                                         r.videoID = QStringLiteral("0003_a.mp4");
                                     }),
                                     c);
    QCOMPARE(bytes.size(), videoElementSize);
    if (fits) {
        QVERIFY(area.errorLog.isEmpty());
        // The block starts at byte 2 x parameterAddr because the address counts 16-bit words. Its
        // first byte is the length 44, and the next 44 bytes equal the element from offset 5.
        QCOMPARE(int(uchar(area.bytes.at(2 * parameterAddr))), 44);
        QCOMPARE(area.bytes.mid(2 * parameterAddr + 1, 44), bytes.mid(5));
    } else if (parameterAddr != 0xFFFF) {
        // A refused block logs this one line, prefixed with the widget's name.
        QCOMPARE(area.errorLog, QStringLiteral("video_0: video parameterAddr + datas are more than Max value\n"));
    } else {
        QVERIFY(area.errorLog.isEmpty());
    }
    // A block that does not fit is not written in part: the area stays all zero.
    if (!fits)
        QCOMPARE(area.bytes.count('\0'), area.bytes.size());
}

void TestVideo::tableRows()
{
    QCOMPARE(videoKind.createWidget(request()), 1);
    // Sets pair 3 by hand. Row 9 + 2i labels writeAddr i and the row under it holds its value, so
    // pair 3 sits at rows 15 and 16, and row 24 holds the last value.
    video_workRecord.writeAddr[3] = 0x0123;
    video_workRecord.writeAddr_value[3] = 0x0004;
    QStandardItemModel model;
    videoKind.paramTable(&model, 0);
    // Nine field rows and sixteen pair rows make 25.
    QCOMPARE(model.rowCount(), 25);
    const QStringList labels = {"name", "parameterAddr", "X", "Y", "W", "H", "videoID", "progress", "mode'"};
    const QStringList values = {"video_0", "0xFFFF", "100", "50", "320", "240", "", "0", "SinglePlay"};
    for (int row = 0; row < labels.size(); ++row) {
        QCOMPARE(cell(model, row, 0), labels.at(row));
        QCOMPARE(cell(model, row), values.at(row));
    }
    QCOMPARE(cell(model, 15, 0), QStringLiteral("writeAddr3"));
    QCOMPARE(cell(model, 15), QStringLiteral("0x0123"));
    QCOMPARE(cell(model, 16, 0), QStringLiteral("    _value"));
    QCOMPARE(cell(model, 16), QStringLiteral("0x0004"));
    QCOMPARE(cell(model, 24), QStringLiteral("0xFFFF"));
    // Language 1 gives Chinese labels in the same row order: the mode at row 8 and pair 0 at rows
    // 9 and 10.
    videoKind.paramTable(&model, 1);
    QCOMPARE(cell(model, 9, 0), QString::fromUtf8("操作地址0"));
    QCOMPARE(cell(model, 10, 0), QString::fromUtf8("    _赋值"));
    QCOMPARE(cell(model, 8, 0), QString::fromUtf8("播放模式"));
}

void TestVideo::tableEdits_data()
{
    QTest::addColumn<int>("lockState");
    QTest::addColumn<QVariantMap>("cells");  // row -> text
    QTest::addColumn<QString>("expected");   // the work record's line afterwards
    // Pair 0 gets 0x0300/0x0001 and pair 7 gets 0x0301/0x0002; mid(13, 84) keeps the twelve unset
    // entries between them, each with its leading comma.
    const QString pairs = "0x0300,0x0001" + unusedPairs.mid(13, 84) + ",0x0301,0x0002";
    // A progress of 150 comes back capped at 100. No edit touches row 1, so parameterAddr stays
    // 0xFFFF.
    QTest::newRow("file, mode, pairs")
        << 1 << QVariantMap{{"6", "0007_intro.mp4"}, {"7", "150"}, {"8", "RepeatPlay"}, {"9", "0x0300"},
                            {"10", "0x0001"}, {"23", "0x0301"}, {"24", "0x0002"}}
        << line("0xFFFF,100,50,320,240,0007_intro.mp4,100,RepeatPlay,Keep,video_0", pairs);
    QTest::newRow("parameterAddr") << 1 << QVariantMap{{"1", "0x0400"}}
                                   << line("0x0400,100,50,320,240,,0,SinglePlay,Keep,video_0");
    // x 10 with width 900 overflows the 800-wide page, so the width is cut to 800 and x moved to
    // 0.
    QTest::newRow("wider than the page") << 1 << QVariantMap{{"2", "10"}, {"4", "900"}}
                                         << line("0xFFFF,0,50,800,240,,0,SinglePlay,Keep,video_0");
    // With lock 2 the X, Y, W and H edits are ignored, while the name and mode still change.
    QTest::newRow("locked keeps its rectangle")
        << 2 << QVariantMap{{"2", "1"}, {"3", "2"}, {"4", "3"}, {"5", "4"}, {"0", "clip"}, {"8", "Pause"}}
        << line("0xFFFF,100,50,320,240,,0,Pause,Keep,clip", unusedPairs, ";2;");
}

// The spare option, which no row shows, survives the edit.
void TestVideo::tableEdits()
{
    QFETCH(int, lockState);
    QFETCH(QVariantMap, cells);
    QFETCH(QString, expected);
    QCOMPARE(videoKind.createWidget(request()), 1);
    // Sets the lock and a spare option by hand, since no table row shows either.
    video_workRecord.lockState = quint16(lockState);
    video_workRecord.spareOption = QStringLiteral("Keep");
    QMap<int, QString> edits;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        edits.insert(it.key().toInt(), it.value().toString());
    edit(edits);
    QCOMPARE(videoKind.workRecordLine(), expected);
    VideoRecord r;
    video_fromCfgLine(r, expected);
    // The canvas widget must end with the rectangle the expected line records.
    QCOMPARE(canvasWidgetAt(videoKind, 0)->geometry(), QRect(r.x, r.y, r.w, r.h));
    // fieldText pulls videoID out of a line by field name and must agree with the reader.
    QCOMPARE(videoKind.fieldText(expected, "videoID"), r.videoID);
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestVideo)
#include "tst_video.moc"
