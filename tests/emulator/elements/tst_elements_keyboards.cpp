// The keypad, the English and the Chinese keyboard driven through the engine queue: a touch on
// the input field (or the host's trigger) opens the keyboard page over the page, its kbkeys type
// at their release, enter stores and reports, and the pinyin lookup in the designer's table.
// Records are written through the shared field lists.

#include "emulator/elements/touchkinds/keyboardinput.h"
#include "emulator/elements/touchkinds/pinyin.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/kindrecords.h"
#include "tests/emulator/elements/keyboardrig.h"
#include "tests/emulator/engine/elementfixtures.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;

namespace rec = pelmora::records;

namespace {

// The variable address every field here writes to; putBytes and bytesAt take it in variables, so
// its bytes start at offset 0x40, and each expected report begins 0x41, 0x00 and then this
// address.
constexpr quint16 kWriteAddr = 0x20;
// Used as the keypad's left in hostTriggerOpensAtOnce. With it, a tap inside the field opens
// nothing, and only a host trigger equal to the top (7) opens the keypad.
constexpr quint16 kNone = 0xFFFF;
// Where the typed text stands: 2, 2 inside the keyboard picture.
constexpr int kTextX = kKeyboardX + 2;
constexpr int kTextY = kKeyboardY + 2;
// Advance of a printable character of the block font: its 4 columns of ink and 2 more.
constexpr int kAdvance = 6;

using Keys = QVector<quint16>;

// Keypad record fields that the tests vary. The defaults give data type 0x01 with 5 integer digits
// and no range check, type word 0x8002 (keypadEntry expects no host report with it), the field at
// 0, 0 and the keyboard on kKeyboardPage.
struct KeypadSetup {
    // Codes the rows use: 0x00 keeps the variable's high byte, 0x01 refuses a minus, 0x81 takes
    // one, 0x02 and 0x82 span two variables, 0x83 spans four, and 0x05 stores nothing.
    int dataType = 0x01;
    int integerDigit = 5;
    int decimalDigit = 0;
    // Only when set are minimum and maximum checked at enter. keypadEntry sets it whenever its
    // range column is not empty.
    bool limited = false;
    int minimum = 0;
    int maximum = 0;
    // 0xC002 in keypadReportsTheStoredBytes makes enter report the stored bytes. With the default
    // 0x8002, keypadEntry expects no report at all.
    quint16 typeWord = 0x8002;
    quint16 left = 0;
    quint16 top = 0;
    quint16 page = kKeyboardPage;
};

// Serialises a keypad field record through payloadOf and the shared record layout. The field
// covers left, top to kFieldRight, kFieldBottom. The keyboard is drawn at kKeyboardX, kKeyboardY,
// and the input text sits at 2, 2 inside it in the block font, with cells kCell wide.
QByteArray keypad(const KeypadSetup &s)
{
    namespace k = rec::keypad;
    return touchRecord(s.typeWord, payloadOf(k::layout, {{k::left, s.left},
                                                         {k::top, s.top},
                                                         {k::right, kFieldRight},
                                                         {k::bottom, kFieldBottom},
                                                         {k::writeAddr, kWriteAddr},
                                                         {k::dataType, quint32(s.dataType)},
                                                         {k::integerDigit, quint32(s.integerDigit)},
                                                         {k::decimalDigit, quint32(s.decimalDigit)},
                                                         {k::keypadX, kKeyboardX},
                                                         {k::keypadY, kKeyboardY},
                                                         {k::inputX, 2},
                                                         {k::inputY, 2},
                                                         {k::fontID, 0},
                                                         {k::fontWidth, kCell},
                                                         {k::cursorColour, 1},
                                                         {k::pageID, s.page},
                                                         {k::inputLimit, s.limited ? 1u : 0u},
                                                         {k::inputMax, quint32(s.maximum)},
                                                         {k::inputMin, quint32(s.minimum)},
                                                         {k::alignment, 0},
                                                         {k::fontColor, kInkColour}}));
}

// English keyboard record. wordLength counts variables, so the text holds 2 × wordLength bytes
// (wordLength 2 gives 4). inputMode 1 starts from the variable's current text, and displayFormat 1
// draws '*' for each character. The default type word 0xC009 reports at enter.
QByteArray enkeyB(int wordLength, int inputMode = 0, int displayFormat = 0, quint16 typeWord = 0xC009,
                  quint16 page = kKeyboardPage)
{
    namespace e = rec::enkeyB;
    return touchRecord(typeWord, payloadOf(e::layout, {{e::left, 0},
                                                       {e::top, 0},
                                                       {e::right, kFieldRight},
                                                       {e::bottom, kFieldBottom},
                                                       {e::writeAddr, kWriteAddr},
                                                       {e::wordLength, quint32(wordLength)},
                                                       {e::inputMode, quint32(inputMode)},
                                                       {e::fontID, 0},
                                                       {e::fontWidth, kCell},
                                                       {e::fontHeight, kCell},
                                                       {e::cursorColour, 1},
                                                       {e::fontColor, kInkColour},
                                                       {e::entryX, 2},
                                                       {e::entryY, 2},
                                                       {e::pageID, page},
                                                       {e::keyboardX, kKeyboardX},
                                                       {e::keyboardY, kKeyboardY},
                                                       {e::displayFormat, quint32(displayFormat)}}));
}

// Pinyin line at 2, 12 and candidate line at 2, 21 inside the keyboard; cells 8 + 2 wide.
constexpr int kPinyinY = kKeyboardY + 12;
// Candidate n's cell begins at kCandidateX + n × kCandidateCell. With kCell 8 that is 2 + 10n
// inside the keyboard, so candidate 2 starts at column 22.
constexpr int kCandidateX = kKeyboardX + 2;
constexpr int kCandidateY = kKeyboardY + 21;
constexpr int kCandidateCell = kCell + 2;

// Chinese keyboard record, always with type word 0xC00A. The input text is at 2, 2, the pinyin
// hint at 2, 12 and the candidate hint at 2, 21, with 2 columns between candidates. wordLength 3
// gives 6 bytes, room for three two-byte characters.
QByteArray cnkeyB(int wordLength, int displayMode = 0, quint16 page = kKeyboardPage)
{
    namespace c = rec::cnkeyB;
    return touchRecord(0xC00A, payloadOf(c::layout, {{c::left, 0},
                                                     {c::top, 0},
                                                     {c::right, kFieldRight},
                                                     {c::bottom, kFieldBottom},
                                                     {c::writeAddr, kWriteAddr},
                                                     {c::wordLength, quint32(wordLength)},
                                                     {c::displayMode, quint32(displayMode)},
                                                     {c::textFont, 0},
                                                     {c::textWidth, kCell},
                                                     {c::textHeight, kCell},
                                                     {c::pinyinFont, 0},
                                                     {c::pinyinWidth, kCell},
                                                     {c::pinyinHeight, kCell},
                                                     {c::cursorColour, 1},
                                                     {c::inputTextColor, kInkColour},
                                                     {c::inputTextX, 2},
                                                     {c::inputTextY, 2},
                                                     {c::hintColor, kInkColour},
                                                     {c::pinyinHintX, 2},
                                                     {c::pinyinHintY, 12},
                                                     {c::charHintX, 2},
                                                     {c::charHintY, 21},
                                                     {c::textSpacing, 2},
                                                     {c::pageID, page},
                                                     {c::keyboardX, kKeyboardX},
                                                     {c::keyboardY, kKeyboardY}}));
}

// The letters of a text as keys (letters carry their capital in the high byte).
Keys letters(const char *text)
{
    // Example: "a1-" gives 0x4161 for the 'a', with 'A' above 'a', then 0x0031 and 0x002D. The
    // quint8 cast keeps bytes of 0x80 and above from sign-extending into the high byte.
    Keys keys;
    for (const char *c = text; *c; ++c)
        keys.append(*c >= 'a' && *c <= 'z' ? quint16((*c - 0x20) << 8 | *c) : quint16(quint8(*c)));
    return keys;
}

// Variables are 16-bit words, so address 0x20 starts at byte 0x40. The bytes are written in order,
// high byte of each variable first, as the rows' expected values show.
void putBytes(quint16 address, const QByteArray &b) { writeVariableBytes(2u * address, b.constData(), b.size()); }

// count copies of one key code, for filling a buffer past its end.
Keys repeated(quint16 code, int count) { return Keys(count, code); }

// A syllable record of the pinyin table: letters, candidate offset (bytes) and count.
struct Syllable {
    // The syllable's letters up to its first zero byte, at most 7.
    QByteArray letters;
    // An offset of -1 and a count of 0 are what firstSyllable returns when no record matches.
    int offset = -1;
    int count = 0;
};
// The first record whose letters begin with `prefix`, read from the table bytes.
Syllable firstSyllable(const QByteArray &table, const QByteArray &prefix)
{
    // Records are 16 bytes, and the scan stops after 420 of them or at the table's end, whichever
    // comes first. Bytes 7 and 8 hold a big-endian index of two-byte characters, doubled here into
    // a byte offset (0x00, 0x10 gives 32). Bytes 9 and 10 hold the big-endian candidate count.
    for (int at = 0; at + 16 <= 420 * 16 && at + 16 <= table.size(); at += 16) {
        const QByteArray letters = table.mid(at, 7);
        if (letters.startsWith(prefix))
            return {letters.left(letters.indexOf('\0')), (quint8(table[at + 7]) << 8 | quint8(table[at + 8])) * 2,
                    quint8(table[at + 9]) << 8 | quint8(table[at + 10])};
    }
    // No record in range begins with the prefix.
    return {};
}

// The candidate page the keyboard holds: pageBytes bytes of the pinyin buffer. A full page is 8
// two-byte characters, 16 bytes.
QByteArray shownCandidates()
{
    const elements::PinyinState &p = elements::pinyinState();
    return QByteArray(reinterpret_cast<const char *>(p.buffer), p.pageBytes);
}

// Whether the text cell at (x, y) shows ink in its first column and none in its fifth.
bool inkedCell(const KeyboardRig &rig, int x, int y)
{
    // Both samples are taken on row y + 1. A printable glyph inks its first column and leaves
    // columns 4 and 5 blank, so column 5 is background for any drawn character. The check also
    // fails on a blank cell or on a cursor bar.
    return rig.shown(x, y + 1) == colourOf(kInkColour) && rig.shown(x + 5, y + 1) == colourOf(kKeyboardColour);
}

}  // namespace

// Each test slot builds its own KeyboardRig, drives touches and keys through it, and then reads
// the variables, the shared keyboard and pinyin state, hostReports and the drawn pixels.
class TestElementsKeyboards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keypadEntry_data();
    void keypadEntry();
    void keypadReportsTheStoredBytes_data();
    void keypadReportsTheStoredBytes();
    void keypadTextStaysInItsBuffer();
    void armedKeypadSurvivesTheKeyboardPagesTouchList();
    void hostTriggerOpensAtOnce();
    void keyboardWithoutItsPageStaysClosed_data();
    void keyboardWithoutItsPageStaysClosed();
    void keyboardReturnsToThePopupItWasOpenedFrom();
    void keysShowTheirPressedLookWhileHeld();
    void keypadShowsTheTypedText();
    void englishKeyboard_data();
    void englishKeyboard();
    void englishTextMaskedAndBoundedByItsBuffer();
    void cursorBlinksAfterTheText();
    void pinyinPagesThroughTheCandidates();
    void lettersMatchingNothing_data();
    void lettersMatchingNothing();
    void pickedCandidateEntersTheText();
    void chineseKeyboardKeys_data();
    void chineseKeyboardKeys();
};

void TestElementsKeyboards::initTestCase()
{
    // firstSyllable scans up to 420 records of 16 bytes, so the table must be longer than that for
    // its lookups to read real records.
    QVERIFY2(pinyinTable().size() > 420 * 16, "the designer's pinyin table is missing");
}

void TestElementsKeyboards::keypadEntry_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("integerDigit");
    QTest::addColumn<int>("decimalDigit");
    QTest::addColumn<QVector<int>>("range");  // empty: no limit
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("stillOpen");
    // Eight zero bytes, so the widest row (long long) compares against a known start.
    const QByteArray zero(8, '\0');
    // 0xF1 is enter. The rows also use 0xF2 (backspace) and 0xF0 (cancel).
    const Keys enter{0xF1};
    // The fourth integer digit and the second decimal are refused. "123.5" is stored scaled by
    // ten: 1235 = 0x04D3.
    QTest::newRow("3 + 1 digits: 1234.56 gives 123.5")
        << 0x01 << 3 << 1 << QVector<int>{} << zero << (letters("1234.56") + enter) << bytes({0x04, 0xD3}) << false;
    // With range -10..100, enter on -11 stores nothing and the keyboard stays on its page.
    QTest::newRow("-11 below -10: refused, open") << 0x81 << 3 << 0 << QVector<int>{-10, 100} << zero
                                                  << (letters("-11") + enter) << bytes({0, 0}) << true;
    // -10 as a 16-bit two's complement value is 0xFFF6.
    QTest::newRow("-10 stored as a short") << 0x81 << 3 << 0 << QVector<int>{-10, 100} << zero
                                           << (letters("-10") + enter) << bytes({0xFF, 0xF6}) << false;
    QTest::newRow("101 above 100: refused") << 0x01 << 3 << 0 << QVector<int>{-10, 100} << zero
                                            << (letters("101") + enter) << bytes({0, 0}) << true;
    // With no decimal places the point is ignored, so "5.7" is taken as 57.
    QTest::newRow("no decimals: the point does nothing")
        << 0x01 << 3 << 0 << QVector<int>{} << zero << (letters("5.7") + enter) << bytes({0, 57}) << false;
    QTest::newRow("minus after a digit does nothing")
        << 0x81 << 3 << 0 << QVector<int>{} << zero << (letters("5-") + enter) << bytes({0, 5}) << false;
    QTest::newRow("minus on an unsigned type does nothing")
        << 0x01 << 3 << 0 << QVector<int>{} << zero << (letters("-5") + enter) << bytes({0, 5}) << false;
    // The backspace removes the point, so "57" with one decimal place is stored as 570 = 0x023A.
    QTest::newRow("backspace on 5. removes the point")
        << 0x01 << 3 << 1 << QVector<int>{} << zero << (letters("5.") + Keys{0xF2} + letters("7") + enter)
        << bytes({0x02, 0x3A}) << false;
    QTest::newRow("backspace on a lone minus clears the sign")
        << 0x81 << 3 << 0 << QVector<int>{} << zero << (letters("-") + Keys{0xF2} + letters("5") + enter)
        << bytes({0, 5}) << false;
    // A point right after the minus is refused. "-5" with one decimal place stores -50 = 0xFFCE.
    QTest::newRow("a point needs a digit after the minus")
        << 0x81 << 3 << 1 << QVector<int>{} << zero << (letters("-.5") + enter) << bytes({0xFF, 0xCE}) << false;
    // 12.3 with two places is scaled by 100: 1230 = 0x04CE.
    QTest::newRow("12.3 with two places gives 1230")
        << 0x01 << 3 << 2 << QVector<int>{} << zero << (letters("12.3") + enter) << bytes({0x04, 0xCE}) << false;
    // Enter with no digits still writes, replacing 0x1234 with zero.
    QTest::newRow("empty enter stores 0") << 0x01 << 3 << 0 << QVector<int>{} << bytes({0x12, 0x34})
                                          << enter << bytes({0, 0}) << false;
    QTest::newRow("char keeps the high byte") << 0x00 << 3 << 0 << QVector<int>{} << bytes({0xAB, 0xCD})
                                              << (letters("42") + enter) << bytes({0xAB, 42}) << false;
    // 70000 = 0x00011170, high variable first.
    QTest::newRow("int over two variables") << 0x02 << 9 << 0 << QVector<int>{} << zero
                                            << (letters("70000") + enter) << bytes({0, 1, 0x11, 0x70}) << false;
    // -5 fills all eight bytes with its sign, ending in 0xFB.
    QTest::newRow("long long in range: the sign above")
        << 0x83 << 9 << 0 << QVector<int>{-100, 100} << zero << (letters("-5") + enter)
        << bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB}) << false;
    // Data type 0x05 leaves the variable as it was, even though the entry closes.
    QTest::newRow("bit type stores nothing") << 0x05 << 3 << 0 << QVector<int>{} << bytes({0x12, 0x34})
                                             << (letters("7") + enter) << bytes({0x12, 0x34}) << false;
    QTest::newRow("cancel stores nothing") << 0x01 << 3 << 0 << QVector<int>{} << bytes({0x12, 0x34})
                                           << (letters("7") + Keys{0xF0}) << bytes({0x12, 0x34}) << false;
}

// Runs one keypadEntry row. Each row taps the field, types its keys and then checks the stored
// bytes and whether the keypad is still open. The page shown must agree with the open state:
// kKeyboardPage while open, page 0 once closed.
void TestElementsKeyboards::keypadEntry()
{
    QFETCH(int, dataType);
    QFETCH(int, integerDigit);
    QFETCH(int, decimalDigit);
    QFETCH(QVector<int>, range);
    QFETCH(QByteArray, before);
    QFETCH(Keys, keys);
    QFETCH(QByteArray, stored);
    QFETCH(bool, stillOpen);
    KeypadSetup s;
    s.dataType = dataType;
    s.integerDigit = integerDigit;
    s.decimalDigit = decimalDigit;
    s.limited = !range.isEmpty();
    // QVector::value gives 0 past the end, so an empty range leaves minimum and maximum at 0 and
    // limited false.
    s.minimum = range.value(0);
    s.maximum = range.value(1);
    KeyboardRig rig;
    rig.start(keypad(s));
    // Written before the tap, so rows can show which bytes enter leaves alone (the char row's
    // 0xAB, the bit row's 0x1234).
    putBytes(kWriteAddr, before);
    rig.tap(5, 5);
    QVERIFY(rig.open(TouchKeypad));
    rig.keys(keys);
    QCOMPARE(rig.bytesAt(kWriteAddr, stored.size()), stored);
    QCOMPARE(rig.open(TouchKeypad), stillOpen);
    QCOMPARE(engine.currentPage, quint16(stillOpen ? kKeyboardPage : 0));
    QVERIFY(hostReports.isEmpty());  // 0x8002: no report
}

void TestElementsKeyboards::keypadReportsTheStoredBytes_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QByteArray>("report");
    // Each report is 0x41, 0x00, the write address, and then the bytes enter stored.
    const QByteArray head = bytes({0x41, 0x00, kWriteAddr});
    // -7 in 16 bits is 0xFFF9. The wider types repeat 0xFF above it.
    QTest::newRow("short") << 0x81 << head + bytes({0xFF, 0xF9});
    QTest::newRow("int") << 0x82 << head + bytes({0xFF, 0xFF, 0xFF, 0xF9});
    QTest::newRow("long long") << 0x83 << head + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF9});
    QTest::newRow("bit type: none") << 0x05 << QByteArray();
}

// Types "-7" and enter on a reporting keypad (0xC002). There must be exactly one report with the
// row's bytes, or none for the bit type.
void TestElementsKeyboards::keypadReportsTheStoredBytes()
{
    QFETCH(int, dataType);
    QFETCH(QByteArray, report);
    KeypadSetup s;
    s.dataType = dataType;
    s.typeWord = 0xC002;
    KeyboardRig rig;
    rig.start(keypad(s));
    rig.tap(5, 5);
    rig.keys(letters("-7") + Keys{0xF1});
    QCOMPARE(hostReports.size(), report.isEmpty() ? 0 : 1);
    if (!report.isEmpty())
        QCOMPARE(hostReports.first().bytes, report);
}

void TestElementsKeyboards::keypadTextStaysInItsBuffer()
{
    // 255 integer and 255 decimal digits would make a text of 511 bytes.
    KeypadSetup s;
    // 255 + 1 + 255 = 511 bytes would not fit, so the text stops at kInputTextSize. The 255 ones
    // fill indexes 0..254, the point goes at 255, and twos fill the rest. Keys past the buffer are
    // dropped and the keypad stays open.
    s.integerDigit = 255;
    s.decimalDigit = 255;
    KeyboardRig rig;
    rig.start(keypad(s));
    rig.tap(5, 5);
    rig.keys(repeated('1', 255) + letters(".") + repeated('2', 60));
    const elements::KeyboardState &k = elements::keyboardState();
    QCOMPARE(int(k.textLength), elements::kInputTextSize);
    QCOMPARE(int(k.inputText[254]), int('1'));
    QCOMPARE(int(k.inputText[255]), int('.'));
    QCOMPARE(int(k.inputText[elements::kInputTextSize - 1]), int('2'));
    // Backspace takes the last typed byte, not one past the buffer.
    rig.key(0xF2);
    // One byte shorter after the backspace, with the keypad still open.
    QCOMPARE(int(k.textLength), elements::kInputTextSize - 1);
    QVERIFY(rig.open(TouchKeypad));
}

// The touch that opens a keypad is taken at the press (touchBusy 1), but the keyboard opens only
// at the release. Once open, the page's touch list holds the keyboard's kbkeys and no keypad.
// Enter returns to page 0, the keypad is listed again, and the keyboard picture is no longer drawn
// at the text position.
void TestElementsKeyboards::armedKeypadSurvivesTheKeyboardPagesTouchList()
{
    KeyboardRig rig;
    rig.start(keypad(KeypadSetup()));
    QCOMPARE(int(touchTable(TouchKeypad)->count), 1);
    rig.touch(5, 5);
    QCOMPARE(int(touchTables.touchBusy), 1);  // armed: the touch is taken
    QVERIFY(!rig.open(TouchKeypad));
    rig.release();
    // The keyboard page's keys replaced the page's touch elements; the keypad is still armed.
    QVERIFY(rig.open(TouchKeypad));
    QCOMPARE(int(touchTable(TouchKeypad)->count), 0);
    QCOMPARE(int(touchTable(TouchKbkey)->count), keyCodes().size());
    QCOMPARE(int(touchTables.touchBusy), 0);
    rig.keys(letters("42") + Keys{0xF1});
    QCOMPARE(readVariable(kWriteAddr), quint16(42));
    // Closed: page 0 again with its keypad.
    QCOMPARE(engine.currentPage, quint16(0));
    QCOMPARE(int(touchTable(TouchKeypad)->count), 1);
    QCOMPARE(rig.shown(kTextX, kTextY), colourOf(kMainColour));
}

// A keypad whose left is kNone opens only by host trigger, and only when the trigger number
// matches its top. Opening clears the pending trigger, and the keyboard then types and stores as
// usual.
void TestElementsKeyboards::hostTriggerOpensAtOnce()
{
    KeypadSetup s;
    s.left = kNone;
    s.top = 7;
    KeyboardRig rig;
    rig.start(keypad(s));
    rig.tap(5, 5);
    QVERIFY(!rig.open(TouchKeypad));
    rig.hostTrigger(6);
    QVERIFY(!rig.open(TouchKeypad));
    rig.hostTrigger(7);
    QVERIFY(rig.open(TouchKeypad));
    QCOMPARE(hostTrigger.pending, quint8(0));
    rig.keys(letters("3") + Keys{0xF1});
    QCOMPARE(readVariable(kWriteAddr), quint16(3));
}

void TestElementsKeyboards::keyboardWithoutItsPageStaysClosed_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("field");
    KeypadSetup s;
    // kKeyboardPage must exist. Page 4 is past the rig's pages 0..3, so each row points its
    // keyboard at a page that is missing.
    s.page = 4;  // pages 0..3
    QTest::newRow("keypad") << int(TouchKeypad) << keypad(s);
    QTest::newRow("enkeyB") << int(TouchEnkeyB) << enkeyB(4, 0, 0, 0xC009, 4);
    QTest::newRow("cnkeyB") << int(TouchCnkeyB) << cnkeyB(4, 0, 4);
}

// With the page missing, the tap neither opens the keyboard nor holds the touch. The page stays 0
// with the field still listed, and nothing is drawn where the typed text would go.
void TestElementsKeyboards::keyboardWithoutItsPageStaysClosed()
{
    QFETCH(int, code);
    QFETCH(QByteArray, field);
    KeyboardRig rig;
    rig.start(field);
    rig.tap(5, 5);
    QVERIFY(!rig.open(code));
    QCOMPARE(int(touchTables.touchBusy), 0);
    QCOMPARE(engine.currentPage, quint16(0));
    QCOMPARE(int(touchTable(code)->count), 1);
    QCOMPARE(rig.shown(kTextX, kTextY), colourOf(kMainColour));
}

// The rig here starts on kPopupPage. The field is hit only at its moved position, and the earlier
// tap at 5, 5 opens nothing. Enter, and later cancel, return to the popup page with the popup
// still open, its colour redrawn and the field listed again.
void TestElementsKeyboards::keyboardReturnsToThePopupItWasOpenedFrom()
{
    KeyboardRig rig;
    rig.start(enkeyB(4), false, true);
    QCOMPARE(engine.currentPage, kPopupPage);
    // The field moved with the pop-up: 0..19 x 0..9 is now 20..39 x 30..39.
    rig.tap(5, 5);
    QVERIFY(!rig.open(TouchEnkeyB));
    rig.tap(kPopupX + 5, kPopupY + 5);
    QVERIFY(rig.open(TouchEnkeyB));
    QCOMPARE(engine.currentPage, kKeyboardPage);
    rig.keys(letters("ab") + Keys{0xF1});
    // "ab" in 4 bytes of room: the two letters and then two zero bytes.
    QCOMPARE(rig.bytesAt(kWriteAddr, 4), bytes({0x61, 0x62, 0, 0}));
    QCOMPARE(engine.currentPage, kPopupPage);
    QCOMPARE(engine.popupWindow.open, quint8(1));
    QCOMPARE(rig.shown(kPopupX + 1, kPopupY + 1), colourOf(kPopupColour));
    QCOMPARE(int(touchTable(TouchEnkeyB)->count), 1);
    rig.tap(kPopupX + 5, kPopupY + 5);
    QVERIFY(rig.open(TouchEnkeyB));
    rig.key(0xF0);
    QCOMPARE(engine.currentPage, kPopupPage);
}

// A held key shows kPressedColour while a second touch is ignored. The key types at its release.
// kKeyWithoutLook keeps the keyboard colour while held but still types its '9', so the text
// becomes "19".
void TestElementsKeyboards::keysShowTheirPressedLookWhileHeld()
{
    KeyboardRig rig;
    rig.start(keypad(KeypadSetup()));
    rig.tap(5, 5);
    // Before any key is touched, the keyboard's bottom-left pixel shows the plain keyboard colour.
    QCOMPARE(rig.shown(kKeyboardX + 1, kKeyboardY + kKeyboardHeight - 1), colourOf(kKeyboardColour));
    const QPoint one = keyPoint('1');
    rig.touch(one.x(), one.y());
    QCOMPARE(rig.shown(one.x(), one.y()), colourOf(kPressedColour));
    // A second key touched while one is held takes nothing.
    const QPoint two = keyPoint('2');
    rig.touch(two.x(), two.y());
    QCOMPARE(rig.shown(two.x(), two.y()), colourOf(kKeyboardColour));
    rig.release();
    QCOMPARE(rig.shown(one.x(), one.y()), colourOf(kKeyboardColour));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(elements::keyboardState().inputText)), QByteArray("1"));
    // A key without a pressed look acts all the same.
    const QPoint nine = keyPoint(kKeyWithoutLook);
    rig.touch(nine.x(), nine.y());
    QCOMPARE(rig.shown(nine.x(), nine.y()), colourOf(kKeyboardColour));
    rig.release();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(elements::keyboardState().inputText)), QByteArray("19"));
}

// Opening draws the cursor (colour 0xFFFF) at the text start, with the width of the font's '|'.
// Each typed digit inks one 6-column cell, and backspace blanks the last cell again.
void TestElementsKeyboards::keypadShowsTheTypedText()
{
    KeyboardRig rig;
    rig.start(keypad(KeypadSetup()));
    rig.tap(5, 5);
    // The cursor stands at the input's start, as wide as the font's '|'.
    QCOMPARE(rig.shown(kTextX, kTextY + 1), colourOf(0xFFFF));
    QCOMPARE(int(engineRuntime.inputCursor.cursorWidth), kBarWidth);
    rig.keys(letters("12"));
    QVERIFY(inkedCell(rig, kTextX, kTextY));
    QVERIFY(inkedCell(rig, kTextX + kAdvance, kTextY));
    // Column 13 past the text start, just after the two cells, is background.
    QCOMPARE(rig.shown(kTextX + 2 * kAdvance + 1, kTextY + 1), colourOf(kKeyboardColour));
    rig.key(0xF2);
    QCOMPARE(rig.shown(kTextX + kAdvance, kTextY + 1), colourOf(kKeyboardColour));
}

void TestElementsKeyboards::englishKeyboard_data()
{
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QByteArray>("before");  // the variables from writeAddr on
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("report");  // empty: none
    // Twelve bytes of 0xEE show which bytes a row writes. The bytes after each row's written part
    // must still be 0xEE.
    const QByteArray marks(12, char(0xEE));
    const QByteArray head = bytes({0x41, 0x00, kWriteAddr});
    const Keys enter{0xF1};
    // Enter stores the text followed by two zero bytes. The report carries whole variables: "ab"
    // fills one variable, so no zero is sent.
    QTest::newRow("ab") << 4 << 0 << marks << (letters("ab") + enter)
                        << bytes({0x61, 0x62, 0, 0}) + marks.mid(4) << head + bytes({0x61, 0x62});
    // Three bytes need two variables, so the report pads with one zero while the store still
    // writes two.
    QTest::newRow("abc sends whole variables") << 4 << 0 << marks << (letters("abc") + enter)
                                               << bytes({0x61, 0x62, 0x63, 0, 0}) + marks.mid(5)
                                               << head + bytes({0x61, 0x62, 0x63, 0});
    // An empty text stores two zeros and reports the head alone.
    QTest::newRow("empty") << 4 << 0 << marks << enter << bytes({0, 0}) + marks.mid(2) << head;
    // 0xF3 toggles shift. The first 'a' takes its high byte 0x41, and the second 0xF3 turns shift
    // off again.
    QTest::newRow("shift enters the high byte") << 4 << 0 << marks << (Keys{0xF3} + letters("a") + Keys{0xF3}
                                                                       + letters("a") + enter)
                                                << bytes({0x41, 0x61, 0, 0}) + marks.mid(4)
                                                << head + bytes({0x41, 0x61});
    // wordLength 2 holds 4 bytes: the fifth letter is dropped, and a full buffer gets no
    // terminating zeros.
    QTest::newRow("wordLength 2: a fifth is dropped, no zeros after the string")
        << 2 << 0 << marks << (letters("abcde") + enter) << bytes({0x61, 0x62, 0x63, 0x64}) + marks.mid(4)
        << head + bytes({0x61, 0x62, 0x63, 0x64});
    QTest::newRow("three of four bytes: one zero") << 2 << 0 << marks << (letters("abc") + enter)
                                                   << bytes({0x61, 0x62, 0x63, 0}) + marks.mid(4)
                                                   << head + bytes({0x61, 0x62, 0x63, 0});
    QTest::newRow("backspace") << 4 << 0 << marks << (letters("ab") + Keys{0xF2} + enter)
                               << bytes({0x61, 0, 0}) + marks.mid(3) << head + bytes({0x61, 0});
    QTest::newRow("backspace on empty") << 4 << 0 << marks << (Keys{0xF2} + letters("a") + enter)
                                        << bytes({0x61, 0, 0}) + marks.mid(3) << head + bytes({0x61, 0});
    // 0xF5 empties the text, so only the 'c' typed after it is stored.
    QTest::newRow("clear") << 4 << 0 << marks << (letters("ab") + Keys{0xF5} + letters("c") + enter)
                           << bytes({0x63, 0, 0}) + marks.mid(3) << head + bytes({0x63, 0});
    QTest::newRow("0xF4 does nothing") << 4 << 0 << marks << (Keys{0xF4} + letters("a") + enter)
                                       << bytes({0x61, 0, 0}) + marks.mid(3) << head + bytes({0x61, 0});
    // Cancel writes nothing and sends no report.
    QTest::newRow("cancel") << 4 << 0 << marks << (letters("ab") + Keys{0xF0}) << marks << QByteArray();
    // With inputMode 1 the text starts as the variable's "hi", and the typed 'x' is appended to
    // it.
    QTest::newRow("starts with the variable's text") << 4 << 1 << bytes({0x68, 0x69, 0, 0}) + marks.mid(4)
                                                     << (letters("x") + enter)
                                                     << bytes({0x68, 0x69, 0x78, 0, 0}) + marks.mid(5)
                                                     << head + bytes({0x68, 0x69, 0x78, 0});
    // Only "h" is taken. The two zeros written after it replace the 0x80 and the 0x69, and bytes 3
    // and 4 were zero already.
    QTest::newRow("a byte of 0x80 ends the text taken")
        << 4 << 1 << bytes({0x68, 0x80, 0x69, 0, 0}) + marks.mid(5) << enter
        << bytes({0x68, 0, 0, 0, 0}) + marks.mid(5) << head + bytes({0x68, 0});
}

// Each row opens the English keyboard, types its keys and must end with the keyboard closed and
// page 0 shown. The row's bytes must be stored, and exactly its report (or none) must be sent.
void TestElementsKeyboards::englishKeyboard()
{
    QFETCH(int, wordLength);
    QFETCH(int, inputMode);
    QFETCH(QByteArray, before);
    QFETCH(Keys, keys);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, report);
    KeyboardRig rig;
    rig.start(enkeyB(wordLength, inputMode));
    putBytes(kWriteAddr, before);
    rig.tap(5, 5);
    QVERIFY(rig.open(TouchEnkeyB));
    rig.keys(keys);
    QVERIFY(!rig.open(TouchEnkeyB));
    QCOMPARE(engine.currentPage, quint16(0));
    QCOMPARE(rig.bytesAt(kWriteAddr, after.size()), after);
    QCOMPARE(hostReports.size(), report.isEmpty() ? 0 : 1);
    if (!report.isEmpty())
        QCOMPARE(hostReports.first().bytes, report);
}

void TestElementsKeyboards::englishTextMaskedAndBoundedByItsBuffer()
{
    // wordLength 200 would take 400 bytes: the text stops at its 300-byte buffer.
    KeyboardRig rig;
    // Type word 0x8009 and displayFormat 1: the text is shown masked.
    rig.start(enkeyB(200, 0, 1, 0x8009));
    const QByteArray marks(420, char(0xEE));
    putBytes(kWriteAddr, marks);
    rig.tap(5, 5);
    rig.keys(letters("ab"));
    // Masked: '*' has 3 columns of ink where 'a' has 4.
    QCOMPARE(rig.shown(kTextX + 2, kTextY + 1), colourOf(kInkColour));
    QCOMPARE(rig.shown(kTextX + 3, kTextY + 1), colourOf(kKeyboardColour));
    // 310 more 'c's overrun the buffer. Only 298 fit after "ab", and enter then writes two zeros
    // at bytes 300 and 301.
    rig.keys(repeated(letters("c").first(), 310) + Keys{0xF1});
    const QByteArray stored = rig.bytesAt(kWriteAddr, 420);
    QCOMPARE(stored.left(2), QByteArray("ab"));
    QCOMPARE(stored.mid(2, 298), QByteArray(298, 'c'));
    QCOMPARE(stored.mid(300, 2), QByteArray(2, '\0'));
    // Bytes from 302 on keep their marks, although wordLength 200 would reach byte 400.
    QCOMPARE(stored.mid(302), marks.mid(302));
}

// Opens with "ab" taken from the variable and the cursor drawn after it. After 60 ticks the cursor
// is still drawn, and the 61st tick hides it. Typing 'c' and another 61 ticks show the cursor one
// advance further on, with c's cell inked.
void TestElementsKeyboards::cursorBlinksAfterTheText()
{
    KeyboardRig rig;
    rig.start(enkeyB(4, 1));
    putBytes(kWriteAddr, QByteArray("ab\0\0", 4));
    rig.tap(5, 5);
    // Opened with the variable's text: the cursor stands after it.
    const int after = kTextX + 2 * kAdvance;
    QCOMPARE(rig.shown(after, kTextY + 1), colourOf(0xFFFF));
    const EngineRequest ticks(EngineRequest::DeviceTick, 0, 60);
    rig.frame({ticks});
    QCOMPARE(rig.shown(after, kTextY + 1), colourOf(0xFFFF));  // 60 ticks: not yet
    rig.frame({EngineRequest::deviceTick()});
    QCOMPARE(rig.shown(after, kTextY + 1), colourOf(kKeyboardColour));
    rig.key(letters("c").first());
    rig.frame({ticks, EngineRequest::deviceTick()});
    // Drawn again after the longer text; the text's own cells keep their ink.
    QCOMPARE(rig.shown(after + kAdvance, kTextY + 1), colourOf(0xFFFF));
    QVERIFY(inkedCell(rig, after, kTextY));
}

void TestElementsKeyboards::pinyinPagesThroughTheCandidates()
{
    const QByteArray table = pinyinTable();
    // Needs more than 8 candidates, so there is a second page to step to.
    const Syllable ai = firstSyllable(table, "ai");
    QVERIFY(ai.count > 8);
    KeyboardRig rig;
    rig.start(cnkeyB(20), true);
    rig.tap(5, 5);
    QVERIFY(rig.open(TouchCnkeyB));
    rig.keys(letters("ai"));
    const elements::PinyinState &p = elements::pinyinState();
    QCOMPARE(int(p.letterCount), 2);
    QCOMPARE(int(p.candidateCount), ai.count);
    // The first page is the first 16 bytes at the syllable's candidate offset.
    QCOMPARE(shownCandidates(), table.mid(ai.offset, 16));
    // The letters on the pinyin line.
    QVERIFY(inkedCell(rig, kTextX, kPinyinY));
    QVERIFY(inkedCell(rig, kTextX + kAdvance, kPinyinY));
    // Pages of 8 candidates, rounded up: a count of 19 gives 3 pages.
    const int pages = (ai.count + 7) / 8;
    // 0xF8 is pressed pages + 1 times. Paging stops at the last page, index pages - 1.
    for (int page = 1; page < pages + 2; ++page)
        rig.key(0xF8);
    QCOMPARE(int(p.candidatePage), pages - 1);
    // The last page holds what is left. For a count of 19 that is 3 candidates, 6 bytes, starting
    // 32 bytes in.
    QCOMPARE(shownCandidates(), table.mid(ai.offset + 16 * (pages - 1), 2 * (ai.count - 8 * (pages - 1))));
    // 0xF7 steps back one page, which is full again.
    rig.key(0xF7);
    QCOMPARE(int(p.candidatePage), pages - 2);
    QCOMPARE(int(p.pageBytes), 16);
    // Backspace removes a letter and searches again; without letters the line is erased.
    rig.key(0xF2);
    const Syllable a = firstSyllable(table, "a");
    QCOMPARE(int(p.letterCount), 1);
    QCOMPARE(int(p.candidateCount), a.count);
    QCOMPARE(int(p.candidatePage), 0);
    // With no letters left, the candidates are cleared and both the candidate line and the pinyin
    // line are erased.
    rig.key(0xF2);
    QCOMPARE(int(p.candidateCount), 0);
    QCOMPARE(rig.shown(kCandidateX, kCandidateY + 1), colourOf(kKeyboardColour));
    QCOMPARE(rig.shown(kTextX, kPinyinY + 1), colourOf(kKeyboardColour));
}

void TestElementsKeyboards::lettersMatchingNothing_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("taken");
    // No syllable begins with i: the record of j lies above it.
    QTest::newRow("i: nothing, no second letter") << QByteArray("ia") << QByteArray("i");
    // z then z: no z syllable goes on with z; the search runs to the end of the records.
    QTest::newRow("zz at the table's end: no old candidates") << QByteArray("zza") << QByteArray("zz");
}

// Types each row's letters on the Chinese keyboard. The pinyin letters must be only the row's
// taken part, with no candidates. The candidate line must show four cells and nothing after them.
// A tap on that line must leave the text empty.
void TestElementsKeyboards::lettersMatchingNothing()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, taken);
    KeyboardRig rig;
    rig.start(cnkeyB(20), true);
    rig.tap(5, 5);
    rig.keys(letters(typed.constData()));
    const elements::PinyinState &p = elements::pinyinState();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(p.letters), p.letterCount), taken);
    QCOMPARE(int(p.candidateCount), 0);
    // N, u, l, l in the candidate box: four cells, nothing after them.
    for (int n = 0; n < 4; ++n)
        QVERIFY(inkedCell(rig, kCandidateX + n * kAdvance, kCandidateY));
    QCOMPARE(rig.shown(kCandidateX + 4 * kAdvance, kCandidateY + 1), colourOf(kKeyboardColour));
    // A touch on the candidate line picks nothing.
    rig.tap(kCandidateX + 4, kCandidateY + 4);
    QCOMPARE(int(elements::keyboardState().textLength), 0);
}

void TestElementsKeyboards::pickedCandidateEntersTheText()
{
    const QByteArray table = pinyinTable();
    const Syllable ai = firstSyllable(table, "ai");
    KeyboardRig rig;
    // wordLength 3: the text has 6 bytes, room for three two-byte characters.
    rig.start(cnkeyB(3), true);
    rig.tap(5, 5);
    rig.keys(letters("ai"));
    // Candidate 2's cell: x strictly inside (2 + 2 x 10, 2 + 3 x 10).
    const int x = kCandidateX + 2 * kCandidateCell;
    rig.tap(x, kCandidateY + 4);
    QCOMPARE(int(elements::keyboardState().textLength), 0);  // on the edge: outside
    rig.tap(x + 1, kCandidateY + 4);
    const elements::KeyboardState &k = elements::keyboardState();
    // Candidate 2's two bytes lie 4 bytes past the syllable's offset.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(k.inputText), k.textLength), table.mid(ai.offset + 4, 2));
    // Picking clears the pinyin letters and leaves no key held.
    QCOMPARE(int(elements::pinyinState().letterCount), 0);
    QCOMPARE(int(k.keyPressed), 0);
    // The lines are erased at the release.
    QCOMPARE(rig.shown(kTextX, kPinyinY + 1), colourOf(kKeyboardColour));
    // 6 bytes of room: two more characters, the third not.
    rig.keys(letters("ai"));
    rig.tap(x + 1, kCandidateY + 4);
    rig.keys(letters("ai"));
    rig.tap(kCandidateX + 1, kCandidateY + 4);
    QCOMPARE(int(k.textLength), 6);
    rig.keys(letters("ai"));
    rig.tap(kCandidateX + 1, kCandidateY + 4);
    QCOMPARE(int(k.textLength), 6);
    // Backspace on a two-byte character takes both bytes.
    rig.key(0xF2);  // the letters first
    rig.key(0xF2);
    rig.key(0xF2);
    QCOMPARE(int(k.textLength), 4);
    // Marks over 10 bytes show where enter stops: 4 text bytes and 2 zeros, with 4 marks left.
    putBytes(kWriteAddr, QByteArray(10, char(0xEE)));
    rig.key(0xF1);
    const QByteArray text = table.mid(ai.offset + 4, 2) + table.mid(ai.offset + 4, 2);
    QCOMPARE(rig.bytesAt(kWriteAddr, 10), text + QByteArray(2, '\0') + QByteArray(4, char(0xEE)));
    QCOMPARE(hostReports.size(), 1);
    // Four text bytes fill two whole variables, so the report carries no zero.
    QCOMPARE(hostReports.first().bytes, bytes({0x41, 0, kWriteAddr}) + text);
}

void TestElementsKeyboards::chineseKeyboardKeys_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("report");
    const QByteArray head = bytes({0x41, 0, kWriteAddr});
    const Keys enter{0xF1};
    // An empty Chinese entry reports two zero bytes where the English keyboard reports the head
    // alone.
    QTest::newRow("empty enter sends two zeros") << enter << QByteArray(2, '\0') << head + QByteArray(2, '\0');
    // 0xF4 switches to direct input, so letters enter the text instead of the pinyin line.
    QTest::newRow("direct input enters a") << (Keys{0xF4} + letters("a") + enter) << bytes({0x61, 0, 0})
                                           << head + bytes({0x61, 0});
    QTest::newRow("shift enters A") << (Keys{0xF3} + letters("a") + enter) << bytes({0x41, 0, 0})
                                    << head + bytes({0x41, 0});
    // After direct input, shift gives the capital 'B' (0x42).
    QTest::newRow("direct, then shift from direct") << (Keys{0xF4} + letters("a") + Keys{0xF3} + letters("b") + enter)
                                                    << bytes({0x61, 0x42, 0, 0}) << head + bytes({0x61, 0x42});
    // In pinyin mode a digit goes straight into the text.
    QTest::newRow("a digit in pinyin mode enters itself") << (letters("7") + enter) << bytes({0x37, 0, 0})
                                                          << head + bytes({0x37, 0});
    QTest::newRow("clear") << (Keys{0xF4} + letters("ab") + Keys{0xF5} + letters("c") + enter)
                           << bytes({0x63, 0, 0}) << head + bytes({0x63, 0});
    // Cancel leaves the 0xEE marks that the test writes and sends nothing.
    QTest::newRow("cancel") << (Keys{0xF4} + letters("ab") + Keys{0xF0}) << QByteArray(4, char(0xEE))
                            << QByteArray();
}

// Runs one row on a Chinese keyboard with 8 bytes of room, over 8 marked bytes. The keyboard must
// be closed at the end, with the row's bytes stored and its report sent (or none).
void TestElementsKeyboards::chineseKeyboardKeys()
{
    QFETCH(Keys, keys);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, report);
    KeyboardRig rig;
    rig.start(cnkeyB(4), true);
    putBytes(kWriteAddr, QByteArray(8, char(0xEE)));
    rig.tap(5, 5);
    rig.keys(keys);
    QVERIFY(!rig.open(TouchCnkeyB));
    QCOMPARE(rig.bytesAt(kWriteAddr, stored.size()), stored);
    QCOMPARE(hostReports.size(), report.isEmpty() ? 0 : 1);
    if (!report.isEmpty())
        QCOMPARE(hostReports.first().bytes, report);
}

// Runs the slots under a QCoreApplication, so every check of drawing goes through the rig's pixel
// reads.
QTEST_GUILESS_MAIN(TestElementsKeyboards)
#include "tst_elements_keyboards.moc"
