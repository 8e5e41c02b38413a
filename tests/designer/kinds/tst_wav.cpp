// The wav kind: its line and the repairs its reader makes, its 7-byte element with the
// sound word and the page-pass flag, and its property table.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/wav/wav.h"
#include "shared/dialogs.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// A wav dropped into slot 0 at (100, 50), 120 x 40.
const QString exampleLine = QStringLiteral("wav_0:0xFFFF,100,50,120,40,,Disable,wav_0,1;");

QString lineWith(const std::function<void(WavRecord &)> &change)
{
    return kindtests::lineWith(exampleLine, wav_fromCfgLine, wav_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(wav_compilePage, line, c);
}

using kindtests::cell;

}  // namespace

// Drives the wav kind: widgets are dropped on m_canvas, edits go through the property table, and
// dialog text is caught in m_messages.
class TestWav : public QObject {
    Q_OBJECT
    QLabel m_canvas;
    // Handed to createWidget by pointer. newWidget expects it left at 0x0010, so a wav claims no
    // variable.
    quint16 m_next = 0x0010;
    QStringList m_messages;

    NewWidgetRequest request(const QRect &rect = QRect(100, 50, 120, 40))
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = rect;
        r.nextWriteAddress = &m_next;
        return r;
    }
    // Fills column 1 of the given rows of a language-0 table and applies it against an 800 x 480
    // page.
    void edit(const QMap<int, QString> &cells)
    {
        QStandardItemModel model;
        wavKind.paramTable(&model, 0);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            model.setData(model.index(it.key(), 1), it.value());
        QStringList lines;
        wavKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    void initTestCase()
    {
        pelmora::dialogs::setHandler([this](QWidget *, const pelmora::dialogs::Request &request) {
            m_messages << request.text;
            return pelmora::dialogs::Answer();
        });
    }
    // Clean state and canvas for each test, so the first wav dropped is again wav_0.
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
    void fullPageAddsNothing();
    void lineReading_data();
    void lineReading();
    void element_data();
    void element();
    void soundWord_data();
    void soundWord();
    void tableRows();
    void tableEdits_data();
    void tableEdits();
};

void TestWav::newWidget()
{
    QCOMPARE(wavKind.createWidget(request()), 1);
    QCOMPARE(wavKind.workRecordLine(), exampleLine);
    QCOMPARE(int(m_next), 0x0010);
    QCOMPARE(canvasWidgetAt(wavKind, 0)->text(), QStringLiteral("wav_0"));
}

// Thirty-two drops name wav_0 to wav_31; the thirty-third returns 0 and leaves the last work
// record as it was.
void TestWav::fullPageAddsNothing()
{
    for (int i = 0; i < 32; ++i)
        QCOMPARE(wavKind.createWidget(request()), 1);
    QCOMPARE(wav_workRecord.objectName, QStringLiteral("wav_31"));
    QCOMPARE(wavKind.createWidget(request()), 0);
    QCOMPARE(wav_workRecord.objectName, QStringLiteral("wav_31"));
}

void TestWav::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");  // the line the record gives back
    QTest::newRow("example") << exampleLine << exampleLine;
    // An empty parameterAddr becomes 0xFFFF, '-5' loses its minus, and '1a2' keeps its digits as
    // 12; a parameterAddr that is set is kept.
    QTest::newRow("empty parameterAddr, minus dropped, digits only")
        << "wav_1:,-5,1a2,3,4,0003_beep.bin,Enable,w,2;" << "wav_1:0xFFFF,5,12,3,4,0003_beep.bin,Enable,w,2;";
    QTest::newRow("parameterAddr kept") << "wav_1:0x0100,1,2,3,4,,Disable,w,1;"
                                        << "wav_1:0x0100,1,2,3,4,,Disable,w,1;";
    // 'true' and 'false' become Enable and Disable, while 'yes' is kept as written.
    QTest::newRow("true") << "wav_1:0xFFFF,1,2,3,4,,true,w,1;" << "wav_1:0xFFFF,1,2,3,4,,Enable,w,1;";
    QTest::newRow("false") << "wav_1:0xFFFF,1,2,3,4,,false,w,1;" << "wav_1:0xFFFF,1,2,3,4,,Disable,w,1;";
    QTest::newRow("yes stays") << "wav_1:0xFFFF,1,2,3,4,,yes,w,1;" << "wav_1:0xFFFF,1,2,3,4,,yes,w,1;";
    // An empty name takes the line's key, here wav_2.
    QTest::newRow("empty name") << "wav_2:0xFFFF,1,2,3,4,,Disable,,1;" << "wav_2:0xFFFF,1,2,3,4,,Disable,wav_2,1;";
    // Unlike the video line, the lock follows a comma; a lock of 0, empty or missing comes back as
    // 1.
    QTest::newRow("lock 0") << "wav_2:0xFFFF,1,2,3,4,,Disable,w,0;" << "wav_2:0xFFFF,1,2,3,4,,Disable,w,1;";
    QTest::newRow("lock empty") << "wav_2:0xFFFF,1,2,3,4,,Disable,w,;" << "wav_2:0xFFFF,1,2,3,4,,Disable,w,1;";
    QTest::newRow("lock missing") << "wav_2:0xFFFF,1,2,3,4,,Disable,w;" << "wav_2:0xFFFF,1,2,3,4,,Disable,w,1;";
}

// Round trip through reader and writer; each row's expected line shows the repair.
void TestWav::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    WavRecord r;
    wav_fromCfgLine(r, line);
    QString back;
    wav_toCfgLine(back, r);
    QCOMPARE(back, expected);
}

void TestWav::element_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("bytes");
    // Of the 7 bytes, byte 1 is the page-pass flag from the context, bytes 2-3 hold parameterAddr
    // low byte first, and bytes 5-6 hold the sound word. The last row gives 0x0100 and 0x8004:
    // sound 3 + 1, plus Enable's bit 15.
    QTest::newRow("new widget") << exampleLine << 0 << QByteArray("0a 00 ff ff 02 00 00");
    QTest::newRow("second pass") << exampleLine << 1 << QByteArray("0a 01 ff ff 02 00 00");
    QTest::newRow("parameterAddr in the header") << "wav_1:0x0100,1,2,3,4,0003_beep.bin,Enable,w,1;" << 0
                                                 << QByteArray("0a 00 00 01 02 04 80");
}

// Nothing goes to the parameter area, whatever the parameter address.
void TestWav::element()
{
    QFETCH(QString, line);
    QFETCH(int, pass);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.pagePassFlag = pass;
    // Compared as spaced lower-case hex, the form toHex(' ') gives.
    QCOMPARE(compile(line, c).toHex(' '), bytes);
    QVERIFY(area.errorLog.isEmpty());
    QCOMPARE(area.bytes.count('\0'), area.bytes.size());
}

// A four-digit prefix n gives n + 1, so 0003 gives 4 and 0000 gives 1, while a missing or
// five-digit prefix gives 0. Only exactly 'Enable' sets bit 15 (0x8000); 'enable' and 'yes' do
// not.
void TestWav::soundWord_data()
{
    QTest::addColumn<QString>("wavID");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<int>("word");
    QTest::newRow("0003_beep.bin") << "0003_beep.bin" << "Disable" << 0x0004;
    QTest::newRow("0003_beep.bin, Enable") << "0003_beep.bin" << "Enable" << 0x8004;
    QTest::newRow("0003_beep.bin, enable") << "0003_beep.bin" << "enable" << 0x0004;
    QTest::newRow("0003_beep.bin, yes") << "0003_beep.bin" << "yes" << 0x0004;
    QTest::newRow("0000_a.bin") << "0000_a.bin" << "Disable" << 0x0001;
    QTest::newRow("empty") << "" << "Disable" << 0x0000;
    QTest::newRow("empty, Enable") << "" << "Enable" << 0x8000;
    QTest::newRow("beep.bin") << "beep.bin" << "Disable" << 0x0000;
    QTest::newRow("12345_x.bin") << "12345_x.bin" << "Disable" << 0x0000;
}

void TestWav::soundWord()
{
    QFETCH(QString, wavID);
    QFETCH(QString, repeat);
    QFETCH(int, word);
    CompileContext c = kindtests::pageContext(nullptr);
    const QByteArray bytes = compile(lineWith([=](WavRecord &r) {
                                         r.wavID = wavID;
                                         r.repeat = repeat;
                                     }),
                                     c);
    // Reads the sound word at offset 5.
    QCOMPARE(int(pelmora::elements::getU16(reinterpret_cast<const uchar *>(bytes.constData()) + 5)), word);
}

void TestWav::tableRows()
{
    QCOMPARE(wavKind.createWidget(request()), 1);
    wav_workRecord.wavID = QStringLiteral("0003_beep.bin");
    QStandardItemModel model;
    wavKind.paramTable(&model, 0);
    const QStringList labels = {"name", "X", "Y", "W", "H", "wavID", "repeat"};
    const QStringList values = {"wav_0", "100", "50", "120", "40", "0003_beep.bin", "Disable"};
    // Seven rows, with no parameterAddr row, unlike the video table.
    QCOMPARE(model.rowCount(), labels.size());
    for (int row = 0; row < labels.size(); ++row) {
        QCOMPARE(cell(model, row, 0), labels.at(row));
        QCOMPARE(cell(model, row), values.at(row));
    }
    wavKind.paramTable(&model, 1);
    QCOMPARE(cell(model, 5, 0), QString::fromUtf8("音频ID"));
    QCOMPARE(cell(model, 6, 0), QString::fromUtf8("循环使能"));
    QCOMPARE(wavKind.rowEditor(6), RowEditor::EnableChooser);
    QCOMPARE(wavKind.rowEditor(5), RowEditor::InPlace);
}

void TestWav::tableEdits_data()
{
    QTest::addColumn<int>("lockState");
    QTest::addColumn<QVariantMap>("cells");  // row -> text
    QTest::addColumn<QString>("expected");   // the work record's line afterwards
    // tableEdits sets parameterAddr to 0x0100 first; after applying, it is back to 0xFFFF although
    // no row edits it.
    QTest::newRow("sound and repeat; the parameter address goes back to none")
        << 1 << QVariantMap{{"5", "0003_beep.bin"}, {"6", "Enable"}}
        << "wav_0:0xFFFF,100,50,120,40,0003_beep.bin,Enable,wav_0,1;";
    // x 10 with width 900 on an 800-wide page: the width is cut to 800 and x moved to 0.
    QTest::newRow("wider than the page") << 1 << QVariantMap{{"1", "10"}, {"3", "900"}}
                                         << "wav_0:0xFFFF,0,50,800,40,,Disable,wav_0,1;";
    // Lock 2 ignores the rectangle edits, but the name becomes beep and 'true' is stored as
    // Enable.
    QTest::newRow("locked keeps its rectangle")
        << 2 << QVariantMap{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"0", "beep"}, {"6", "true"}}
        << "wav_0:0xFFFF,100,50,120,40,,Enable,beep,2;";
}

void TestWav::tableEdits()
{
    QFETCH(int, lockState);
    QFETCH(QVariantMap, cells);
    QFETCH(QString, expected);
    QCOMPARE(wavKind.createWidget(request()), 1);
    wav_workRecord.lockState = quint16(lockState);
    // A parameter address the table has no row for, to show that applying the table resets it.
    wav_workRecord.parameterAddr = 0x0100;
    QMap<int, QString> edits;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        edits.insert(it.key().toInt(), it.value().toString());
    edit(edits);
    QCOMPARE(wavKind.workRecordLine(), expected);
    WavRecord r;
    wav_fromCfgLine(r, expected);
    // The canvas widget ends with the rectangle from the expected line.
    QCOMPARE(canvasWidgetAt(wavKind, 0)->geometry(), QRect(r.x, r.y, r.w, r.h));
    // No edit may raise a dialog.
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestWav)
#include "tst_wav.moc"
