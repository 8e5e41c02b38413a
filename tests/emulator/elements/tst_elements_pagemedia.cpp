// The camera element across a page switch: closed with the page it was on, loaded closed on
// the next page, whose control variable takes over the last camera value when it was 0 or 1,
// so that the camera opens there again when it was shown.

#include "emulator/elements/media.h"
#include "emulator/elements/elementstate.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "tests/emulator/elements/kindpages.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;

namespace rec = pelmora::records;
namespace er = pelmora::elements;

namespace {

constexpr quint16 kFirstCamera = 0x300, kSecondCamera = 0x310;

QByteArray cameraRecord(quint16 control, int left, int top, int right, int bottom, int direction)
{
    namespace f = rec::camera;
    return displayRecord(er::Camera, payloadOf(f::layout, {{f::writeAddr, control},
                                                           {f::left, quint32(left)},
                                                           {f::top, quint32(top)},
                                                           {f::right, quint32(right)},
                                                           {f::bottom, quint32(bottom)},
                                                           {f::direction, quint32(direction)}}));
}

void clearCameraRequests()
{
    engineRuntime.media.cameraStartRequest = 0;
    engineRuntime.media.cameraCloseRequest = 0;
}

}  // namespace

class TestElementsPageMedia : public QObject
{
    Q_OBJECT

private slots:
    void cameraCarriesOverToTheNextPage_data();
    void cameraCarriesOverToTheNextPage();
};

void TestElementsPageMedia::cameraCarriesOverToTheNextPage_data()
{
    QTest::addColumn<int>("lastValue");   // the first page's camera variable
    QTest::addColumn<int>("nextBefore");  // the second page's camera variable before the switch
    QTest::addColumn<int>("nextAfter");
    QTest::addColumn<bool>("opens");      // the camera opens again on the second page
    QTest::newRow("shown: shown again") << 1 << 0 << 1 << true;
    QTest::newRow("closed: the next one closed") << 0 << 5 << 0 << false;
    QTest::newRow("other value: the next variable kept") << 7 << 3 << 3 << true;
    QTest::newRow("other value, next variable 0") << 7 << 0 << 0 << false;
}

void TestElementsPageMedia::cameraCarriesOverToTheNextPage()
{
    QFETCH(int, lastValue);
    QFETCH(int, nextBefore);
    QFETCH(int, nextAfter);
    QFETCH(bool, opens);
    startKindPages({{cameraRecord(kFirstCamera, 0, 0, 59, 39, 0), {}, {}},
                    {cameraRecord(kSecondCamera, 60, 40, 119, 79, 4), {}, {}}},
                   {});
    clearCameraRequests();
    writeVariable(kFirstCamera, quint16(lastValue));
    elements::camera_poll();
    QCOMPARE(int(engineRuntime.media.cameraStartRequest), lastValue != 0 ? 1 : 0);
    clearCameraRequests();

    writeVariable(kSecondCamera, quint16(nextBefore));
    switchPage(1);
    // The switch closes the first page's camera; the second page's starts closed.
    QCOMPARE(int(engineRuntime.media.cameraCloseRequest), 1);
    QCOMPARE(cameraRequest.state, 0);
    QCOMPARE(cameraRequest.controlAddress, kSecondCamera);
    QCOMPARE(int(readVariable(kSecondCamera)), nextAfter);
    clearCameraRequests();
    elements::camera_poll();
    QCOMPARE(int(engineRuntime.media.cameraStartRequest), opens ? 1 : 0);
    QCOMPARE(QRect(cameraRequest.x, cameraRequest.y, cameraRequest.width, cameraRequest.height),
             QRect(60, 40, 60, 40));
    QCOMPARE(cameraRequest.direction, 4);
}

QTEST_GUILESS_MAIN(TestElementsPageMedia)
#include "tst_elements_pagemedia.moc"
