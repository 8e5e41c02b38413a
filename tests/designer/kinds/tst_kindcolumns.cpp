// The columns of the kind table that the build and the shared element table rely on: each
// descriptor agrees with the shared element kinds, the owner turns keep their orders, the
// kinds read by field positions read and rewrite their overlap fields, and each line finds
// its kind's build operations.

#include "designer/flash/elementcompilers.h"
#include "designer/kinds/kinds.h"
#include "shared/elementrecords.h"

#include <QSet>
#include <QStringList>
#include <QtTest>

using namespace kestrune;
namespace el = pelmora::elements;

namespace {

// Keeps the order of the kinds given, unlike prefixesWhere, so ownerTurns can compare an order.
QStringList prefixesOf(const QList<const KindBuildOps *> &kinds)
{
    QStringList prefixes;
    for (const KindBuildOps *ops : kinds)
        prefixes << ops->prefix;
    return prefixes;
}

// Sorted, so a column compares with a list that does not depend on the kind table's order. The
// sort is case-sensitive, which puts "RTC" before "bitIcon".
QStringList prefixesWhere(bool (*test)(const KindDescriptor &))
{
    QStringList prefixes;
    for (const KindDescriptor *kind : kindTable())
        if (test(*kind))
            prefixes << kind->prefix;
    prefixes.sort();
    return prefixes;
}

// A line of the kind with `count` fields: the rectangle at x, the overlay group and, when
// given, a released picture.
QString layoutLine(const QString &name, const OverlapLayout &layout, int count, quint16 overlay, bool picture)
{
    // Every field starts as "7", so only the rectangle, the overlay and the picture differ from
    // the rest.
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << QStringLiteral("7");
    fields[layout.x] = QStringLiteral("10");
    fields[layout.x + 1] = QStringLiteral("20");
    fields[layout.x + 2] = QStringLiteral("30");
    fields[layout.x + 3] = QStringLiteral("40");
    // A line shorter than the layout can end before the overlay field, which is then left out.
    if (layout.overlay < count)
        fields[layout.overlay] = QStringLiteral("0x%1").arg(overlay, 4, 16, QLatin1Char('0'));
    if (layout.unpressedIcon >= 0)
        fields[layout.unpressedIcon] = picture ? QStringLiteral("1.png") : QString();
    return name + QLatin1Char(':') + fields.join(QLatin1Char(',')) + QLatin1Char(';');
}

}  // namespace

// Checks the kind table against the shared element table and its build columns; it needs no GUI.
class TestKindColumns : public QObject
{
    Q_OBJECT

private slots:
    // ---- The shared element table ----------------------------------------------------------

    void descriptorsAgreeWithElementTable_data()
    {
        QTest::addColumn<int>("index");
        // One row per kind, named by its prefix.
        for (int i = 0; i < kindCount; ++i)
            QTest::newRow(kindTable()[size_t(i)]->prefix) << i;
    }

    void descriptorsAgreeWithElementTable()
    {
        QFETCH(int, index);
        const KindDescriptor &kind = *kindTable()[size_t(index)];
        const el::DisplayKindInfo *display = el::displayKindByPrefix(kind.prefix);
        const el::TouchKindInfo *touch = el::touchKindByPrefix(kind.prefix);
        // A kind found in both tables, or in neither, fails here.
        QVERIFY2(bool(display) != bool(touch), "exactly one element kind per widget kind");
        QCOMPARE(display ? display->capacity : touch->capacity, kind.capacity);
        // The descriptor's element class is the element table's, the encoder's (a display
        // element) included.
        QCOMPARE(kind.elementClass == ElementClass::Touch, bool(touch));
    }

    void elementCodesAreDistinct()
    {
        // Display and touch codes go into separate sets, so the same code may serve one kind in
        // each table.
        QSet<int> display;
        QSet<int> touch;
        for (const KindDescriptor *kind : kindTable()) {
            if (const el::DisplayKindInfo *d = el::displayKindByPrefix(kind->prefix)) {
                QVERIFY2(!display.contains(d->code), kind->prefix);
                display.insert(d->code);
            } else {
                // Relies on a kind without a display entry having a touch entry, which
                // descriptorsAgreeWithElementTable checks.
                const el::TouchKindInfo *t = el::touchKindByPrefix(kind->prefix);
                QVERIFY2(!touch.contains(t->code), kind->prefix);
                touch.insert(t->code);
            }
        }
        QCOMPARE(display.size() + touch.size(), kindCount);
    }

    // ---- Build columns ---------------------------------------------------------------------

    void ownerTurns_data()
    {
        // Both passes order the same seven owners and differ only in whether icon or bitIcon comes
        // first.
        QTest::addColumn<bool>("pageScans");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("overlap update") << false
            << QStringList{"gif", "button", "batVar", "rProgress", "rtouch", "icon", "bitIcon"};
        QTest::newRow("page part scans") << true
            << QStringList{"gif", "button", "batVar", "rProgress", "rtouch", "bitIcon", "icon"};
    }

    void ownerTurns()
    {
        QFETCH(bool, pageScans);
        QFETCH(QStringList, order);
        // The unary plus turns each capture-less lambda into a plain function pointer, so both
        // branches of ?: share one type.
        int (*const rank)(const KindDescriptor &) =
            pageScans ? +[](const KindDescriptor &k) { return k.overlap.pageScanRank; }
                      : +[](const KindDescriptor &k) { return k.overlap.ownerRank; };
        // Owners are the kinds with ownerRank above 0, listed by the chosen rank.
        const QList<const KindBuildOps *> owners =
            kindsByRank([](const KindDescriptor &k) { return k.overlap.ownerRank > 0; }, rank);
        QCOMPARE(prefixesOf(owners), order);
        QSet<int> ranks;
        for (const KindBuildOps *ops : owners) {
            // Ranks must be positive and distinct, so no two owners tie and the order is fixed.
            QVERIFY2(rank(*ops->kind) > 0 && !ranks.contains(rank(*ops->kind)), ops->prefix);
            ranks.insert(rank(*ops->kind));
        }
    }

    void columnKinds_data()
    {
        // The column number indexes the tests array in columnKinds. Column 4 expects no kind at
        // all with PageStep::None.
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("prefixes");
        QTest::newRow("overlap members") << 0
            << QStringList{"RTC", "bitIcon", "icon", "label", "number", "pngNumber"};
        QTest::newRow("names fonts") << 1
            << QStringList{"cnkeyB", "enkeyB", "keypad", "label", "number", "rProgress", "rtouch", "textroll"};
        QTest::newRow("language texts") << 2 << QStringList{"label", "textroll"};
        QTest::newRow("lead page step") << 3 << QStringList{"slidemenuPro"};
        QTest::newRow("no page step") << 4 << QStringList();
        QTest::newRow("read by field positions") << 5
            << QStringList{"batVar", "bitIcon", "button", "gif", "icon", "rProgress", "rtouch"};
        QTest::newRow("vice line rewritten") << 6 << QStringList{"RTC"};
    }

    void columnKinds()
    {
        QFETCH(int, column);
        QFETCH(QStringList, prefixes);
        using Test = bool (*)(const KindDescriptor &);
        const Test tests[] = {
            [](const KindDescriptor &k) { return k.overlap.member; },
            [](const KindDescriptor &k) { return k.namesFonts; },
            [](const KindDescriptor &k) { return k.languageTexts; },
            [](const KindDescriptor &k) { return k.pageStep == PageStep::Lead; },
            [](const KindDescriptor &k) { return k.pageStep == PageStep::None; },
            [](const KindDescriptor &k) { return k.overlapLayout.fields > 0; },
            [](const KindDescriptor &k) { return k.overlap.viceLineRewritten; },
        };
        QCOMPARE(prefixesWhere(tests[column]), prefixes);
    }

    // Owners are compiled by their scans and every other kind by the lead or the last step.
    void pageStepsFollowOwnership()
    {
        // A kind has the Owner step exactly when its ownerRank is above 0.
        for (const KindDescriptor *kind : kindTable())
            QCOMPARE(kind->pageStep == PageStep::Owner, kind->overlap.ownerRank > 0);
    }

    void layoutFieldsReadAndRewrite_data()
    {
        QTest::addColumn<QString>("prefix");
        // One row for each kind whose line is read by field positions.
        for (const KindDescriptor *kind : kindTable())
            if (kind->overlapLayout.fields > 0)
                QTest::newRow(kind->prefix) << QString::fromLatin1(kind->prefix);
    }

    void layoutFieldsReadAndRewrite()
    {
        QFETCH(QString, prefix);
        const KindBuildOps *ops = kindBuildOps(prefix.toLatin1().constData());
        // Such a kind must provide both the reader and the overlay rewrite.
        QVERIFY(ops && ops->readFields && ops->withOverlay);
        const OverlapLayout &layout = ops->kind->overlapLayout;
        const QString name = prefix + QStringLiteral("_3");

        WidgetFields f;
        // A line of the exact field count, with overlay 0x12 and a picture.
        const QString line = layoutLine(name, layout, layout.fields, 0x12, true);
        QVERIFY(ops->readFields(line, &f));
        QCOMPARE(f.objectName, name);
        QCOMPARE(QRect(f.x, f.y, f.w, f.h), QRect(10, 20, 30, 40));
        QCOMPARE(f.overlay, quint16(0x12));
        QCOMPARE(f.hasUnpressedIcon, layout.unpressedIcon >= 0);

        WidgetFields again;
        // Rewriting to 0x2A changes the overlay, and the rectangle reads back unchanged.
        const QString rewritten = ops->withOverlay(line, 0x2A);
        QVERIFY(ops->readFields(rewritten, &again));
        QCOMPARE(again.overlay, quint16(0x2A));
        QCOMPARE(QRect(again.x, again.y, again.w, again.h), QRect(10, 20, 30, 40));
        // Writing 0x12 back gives the original text, so withOverlay writes the overlay in
        // layoutLine's four-digit form and leaves every other field as it was.
        QCOMPARE(ops->withOverlay(rewritten, 0x12), line);

        if (layout.unpressedIcon >= 0) {
            WidgetFields bare;
            QVERIFY(ops->readFields(layoutLine(name, layout, layout.fields, 0x12, false), &bare));
            QVERIFY(!bare.hasUnpressedIcon);
        }

        // A line with one field more is not read and not rewritten.
        const QString longer = layoutLine(name, layout, layout.fields + 1, 0x12, true);
        WidgetFields none;
        QVERIFY(!ops->readFields(longer, &none));
        QCOMPARE(ops->withOverlay(longer, 0x2A), longer);
        // Only a kind whose line may end at its overlay reads a line one field short.
        const QString shorter = layoutLine(name, layout, layout.fields - 1, 0x12, true);
        QCOMPARE(ops->readFields(shorter, &none), layout.lockOptional);
    }

    void linesFindTheirKind()
    {
        for (const KindDescriptor *kind : kindTable()) {
            // A line named <prefix>_0 with two fields; matching goes by the name, not the field
            // count.
            const QString line = QLatin1String(kind->prefix) + QStringLiteral("_0:1,2;");
            const KindBuildOps *ops = matchingKind(line, [](const KindDescriptor &) { return true; });
            QVERIFY2(ops && ops->kind == kind, kind->prefix);
            // Looking up the build operations by descriptor gives the same entry that matchingKind
            // found.
            QCOMPARE(&kindBuildOps(*kind), ops);
            // A filter that rejects every kind leaves the line unmatched.
            QVERIFY(!matchingKind(line, [](const KindDescriptor &) { return false; }));
            QVERIFY(ops->compilePage == kind->compilePage);
        }
        // A page line matches no kind.
        QVERIFY(!matchingKind(QStringLiteral("Page:1,2;"), [](const KindDescriptor &) { return true; }));
    }
};

QTEST_GUILESS_MAIN(TestKindColumns)
#include "tst_kindcolumns.moc"
