// The payload field lists of the built kinds: every field written through putField reads
// back through getField, touching no byte outside it; each layout's fields fit its payload
// without overlapping; the parameter block ends where the overlay pair begins; vice
// offsets and the number fields that number and pngNumber share.
#include "shared/kindrecords.h"

#include "shared/elementrecords.h"

#include <QtTest>

#include <vector>

using namespace pelmora::records;

Q_DECLARE_METATYPE(const Layout *)

namespace {

// Every kind's field list: the 20 display kinds, then the 12 touch kinds.
const Layout *const kLayouts[] = {
    &label::layout,     &number::layout,     &icon::layout,      &pngNumber::layout, &gif::layout,
    &rtc::layout,       &qrcode::layout,     &analogClock::layout, &textroll::layout, &wav::layout,
    &progress::layout,  &rProgress::layout,  &curve::layout,     &encoder::layout,   &bitIcon::layout,
    &uitimer::layout,   &autoVar::layout,    &needle::layout,    &camera::layout,    &video::layout,
    &button::layout,    &keypad::layout,     &varAdj::layout,    &slider::layout,    &kbkey::layout,
    &slmenu::layout,    &rtouch::layout,     &popbox::layout,    &enkeyB::layout,    &cnkeyB::layout,
    &batVar::layout,    &slidemenuPro::layout};

const Layout *layoutNamed(const char *kind)
{
    for (const Layout *l : kLayouts)
        if (QByteArray(l->kind) == kind)
            return l;
    return nullptr;
}

// The first byte that a field shares with an earlier one, named ("b overlaps a at byte 3");
// empty when the fields share no byte. The fields lie in the payload (checked before).
QString firstOverlap(const Layout &layout)
{
    std::vector<int> owner(size_t(layout.payloadLength), -1);
    for (int i = 0; i < layout.fieldCount; ++i) {
        const Field &f = layout.fields[i];
        for (int v = 0; v < f.count; ++v)
            for (int k = 0; k < f.width; ++k) {
                const int at = f.offset + v * f.stride + k;
                const int earlier = owner[size_t(at)];
                if (earlier >= 0)
                    return QStringLiteral("%1 overlaps %2 at byte %3")
                        .arg(QLatin1String(f.name), QLatin1String(layout.fields[earlier].name))
                        .arg(at);
                owner[size_t(at)] = i;
            }
    }
    return QString();
}

constexpr uchar kFill = 0xA5;

quint32 widthMask(int width)
{
    return width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
}

}  // namespace

class TestKindRecords : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void overlapsAreNamed_data();
    void overlapsAreNamed();
    void everyKindHasItsList();
    void fieldRoundTrip_data();
    void fieldRoundTrip();
    void readsPastAvailableAsZero();
    void viceField_data();
    void viceField();
    void numberFields_data();
    void numberFields();
};

void TestKindRecords::overlapsAreNamed_data()
{
    QTest::addColumn<int>("offset");  // of a one-byte field "probe" after the fields below
    QTest::addColumn<QString>("message");
    // "word" holds bytes 0-1; "list" three values at 3, 5, 7.
    QTest::newRow("in the gap") << 2 << QString();
    QTest::newRow("between two values") << 4 << QString();
    QTest::newRow("a word's second byte") << 1 << QStringLiteral("probe overlaps word at byte 1");
    QTest::newRow("a repeated field's last value") << 7 << QStringLiteral("probe overlaps list at byte 7");
}

void TestKindRecords::overlapsAreNamed()
{
    QFETCH(int, offset);
    QFETCH(QString, message);
    const Field fields[] = {{"word", 0, 2}, {"list", 3, 1, 3, 2}, {"probe", offset, 1}};
    const Layout crafted{"crafted", 8, 0, -1, fields, 3};
    QCOMPARE(firstOverlap(crafted), message);
}

void TestKindRecords::layout_data()
{
    QTest::addColumn<const Layout *>("layout");
    for (const Layout *l : kLayouts)
        QTest::newRow(l->kind) << l;
}

void TestKindRecords::layout()
{
    QFETCH(const Layout *, layout);
    QVERIFY(layout->fieldCount > 0);
    for (int i = 0; i < layout->fieldCount; ++i) {
        const Field &f = layout->fields[i];
        QVERIFY2(f.width >= 1 && f.width <= 4, f.name);
        QVERIFY2(f.count >= 1 && f.stride >= 0, f.name);
        QVERIFY2(f.offset >= 0 && f.end() <= layout->payloadLength, f.name);
    }
    const QString overlap = firstOverlap(*layout);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    // The block, where the kind has one, holds the payload up to the overlay pair, or all of it.
    if (layout->blockCount > 0)
        QCOMPARE(layout->blockCount, layout->overlayOffset >= 0 ? layout->overlayOffset : layout->payloadLength);
    if (layout->overlayOffset >= 0 && layout != &number::layout) {
        bool found = false;
        for (int i = 0; i < layout->fieldCount; ++i)
            if (QByteArray(layout->fields[i].name) == "overlay") {
                QCOMPARE(layout->fields[i].offset, layout->overlayOffset);
                QCOMPARE(layout->fields[i].width, 2);
                found = true;
            }
        QVERIFY(found);
    }
}

// Each kind of the element kind tables has one field list, whose payload length is the
// table's (for the kinds whose payload grows, the table's fixed part at least).
void TestKindRecords::everyKindHasItsList()
{
    namespace er = pelmora::elements;
    QCOMPARE(int(std::size(kLayouts)), 32);
    int kinds = 0;
    for (int code = 0; code < 256; ++code) {
        if (const er::DisplayKindInfo *k = er::displayKind(code)) {
            const Layout *l = layoutNamed(k->prefix);
            QVERIFY2(l, k->prefix);
            if (k->variablePayload)
                QVERIFY2(l->payloadLength >= k->payloadLength, k->prefix);
            else
                QVERIFY2(l->payloadLength == k->payloadLength, k->prefix);
            ++kinds;
        }
        if (const er::TouchKindInfo *k = er::touchKind(code); k && !k->pageRecord) {
            const Layout *l = layoutNamed(k->prefix);
            QVERIFY2(l, k->prefix);
            QVERIFY2(l->payloadLength == k->payloadLength, k->prefix);
            ++kinds;
        }
    }
    QCOMPARE(kinds, 32);
}

void TestKindRecords::fieldRoundTrip_data()
{
    QTest::addColumn<const Layout *>("layout");
    QTest::addColumn<quint32>("seed");
    for (const Layout *l : kLayouts) {
        QTest::addRow("%s all ones", l->kind) << l << 0xFFFFFFFFu;
        QTest::addRow("%s distinct bytes", l->kind) << l << 0x00C3B2A1u;
        QTest::addRow("%s zero", l->kind) << l << 0u;
    }
}

// Each field, written alone into a filled payload, reads back its value cut to its width
// and leaves every other byte as it was.
void TestKindRecords::fieldRoundTrip()
{
    QFETCH(const Layout *, layout);
    QFETCH(quint32, seed);
    for (int i = 0; i < layout->fieldCount; ++i) {
        const Field &f = layout->fields[i];
        for (int v = 0; v < f.count; ++v) {
            std::vector<uchar> payload(size_t(layout->payloadLength), kFill);
            const quint32 value = seed ^ quint32(v * 0x010101);
            putField(payload.data(), f, value, v);
            QCOMPARE(getField(payload.data(), layout->payloadLength, f, v), value & widthMask(f.width));
            const int first = f.offset + v * f.stride;
            for (int k = 0; k < layout->payloadLength; ++k)
                if (k < first || k >= first + f.width)
                    QVERIFY2(payload[size_t(k)] == kFill, qPrintable(QStringLiteral("%1[%2] wrote byte %3")
                                                                         .arg(QLatin1String(f.name)).arg(v).arg(k)));
            // Little-endian: the low byte comes first.
            QCOMPARE(payload[size_t(first)], uchar(value & 0xFF));
        }
    }
}

void TestKindRecords::readsPastAvailableAsZero()
{
    const uchar payload[] = {0x11, 0x22, 0x33, 0x44};
    const Field colour{"colour", 1, 3};
    QCOMPARE(getField(payload, 4, colour), 0x443322u);
    QCOMPARE(getField(payload, 3, colour), 0x003322u);
    QCOMPARE(getField(payload, 1, colour), 0u);
    QCOMPARE(getField(payload, 0, Field{"first", 0, 1}), 0u);
    const Field repeated{"pair", 0, 2, 2, 2};
    QCOMPARE(getField(payload, 4, repeated, 1), 0x4433u);
    QCOMPARE(getField(payload, 3, repeated, 1), 0x0033u);
}

void TestKindRecords::viceField_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("overlayOffset");
    QTest::addColumn<int>("viceOffset");
    QTest::newRow("label static text after the overlay")
        << label::labelMode.offset << label::layout.overlayOffset << 24;
    QTest::newRow("label constant number") << label::constantNum.offset << label::layout.overlayOffset << 25;
    QTest::newRow("label flags before the overlay") << label::flags.offset << label::layout.overlayOffset << 23;
    QTest::newRow("first byte") << 0 << label::layout.overlayOffset << 0;
    QTest::newRow("kind without overlay") << textroll::opaque.offset << textroll::layout.overlayOffset << 27;
}

void TestKindRecords::viceField()
{
    QFETCH(int, offset);
    QFETCH(int, overlayOffset);
    QFETCH(int, viceOffset);
    const Field moved = pelmora::records::viceField(Field{"f", offset, 1}, overlayOffset);
    QCOMPARE(moved.offset, viceOffset);
    QCOMPARE(moved.width, 1);
}

void TestKindRecords::numberFields_data()
{
    QTest::addColumn<bool>("png");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("leadingZero");
    QTest::newRow("number centred, leading zeros") << false << 1 << true;
    QTest::newRow("number right, no leading zeros") << false << 2 << false;
    QTest::newRow("pngNumber left, leading zeros") << true << 0 << true;
    QTest::newRow("pngNumber highest alignment bits") << true << 0x7F << false;
}

// Both kinds write the same values at their own offsets; the one reader gives them back.
void TestKindRecords::numberFields()
{
    QFETCH(bool, png);
    QFETCH(int, alignment);
    QFETCH(bool, leadingZero);
    const NumberFieldSet &set = png ? kPngNumberFields : kNumberFields;
    const Layout &layout = png ? pngNumber::layout : number::layout;
    std::vector<uchar> payload(size_t(layout.payloadLength), 0);
    putField(payload.data(), set.writeAddr, 0xFEDC);
    putField(payload.data(), set.dataType, 0x83);
    putField(payload.data(), set.x, 0x1234);
    putField(payload.data(), set.y, 0xFFFF);
    putField(payload.data(), set.integerDigits, 42);
    putField(payload.data(), set.decimalDigits, 18);
    putField(payload.data(), set.alignment, alignmentByte(alignment, leadingZero));
    const NumberFields f = readNumberFields(payload.data(), layout.payloadLength, set);
    QCOMPARE(f.writeAddr, quint16(0xFEDC));
    QCOMPARE(f.dataType, quint8(0x83));
    QCOMPARE(f.x, 0x1234);
    QCOMPARE(f.y, 0xFFFF);
    QCOMPARE(f.integerDigits, 42);
    QCOMPARE(f.decimalDigits, 18);
    QCOMPARE(int(f.alignment), alignment);
    QCOMPARE(f.leadingZero, leadingZero);
}

QTEST_GUILESS_MAIN(TestKindRecords)
#include "tst_kindrecords.moc"
