// Each built kind compiled by the designer and read back by the emulator: the widget line's
// values come back from the element record through the emulator's reader of the kind's
// shared field list, and from the parameter block (read as mode 1) for the fields the block
// holds. Every field of the kind's list is checked against the line as well.
#include "tests/emulator/elements/elementfixture.h"

#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "emulator/elements/kindfields.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/kindrecords.h"

#include <QtTest>

#include <functional>
#include <vector>

using namespace kestrune;
namespace rec = pelmora::records;
namespace ve = vimbrel::elements;

namespace {

using Values = QMap<QString, QVariant>;
using Compile = int (*)(uchar *, const QString &, CompileContext &);
// What the emulator's reader of a kind yields, by the names of the kind's fields; null
// for a kind the emulator has no element reader for.
using Reader = std::function<Values(quint8 mode, const QByteArray &record, bool vice)>;

struct Kind {
    const rec::Layout *layout;
    Compile page;
    Compile vice;  // null for kinds without a vice record
    Reader read;
};

Values labelValues(quint8 mode, const QByteArray &record, bool vice)
{
    const ve::LabelFields f = ve::labelFields(mode, record, vice);
    Values v{{"writeAddr", f.writeAddr}, {"wordLength", f.wordLength}, {"left", f.x}, {"top", f.y},
             {"right", f.right}, {"bottom", f.bottom}, {"fontWidth", f.fontWidth}, {"fontHeight", f.fontHeight},
             {"fontID", f.fontID}, {"encoding", f.encoding}, {"alignment", f.alignment},
             {"background", f.background}, {"foreground", f.foreground}, {"flags", f.flags}};
    if (mode == 0) {
        v.insert("labelMode", f.labelMode);
        v.insert("constantNum", f.constantNum);
    }
    return v;
}

Values numberValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::NumberElementFields f = ve::numberFields(mode, record);
    Values v{{"writeAddr", f.writeAddr}, {"x", f.x}, {"y", f.y}, {"foreground", f.foreground},
             {"fontID", f.fontID}, {"fontWidth", f.fontWidth},
             {"alignment", rec::alignmentByte(f.alignment, f.leadingZero)}, {"integerDigits", f.integerDigits},
             {"decimalDigits", f.decimalDigits}, {"dataType", f.dataType}};
    if (mode == 0) {
        v.insert("unitLength", f.unit.size());
        v.insert("unit", f.unit);
    }
    return v;
}

Values pngNumberValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::PngNumberFields f = ve::pngNumberFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"dataType", f.dataType}, {"x", f.x}, {"y", f.y},
                  {"integerDigits", f.integerDigits}, {"decimalDigits", f.decimalDigits},
                  {"alignment", rec::alignmentByte(f.alignment, f.leadingZero)}, {"firstIcon", f.firstIcon},
                  {"lastIcon", f.lastIcon}};
}

Values rtcValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::RtcEntry e = ve::rtcEntry(mode, record);
    return Values{{"x", e.x}, {"y", e.y}, {"firstIcon", e.firstIcon}, {"displayFormat", e.displayFormat},
                  {"overlay", e.overlayOwner}};
}

Values qrcodeValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::QrcodeFields f = ve::qrcodeFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"byteLength", f.byteLength}, {"x", f.x}, {"y", f.y},
                  {"size", f.size}};
}

Values textrollValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::TextrollFields f = ve::textrollFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"left", f.x}, {"top", f.y}, {"right", f.right},
                  {"bottom", f.bottom}, {"wordLength", f.wordLength}, {"fontID", f.fontID},
                  {"fontWidth", f.fontWidth}, {"fontHeight", f.fontHeight}, {"encoding", f.encoding},
                  {"alignment", f.alignment}, {"scrollMode", f.scrollMode}, {"fontColor", f.fontColor},
                  {"interval", f.interval}, {"backgroundColor", f.backgroundColor},
                  {"trailingSpace", f.trailingSpace}, {"opaque", f.opaque}};
}

const QMap<QString, Kind> &kinds()
{
    static const QMap<QString, Kind> table{
        {"label", {&rec::label::layout, label_compilePage, label_compileVicePage, labelValues}},
        {"number", {&rec::number::layout, number_compilePage, number_compileVicePage, numberValues}},
        {"pngNumber", {&rec::pngNumber::layout, pngNumber_compilePage, pngNumber_compileVicePage, pngNumberValues}},
        {"RTC", {&rec::rtc::layout, RTC_compilePage, RTC_compileVicePage, rtcValues}},
        {"qrcode", {&rec::qrcode::layout, qrcode_compilePage, nullptr, qrcodeValues}},
        {"textroll", {&rec::textroll::layout, textroll_compilePage, nullptr, textrollValues}},
        {"uitimer", {&rec::uitimer::layout, uitimer_compilePage, nullptr, nullptr}},
    };
    return table;
}

// The name of value `index` of a field as the expected values list it.
QString valueName(const rec::Field &f, int index)
{
    const QString name = QLatin1String(f.name);
    return f.count > 1 ? QStringLiteral("%1[%2]").arg(name).arg(index) : name;
}

const rec::Field *fieldNamed(const rec::Layout &layout, const QString &name)
{
    for (int i = 0; i < layout.fieldCount; ++i)
        if (name == QLatin1String(layout.fields[i].name))
            return &layout.fields[i];
    return nullptr;
}

// An upright 800 x 480 page, colours as RGB888 (or RGB565 for colourFormat 0); fonts 0-3,
// font 3 16 x 24 in encoding 4.
CompileContext pageContext(pelmora::elements::ParameterArea *area, int colourFormat)
{
    CompileContext c;
    c.area = area;
    c.pagePictureWidth = 800;
    c.pagePictureHeight = 480;
    c.colourFormat = colourFormat;
    c.fontCount = 4;
    c.fonts[3] = BuildFont{16, 24, 4};
    return c;
}

QByteArray compiled(Compile operation, const QString &line, CompileContext &c)
{
    std::vector<uchar> out(size_t(pelmora::elements::kMaxFixedElementSize));
    const int n = operation(out.data(), line, c);
    return QByteArray(reinterpret_cast<const char *>(out.data()), qMax(0, n));
}

template <typename Record>
QString lineOf(void (*toCfgLine)(QString &, const Record &), const Record &r)
{
    QString line;
    toCfgLine(line, r);
    return line;
}

}  // namespace

class TestKindRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pageRecord_data();
    void pageRecord();
    void viceRecord_data() { pageRecord_data(); }
    void viceRecord();
    void parameterBlock_data() { pageRecord_data(); }
    void parameterBlock();
    void touchRecord_data();
    void touchRecord();
};

void TestKindRecords::init()
{
    vimbrel::test::ElementImageParts parts;
    vimbrel::test::startElements(vimbrel::test::buildElementImage(parts));
}

void TestKindRecords::pageRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("colourFormat");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<bool>("block");  // the widget has a parameter block

    {
        LabelRecord r;
        r.objectName = QStringLiteral("label_3");
        r.parameterAddr = 0x3000;
        r.writeAddr = 0x1234;
        r.wordLength = 300;
        r.x = 10; r.y = 20; r.w = 100; r.h = 30;
        r.fontID = 3;
        r.alignment = 2;
        r.backgroundColor = 1;
        r.background_Color = 0x123456;
        r.fontColor = 0xABCDEF;
        r.passwordMode = QStringLiteral("Enable");
        r.overlay = 0x7FFE;
        r.staticText = 1;
        r.Constant_Num = 65535;
        QString line;
        label_toCfgLine(line, r);
        const Values v{{"writeAddr", 0x1234}, {"wordLength", 300}, {"left", 10}, {"top", 20}, {"right", 109},
                       {"bottom", 49}, {"fontWidth", 16}, {"fontHeight", 24}, {"fontID", 3}, {"encoding", 4},
                       {"alignment", 2}, {"background", 0x123456}, {"foreground", 0xABCDEF}, {"flags", 3},
                       {"overlay", 0x7FFE}, {"labelMode", 1}, {"constantNum", 65535}};
        // A static text has no block.
        QTest::newRow("label static, RGB888") << "label" << line << 1 << v << false;
        // RGB565: 0xFF0000 is 0xF800 (low byte first, then 0); 0x0000FF is 0x001F.
        r.background_Color = 0xFF0000;
        r.fontColor = 0x0000FF;
        r.staticText = 0;
        r.passwordMode = QStringLiteral("Disable");
        r.backgroundColor = 0;
        r.writeAddr = 0x0010;
        r.wordLength = 1;
        r.fontID = 0;
        label_toCfgLine(line, r);
        Values v565 = v;
        v565["background"] = 0x00F800;
        v565["foreground"] = 0x00001F;
        v565["flags"] = 0;
        v565["labelMode"] = 0;
        v565["constantNum"] = 0;
        v565["writeAddr"] = 0x0010;
        v565["wordLength"] = 1;
        v565["fontID"] = 0;
        v565["fontWidth"] = 0;
        v565["fontHeight"] = 0;
        v565["encoding"] = 5;  // the no-font entry
        QTest::newRow("label variable, RGB565, font 0") << "label" << line << 0 << v565 << true;
    }
    {
        NumberRecord r;
        r.objectName = QStringLiteral("number_1");
        r.parameterAddr = 0x2000;
        r.writeAddr = 0x0100;
        r.x = 30; r.y = 40; r.w = 60; r.h = 20;
        r.fontColor = 0x00FF80;
        r.fontID = 5;
        r.fontWidth = 12;
        r.alignment = 1;
        r.leadingZero = QStringLiteral("Enable");
        r.integerDigit = 7;
        r.decimalDigit = 3;
        r.dataType = QStringLiteral("int");
        r.unitSymbol = QStringLiteral("kg");
        r.unitSymbol_length = 2;
        r.overlay = 0x0042;
        const Values v{{"writeAddr", 0x0100}, {"x", 60}, {"y", 40}, {"foreground", 0x00FF80}, {"fontID", 5},
                       {"fontWidth", 12}, {"alignment", 0x81}, {"integerDigits", 7}, {"decimalDigits", 3},
                       {"dataType", 0x82}, {"unitLength", 2}, {"unit", QByteArray("kg")}, {"overlay", 0x0042}};
        QTest::newRow("number centred, unit") << "number" << lineOf(number_toCfgLine, r) << 1 << v << true;
        r.alignment = 2;
        r.leadingZero = QStringLiteral("Disable");
        r.dataType = QStringLiteral("ushort");
        r.unitSymbol.clear();
        r.unitSymbol_length = 0;
        r.integerDigit = 0;
        r.decimalDigit = 0;
        r.overlay = 0xFFFF;
        const Values none{{"writeAddr", 0x0100}, {"x", 90}, {"y", 40}, {"foreground", 0x00FF80}, {"fontID", 5},
                          {"fontWidth", 12}, {"alignment", 2}, {"integerDigits", 0}, {"decimalDigits", 0},
                          {"dataType", 0x01}, {"unitLength", 0}, {"unit", QByteArray()}, {"overlay", 0xFFFF}};
        QTest::newRow("number right, no unit, no overlay")
            << "number" << lineOf(number_toCfgLine, r) << 1 << none << true;
    }
    {
        PngNumberRecord r;
        r.objectName = QStringLiteral("pngNumber_2");
        r.parameterAddr = 0x2100;
        r.writeAddr = 0x0200;
        r.dataType = QStringLiteral("longlong");
        r.x = 10; r.y = 5; r.w = 40; r.h = 16;
        r.integerDigit = 5;
        r.decimalDigit = 2;
        r.alignment = QStringLiteral("Right");
        r.leadingZero = QStringLiteral("Enable");
        r.firstIcon = QStringLiteral("0012_a.png");
        r.lastIcon = QStringLiteral("0023_b.png");
        r.overlay = 0x0010;
        r.defaultNumber = QStringLiteral("0");
        const Values v{{"writeAddr", 0x0200}, {"dataType", 0x83}, {"x", 50}, {"y", 5}, {"integerDigits", 5},
                       {"decimalDigits", 2}, {"alignment", 0x82}, {"firstIcon", 12}, {"lastIcon", 23},
                       {"overlay", 0x0010}};
        QTest::newRow("pngNumber right, icons") << "pngNumber" << lineOf(pngNumber_toCfgLine, r) << 1 << v << true;
        r.firstIcon.clear();
        r.lastIcon.clear();
        r.alignment = QStringLiteral("Middle");
        r.leadingZero = QStringLiteral("Disable");
        Values noIcons = v;
        noIcons["firstIcon"] = 0xFFFF;
        noIcons["lastIcon"] = 0xFFFF;
        noIcons["x"] = 30;
        noIcons["alignment"] = 1;
        QTest::newRow("pngNumber middle, no icons")
            << "pngNumber" << lineOf(pngNumber_toCfgLine, r) << 1 << noIcons << true;
    }
    {
        RTCRecord r;
        r.objectName = QStringLiteral("RTC_0");
        r.parameterAddr = 0x2200;
        r.x = 7; r.y = 9; r.w = 100; r.h = 20;
        r.firstIcon = QStringLiteral("0100_x.png");
        r.lastIcon = QStringLiteral("0120.png");
        r.displayFormat = QStringLiteral("MM/DD/");
        r.overlay = 0x0001;
        const Values v{{"x", 7}, {"y", 9}, {"firstIcon", 100}, {"lastIcon", 120}, {"displayFormat", 11},
                       {"overlay", 0x0001}};
        QTest::newRow("RTC") << "RTC" << lineOf(RTC_toCfgLine, r) << 1 << v << true;
    }
    {
        QrcodeRecord r;
        r.objectName = QStringLiteral("qrcode_0");
        r.parameterAddr = 0x2300;
        r.writeAddr = 0x0300;
        r.byteLength = 40;
        r.x = 12; r.y = 34; r.w = 100; r.h = 100;
        r.size = 4;
        r.content = QStringLiteral("abc");
        const Values v{{"writeAddr", 0x0300}, {"byteLength", 40}, {"x", 12}, {"y", 34}, {"size", 4}};
        QTest::newRow("qrcode") << "qrcode" << lineOf(qrcode_toCfgLine, r) << 1 << v << true;
    }
    {
        TextrollRecord r;
        r.objectName = QStringLiteral("textroll_0");
        r.parameterAddr = 0x2400;
        r.writeAddr = 0x0400;
        r.x = 1; r.y = 2; r.w = 600; r.h = 16;
        r.wordLength = 20;
        r.fontID = 3;
        r.alignment = QStringLiteral("Right");
        r.scrollMode = QStringLiteral("Enable");
        r.fontColor = 0x102030;
        r.interval = 255;
        r.backgroundColor = 0x405060;
        r.trailingSpace = 600;  // at most the width
        r.transparency = QStringLiteral("Enable");
        const Values v{{"writeAddr", 0x0400}, {"left", 1}, {"top", 2}, {"right", 600}, {"bottom", 17},
                       {"wordLength", 20}, {"fontID", 3}, {"fontWidth", 16}, {"fontHeight", 24}, {"encoding", 4},
                       {"alignment", 2}, {"scrollMode", 1}, {"fontColor", 0x102030}, {"interval", 255},
                       {"backgroundColor", 0x405060}, {"trailingSpace", 600}, {"opaque", 0}};
        QTest::newRow("textroll") << "textroll" << lineOf(textroll_toCfgLine, r) << 1 << v << true;
    }
    {
        UitimerRecord r;
        r.objectName = QStringLiteral("uitimer_0");
        r.parameterAddr = 0x2500;
        r.x = 20; r.y = 30; r.w = 80; r.h = 20;
        r.presetAddr = 0x0010;
        r.countAddr = 0x0011;
        r.controlAddr = 0x0012;
        r.firstIcon = QStringLiteral("0007_d.png");
        r.displayFormat = QStringLiteral("HH:MM");
        r.countMode = QStringLiteral("-");
        r.globalCounting = QStringLiteral("Enable");
        r.reportToHost = QStringLiteral("Enable");
        Values v{{"presetAddr", 0x0010}, {"countAddr", 0x0011}, {"controlAddr", 0x0012}, {"x", 20}, {"y", 30},
                 {"firstIcon", 7}, {"displayFormat", 2}, {"countUp", 0}, {"globalCounting", 1},
                 {"reportToHost", 1}};
        for (int i = 0; i < 8; ++i) {
            r.writeAddr[size_t(i)] = quint16(0x0500 + i);
            r.writeAddr_value[size_t(i)] = quint16(0xFFFE - i);
            v.insert(QStringLiteral("writeAddr[%1]").arg(i), 0x0500 + i);
            v.insert(QStringLiteral("writeValue[%1]").arg(i), 0xFFFE - i);
        }
        QTest::newRow("uitimer") << "uitimer" << lineOf(uitimer_toCfgLine, r) << 1 << v << true;
    }
}

// Every field of the kind's list holds the line's value, and the emulator's reader of the
// record gives each value back.
void TestKindRecords::pageRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(int, colourFormat);
    QFETCH(Values, expected);
    const Kind &k = kinds()[kind];
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, colourFormat);
    const QByteArray record = compiled(k.page, line, c);
    QVERIFY2(area.errorLog.isEmpty(), qPrintable(area.errorLog));
    QVERIFY(record.size() > pelmora::elements::kDisplayHeaderSize);
    const QByteArray payload = record.mid(pelmora::elements::kDisplayHeaderSize);
    const auto *p = reinterpret_cast<const uchar *>(payload.constData());

    QStringList listed;
    for (int i = 0; i < k.layout->fieldCount; ++i) {
        const rec::Field &f = k.layout->fields[i];
        for (int n = 0; n < f.count; ++n) {
            const QString name = valueName(f, n);
            listed << name;
            QVERIFY2(expected.contains(name), qPrintable(name + QStringLiteral(" has no expected value")));
            QCOMPARE(rec::getField(p, payload.size(), f, n), expected[name].toUInt());
        }
    }
    if (k.layout == &rec::number::layout) {
        const int n = expected["unitLength"].toInt();
        QCOMPARE(payload.size(), rec::number::layout.payloadLength + n);
        QCOMPARE(payload.mid(rec::number::unitOffset, n), expected["unit"].toByteArray());
        QCOMPARE(rec::getField(p, payload.size(), rec::number::overlayAfter(n)), expected["overlay"].toUInt());
        listed << "unit" << "overlay";
    } else {
        QCOMPARE(payload.size(), k.layout->payloadLength);
    }
    listed.sort();
    QStringList keys = expected.keys();
    keys.sort();
    QCOMPARE(listed, keys);

    if (!k.read)
        return;
    const Values read = k.read(0, record, false);
    QVERIFY(!read.isEmpty());
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(it.value(), expected[it.key()]);
    }
}

// The vice record leaves out the overlay pair and puts it first as the owner id: the
// emulator's reader of the vice record gives the same values.
void TestKindRecords::viceRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(int, colourFormat);
    QFETCH(Values, expected);
    const Kind &k = kinds()[kind];
    if (!k.vice)
        QSKIP("the kind has no vice record");
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, colourFormat);
    const QByteArray vice = compiled(k.vice, line, c);
    QVERIFY(vice.size() > pelmora::elements::kViceHeaderSize);
    QCOMPARE(uint(pelmora::elements::getU16(reinterpret_cast<const uchar *>(vice.constData()))),
             expected["overlay"].toUInt());
    // The vice list hands the element its record from the type byte on.
    const Values read = k.read(0, vice.mid(2), true);
    int compared = 0;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        if (it.key() == QLatin1String("overlay"))
            continue;
        QCOMPARE(it.value(), expected[it.key()]);
        ++compared;
    }
    QVERIFY(compared > 0);
}

// The parameter block starts with its byte count and holds the payload's first bytes: the
// element read from the block (mode 1) gives the values of the fields inside it.
void TestKindRecords::parameterBlock()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(int, colourFormat);
    QFETCH(Values, expected);
    QFETCH(bool, block);
    const Kind &k = kinds()[kind];
    if (!k.read)
        QSKIP("the emulator has no reader for the kind");
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, colourFormat);
    const QByteArray record = compiled(k.page, line, c);
    const quint16 parameterAddr = pelmora::elements::getU16(reinterpret_cast<const uchar *>(record.constData()) + 2);
    QVERIFY(parameterAddr != pelmora::elements::kNoAddress);
    const int blockCount = k.layout == &rec::number::layout
                               ? rec::number::overlayOffset(expected["unitLength"].toInt())
                               : k.layout->blockCount;
    QCOMPARE(int(uchar(area.bytes.at(2 * parameterAddr))), block ? blockCount : 0);
    if (!block)
        return;
    vimbrel::writeVariableBytes(0, area.bytes.constData(), int(vimbrel::kVariableBytes));
    const Values read = k.read(1, record, false);
    int compared = 0;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        const rec::Field *f = fieldNamed(*k.layout, it.key());
        QVERIFY2(f, qPrintable(it.key()));
        if (f->end() > blockCount)
            continue;
        QCOMPARE(it.value(), expected[it.key()]);
        ++compared;
    }
    QVERIFY(compared > 0);
}

// The picture keys: each field of the kind's list, written by the designer, lands where
// the emulator's touch record of the kind keeps it (the record's fields start at byte 6;
// batVar keeps its addresses and its values in two runs of eight words).
void TestKindRecords::touchRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Values>("expected");
    {
        ButtonRecord r;
        r.objectName = QStringLiteral("button_5");
        r.x = 100; r.y = 50; r.w = 80; r.h = 40;
        r.returnValue = 0x0020;
        r.unpressedIcon = QStringLiteral("0012_up.png");
        r.pressedIcon = QStringLiteral("0013_down.png");
        r.pageGoto = QStringLiteral("Page3");
        r.overlay = 0x0004;
        const Values v{{"left", 100}, {"top", 50}, {"right", 179}, {"bottom", 89}, {"returnValue", 0x20},
                       {"unpressedIcon", 12}, {"pressedIcon", 13}, {"pageGoto", 3}, {"overlay", 4}};
        QTest::newRow("button") << "button" << lineOf(button_toCfgLine, r) << v;
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0005;
        Values host = v;
        host["left"] = 0xFFFF;
        host["top"] = 5;
        QTest::newRow("button fired by the host") << "button" << lineOf(button_toCfgLine, r) << host;
    }
    {
        BatVarRecord r;
        r.objectName = QStringLiteral("batVar_2");
        r.x = 10; r.y = 20; r.w = 30; r.h = 40;
        r.unpressedIcon = QStringLiteral("0001_a.png");
        r.pageGoto = QStringLiteral("Page7");
        Values v{{"left", 10}, {"top", 20}, {"right", 39}, {"bottom", 59}, {"unpressedIcon", 1},
                 {"pressedIcon", 0xFFFF}, {"pageGoto", 7}, {"overlay", 0xFFFF}};
        for (int i = 0; i < 8; ++i) {
            r.writeAddr[size_t(i)] = quint16(0x0300 + i);
            r.writeAddr_value[size_t(i)] = quint16(0x9000 + i);
            v.insert(QStringLiteral("writeAddr[%1]").arg(i), 0x0300 + i);
            v.insert(QStringLiteral("writeValue[%1]").arg(i), 0x9000 + i);
        }
        QTest::newRow("batVar") << "batVar" << lineOf(batVar_toCfgLine, r) << v;
    }
    {
        PopboxRecord r;
        r.objectName = QStringLiteral("popbox_1");
        r.x = 10; r.y = 20; r.w = 80; r.h = 40;
        r.returnValue = 0x0033;
        r.pressedIcon = QStringLiteral("0044_b.png");
        r.box_X = 50; r.box_Y = 40;
        r.clearLastPopupBox = QStringLiteral("Enable");
        // No page list: the box has the design size, which an upright box keeps in place.
        const Values v{{"left", 10}, {"top", 20}, {"right", 90}, {"bottom", 60}, {"returnValue", 0x33},
                       {"unpressedIcon", 0xFFFF}, {"pressedIcon", 44}, {"pageGoto", 0xFFFF}, {"boxX", 50},
                       {"boxY", 40}, {"options", 2}};
        QTest::newRow("popbox") << "popbox" << lineOf(popbox_toCfgLine, r) << v;
    }
}

void TestKindRecords::touchRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(Values, expected);
    struct TouchKind {
        const rec::Layout *layout;
        Compile page;
        int code;
    };
    const QMap<QString, TouchKind> touchKinds{
        {"button", {&rec::button::layout, button_compilePage, vimbrel::TouchButton}},
        {"batVar", {&rec::batVar::layout, batVar_compilePage, vimbrel::TouchBatVar}},
        {"popbox", {&rec::popbox::layout, popbox_compilePage, vimbrel::TouchPopbox}},
    };
    const TouchKind &k = touchKinds[kind];
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    const QByteArray element = compiled(k.page, line, c);
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + k.layout->payloadLength);
    QCOMPARE(int(uchar(element.at(0))), k.code);
    QCOMPARE(int(uchar(element.at(2))), k.layout->payloadLength);
    const auto *payload = reinterpret_cast<const uchar *>(element.constData()) + pelmora::elements::kTouchHeaderSize;

    vimbrel::elements::registerKinds();
    const vimbrel::TouchKindOps *ops = vimbrel::touchKindOps(k.code);
    QVERIFY(ops && ops->fill && ops->recordSize > 0);
    std::vector<quint8> record(size_t(ops->recordSize), 0xEE);
    ops->fill(payload, record.data(), false);
    const auto recordWord = [&](int at) { return uint(record[size_t(at)] | (record[size_t(at) + 1] << 8)); };

    QStringList listed;
    for (int i = 0; i < k.layout->fieldCount; ++i) {
        const rec::Field &f = k.layout->fields[i];
        for (int n = 0; n < f.count; ++n) {
            const QString name = valueName(f, n);
            listed << name;
            QVERIFY2(expected.contains(name), qPrintable(name + QStringLiteral(" has no expected value")));
            const uint value = expected[name].toUInt();
            QCOMPARE(rec::getField(payload, k.layout->payloadLength, f, n), value);
            int at = 6 + f.offset + n * f.stride;
            if (k.layout == &rec::batVar::layout) {
                if (f.offset == rec::batVar::writeAddr.offset)
                    at = 20 + 2 * n;
                else if (f.offset == rec::batVar::writeValue.offset)
                    at = 36 + 2 * n;
                else if (f.offset == rec::batVar::overlay.offset)
                    at = 52;
            }
            QCOMPARE(f.width == 1 ? uint(record[size_t(at)]) : recordWord(at), value);
        }
    }
    listed.sort();
    QStringList keys = expected.keys();
    keys.sort();
    QCOMPARE(listed, keys);
}

QTEST_GUILESS_MAIN(TestKindRecords)
#include "tst_kindrecords.moc"
