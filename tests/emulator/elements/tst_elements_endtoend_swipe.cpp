// A page's swipe link set in the designer's page table reaches the image the designer
// builds and acts in the engine: a project of six pages whose first page names only a
// right page (Page0005) is built with the designer's library and started in the engine;
// a finger moving 50 pixels to the right switches to page 5, a shorter or other move
// does not.

#include "designer/project/pageproperties.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginerequests.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/frameloop.h"
#include "tests/designer/flash/buildfixture.h"

#include <QtTest>

using namespace vimbrel;

namespace {

void frame(const QVector<EngineRequest> &requests = {})
{
    applyRequests(requests);
    runFrame(FrameOutput());
}

}  // namespace

class TestElementsEndToEndSwipe : public QObject
{
    Q_OBJECT

private:
    buildtest::Project project;

private slots:
    void initTestCase()
    {
        QStringList ids;
        for (int i = 0; i < 6; ++i)
            ids << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        project.setPages(ids);
        kestrune::PageProperties first;
        first.rightPage = QStringLiteral("Page0005");
        first.rightPage_returnValue = 0x0012;
        first.slideEffect = QStringLiteral("Disable");
        first.reportToHost = QStringLiteral("Disable");
        project.writePage(ids.first(), {kestrune::pageHeaderLine(first)});
        for (const QString &id : ids.mid(1))
            project.writePage(id, {buildtest::pageHeaderLine(id)});
        const kestrune::BuildResult result = project.build();
        QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    }

    void swipeSwitchesToTheLinkedPage_data()
    {
        QTest::addColumn<QPoint>("to");  // from (100, 100)
        QTest::addColumn<int>("page");
        QTest::newRow("50 pixels right") << QPoint(150, 100) << 5;
        QTest::newRow("49 pixels right") << QPoint(149, 100) << 0;
        QTest::newRow("50 pixels left: no link") << QPoint(50, 100) << 0;
        QTest::newRow("60 pixels down: no link") << QPoint(110, 160) << 0;
    }
    void swipeSwitchesToTheLinkedPage()
    {
        QFETCH(QPoint, to);
        QFETCH(int, page);
        elements::prepareForImage();
        installPageOps(nullptr);  // page switches as the engine thread wires them
        engine.flashImage = project.image();
        QVERIFY(engineStartUp(FrameOutput(), QDateTime(QDate(2026, 12, 14), QTime(6, 30))));
        QCOMPARE(int(engine.currentPage), 0);
        frame({EngineRequest::touchDown(100, 100)});
        frame({EngineRequest::touchDown(to.x(), to.y())});
        QCOMPARE(int(engine.currentPage), 0);  // nothing while the finger is down
        frame({EngineRequest(EngineRequest::TouchUp)});
        frame();
        QCOMPARE(int(engine.currentPage), page);
    }

    void cleanupTestCase() { resetElementDispatch(); }
};

QTEST_MAIN(TestElementsEndToEndSwipe)
#include "tst_elements_endtoend_swipe.moc"
