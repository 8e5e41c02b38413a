// The rotary encoder, driven through the engine's request queue one frame at a time with keys as
// the window hands them over; its records compiled by the designer's kind or written byte by
// byte, its page's icons through the shared field lists.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/encoder/encoder.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginerequests.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"
#include "tests/emulator/elements/kindpages.h"

#include <QtTest>

#include <vector>

using namespace vimbrel;
using namespace vimbrel::test;

namespace rec = pelmora::records;

namespace {

constexpr quint16 kNone = 0xFFFF;

// --- the encoder ----------------------------------------------------------------------------

QByteArray encoderElement(quint16 writeAddr, const QStringList &items)
{
    kestrune::EncoderRecord r;
    r.objectName = QStringLiteral("encoder_0");
    r.writeAddr = writeAddr;
    r.items = items;
    QString line;
    kestrune::encoder_toCfgLine(line, r);
    std::vector<uchar> out(size_t(kestrune::encoderMaxElementSize));
    kestrune::CompileContext context;
    const int n = kestrune::encoder_compilePage(out.data(), line, context);
    return QByteArray(reinterpret_cast<const char *>(out.data()), qMax(0, n));
}

// An address or value field as the designer writes it.
QString hex(int v) { return QStringLiteral("0x") + QString::number(v, 16).rightJustified(4, QLatin1Char('0')); }

// Eight pairs as item fields: the given ones, then empty addresses.
QString pairs(const QVector<QPair<int, int>> &given)
{
    QStringList fields;
    for (int k = 0; k < 8; ++k) {
        if (k < given.size())
            fields << hex(given.at(k).first) << hex(given.at(k).second);
        else
            fields << QString() << QStringLiteral("0");
    }
    return fields.join(QLatin1Char(','));
}

QString actionItem(const QString &page, const QVector<QPair<int, int>> &writes, bool report)
{
    return QStringLiteral("1,%1,%2,%3").arg(page, pairs(writes), report ? "Enable" : "Disable");
}

QString stepItem(int address, int minimum, int maximum, int step, bool add, bool loop, bool report = false)
{
    return QStringLiteral("2,%1,%2,%3,%4,%5,%6,%7")
        .arg(hex(address))
        .arg(minimum)
        .arg(maximum)
        .arg(step)
        .arg(add ? "+" : "-", loop ? "Enable" : "Disable", report ? "Enable" : "Disable");
}

QString editItem(int address, int minimum, int maximum, int step, bool report = false)
{
    return QStringLiteral("3,%1,%2,%3,%4,%5")
        .arg(hex(address))
        .arg(minimum)
        .arg(maximum)
        .arg(step)
        .arg(report ? "Enable" : "Disable");
}

// Single, double and long press: each writes one variable; the reports as given.
QString keysItem(bool singleReport, bool doubleReport, bool longReport)
{
    const auto report = [](bool on) { return QString::fromLatin1(on ? "Enable" : "Disable"); };
    return QStringLiteral("4,,%1,%2,,10,%3,%4,,20,%5,%6")
        .arg(report(singleReport), pairs({{0x30, 1}}), report(doubleReport), pairs({{0x31, 2}}), report(longReport),
             pairs({{0x32, 3}}));
}

// An encoder record written byte by byte: `count` empty items (mode 0, nothing after the two
// leading bytes), except item `stepAt`, a mode 2 item that adds 1 to variable 0x40 (0..10).
QByteArray craftedEncoder(quint16 writeAddr, int count, int stepAt)
{
    namespace enc = rec::encoder;
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i != stepAt) {
            items += bytes({0, 0});
            continue;
        }
        QByteArray item(2 + enc::kItemLength[2], '\0');
        auto *b = reinterpret_cast<uchar *>(item.data());
        rec::putField(b, enc::itemMode, 2);
        rec::putField(b, enc::itemLength, quint32(enc::kItemLength[2]));
        rec::putField(b, enc::adjWriteAddr, 0x40);
        rec::putField(b, enc::adjMaxValue, 10);
        rec::putField(b, enc::adjStep, 1);
        rec::putField(b, enc::gradation, 1);
        items += item;
    }
    const int length = 2 + items.size();
    return bytes({pelmora::elements::Encoder, 0, 0xFF, 0xFF, length & 0xFF, length >> 8, writeAddr & 0xFF,
                  writeAddr >> 8})
        + items;
}

// Page 0 with the encoders, pages 1 and 2 empty; variables set before page 0 is shown.
void startEncoderPage(const QByteArray &display, const Values &before)
{
    startKindPages({{display, {}, {}}, {}, {}}, {}, false);
    for (auto it = before.begin(); it != before.end(); ++it)
        writeVariable(quint32(it.key()), quint16(it.value()));
    switchPage(0);
}

}  // namespace

class TestElementsEncoder : public QObject
{
    Q_OBJECT

private slots:
    void encoderKeys_data();
    void encoderKeys();
    void onlyTheFirstEncoderRuns();
    void encoderSelectsAmongItsFirst256Items_data();
    void encoderSelectsAmongItsFirst256Items();
    void encoderPageIconOfTheSelection_data();
    void encoderPageIconOfTheSelection();
    void encoderOwnIconClearsItsAreaInTheSecondPass();
    void encoderActionGoesToItsPage();
};

void TestElementsEncoder::encoderKeys_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<Values>("before");
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<Values>("after");
    QTest::addColumn<Reports>("reports");

    const QStringList three{editItem(0x21, 0, 12, 5), editItem(0x22, 0, 12, 5), editItem(0x23, 0, 12, 5)};
    // writeAddr is 0x10 throughout; keys: 0 Right, 1 Left, 2..4 keys 1..3.
    QTest::newRow("three items, index 2, Right: 0") << three << Values{{0x10, 2}} << QVector<int>{0}
                                                    << Values{{0x10, 0}} << Reports{};
    QTest::newRow("Left from 0: 2") << three << Values{{0x10, 0}} << QVector<int>{1} << Values{{0x10, 2}}
                                    << Reports{};
    QTest::newRow("index 7 of three starts at 2") << three << Values{{0x10, 7}} << QVector<int>{1}
                                                  << Values{{0x10, 1}} << Reports{};
    QTest::newRow("no key: nothing") << three << Values{{0x10, 1}} << QVector<int>{0xFF} << Values{{0x10, 1}}
                                     << Reports{};

    QTest::newRow("adding 3 on 9, max 10: 10") << QStringList{stepItem(0x20, 0, 10, 3, true, false)}
                                               << Values{{0x20, 9}} << QVector<int>{2} << Values{{0x20, 10}}
                                               << Reports{};
    QTest::newRow("adding 3 on 9 looping: 0") << QStringList{stepItem(0x20, 0, 10, 3, true, true)}
                                              << Values{{0x20, 9}} << QVector<int>{2} << Values{{0x20, 0}}
                                              << Reports{};
    QTest::newRow("adding 3 on 7: 10 exactly") << QStringList{stepItem(0x20, 0, 10, 3, true, false)}
                                               << Values{{0x20, 7}} << QVector<int>{2} << Values{{0x20, 10}}
                                               << Reports{};
    QTest::newRow("subtracting 3 on 1: 0") << QStringList{stepItem(0x20, 0, 10, 3, false, false)}
                                           << Values{{0x20, 1}} << QVector<int>{2} << Values{{0x20, 0}}
                                           << Reports{};
    QTest::newRow("subtracting 3 on 1 looping: 10") << QStringList{stepItem(0x20, 0, 10, 3, false, true)}
                                                    << Values{{0x20, 1}} << QVector<int>{2}
                                                    << Values{{0x20, 10}} << Reports{};
    QTest::newRow("signed: subtracting 5 on -8, min -10: -10")
        << QStringList{stepItem(0x20, -10, 10, 5, false, false)} << Values{{0x20, 0xFFF8}} << QVector<int>{2}
        << Values{{0x20, 0xFFF6}} << Reports{};
    QTest::newRow("step with report") << QStringList{stepItem(0x20, 0, 10, 3, true, false, true)}
                                      << Values{{0x20, 2}} << QVector<int>{2} << Values{{0x20, 5}}
                                      << Reports{bytes({0x41, 0x00, 0x20, 0x00, 0x05})};
    QTest::newRow("step above 0x70FE: nothing") << QStringList{stepItem(0x70FF, 0, 10, 3, true, false)}
                                                << Values{{0x70FF, 2}} << QVector<int>{2} << Values{{0x70FF, 2}}
                                                << Reports{};

    QTest::newRow("edit: 4 up by 5 to max 12, then the selection moves")
        << QStringList{editItem(0x21, 0, 12, 5, true), editItem(0x22, 0, 12, 5)} << Values{{0x21, 4}, {0x10, 0}}
        << QVector<int>{2, 0, 0, 2, 0} << Values{{0x21, 12}, {0x10, 1}}
        << Reports{bytes({0x41, 0x00, 0x21, 0x00, 0x09}), bytes({0x41, 0x00, 0x21, 0x00, 0x0C})};
    QTest::newRow("edit: 4 down by 5 to min 0") << QStringList{editItem(0x21, 0, 12, 5), editItem(0x22, 0, 12, 5)}
                                                << Values{{0x21, 4}, {0x10, 0}} << QVector<int>{2, 1}
                                                << Values{{0x21, 0}, {0x10, 0}} << Reports{};
    QTest::newRow("keys 2 and 3 leave other items alone")
        << QStringList{actionItem(QString(), {{0x30, 9}}, true)} << Values{{0x30, 0}} << QVector<int>{3, 4}
        << Values{{0x30, 0}} << Reports{};
    QTest::newRow("action item: writes and reports its pairs")
        << QStringList{actionItem(QString(), {{0x30, 9}, {0x31, 0x1234}}, true)} << Values{{0x30, 0}}
        << QVector<int>{2} << Values{{0x30, 9}, {0x31, 0x1234}}
        << Reports{bytes({0x41, 0x00, 0x30, 0x00, 0x09, 0x00, 0x31, 0x12, 0x34, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0,
                          0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0})};

    Reports doubleReport{bytes({0x41, 0x00, 0x31, 0x00, 0x02})};
    for (int k = 1; k < 8; ++k)
        doubleReport[0] += bytes({0xFF, 0xFF, 0x00, 0x00});
    QTest::newRow("key 2 with only the double-press report bit")
        << QStringList{keysItem(false, true, false)} << Values{} << QVector<int>{3} << Values{{0x31, 2}, {0x30, 0}}
        << doubleReport;
    QTest::newRow("key 1 and key 3 of that item report nothing")
        << QStringList{keysItem(false, true, false)} << Values{} << QVector<int>{2, 4}
        << Values{{0x30, 1}, {0x32, 3}, {0x31, 0}} << Reports{};
    Reports longReport{bytes({0x41, 0x00, 0x32, 0x00, 0x03})};
    for (int k = 1; k < 8; ++k)
        longReport[0] += bytes({0xFF, 0xFF, 0x00, 0x00});
    QTest::newRow("key 3 with only the long-press report bit")
        << QStringList{keysItem(false, false, true)} << Values{} << QVector<int>{4} << Values{{0x32, 3}}
        << longReport;
}

void TestElementsEncoder::encoderKeys()
{
    QFETCH(QStringList, items);
    QFETCH(Values, before);
    QFETCH(QVector<int>, keys);
    QFETCH(Values, after);
    QFETCH(Reports, reports);
    startEncoderPage(encoderElement(0x10, items), before);
    QCOMPARE(int(engine.pageHasEncoder), 1);
    for (int k : keys)
        key(k);
    for (auto it = after.begin(); it != after.end(); ++it)
        QCOMPARE(int(readVariable(quint32(it.key()))), it.value());
    QCOMPARE(reportBytes(), reports);
    // Every key was taken.
    QCOMPARE(int(engineRuntime.encoderKeyCode), 0xFF);
}

void TestElementsEncoder::encoderSelectsAmongItsFirst256Items_data()
{
    QTest::addColumn<int>("start");  // the selected index at the start (variable 0x10)
    QTest::addColumn<QVector<int>>("keys");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("stepped");  // variable 0x40 after a key 1
    // 300 items, the 256th (index 255) steps 0x40; the selection is a byte: 256 items.
    QTest::newRow("Left from 0: the 256th item") << 0 << QVector<int>{1} << 255 << 1;
    QTest::newRow("Right from the 256th: back to 0") << 255 << QVector<int>{0} << 0 << 0;
    QTest::newRow("Right twice from 254: 255, then 0") << 254 << QVector<int>{0, 0} << 0 << 0;
    QTest::newRow("Right from 254 runs the 256th") << 254 << QVector<int>{0} << 255 << 1;
}

void TestElementsEncoder::encoderSelectsAmongItsFirst256Items()
{
    QFETCH(int, start);
    QFETCH(QVector<int>, keys);
    QFETCH(int, selected);
    QFETCH(int, stepped);
    startEncoderPage(craftedEncoder(0x10, 300, 255), {{0x10, start}, {0x40, 0}});
    QCOMPARE(int(engine.pageHasEncoder), 1);
    for (int k : keys)
        key(k);
    QCOMPARE(int(readVariable(0x10)), selected);
    key(2);
    QCOMPARE(int(readVariable(0x40)), stepped);
}

void TestElementsEncoder::encoderPageIconOfTheSelection_data()
{
    QTest::addColumn<int>("iconVariable");
    QTest::addColumn<int>("keyCode");
    // The icon (a plain RGB565 picture) shows for the value 0 only; the key moves its variable
    // to 1. Laid down on a page with an encoder, a plain icon is drawn into the restore copy
    // too, so that copy holds it. After the key the refresh's check pass draws the changed icon
    // as on any page first: out of range, its area gets the page picture back and, that not
    // being one of the encoder's passes, the page background goes into the restore copy under
    // it. The encoder's pass after it then draws the encoder's own icon as on any page (the
    // page picture again) and any other icon out of range from the restore copy, which by
    // now holds the page background: either way the icon is gone. (Had the check pass left the
    // restore copy alone, the icon of another variable would come back from it.)
    QTest::newRow("the encoder's own icon: its background back") << 0x10 << 0;
    QTest::newRow("an icon of another variable: the restore copy, cleared by the check pass") << 0x20 << 2;
}

void TestElementsEncoder::encoderPageIconOfTheSelection()
{
    QFETCH(int, iconVariable);
    QFETCH(int, keyCode);
    namespace ic = rec::icon;
    const QRgb red = qRgb(255, 0, 0);
    const QByteArray icon = displayRecord(pelmora::elements::Icon,
                                          payloadOf(ic::layout, {{ic::writeAddr, quint32(iconVariable)},
                                                                 {ic::x, 10},
                                                                 {ic::y, 10},
                                                                 {ic::overlay, kNone}}));
    // Item 0: key 1 writes 1 into 0x20; Right selects item 1.
    const QByteArray encoder = encoderElement(0x10, {actionItem(QString(), {{0x20, 1}}, false),
                                                     editItem(0x21, 0, 9, 1), editItem(0x22, 0, 9, 1)});
    startKindPages({{encoder + icon, {}, {}}, {}, {}}, {{20, 20, red}}, false);
    switchPage(0);
    QCOMPARE(int(engine.pageHasEncoder), 1);
    const auto restoredAt = [](int x, int y) { return engine.layers.restoreLayer.pixel(x, y) | 0xFF000000; };
    QCOMPARE(shownAt(15, 15), shownColour(red));
    QCOMPARE(restoredAt(15, 15), shownColour(red));
    key(keyCode);
    QCOMPARE(int(readVariable(quint32(iconVariable))), 1);
    const QRgb page = rgb565ToArgb(kPageColour565) | 0xFF000000;
    QCOMPARE(restoredAt(15, 15), page);
    QCOMPARE(shownAt(15, 15), page);
    QCOMPARE(shownAt(35, 35), page);
}

// The second pass over an encoder page's icons: an icon of another variable whose value is out
// of range draws nothing, while the icon of the encoder's own variable is drawn as on any page and
// gives its area its background back, over what an icon before it in the list drew there.
void TestElementsEncoder::encoderOwnIconClearsItsAreaInTheSecondPass()
{
    namespace ic = rec::icon;
    const QRgb red = qRgb(255, 0, 0);
    const auto iconAt = [](int variable, int xy, int shownFor) {
        return displayRecord(pelmora::elements::Icon,
                             payloadOf(ic::layout, {{ic::writeAddr, quint32(variable)},
                                                    {ic::x, quint32(xy)},
                                                    {ic::y, quint32(xy)},
                                                    {ic::minDisplayID, quint32(shownFor)},
                                                    {ic::maxDisplayID, quint32(shownFor)},
                                                    {ic::overlay, kNone}}));
    };
    const QByteArray encoder = encoderElement(0x10, {editItem(0x21, 0, 9, 1), editItem(0x22, 0, 9, 1)});
    const QRgb page = rgb565ToArgb(kPageColour565) | 0xFF000000;
    // 0x20 and 0x30 hold 0 and 0x10 (the encoder's) holds its selection 0: the icon of 0x20 is
    // shown at 20..39; the out-of-range icons, shown for 1 only, cover 10..29.
    struct Case {
        int variable;
        QRgb at25;
    };
    for (const Case &c : {Case{0x10, page}, Case{0x30, shownColour(red)}}) {
        startKindPages({{encoder + iconAt(0x20, 20, 0) + iconAt(c.variable, 10, 1), {}, {}}, {}, {}}, {{20, 20, red}},
                       false);
        switchPage(0);
        QCOMPARE(int(engine.pageHasEncoder), 1);
        QCOMPARE(shownAt(15, 15), page);
        QCOMPARE(shownAt(25, 25), c.at25);
        QCOMPARE(shownAt(35, 35), shownColour(red));
    }
}

void TestElementsEncoder::onlyTheFirstEncoderRuns()
{
    const QStringList two{editItem(0x21, 0, 9, 1), editItem(0x22, 0, 9, 1)};
    const QByteArray second = encoderElement(0x11, {stepItem(0x20, 0, 10, 1, true, false)});
    startEncoderPage(encoderElement(0x10, two) + second, {{0x10, 1}, {0x11, 0}});
    key(0);
    QCOMPARE(int(readVariable(0x10)), 0);
    QCOMPARE(int(readVariable(0x11)), 0);
    key(2);
    QCOMPARE(int(readVariable(0x20)), 0);  // key 1 ran the first encoder's edit item only
    key(0);
    QCOMPARE(int(readVariable(0x21)), 1);
}

void TestElementsEncoder::encoderActionGoesToItsPage()
{
    // The action's page; a page beyond the page count only refreshes.
    startEncoderPage(encoderElement(0x10, {actionItem(QStringLiteral("2"), {{0x30, 5}}, false),
                                           actionItem(QStringLiteral("7"), {{0x31, 6}}, false)}),
                     {{0x10, 1}});
    key(2);
    QCOMPARE(int(readVariable(0x31)), 6);
    QCOMPARE(int(engine.currentPage), 0);
    key(1);
    key(2);
    QCOMPARE(int(readVariable(0x30)), 5);
    QCOMPARE(int(engine.currentPage), 2);
    // Page 2 has no encoder: keys are not acted on. The first page's encoder would select
    // item 1 (Right) and run it (key 1), writing 6 into 0x31 and staying; it has gone with its
    // page.
    QCOMPARE(int(engine.pageHasEncoder), 0);
    writeVariable(0x31, 0);
    key(0);
    key(2);
    QCOMPARE(int(readVariable(0x10)), 0);
    QCOMPARE(int(readVariable(0x31)), 0);
    QCOMPARE(int(engine.currentPage), 2);
}

QTEST_GUILESS_MAIN(TestElementsEncoder)
#include "tst_elements_encoder.moc"
