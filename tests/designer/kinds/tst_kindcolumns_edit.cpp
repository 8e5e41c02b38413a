// The columns of the kind table that paste, clone, lock and the layout commands use: each
// kind's capacity and the message shown when its slots are taken, and the built kinds'
// work-record operations (renumber, lock state, fresh addresses, multi-language option)
// and a line with another rectangle.
#include "designer/common/designerstate.h"
#include "designer/kinds/kinds.h"
#include "tests/designer/kinds/busyrecords.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kestrune;
using namespace kestrune::busyrecords;

namespace {

// One expected row of the kind table: its prefix, its capacity, the message shown when every slot
// is taken, and whether that message is flagged as information.
struct FullEntry {
    const char *prefix;
    int capacity;
    const char *message;
    bool info;
};

// Every kind, in the order paste tests the prefixes.
const FullEntry fullEntries[] = {
    {"label", 512, "New Label id is over the maximum", false},
    {"number", 512, "New Number id is over the maximum", false},
    {"button", 128, "New Button id is over the maximum", false},
    {"icon", 128, "New Icon id is over the maximum", false},
    {"bitIcon", 128, "New Icon id is over the maximum", false},
    {"gif", 32, "New Gif id is over the maximum", false},
    {"varAdj", 256, "New varAdj id is over the maximum", false},
    {"slider", 32, "New Slider id is over the maximum", false},
    {"RTC", 16, "New RTC id is over the maximum", false},
    {"uitimer", 8, "New UITimer id is over the maximum", false},
    {"qrcode", 16, "New QRCode id is over the maximum", false},
    {"Clock", 8, "New Clock id is over the maximum", false},
    {"keypad", 128, "New Keypad id is over the maximum", false},
    {"kbkey", 200, "New KBkey id is over the maximum", false},
    {"textroll", 32, "New Textroll id is over the maximum", false},
    {"pngNumber", 512, "New pngNumber id is over the maximum", false},
    {"wav", 32, "New Wav id is over the maximum", false},
    {"slmenu", 64, "New SlMenu id is over the maximum", false},
    {"slidemenuPro", 1, "New SlMenu id is over the maximum", false},
    {"rtouch", 32, "New RTouch id is over the maximum", false},
    {"progress", 32, "New Progress id is over the maximum", false},
    {"rProgress", 32, "New rProgress id is over the maximum", false},
    {"enkeyB", 128, "New EN_KB id is over the maximum", false},
    {"cnkeyB", 128, "New CN_KB id is over the maximum", false},
    {"batVar", 128, "New batVar id is over the maximum", false},
    {"curve", 12, "New Curve id is over the maximum", false},
    {"popbox", 64, "New PopBox id is over the maximum", false},
    {"encoder", 8, "New Encoder id is over the maximum", false},
    {"camera", 4, "New camera id is over the maximum", false},
    {"video", 1, "New Video id is over the maximum", true},
    {"autoVar", 64, "New autoVar id is over the maximum", false},
    {"needle", 16, "New needle id is over the maximum", false},
};

// The same 32 prefixes as fullEntries, in another order. operationKinds expects every column
// except fresh addresses and multi-language to hold all of them, and the per-kind rows run over
// them.
const QStringList builtKinds = {"label",    "number",    "pngNumber", "qrcode", "RTC",          "textroll", "uitimer",
                                 "icon",     "bitIcon",   "gif",       "Clock",  "needle",       "progress", "rProgress",
                                 "slmenu",   "slidemenuPro", "button", "batVar", "popbox",    "varAdj",   "slider",
                                 "rtouch",   "kbkey",     "encoder",   "keypad", "enkeyB",       "cnkeyB",   "autoVar",
                                 "curve",    "camera",    "video",     "wav"};

// Looks up a kind by a prefix that the test knows is in the table; Q_ASSERT stops a debug build on
// a misspelt one.
const KindDescriptor &kindNamed(const QString &prefix)
{
    const KindDescriptor *kind = kindByPrefix(prefix);
    Q_ASSERT(kind);
    return *kind;
}

// The fields of a line after its object name (the encoder's items end at ";").
QStringList fieldsOf(const QString &line)
{
    // Everything after the first colon: "label_3:1,2;" gives "1,2;", and the chop then removes the
    // final ";".
    QString body = line.mid(line.indexOf(QLatin1Char(':')) + 1);
    body.chop(1);  // ";"
    // Splitting on both separators counts the encoder's ';'-ended items as fields: "1,2" gives
    // {"1", "2"}.
    return body.split(QRegularExpression(QStringLiteral("[,;]")));
}

// Sorted case-sensitively, so a column compares with a sorted list whatever order the table has.
QStringList prefixesWhere(bool (*test)(const KindDescriptor &))
{
    QStringList prefixes;
    for (const KindDescriptor *kind : kindTable())
        if (test(*kind))
            prefixes << kind->prefix;
    prefixes.sort();
    return prefixes;
}

}  // namespace

// Checks the kind table's edit columns and runs every built kind's work-record operations on
// fixture lines.
class TestKindEditColumns : public QObject
{
    Q_OBJECT

private slots:
    // The work records read fonts from an empty project: no font file has an id.
    void initTestCase()
    {
        // The directory lives in the member until the test object goes, so projectDir stays valid
        // for every test function.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        projectDir = m_dir->path() + QLatin1Char('/');
    }

    // ---- Capacity and the message when every slot is taken -------------------------------

    void fullMessages_data()
    {
        // One row per FullEntry, named by its prefix.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("info");
        for (const FullEntry &e : fullEntries)
            QTest::newRow(e.prefix) << QString::fromLatin1(e.prefix) << e.capacity << QString::fromLatin1(e.message)
                                    << e.info;
    }

    void fullMessages()
    {
        QFETCH(QString, prefix);
        QFETCH(int, capacity);
        QFETCH(QString, message);
        QFETCH(bool, info);
        const KindDescriptor *kind = kindByPrefix(prefix);
        QVERIFY(kind);
        QCOMPARE(kind->capacity, capacity);
        QCOMPARE(QString::fromLatin1(kind->fullMessage), message);
        // Among the entries, only video's sets info.
        QCOMPARE(kind->fullMessageIsInfo, info);
    }

    // The message table names every kind of the kind table once.
    void fullMessagesCoverEveryKind()
    {
        // The count check catches a repeated prefix that the set would hide; the set check catches
        // a misspelt or missing one.
        QSet<QString> listed;
        for (const FullEntry &e : fullEntries)
            listed.insert(QString::fromLatin1(e.prefix));
        QSet<QString> kinds;
        for (const KindDescriptor *kind : kindTable())
            kinds.insert(QString::fromLatin1(kind->prefix));
        QCOMPARE(int(std::size(fullEntries)), kindCount);
        QCOMPARE(listed, kinds);
    }

    // ---- Which kinds have the work-record operations -------------------------------------

    void operationKinds_data()
    {
        // The column number indexes the tests array in operationKinds.
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("prefixes");
        // Sorted because prefixesWhere returns its list sorted.
        QStringList built = builtKinds;
        built.sort();
        QTest::newRow("renumber") << 0 << built;
        QTest::newRow("lock state") << 1 << built;
        QTest::newRow("line with rectangle") << 2 << built;
        // 18 kinds take fresh addresses. The other 14, among them button, RTC, Clock, kbkey and
        // wav, have no such operation.
        QTest::newRow("fresh addresses")
            << 3
            << QStringList{"bitIcon", "camera",       "gif",    "icon",     "keypad",   "label",   "number",    "pngNumber",
                           "progress",
                           "qrcode",  "rProgress",    "rtouch", "slidemenuPro", "slider",  "slmenu",    "textroll",
                           "uitimer", "varAdj"};
        QTest::newRow("multi-language") << 4 << QStringList{"label", "textroll"};
        QTest::newRow("line with lock state") << 5 << built;
    }

    void operationKinds()
    {
        QFETCH(int, column);
        QFETCH(QStringList, prefixes);
        using Test = bool (*)(const KindDescriptor &);
        const Test tests[] = {
            [](const KindDescriptor &k) { return k.renumberWorkRecord != nullptr; },
            [](const KindDescriptor &k) { return k.setWorkRecordLockState != nullptr; },
            [](const KindDescriptor &k) { return k.lineWithRect != nullptr; },
            [](const KindDescriptor &k) { return k.takeFreshAddresses != nullptr; },
            [](const KindDescriptor &k) { return k.workRecordMultiLanguage != nullptr; },
            [](const KindDescriptor &k) { return k.lineWithLockState != nullptr; },
        };
        QCOMPARE(prefixesWhere(tests[column]), prefixes);
    }

    // ---- Fresh addresses -----------------------------------------------------------------

    void freshAddresses_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");  // the work record's line afterwards
        // The first address after the ones taken from 0x100, which takeFreshAddresses returns.
        QTest::addColumn<int>("nextAfter");

        // Builds the expected label line, with the two addresses set on the fixture line.
        const auto label = [](const QString &line, quint16 parameterAddr, quint16 writeAddr) {
            return changedLine<LabelRecord>(label_fromCfgLine, label_toCfgLine, line, [=](LabelRecord &r) {
                r.parameterAddr = parameterAddr;
                r.writeAddr = writeAddr;
            });
        };
        const QString blockLabel = labelLine(busyLabel());
        // With a parameter block, the block starts at 0x100 and the variable at 0x10D, 13 words
        // later. The variable runs to 0x120, 20 words, so the next free address is 0x121.
        QTest::newRow("label with parameter block") << "label" << blockLabel << label(blockLabel, 0x100, 0x10D) << 0x121;
        LabelRecord plain = busyLabel();
        plain.parameterAddr = 0xFFFF;
        const QString plainLabel = labelLine(plain);
        // With parameterAddr 0xFFFF no block is placed and the field stays 0xFFFF; the variable
        // takes 0x100 to 0x113, and 0x114 comes next.
        QTest::newRow("label without parameter block")
            << "label" << plainLabel << label(plainLabel, 0xFFFF, 0x100) << 0x114;

        const QString timer = busyLine(QStringLiteral("uitimer"));
        // The timer takes three consecutive words: count at 0x100, preset at 0x101 and control at
        // 0x102, so the next is 0x103.
        QTest::newRow("uitimer") << "uitimer" << timer
            << changedLine<UitimerRecord>(uitimer_fromCfgLine, uitimer_toCfgLine, timer, [](UitimerRecord &r) {
                   r.countAddr = 0x100;
                   r.presetAddr = 0x101;
                   r.controlAddr = 0x102;
               })
            << 0x103;

        // The words each number data type takes: 4 for longlong, char_H8 and the bit types, 2 for
        // int and uint, and 1 for the rest, float included.
        const struct {
            const char *type;
            int words;
        } types[] = {{"int", 2},  {"uint", 2},    {"longlong", 4}, {"ushort", 1}, {"short", 1}, {"uchar", 1},
                     {"char", 1}, {"char_H8", 4}, {"bit0", 4},     {"bit3", 4},   {"bit15", 4}, {"float", 1}};
        for (const auto &t : types) {
            NumberRecord n = busyNumber();
            n.dataType = QString::fromLatin1(t.type);
            const QString line = numberLine(n);
            // The same fixture number with only its data type changed, so the word count alone
            // decides nextAfter.
            QTest::addRow("number %s", t.type) << "number" << line
                << changedLine<NumberRecord>(number_fromCfgLine, number_toCfgLine, line,
                                             [](NumberRecord &r) { r.writeAddr = 0x100; })
                << 0x100 + t.words;
        }
        // pngNumber is checked with types[0], [2] and [4]: int, longlong and short, taking 2, 4
        // and 1 words.
        for (const auto &t : {types[0], types[2], types[4]}) {
            PngNumberRecord n = busyPngNumber();
            n.dataType = QString::fromLatin1(t.type);
            const QString line = pngNumberLine(n);
            QTest::addRow("pngNumber %s", t.type) << "pngNumber" << line
                << changedLine<PngNumberRecord>(pngNumber_fromCfgLine, pngNumber_toCfgLine, line,
                                                [](PngNumberRecord &r) { r.writeAddr = 0x100; })
                << 0x100 + t.words;
        }

        const QString roll = busyLine(QStringLiteral("textroll"));
        // A scrolling text's variable spans 40 words.
        QTest::newRow("textroll") << "textroll" << roll
            << changedLine<TextrollRecord>(textroll_fromCfgLine, textroll_toCfgLine, roll,
                                           [](TextrollRecord &r) { r.writeAddr = 0x100; })
            << 0x100 + 40;
        // One variable word each.
        const QString icon = busyLine(QStringLiteral("icon"));
        QTest::newRow("icon") << "icon" << icon
            << changedLine<IconRecord>(icon_fromCfgLine, icon_toCfgLine, icon,
                                       [](IconRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString bitIcon = busyLine(QStringLiteral("bitIcon"));
        QTest::newRow("bitIcon") << "bitIcon" << bitIcon
            << changedLine<BitIconRecord>(bitIcon_fromCfgLine, bitIcon_toCfgLine, bitIcon,
                                          [](BitIconRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString code = busyLine(QStringLiteral("qrcode"));
        // A QR code's text spans 120 words.
        QTest::newRow("qrcode") << "qrcode" << code
            << changedLine<QrcodeRecord>(qrcode_fromCfgLine, qrcode_toCfgLine, code,
                                         [](QrcodeRecord &r) { r.writeAddr = 0x100; })
            << 0x100 + 120;
        const QString gif = busyLine(QStringLiteral("gif"));
        // The gif record spells its address field WriteAddr, with a capital W.
        QTest::newRow("gif") << "gif" << gif
            << changedLine<GifRecord>(gif_fromCfgLine, gif_toCfgLine, gif, [](GifRecord &r) { r.WriteAddr = 0x100; })
            << 0x101;
        // One word for the variable of a bar or a ring.
        const QString bar = busyLine(QStringLiteral("progress"));
        QTest::newRow("progress") << "progress" << bar
            << changedLine<ProgressRecord>(progress_fromCfgLine, progress_toCfgLine, bar,
                                           [](ProgressRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString ring = busyLine(QStringLiteral("rProgress"));
        QTest::newRow("rProgress") << "rProgress" << ring
            << changedLine<RProgressRecord>(rProgress_fromCfgLine, rProgress_toCfgLine, ring,
                                            [](RProgressRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString menu = busyLine(QStringLiteral("slmenu"));
        QTest::newRow("slmenu") << "slmenu" << menu
            << changedLine<SlmenuRecord>(slmenu_fromCfgLine, slmenu_toCfgLine, menu,
                                         [](SlmenuRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString ringTouch = busyLine(QStringLiteral("rtouch"));
        QTest::newRow("rtouch") << "rtouch" << ringTouch
            << changedLine<RtouchRecord>(rtouch_fromCfgLine, rtouch_toCfgLine, ringTouch,
                                         [](RtouchRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString menuPro = busyLine(QStringLiteral("slidemenuPro"));
        QTest::newRow("slidemenuPro") << "slidemenuPro" << menuPro
            << changedLine<SlidemenuProRecord>(slidemenuPro_fromCfgLine, slidemenuPro_toCfgLine, menuPro,
                                               [](SlidemenuProRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        // varAdj and slider take one word, whatever their data type.
        const QString key = busyLine(QStringLiteral("varAdj"));
        QTest::newRow("varAdj") << "varAdj" << key
            << changedLine<VarAdjRecord>(varAdj_fromCfgLine, varAdj_toCfgLine, key,
                                         [](VarAdjRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString slider = busyLine(QStringLiteral("slider"));
        QTest::newRow("slider") << "slider" << slider
            << changedLine<SliderRecord>(slider_fromCfgLine, slider_toCfgLine, slider,
                                         [](SliderRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        // A camera's control variable is one word.
        const QString camera = busyLine(QStringLiteral("camera"));
        QTest::newRow("camera") << "camera" << camera
            << changedLine<CameraRecord>(camera_fromCfgLine, camera_toCfgLine, camera,
                                         [](CameraRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        // A keypad spans the words that hold its bytes (four bytes: two words).
        const QString keypad = busyLine(QStringLiteral("keypad"));
        QTest::newRow("keypad") << "keypad" << keypad
            << changedLine<KeypadRecord>(keypad_fromCfgLine, keypad_toCfgLine, keypad,
                                         [](KeypadRecord &r) { r.writeAddr = 0x100; })
            << 0x102;
    }

    void freshAddresses()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(int, nextAfter);
        const KindDescriptor &kind = kindNamed(prefix);
        kind.loadWorkRecord(line);
        QCOMPARE(kind.workRecordLine(), line);  // the fixture line reads back as it is
        // The expected line must differ from the fixture, so a call that changed nothing would
        // fail the row.
        QVERIFY(expected != line);
        // The call writes the addresses into the work record and returns the first address after
        // them.
        QCOMPARE(kind.takeFreshAddresses(0x100), nextAfter);
        QCOMPARE(kind.workRecordLine(), expected);
    }

    // ---- Renumbering and the lock state --------------------------------------------------

    void renumberAndLock_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("lockBefore");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("lockAfter");
        // Every built kind, from lock state 2 into slot 7 with lock 1. The extra rows go the other
        // way or reach a kind's last slot: 511 of number's 512 and 15 of needle's 16.
        for (const QString &prefix : builtKinds)
            QTest::addRow("%s unlocked", qPrintable(prefix)) << prefix << 2 << 7 << 1;
        QTest::newRow("label locked into slot 0") << "label" << 1 << 0 << 2;
        QTest::newRow("number into slot 511") << "number" << 1 << 511 << 1;
        QTest::newRow("uitimer locked into slot 10") << "uitimer" << 1 << 10 << 2;
        QTest::newRow("needle locked into slot 15") << "needle" << 1 << 15 << 2;
    }

    void renumberAndLock()
    {
        QFETCH(QString, prefix);
        QFETCH(int, lockBefore);
        QFETCH(int, slot);
        QFETCH(int, lockAfter);
        const KindDescriptor &kind = kindNamed(prefix);
        const QString before = busyLine(prefix, lockBefore);
        kind.loadWorkRecord(before);
        // Renumbering comes first, then the lock state, both on the loaded work record.
        kind.renumberWorkRecord(slot);
        kind.setWorkRecordLockState(lockAfter);
        QCOMPARE(kind.workRecordLockState(), lockAfter);

        const QString after = kind.workRecordLine();
        WidgetPlacement placement;
        QVERIFY(kind.readPlacement(after, &placement));
        // fieldsOf drops the object name, so the new name and slot are checked here through
        // readPlacement.
        QCOMPARE(placement.name, prefix + QLatin1Char('_') + QString::number(slot));
        QCOMPARE(placement.slot, slot);
        QCOMPARE(placement.lockState, lockAfter);
        // Every field but the last, the lock state, is that of the line before.
        QStringList fieldsBefore = fieldsOf(before);
        QStringList fieldsAfter = fieldsOf(after);
        QCOMPARE(fieldsAfter.takeLast(), QString::number(lockAfter));
        fieldsBefore.removeLast();
        QCOMPARE(fieldsAfter, fieldsBefore);
    }

    // ---- The multi-language option -------------------------------------------------------

    void multiLanguage_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("on");
        // The busy fixtures have multi-language on; setting the field to 0 turns it off.
        LabelRecord label = busyLabel();
        QTest::newRow("label on") << "label" << labelLine(label) << true;
        label.multiLanguage = 0;
        QTest::newRow("label off") << "label" << labelLine(label) << false;
        TextrollRecord roll = busyTextroll();
        QTest::newRow("textroll on") << "textroll" << textrollLine(roll) << true;
        roll.multiLanguage = 0;
        QTest::newRow("textroll off") << "textroll" << textrollLine(roll) << false;
    }

    void multiLanguage()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, line);
        QFETCH(bool, on);
        const KindDescriptor &kind = kindNamed(prefix);
        kind.loadWorkRecord(line);
        QCOMPARE(kind.workRecordMultiLanguage(), on);
    }

    // ---- A line with another rectangle ---------------------------------------------------

    void lineWithRect_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("stored");  // as the 16-bit fields hold it
        for (const QString &prefix : builtKinds)
            QTest::addRow("%s", qPrintable(prefix)) << prefix << QRect(11, 22, 33, 44) << QRect(11, 22, 33, 44);
        // The fields keep the low 16 bits: 70000 - 65536 = 4464 and 65537 - 65536 = 1.
        QTest::newRow("label beyond 16 bits") << "label" << QRect(70000, 65537, 33, 44) << QRect(4464, 1, 33, 44);
        // A width of 65569 is stored as 65569 - 65536 = 33.
        QTest::newRow("uitimer beyond 16 bits") << "uitimer" << QRect(11, 22, 65569, 44) << QRect(11, 22, 33, 44);
    }

    void lineWithRect()
    {
        QFETCH(QString, prefix);
        QFETCH(QRect, rect);
        QFETCH(QRect, stored);
        const KindDescriptor &kind = kindNamed(prefix);
        // The work record holds another widget of the kind, which the call leaves alone.
        kind.loadWorkRecord(busyLine(prefix, 1));
        const QString work = kind.workRecordLine();
        const QString line = busyLine(prefix);

        const QString moved = kind.lineWithRect(line, rect);
        // lineWithRect works on the line it is given; the work record's line is the same text as
        // before.
        QCOMPARE(kind.workRecordLine(), work);

        WidgetPlacement placement;
        QVERIFY(kind.readPlacement(moved, &placement));
        // The busy line is slot 3 with lock state 2, and the rectangle change keeps both.
        QCOMPARE(placement.name, prefix + QStringLiteral("_3"));
        QCOMPARE(QRect(placement.x, placement.y, placement.w, placement.h), stored);
        QCOMPARE(placement.lockState, 2);

        // Only the geometry fields differ, and they hold the new values.
        const QStringList before = fieldsOf(line);
        const QStringList after = fieldsOf(moved);
        QCOMPARE(after.size(), before.size());
        const QStringList geometry = {QString::number(stored.x()), QString::number(stored.y()),
                                      QString::number(stored.width()), QString::number(stored.height())};
        int changed = 0;
        for (int i = 0; i < before.size(); ++i) {
            if (after.at(i) == before.at(i))
                continue;
            ++changed;
            QVERIFY2(geometry.contains(after.at(i)), qPrintable(QStringLiteral("field %1: %2").arg(i).arg(after.at(i))));
        }
        // Exactly four fields change, because every stored rectangle differs from the busy line's
        // (5, 6, 70, 80) in each coordinate.
        QCOMPARE(changed, 4);
        // The old rectangle brings the line back as it was.
        QCOMPARE(kind.lineWithRect(moved, QRect(5, 6, 70, 80)), line);
    }

    // The lock state of a line other than the work record's, every other field kept.
    void lineWithLockState_data()
    {
        QTest::addColumn<QString>("prefix");
        for (const QString &prefix : builtKinds)
            QTest::addRow("%s", qPrintable(prefix)) << prefix;
    }

    void lineWithLockState()
    {
        QFETCH(QString, prefix);
        const KindDescriptor &kind = kindNamed(prefix);
        kind.loadWorkRecord(busyLine(prefix, 1));
        const QString work = kind.workRecordLine();
        const QString line = busyLine(prefix);

        // Sets lock state 1 on the busy line, whose lock state is 2, without touching the work
        // record.
        const QString freed = kind.lineWithLockState(line, 1);
        QCOMPARE(kind.workRecordLine(), work);
        WidgetPlacement placement;
        QVERIFY(kind.readPlacement(freed, &placement));
        QCOMPARE(placement.lockState, 1);
        const QStringList before = fieldsOf(line);
        const QStringList after = fieldsOf(freed);
        QCOMPARE(after.size(), before.size());
        int changed = 0;
        for (int i = 0; i < before.size(); ++i)
            changed += after.at(i) != before.at(i) ? 1 : 0;
        // Only the lock state field differs; fieldsOf leaves the object name out of the count.
        QCOMPARE(changed, 1);
        // Setting lock state 2 again gives back the original text.
        QCOMPARE(kind.lineWithLockState(freed, 2), line);
    }

private:
    // Held by pointer so that the directory is made in initTestCase and lasts for the whole run.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestKindEditColumns)
#include "tst_kindcolumns_edit.moc"
