// The designer builds a page, the engine loads its display list: every element reaches its
// kind with the parameters the designer compiled, in page order.

#include "emulator/engine/elementlists.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "tests/designer/flash/buildfixture.h"
#include "tests/emulator/engine/elementfixtures.h"
#include "tests/emulator/engine/imagebuilder.h"

#include <QtTest>

using namespace vimbrel;

// Builds a one-page project with two labels and a number field, compiles it, and starts the engine
// on the resulting image. It records the kind calls made while page 0's lists load. It then checks
// three things: the three draws arrive in page order with their compiled codes and variables,
// variable shadow and memory agree, and the display list ends right after the last element.
class TestEngineListsRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void builtPageLoadsEveryElement()
    {
        buildtest::Project p;
        p.setPages({QStringLiteral("0000")});
        p.writePage(QStringLiteral("0000"),
                    {buildtest::pageHeaderLine(QStringLiteral("0000")),
                     buildtest::labelLine({1, 10, 10, 100, 20, 0x100, 10, 0, QStringLiteral("Hello")}),
                     buildtest::numberLine(1, 10, 40, 0x200),
                     buildtest::labelLine({2, 10, 70, 100, 20, 0x110, 8, 0, QStringLiteral("World")})});
        p.writeFont(0, buildtest::asciiFont());
        const kestrune::BuildResult result = p.build();
        QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));

        // The recorder goes in before the loads so their draw calls are captured. Lists and touch
        // tables are emptied first, so only page 0's elements reach the recorder.
        test::startEngine(p.image());
        test::installRecorder();
        resetElementLists();
        emptyTouchTables();
        loadTouchElements(0);
        loadDisplayElements(0);

        const QVector<test::KindCall> draws = test::callsOf(QStringLiteral("draw"));
        QCOMPARE(draws.size(), 3);
        // Page order is label, number field, label, so the expected codes repeat 1 for both
        // labels. The variables are the ones each element was compiled with.
        const int codes[] = {1, 2, 1};
        const quint16 variables[] = {0x100, 0x200, 0x110};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(draws[i].code, codes[i]);
            QCOMPARE(draws[i].flag, 0);
            QVERIFY(draws[i].payload.size() >= 2);
            // The first two payload bytes hold the element's variable, low byte first: for 0x110,
            // payload[0] is 0x10 and payload[1] is 0x01.
            QCOMPARE(quint16(quint8(draws[i].payload[0]) | quint8(draws[i].payload[1]) << 8), variables[i]);
        }
        // The shadow holds what the load drew.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(variableShadow.bytes) + 0x220, 10),
                 QByteArray(reinterpret_cast<const char *>(variableMemory.bytes) + 0x220, 10));
        // The third element starts at its listOffset, and the check counts five bytes before its
        // payload. A size equal to that sum means nothing follows the last element in the display
        // list.
        QCOMPARE(elementLists.displayList.size(), draws[2].listOffset + 5 + draws[2].payload.size());
        resetElementDispatch();
    }
};

QTEST_MAIN(TestEngineListsRoundTrip)
#include "tst_engine_lists_roundtrip.moc"
