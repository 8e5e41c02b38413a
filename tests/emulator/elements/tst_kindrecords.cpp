// Each built kind compiled by the designer and read back by the emulator: the widget line's
// values come back from the element record through the emulator's reader of the kind's
// shared field list, and from the parameter block (read as mode 1) for the fields the block
// holds. Every field of the kind's list is checked against the line as well.
#include "tests/emulator/elements/elementfixture.h"

#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slider/slider.h"
#include "designer/kinds/slmenu/slmenu.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/kinds/varadj/varadj.h"
#include "emulator/elements/kindfields.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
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

Values iconValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::IconFields f = ve::iconFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"x", f.x}, {"y", f.y}, {"firstIcon", f.firstIcon},
                  {"minDisplayID", f.minDisplayID}, {"maxDisplayID", f.maxDisplayID}, {"overlay", f.ownerId}};
}

Values bitIconValues(quint8 mode, const QByteArray &record, bool)
{
    const ve::BitIconFields f = ve::bitIconFields(mode, record);
    return Values{{"writeAddr", f.writeAddr}, {"x", f.x}, {"y", f.y}, {"bitIndex", f.bit},
                  {"offStateIcon", f.iconOff}, {"onStateIcon", f.iconOn}, {"overlay", f.ownerId}};
}

// progress and rProgress: the variable the emulator watches to draw them again, read from
// the record (mode 0) or the block (mode 1) as the element reads its payload.
Values watchedVariable(quint8 mode, const QByteArray &record, bool)
{
    const ve::Payload p = ve::readPayload(mode, record, ve::kMaxPayload);
    vimbrel::ElementRecord e;
    e.payload = p.bytes;
    e.payloadSize = ve::kMaxPayload;
    quint32 byteOffset = 0;
    vimbrel::oneWordSpan(e, &byteOffset);
    return Values{{"writeAddr", byteOffset / 2}};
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
        {"icon", {&rec::icon::layout, icon_compilePage, icon_compileVicePage, iconValues}},
        {"bitIcon", {&rec::bitIcon::layout, bitIcon_compilePage, bitIcon_compileVicePage, bitIconValues}},
        {"gif", {&rec::gif::layout, gif_compilePage, nullptr, nullptr}},
        {"Clock", {&rec::analogClock::layout, Clock_compilePage, nullptr, nullptr}},
        {"progress", {&rec::progress::layout, progress_compilePage, nullptr, watchedVariable}},
        {"rProgress", {&rec::rProgress::layout, rProgress_compilePage, nullptr, watchedVariable}},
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
    void slmenuTouchRecord_data();
    void slmenuTouchRecord();
    void touchRecord_data();
    void touchRecord();
    void adjusterTouchRecord_data();
    void adjusterTouchRecord();
    void rtouchTouchRecord_data();
    void rtouchTouchRecord();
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
    {
        IconRecord r;
        r.objectName = QStringLiteral("icon_2");
        r.parameterAddr = 0x2600;
        r.writeAddr = 0x0600;
        r.x = 15; r.y = 25; r.w = 0; r.h = 0;
        r.firstIcon = QStringLiteral("0030_a.png");
        r.lastIcon = QStringLiteral("0039_a.png");
        r.minDisplayID = 5;
        r.maxDisplayID = 14;
        r.overlap = QStringLiteral("Enable");
        r.overlay = 0x0003;
        const Values v{{"writeAddr", 0x0600}, {"x", 15}, {"y", 25}, {"firstIcon", 30}, {"lastIcon", 39},
                       {"minDisplayID", 5}, {"maxDisplayID", 14}, {"overlay", 0x0003}};
        QTest::newRow("icon") << "icon" << lineOf(icon_toCfgLine, r) << 1 << v << true;
    }
    {
        BitIconRecord r;
        r.objectName = QStringLiteral("bitIcon_1");
        r.parameterAddr = 0x2700;
        r.writeAddr = 0x0700;
        r.x = 16; r.y = 26; r.w = 10; r.h = 10;
        r.bitIndex = 9;
        r.offStateIcon = QStringLiteral("0040_off.png");
        r.onStateIcon = QStringLiteral("0041_on.png");
        r.overlay = 0x0004;
        const Values v{{"writeAddr", 0x0700}, {"x", 16}, {"y", 26}, {"bitIndex", 9}, {"offStateIcon", 40},
                       {"onStateIcon", 41}, {"overlay", 0x0004}};
        QTest::newRow("bitIcon") << "bitIcon" << lineOf(bitIcon_toCfgLine, r) << 1 << v << true;
    }
    {
        GifRecord r;
        r.objectName = QStringLiteral("gif_1");
        r.parameterAddr = 0x2600;
        r.WriteAddr = 0x0600;
        r.x = 40; r.y = 60; r.w = 120; r.h = 90;
        r.gifName = QStringLiteral("0004_run.gif");
        r.dataFormat = QStringLiteral("RGB565");
        r.playAtStart = 1;
        r.interval = 250;
        r.startCode = 1000;
        r.stopCode = 2000;
        r.playOnceCode = 3000;
        r.effects = QStringLiteral("Enable");
        r.overlay = 0x0003;
        Values v{{"controlAddr", 0x0600}, {"x", 40}, {"y", 60}, {"w", 120}, {"h", 90}, {"gifId", 4},
                 {"playAtStart", 1}, {"interval", 250}, {"startCode", 1000}, {"stopCode", 2000}, {"dataFormat", 0},
                 {"playOnceCode", 3000}, {"overlay", 0x0003}};
        for (int i = 0; i < 8; ++i) {
            r.writeAddr[size_t(i)] = quint16(0x0700 + i);
            r.writeAddr_value[size_t(i)] = quint16(0x8000 + i);
            v.insert(QStringLiteral("writeAddr[%1]").arg(i), 0x0700 + i);
            v.insert(QStringLiteral("writeValue[%1]").arg(i), 0x8000 + i);
        }
        QTest::newRow("gif") << "gif" << lineOf(gif_toCfgLine, r) << 1 << v << true;
    }
    {
        ClockRecord r;
        r.objectName = QStringLiteral("Clock_2");
        r.parameterAddr = 0x2700;
        r.x = 30; r.y = 20; r.w = 200; r.h = 160;
        r.hourHand_L = 1; r.hourHand_S = 2; r.hourHand_W = 3; r.hourHandColor = 0x102030;
        r.minuteHand_L = 4; r.minuteHand_S = 5; r.minuteHand_W = 6; r.minuteHandColor = 0x405060;
        r.secondHand_L = 7; r.secondHand_S = 8; r.secondHand_W = 9; r.secondHandColor = 0x708090;
        r.background = QStringLiteral("0011_dial.png");
        r.centerIcon = QStringLiteral("0012_pin.png");
        const Values v{{"x", 30}, {"y", 20}, {"background", 11}, {"hourHand_L", 1}, {"hourHand_S", 2},
                       {"hourHand_W", 3}, {"hourHandColor", 0x102030}, {"minuteHand_L", 4}, {"minuteHand_S", 5},
                       {"minuteHand_W", 6}, {"minuteHandColor", 0x405060}, {"secondHand_L", 7},
                       {"secondHand_S", 8}, {"secondHand_W", 9}, {"secondHandColor", 0x708090},
                       {"centerIcon", 12}};
        QTest::newRow("Clock") << "Clock" << lineOf(Clock_toCfgLine, r) << 1 << v << true;
    }
    {
        ProgressRecord r;
        r.objectName = QStringLiteral("progress_3");
        r.parameterAddr = 0x2600;
        r.writeAddr = 0x0600;
        r.x = 40; r.y = 60; r.w = 200; r.h = 30;
        r.bar_X = 5; r.bar_Y = 6;
        r.direction = QStringLiteral("D_to_U");
        r.barIcon = QStringLiteral("0012_bar.png");
        r.minValue = -10;
        r.maxValue = 250;
        r.defaultValue = 3;
        r.background = QStringLiteral("0013_bg.png");
        const Values v{{"writeAddr", 0x0600}, {"barX", 45}, {"barY", 66}, {"barIcon", 12}, {"direction", 3},
                       {"maxValue", 250}, {"minValue", 0xFFF6}, {"x", 40}, {"y", 60}, {"background", 13}};
        QTest::newRow("progress") << "progress" << lineOf(progress_toCfgLine, r) << 1 << v << true;
    }
    {
        RProgressRecord r;
        r.objectName = QStringLiteral("rProgress_2");
        r.parameterAddr = 0x2700;
        r.writeAddr = 0x0700;
        r.x = 10; r.y = 20; r.w = 100; r.h = 80;
        r.foreground = QStringLiteral("0012_ring.png");
        r.background = QStringLiteral("0013_bg.png");
        r.minValue = -10;
        r.maxValue = 90;
        r.defaultValue = 5;
        r.startAngle = 30;
        r.finalAngle = 300;
        r.promptNum_X = 50;
        r.promptNum_Y = 40;
        r.integerDigit = 3;
        r.decimalDigit = 1;
        r.alignment = QStringLiteral("Middle");
        r.fontID = 2;
        r.fontColor = 0xFF0000;
        r.firstIcon = QStringLiteral("0020_d0.png");
        r.lastIcon = QStringLiteral("0030_dp.png");
        r.digitDisplayMode = QStringLiteral("IconNum");
        r.overlay = 0x0005;
        const Values v{{"writeAddr", 0x0700}, {"x", 10}, {"y", 20}, {"foreground", 12}, {"background", 13},
                       {"minValue", 0xFFF6}, {"maxValue", 90}, {"startAngle", 30}, {"finalAngle", 300},
                       {"numberX", 60}, {"numberY", 60}, {"integerDigits", 3}, {"decimalDigits", 1},
                       {"alignment", 1}, {"fontID", 2}, {"fontColor", 0xFF0000}, {"firstIcon", 20},
                       {"lastIcon", 30}, {"numberMode", 2}, {"overlay", 5}};
        QTest::newRow("rProgress") << "rProgress" << lineOf(rProgress_toCfgLine, r) << 1 << v << true;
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
    // icon and bitIcon blocks begin with the element's length byte (bit 7 included).
    const pelmora::elements::DisplayKindInfo *display = pelmora::elements::displayKindByPrefix(kind.toLatin1().constData());
    const int lead = display && display->bit7 == pelmora::elements::LengthBit7::Overlap ? uchar(record.at(4)) : blockCount;
    QCOMPARE(int(uchar(area.bytes.at(2 * parameterAddr))), block ? lead : 0);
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

// Where the emulator's slmenu record keeps each field of the touch element.
struct TouchRecordField {
    const char *name;
    int offset;
    int width;
};
const TouchRecordField slmenuRecordFields[] = {
    {"writeAddr", 4, 2}, {"left", 6, 2},       {"top", 8, 2},         {"right", 10, 2},    {"bottom", 12, 2},
    {"L1", 14, 2},       {"L2", 16, 2},        {"direction", 18, 1},  {"foreground", 20, 2},
    {"background", 22, 2}, {"maxValue", 26, 2}, {"minValue", 28, 2}, {"adjStep", 30, 2},
};

void TestKindRecords::slmenuTouchRecord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<int>("clamped");  // the variable after the emulator clamps 500 into the range
    SlmenuRecord r;
    r.objectName = QStringLiteral("slmenu_2");
    r.writeAddr = 0x0123;
    r.x = 120; r.y = 40; r.w = 80; r.h = 200;
    r.L1 = 20; r.L2 = 25;
    r.foreground = QStringLiteral("0012_up.png");
    r.background = QStringLiteral("0013_down.png");
    r.minValue = 5; r.maxValue = 50; r.adjStep = 5; r.defaultValue = 7;
    const Values upright{{"writeAddr", 0x0123}, {"left", 120}, {"top", 40}, {"right", 200}, {"bottom", 240},
                         {"L1", 20}, {"L2", 25}, {"direction", 0x80}, {"foreground", 12}, {"background", 13},
                         {"minValue", 5}, {"maxValue", 50}, {"adjStep", 5}};
    QTest::newRow("vertical, upright") << lineOf(slmenu_toCfgLine, r) << 0 << upright << 50;
    Values turned = upright;
    turned["left"] = 240; turned["top"] = 120; turned["right"] = 440; turned["bottom"] = 200;
    turned["direction"] = 0x81;
    QTest::newRow("vertical, rotation 1") << lineOf(slmenu_toCfgLine, r) << 1 << turned << 50;
    r.direction = QStringLiteral("Horizontal-Loop");
    r.maxValue = 600;
    Values loop = upright;
    loop["direction"] = 0x01;
    loop["maxValue"] = 600;
    QTest::newRow("horizontal loop, upright") << lineOf(slmenu_toCfgLine, r) << 0 << loop << 500;
}

// The designer's element through the shared field list, and the emulator's record of it:
// each field lands where the emulator's slmenu reads it, and the emulator clamps the
// variable into the compiled range.
void TestKindRecords::slmenuTouchRecord()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(Values, expected);
    QFETCH(int, clamped);
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    if (rotation == 1 || rotation == 3)
        std::swap(c.pagePictureWidth, c.pagePictureHeight);
    c.screenRotation = rotation;
    const QByteArray element = compiled(slmenu_compilePage, line, c);
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + rec::slmenu::layout.payloadLength);
    QCOMPARE(int(uchar(element.at(0))), int(vimbrel::TouchSlmenu));
    const QByteArray payload = element.mid(pelmora::elements::kTouchHeaderSize);
    const auto *p = reinterpret_cast<const uchar *>(payload.constData());
    for (int i = 0; i < rec::slmenu::layout.fieldCount; ++i) {
        const rec::Field &f = rec::slmenu::layout.fields[i];
        QCOMPARE(rec::getField(p, payload.size(), f), expected[QLatin1String(f.name)].toUInt());
    }

    vimbrel::elements::registerSlmenu();
    const vimbrel::TouchKindOps *ops = vimbrel::touchKindOps(vimbrel::TouchSlmenu);
    QVERIFY(ops && ops->fill);
    std::vector<quint8> record(size_t(ops->recordSize), 0);
    ops->fill(p, record.data(), false);
    for (const TouchRecordField &f : slmenuRecordFields) {
        const quint32 value = f.width == 1 ? record[size_t(f.offset)]
                                           : quint32(record[size_t(f.offset)] | (record[size_t(f.offset) + 1] << 8));
        QCOMPARE(value, expected[QLatin1String(f.name)].toUInt());
    }
    vimbrel::writeVariable(0x0123, 500);
    vimbrel::slmenuClampAndOffset(record.data());
    QCOMPARE(int(vimbrel::readVariable(0x0123)), clamped);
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

// Where the emulator's varAdj and slider records keep each field of their touch elements;
// a varAdj of a signed type keeps its limits in other places.
const TouchRecordField varAdjRecordFields[] = {
    {"left", 6, 2},       {"top", 8, 2},         {"right", 10, 2},          {"bottom", 12, 2},
    {"writeAddr", 14, 2}, {"dataType", 16, 1},   {"direction", 17, 1},      {"wrap", 18, 1},
    {"adjStep", 20, 2},   {"maxValue", 28, 2},   {"minValue", 26, 2},       {"unpressedIcon", 32, 2},
    {"pressedIcon", 34, 2}, {"repeat", 30, 1},
};
const TouchRecordField signedVarAdjRecordFields[] = {
    {"left", 6, 2},       {"top", 8, 2},         {"right", 10, 2},          {"bottom", 12, 2},
    {"writeAddr", 14, 2}, {"dataType", 16, 1},   {"direction", 17, 1},      {"wrap", 18, 1},
    {"adjStep", 20, 2},   {"maxValue", 24, 2},   {"minValue", 22, 2},       {"unpressedIcon", 32, 2},
    {"pressedIcon", 34, 2}, {"repeat", 30, 1},
};
const TouchRecordField sliderRecordFields[] = {
    {"x", 6, 2},           {"y", 8, 2},            {"background", 10, 2},  {"barX", 12, 2},
    {"barY", 14, 2},       {"barIcon", 16, 2},     {"touchLeft", 18, 2},   {"touchTop", 20, 2},
    {"touchRight", 22, 2}, {"touchBottom", 24, 2}, {"writeAddr", 26, 2},   {"slideButton", 28, 2},
    {"direction", 30, 1},  {"minValue", 40, 2},    {"maxValue", 42, 2},
};

void TestKindRecords::adjusterTouchRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<int>("typeWord");
    {
        VarAdjRecord r;
        r.objectName = QStringLiteral("varAdj_5");
        r.writeAddr = 0x0123;
        r.x = 100; r.y = 50; r.w = 80; r.h = 40;
        r.adjStep = 7;
        r.minValue = 10;
        r.maxValue = 2000;
        r.dataType = QStringLiteral("ushort");
        r.gradation = QStringLiteral("-");
        r.cyclicalCounting = QStringLiteral("Stop");
        r.longPress = QStringLiteral("Repeat");
        r.unpressedIcon = QStringLiteral("0012_up.png");
        r.pressedIcon = QStringLiteral("0013_down.png");
        r.reportToHost = QStringLiteral("Enable");
        const Values v{{"left", 100}, {"top", 50}, {"right", 179}, {"bottom", 89}, {"writeAddr", 0x0123},
                       {"dataType", 0x01}, {"direction", 0}, {"wrap", 0}, {"adjStep", 7}, {"maxValue", 2000},
                       {"minValue", 10}, {"unpressedIcon", 12}, {"pressedIcon", 13}, {"repeat", 1}};
        QTest::newRow("varAdj unsigned") << "varAdj" << lineOf(varAdj_toCfgLine, r) << v << 0xC003;
        r.dataType = QStringLiteral("short");
        r.minValue = -300;
        r.maxValue = 300;
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0005;
        r.reportToHost = QStringLiteral("Disable");
        Values host = v;
        host["left"] = 0xFFFF;
        host["top"] = 5;
        host["dataType"] = 0x81;
        host["minValue"] = 0xFED4;  // -300 in 16 bits
        host["maxValue"] = 300;
        QTest::newRow("varAdj signed, host-triggered") << "varAdj" << lineOf(varAdj_toCfgLine, r) << host << 0x8003;
    }
    {
        SliderRecord r;
        r.objectName = QStringLiteral("slider_2");
        r.writeAddr = 0x0040;
        r.x = 20; r.y = 30; r.w = 200; r.h = 40;
        r.touch_X = 5; r.touch_Y = 6; r.touch_W = 150; r.touch_H = 20;
        r.minValue = -10;
        r.maxValue = 90;
        r.bar_X = 2; r.bar_Y = 3;  // the bar starts before the touch range (the emulator raises x1 to it)
        r.barIcon = QStringLiteral("0001_bar.png");
        r.slideButton = QStringLiteral("0002_knob.png");
        r.background = QStringLiteral("0003_bg.png");
        r.direction = QStringLiteral("R_to_L");
        const Values v{{"barX", 22}, {"barY", 33}, {"barIcon", 1}, {"writeAddr", 0x0040}, {"touchLeft", 25},
                       {"touchTop", 36}, {"touchRight", 174}, {"touchBottom", 55}, {"slideButton", 2},
                       {"direction", 1}, {"maxValue", 90}, {"minValue", 0xFFF6}, {"x", 20}, {"y", 30},
                       {"background", 3}};
        QTest::newRow("slider") << "slider" << lineOf(slider_toCfgLine, r) << v << 0x8004;
    }
}

// The touch element the designer writes holds every field of the kind's list, and the
// emulator's touch table, loading it as a page's touch list does, takes each into its record.
void TestKindRecords::adjusterTouchRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(Values, expected);
    const bool slider = kind == QLatin1String("slider");
    const rec::Layout &layout = slider ? rec::slider::layout : rec::varAdj::layout;
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    const QByteArray element = compiled(slider ? slider_compilePage : varAdj_compilePage, line, c);
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + layout.payloadLength);
    const auto *bytes = reinterpret_cast<const uchar *>(element.constData());
    QTEST(int(pelmora::elements::getU16(bytes)), "typeWord");
    QCOMPARE(int(bytes[2]), layout.payloadLength);
    const uchar *p = bytes + pelmora::elements::kTouchHeaderSize;
    for (int i = 0; i < layout.fieldCount; ++i) {
        const rec::Field &f = layout.fields[i];
        QVERIFY2(expected.contains(QLatin1String(f.name)), f.name);
        QCOMPARE(rec::getField(p, layout.payloadLength, f), expected.value(QLatin1String(f.name)).toUInt());
    }
    QCOMPARE(expected.size(), layout.fieldCount);

    vimbrel::TouchListItem item;
    item.typeWord = pelmora::elements::getU16(bytes);
    item.length = bytes[2];
    std::memcpy(item.payload, p, size_t(layout.payloadLength));
    ve::registerKinds();
    vimbrel::resetTouchTables();
    vimbrel::addTouchTableRecord(item, false);
    const vimbrel::TouchTable *table = vimbrel::touchTable(vimbrel::touchItemCode(item));
    QVERIFY(table);
    QCOMPARE(int(table->count), 1);
    const quint8 *r = table->record(0);
    const bool signedLimits = (expected.value("dataType").toInt() & 0x80) != 0;
    const TouchRecordField *places = slider ? sliderRecordFields
                                     : signedLimits ? signedVarAdjRecordFields : varAdjRecordFields;
    const int count = slider ? int(std::size(sliderRecordFields)) : int(std::size(varAdjRecordFields));
    QCOMPARE(count, layout.fieldCount);
    for (int i = 0; i < count; ++i) {
        const TouchRecordField &f = places[i];
        const quint32 value = f.width == 1 ? r[f.offset] : quint32(r[f.offset] | (r[f.offset + 1] << 8));
        QCOMPARE(value, expected.value(QLatin1String(f.name)).toUInt());
    }
}

// Where the emulator's rtouch record (short header) keeps each field of the touch element.
const TouchRecordField rtouchRecordFields[] = {
    {"writeAddr", 4, 2},      {"x", 6, 2},           {"y", 8, 2},           {"foreground", 10, 2},
    {"background", 12, 2},    {"slideButton", 14, 2}, {"slide_R", 16, 2},   {"touch_R", 18, 1},
    {"minValue", 20, 2},      {"maxValue", 22, 2},   {"startAngle", 24, 2}, {"finalAngle", 26, 2},
    {"numberX", 28, 2},       {"numberY", 30, 2},    {"integerDigits", 32, 1}, {"decimalDigits", 33, 1},
    {"alignment", 34, 1},     {"fontID", 35, 1},     {"fontColor", 36, 3},  {"firstIcon", 40, 2},
    {"lastIcon", 42, 2},      {"numberMode", 44, 1}, {"touch", 66, 1},      {"overlay", 68, 2},
};

void TestKindRecords::rtouchTouchRecord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("typeWord");
    QTest::addColumn<Values>("expected");
    RtouchRecord r;
    r.objectName = QStringLiteral("rtouch_4");
    r.writeAddr = 0x0123;
    r.x = 100; r.y = 50; r.w = 120; r.h = 110;
    r.foreground = QStringLiteral("0012_ring.png");
    r.background = QStringLiteral("0013_bg.png");
    r.slideButton = QStringLiteral("0014_btn.png");
    r.slide_R = 40; r.touch_R = 300;
    r.minValue = -20; r.maxValue = 80; r.defaultValue = 30;
    r.startAngle = 45; r.finalAngle = 315;
    r.promptNum_x = 60; r.promptNum_y = 55;
    r.integerDigit = 2; r.decimalDigit = 1;
    r.alignment = QStringLiteral("Middle");
    r.fontID = 3;
    r.fontColor = 0x123456;
    r.firstIcon = QStringLiteral("0020_0.png");
    r.lastIcon = QStringLiteral("0029_9.png");
    r.digitDisplayMode = QStringLiteral("IconNum");
    r.reportToHost = QStringLiteral("Enable");
    r.overlay = 0x0006;
    const Values upright{{"writeAddr", 0x0123}, {"x", 100}, {"y", 50}, {"foreground", 12}, {"background", 13},
                         {"slideButton", 14}, {"slide_R", 40}, {"touch_R", 44}, {"minValue", 0xFFEC},
                         {"maxValue", 80}, {"startAngle", 45}, {"finalAngle", 315}, {"numberX", 160},
                         {"numberY", 105}, {"integerDigits", 2}, {"decimalDigits", 1}, {"alignment", 1},
                         {"fontID", 3}, {"fontColor", 0x123456}, {"firstIcon", 20}, {"lastIcon", 29},
                         {"numberMode", 2}, {"touch", 1}, {"overlay", 6}};
    QTest::newRow("upright page") << lineOf(rtouch_toCfgLine, r) << 0 << 0 << 0xC007 << upright;
    // Cross-page pass at rotation 1: the page-pass bit, the corner still in the page frame.
    Values turned = upright;
    turned["x"] = 480 - 50 - 110;
    turned["y"] = 100;
    turned["numberX"] = 480 - 105;
    turned["numberY"] = 160;
    QTest::newRow("rotation 1, cross-page pass") << lineOf(rtouch_toCfgLine, r) << 1 << 1 << 0xC107 << turned;
}

// The designer's element through the shared field list and the emulator's record of it:
// each field lands where the emulator's rtouch reads it, and the emulator turns the
// variable into the ring's angle from the compiled range.
void TestKindRecords::rtouchTouchRecord()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, pass);
    QFETCH(int, typeWord);
    QFETCH(Values, expected);
    pelmora::elements::ParameterArea area;
    CompileContext c = pageContext(&area, 1);
    if (rotation == 1 || rotation == 3)
        std::swap(c.pagePictureWidth, c.pagePictureHeight);
    c.screenRotation = rotation;
    c.pagePassFlag = pass;
    c.vicePageWidth = 300;
    c.vicePageHeight = 200;
    const QByteArray element = compiled(rtouch_compilePage, line, c);
    QCOMPARE(element.size(), pelmora::elements::kTouchHeaderSize + rec::rtouch::layout.payloadLength);
    const auto *e = reinterpret_cast<const uchar *>(element.constData());
    QCOMPARE(int(pelmora::elements::getU16(e)), typeWord);
    QCOMPARE(int(e[0]), int(vimbrel::TouchRtouch));
    const uchar *p = e + pelmora::elements::kTouchHeaderSize;
    QStringList listed;
    for (int i = 0; i < rec::rtouch::layout.fieldCount; ++i) {
        const rec::Field &f = rec::rtouch::layout.fields[i];
        listed << QLatin1String(f.name);
        QCOMPARE(rec::getField(p, rec::rtouch::layout.payloadLength, f), expected[QLatin1String(f.name)].toUInt());
    }
    listed.sort();
    QStringList keys = expected.keys();
    keys.sort();
    QCOMPARE(listed, keys);

    vimbrel::elements::registerRtouch();
    const vimbrel::TouchKindOps *ops = vimbrel::touchKindOps(vimbrel::TouchRtouch);
    QVERIFY(ops && ops->fill);
    std::vector<quint8> record(size_t(ops->recordSize), 0);
    ops->fill(p, record.data(), false);
    for (const TouchRecordField &f : rtouchRecordFields) {
        quint32 value = 0;
        for (int b = 0; b < f.width; ++b)
            value |= quint32(record[size_t(f.offset + b)]) << (8 * b);
        QCOMPARE(value, expected[QLatin1String(f.name)].toUInt());
    }
    // -20..80 over 45..315 degrees: 30 is half way, 180 degrees.
    vimbrel::writeVariable(0x0123, 30);
    QCOMPARE(int(vimbrel::rtouchRecordAngle(record.data(), true)), 180);
    vimbrel::writeVariable(0x0123, quint16(-40));
    QCOMPARE(int(vimbrel::rtouchRecordAngle(record.data(), true)), 45);
    // The initial value is the designer's defaultValue.
    QCOMPARE(int(uchar(area.bytes.at(2 * 0x0123))), 0);
    QCOMPARE(int(uchar(area.bytes.at(2 * 0x0123 + 1))), 30);
}

QTEST_GUILESS_MAIN(TestKindRecords)
#include "tst_kindrecords.moc"
