// The next free write address: the end of the highest variable that the saved pages'
// widgets use below the system variables, whatever the order of the widgets.
#include "checksfixture.h"

#include "designer/export/nextaddress.h"
#include "designer/kinds/camera/camera.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
#include "designer/kinds/enkeyb/enkeyb.h"
#include "designer/kinds/curve/curve.h"
#include "designer/kinds/encoder/encoder.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/varadj/varadj.h"
#include "designer/project/storagelog.h"

#include <QtTest>

using namespace kestrune;
using kestrune::test::cfgLine;

namespace {

// Checks nextFreeWriteAddress, which scans the saved pages' widgets for the variables they use and
// returns one past the highest word in use, and logNextWriteAddress, which reports that address.
// The builders turn a kind's record into a config line with only the fields that place its
// variables set, and 0xFFFF marks an address as unused. Sizes are counted in words, so a variable
// of 16 words at 0x0100 ends at 0x0110. Addresses from 0x7000 up are left out. A variable that
// reaches 0x7000 marks the space as full, which is logged as a red warning in place of an address.
QString label(int slot, quint16 writeAddr, quint16 wordLength, quint16 parameterAddr = 0xFFFF)
{
    LabelRecord r;
    r.objectName = QStringLiteral("label_%1").arg(slot);
    r.writeAddr = writeAddr;
    r.wordLength = wordLength;
    r.parameterAddr = parameterAddr;
    return cfgLine<LabelRecord, label_toCfgLine>(r);
}

// A number whose unit text has unitLength characters; the unit lengthens the number's parameter
// block, as the "number block with unit" row shows.
QString number(quint16 writeAddr, quint16 parameterAddr = 0xFFFF, quint8 unitLength = 0)
{
    NumberRecord r;
    r.objectName = QStringLiteral("number_0");
    r.writeAddr = writeAddr;
    r.parameterAddr = parameterAddr;
    r.unitSymbol_length = unitLength;
    r.unitSymbol = QString(unitLength, QLatin1Char('u'));
    return cfgLine<NumberRecord, number_toCfgLine>(r);
}

QString curve(quint16 parameterAddr)
{
    CurveRecord r;
    r.objectName = QStringLiteral("curve_0");
    r.parameterAddr = parameterAddr;
    return cfgLine<CurveRecord, curve_toCfgLine>(r);
}

QString camera(quint16 parameterAddr, quint16 writeAddr)
{
    CameraRecord r;
    r.objectName = QStringLiteral("camera_0");
    r.parameterAddr = parameterAddr;
    r.writeAddr = writeAddr;
    return cfgLine<CameraRecord, camera_toCfgLine>(r);
}

QString varAdj(int slot, quint16 writeAddr)
{
    VarAdjRecord r;
    r.objectName = QStringLiteral("varAdj_%1").arg(slot);
    r.writeAddr = writeAddr;
    return cfgLine<VarAdjRecord, varAdj_toCfgLine>(r);
}

QString keypad(quint16 writeAddr, quint16 byteLength)
{
    KeypadRecord r;
    r.objectName = QStringLiteral("keypad_0");
    r.writeAddr = writeAddr;
    r.byteLength = byteLength;
    return cfgLine<KeypadRecord, keypad_toCfgLine>(r);
}

// A keyboard entry's text of wordLength words at writeAddr.
template <typename Record, auto ToCfgLine>
QString keyboardEntry(const char *objectName, quint16 writeAddr, quint16 wordLength)
{
    Record r;
    r.objectName = QLatin1String(objectName);
    r.writeAddr = writeAddr;
    r.wordLength = wordLength;
    return cfgLine<Record, ToCfgLine>(r);
}

// The write and parameter addresses are 0xFFFF, so only the number display's variable counts, and
// its size depends on the data type.
QString needleShowingNumber(quint16 numberAddr, const QString &dataType)
{
    NeedleRecord r;
    r.objectName = QStringLiteral("needle_0");
    r.parameterAddr = 0xFFFF;
    r.writeAddr = 0xFFFF;
    r.showNumber_numberAddr = numberAddr;
    r.showNumber_dataType = dataType;
    return cfgLine<NeedleRecord, needle_toCfgLine>(r);
}

// Eight write pairs, the first to address (0xFFFF: none), the others empty.
QString pairs(quint16 address)
{
    QString text = QString::asprintf("0x%04X,0x0001", unsigned(address));
    for (int i = 1; i < 8; ++i)
        text += QStringLiteral(",0xFFFF,0x0000");
    return text;
}

QString encoder(const QString &item)
{
    EncoderRecord r;
    r.objectName = QStringLiteral("encoder_0");
    r.writeAddr = 0x0500;  // the encoder's own address is no variable of its items
    r.items = QStringList{item};
    return cfgLine<EncoderRecord, encoder_toCfgLine>(r);
}

// An encoder item with three click groups. By the data rows, the writes to 0x0060 and 0x0061 add
// no variable, while the third group's address counts.
QString clicksItem(quint16 longPressAddress)
{
    return "4,-,Disable," + pairs(0x0060) + ",-,5,Disable," + pairs(0x0061) + ",-,5,Disable," + pairs(longPressAddress);
}

// The single log line expected when the address fits.
QString logged(int address) { return QString::asprintf("New Widget write address: 0x%04X", unsigned(address)); }

}  // namespace

class TestNextAddress : public QObject
{
    Q_OBJECT

private slots:
    void onePage_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("expected");
        QTest::newRow("no widgets") << QStringList() << 0;
        // A write address of 0xFFFF uses no variable even with 20 words set, so the result stays
        // 0.
        QTest::newRow("no variables") << QStringList{label(1, 0xFFFF, 20)} << 0;
        QTest::newRow("label words") << QStringList{label(1, 0x0100, 16)} << 0x0110;
        // The number at 0x0010 ends below the label's end of 0x0012 + 32 = 0x0032, so the label
        // decides. The next row swaps the two to show that order does not matter.
        QTest::newRow("number then longer label") << QStringList{number(0x0010), label(1, 0x0012, 32)} << 0x0032;
        QTest::newRow("label then number") << QStringList{label(1, 0x0012, 32), number(0x0010)} << 0x0032;
        // A block is its length byte and its bytes: 20 bytes of a curve take 11 words.
        QTest::newRow("curve block") << QStringList{curve(0x0100)} << 0x010B;
        // The camera's parameter block at 0x0100 takes 10 words and ends at 0x010A.
        QTest::newRow("camera block") << QStringList{camera(0x0100, 0xFFFF)} << 0x010A;
        // The label's parameter block at 0x0200 takes 13 words, 0x0200 + 13 = 0x020D; its write
        // address is unused.
        QTest::newRow("label block") << QStringList{label(1, 0xFFFF, 20, 0x0200)} << 0x020D;
        // With a three-letter unit, the number's block at 0x0040 ends at 0x004A, 10 words further
        // on.
        QTest::newRow("number block with unit") << QStringList{number(0xFFFF, 0x0040, 3)} << 0x004A;
        // varAdj_1 at 0x0021 takes one word, so the next free word is 0x0022, even though varAdj_0
        // comes first.
        QTest::newRow("start at the end counts") << QStringList{varAdj(0, 0x0020), varAdj(1, 0x0021)} << 0x0022;
        // 0x7000 starts the system variables, so a variable there adds nothing.
        QTest::newRow("system variable left out") << QStringList{varAdj(0, 0x7000)} << 0;
        // 0x6FFE + 1 gives 0x6FFF, which still fits; one word higher, the space is full, as
        // fullSpaceWarns shows.
        QTest::newRow("last user word below") << QStringList{varAdj(0, 0x6FFE)} << 0x6FFF;
        QTest::newRow("encoder clicks only") << QStringList{encoder(clicksItem(0xFFFF))} << 0;
        QTest::newRow("encoder long press") << QStringList{encoder(clicksItem(0x0070))} << 0x0071;
        QTest::newRow("encoder adjusting item") << QStringList{encoder("2,0x0030,0,10,1,+,Enable,Disable")} << 0x0031;
        // The number display's data type sets the size of its variable: int takes 2 words, short 1
        // and longlong 4.
        QTest::newRow("needle int number") << QStringList{needleShowingNumber(0x0040, "int")} << 0x0042;
        QTest::newRow("needle short number") << QStringList{needleShowingNumber(0x0040, "short")} << 0x0041;
        // A keypad's byteLength counts bytes, its variable the words that hold them.
        QTest::newRow("keypad int") << QStringList{keypad(0x0100, 4), varAdj(0, 0x0101)} << 0x0102;
        QTest::newRow("keypad char") << QStringList{keypad(0x0100, 1)} << 0x0101;
        // Five bytes round up to 3 words: 0x0100 + 3 = 0x0103.
        QTest::newRow("keypad odd bytes") << QStringList{keypad(0x0100, 5)} << 0x0103;
        // A keyboard entry's text takes its wordLength words.
        QTest::newRow("enkeyB text")
            << QStringList{keyboardEntry<EnkeyBRecord, enkeyB_toCfgLine>("enkeyB_0", 0x0100, 16)} << 0x0110;
        QTest::newRow("cnkeyB text")
            << QStringList{keyboardEntry<CnkeyBRecord, cnkeyB_toCfgLine>("cnkeyB_0", 0x0100, 24)} << 0x0118;
        QTest::newRow("needle longlong number") << QStringList{needleShowingNumber(0x0040, "longlong")} << 0x0044;
    }
    void onePage()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, expected);
        test::CheckProject project;
        // Every row's lines go onto a single page named 0000.
        QVERIFY(project.addPage("0000", lines));
        const NextWriteAddress next = nextFreeWriteAddress(project.session, projectDir);
        QVERIFY(!next.full);
        QCOMPARE(next.address, expected);
        StringListLog log;
        // When the space is not full, the logging call returns the address it writes in its one
        // line.
        QCOMPARE(logNextWriteAddress(next, log), expected);
        QCOMPARE(log.lines, QStringList{logged(expected)});
    }

    void laterPagesCountWhereverTheyStart()
    {
        test::CheckProject project;
        QVERIFY(project.addPage("0000", {varAdj(0, 0x0050)}));
        QVERIFY(project.addPage("0001", {label(1, 0x0010, 0x60)}));
        // Page 1's label ends at 0x0010 + 0x60 = 0x0070, past page 0's 0x0051, so a later page
        // counts even though its variable starts lower.
        QCOMPARE(nextFreeWriteAddress(project.session, projectDir).address, 0x0070);
    }

    void noPagesGiveZero()
    {
        test::CheckProject project;
        // With no pages at all the result is 0 and the space is not full.
        const NextWriteAddress next = nextFreeWriteAddress(project.session, projectDir);
        QCOMPARE(next.address, 0);
        QVERIFY(!next.full);
    }

    void fullSpaceWarns_data()
    {
        QTest::addColumn<QStringList>("lines");
        // 0x6FFF + 1 reaches 0x7000, so using the last user word already fills the space.
        QTest::newRow("last word used") << QStringList{varAdj(0, 0x6FFF)};
        // Four bytes from 0x6FFF reach 0x7001; a lower variable listed after the keypad does not
        // hide this.
        QTest::newRow("reaching past the last word") << QStringList{keypad(0x6FFF, 4), varAdj(1, 0x0010)};
        // 0x6FF0 + 0x20 = 0x7010 crosses into the system space, even though a lower varAdj comes
        // first.
        QTest::newRow("lower variable after it") << QStringList{varAdj(1, 0x0010), label(1, 0x6FF0, 0x20)};
    }
    void fullSpaceWarns()
    {
        QFETCH(QStringList, lines);
        test::CheckProject project;
        QVERIFY(project.addPage("0000", lines));
        const NextWriteAddress next = nextFreeWriteAddress(project.session, projectDir);
        QVERIFY(next.full);
        StringListLog log;
        // A full space returns 0 and logs one red warning in place of an address.
        QCOMPARE(logNextWriteAddress(next, log), 0);
        QCOMPARE(log.lines.size(), 1);
        QVERIFY(log.lines.first().startsWith("Warning"));
        QVERIFY(!log.lines.first().startsWith("New Widget write address"));
        QCOMPARE(log.colors.first(), QColor(Qt::red));
    }
};

QTEST_MAIN(TestNextAddress)
#include "tst_nextaddress.moc"
