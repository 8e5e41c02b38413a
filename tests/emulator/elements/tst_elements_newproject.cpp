// As a new user works: a new project made through the designer's window, a font put into
// its FontBin folder, a label and a number drawn on the canvas with the mouse and edited in
// the property table, the flash image built with the window's action and run in the
// engine: the frame shows both widgets where they were drawn and nothing elsewhere.

#include "designer/dialogs/hosteddialogs.h"
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kinds.h"
#include "designer/window/mainwindow.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/frameloop.h"
#include "tests/designer/flash/buildfixture.h"
#include "tests/designer/window/windowinput.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using pelmora::test::ScriptedDialogs;

namespace {

struct Drawn {
    const char *addAction;
    QString name;
    QRect rect;                      // as drawn: design pixels, zoom 100 %
    QRect stored;                    // as kept: a number's height follows its font
    QList<QPair<int, QString>> typed;  // rows typed into the property table
    int colourRow;                   // the font colour row, set through the colour dialog
};

}  // namespace

class TestNewProjectRunsInTheEngine : public QObject
{
    Q_OBJECT

    ScriptedDialogs dialogs;
    QTemporaryDir programs;
    QTemporaryDir work;
    std::unique_ptr<kestrune::MainWindow> window;

    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        kestrune::resetDesignerState();
        kestrune::resetResourceLists();
        kestrune::resetCanvasSlots();
        window = std::make_unique<kestrune::MainWindow>(nullptr, programs.path());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanupTestCase()
    {
        kestrune::deleteCanvasWidgets();
        window.reset();
        vimbrel::resetElementDispatch();
    }

    void drawnWidgetsShowWhereTheyWereDrawn()
    {
        const QString folder = work.path() + QStringLiteral("/demo");
        QVERIFY(QDir().mkpath(folder));
        dialogs.answerText(folder + QStringLiteral("/demo.uiprj"));
        action("actionNew_project")->trigger();
        dialogs.answerCancel();  // no page picture: one black page of 800 x 480
        window->hostedDialogs().projectSetting->close();
        QCOMPARE(kestrune::projectDir, folder + QLatin1Char('/'));
        // The font the user made with the font maker, font id 0 as new widgets take it.
        QFile font(folder + QStringLiteral("/FontBin/00_Font16.bin"));
        QVERIFY(font.open(QIODevice::WriteOnly));
        QVERIFY(font.write(buildtest::asciiFont()) > 0);
        font.close();

        const QList<Drawn> widgets{
            {"AddLabel", QStringLiteral("label_0"), QRect(40, 60, 200, 40), QRect(40, 60, 200, 40),
             {{16, QStringLiteral("Hello")}}, 15},
            {"AddNumber", QStringLiteral("number_0"), QRect(300, 200, 160, 40), QRect(300, 200, 160, 16),
             {{18, QStringLiteral("42")}}, 17},
        };
        for (const Drawn &widget : widgets) {
            action(widget.addAction)->trigger();
            kestrune::test::canvasDrag(*window, widget.rect.topLeft(), widget.rect.bottomRight() + QPoint(1, 1));
            QCOMPARE(window->canvas().currentWidget->objectName(), widget.name);
            for (const auto &row : widget.typed)
                kestrune::test::typeIntoRow(*window, row.first, row.second);
            dialogs.answerColor(QColor(Qt::white));
            kestrune::test::doubleClickRow(*window, widget.colourRow);
            QCOMPARE(window->parameterModel()->index(widget.colourRow, 1).data().toString(), QStringLiteral("0xFFFFFF"));
            QCOMPARE(kestrune::test::geometryOf(window->projectSession().pageLines, widget.name), widget.stored);
        }

        action("actionMake_bin")->trigger();
        QFile built(folder + QStringLiteral("/Pelmora_Flash.bin"));
        QVERIFY2(built.open(QIODevice::ReadOnly), "no flash image was built");

        vimbrel::elements::prepareForImage();
        vimbrel::engine.flashImage = built.readAll();
        QVector<QImage> frames;
        vimbrel::FrameOutput output;
        output.frame = [&frames](const QImage &frame) { frames.append(frame.convertToFormat(QImage::Format_RGB32)); };
        QVERIFY(vimbrel::engineStartUp(output, QDateTime(QDate(2026, 12, 14), QTime(9, 0))));
        for (int i = 0; i < 3; ++i)
            vimbrel::runFrame(output);
        QVERIFY(!frames.isEmpty());
        const QImage frame = frames.last();
        QCOMPARE(frame.size(), QSize(800, 480));

        QImage outside = frame.copy();
        for (const Drawn &widget : widgets) {
            int ink = 0;
            for (int y = widget.stored.top(); y <= widget.stored.bottom(); ++y) {
                for (int x = widget.stored.left(); x <= widget.stored.right(); ++x) {
                    ink += frame.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
                    outside.setPixel(x, y, qRgb(0, 0, 0));
                }
            }
            QVERIFY2(ink > 20, qPrintable(widget.name + QStringLiteral(" shows no text where it was drawn")));
        }
        int stray = 0;
        for (int y = 0; y < outside.height(); ++y)
            for (int x = 0; x < outside.width(); ++x)
                stray += outside.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
        QCOMPARE(stray, 0);
    }
};

QTEST_MAIN(TestNewProjectRunsInTheEngine)
#include "tst_elements_newproject.moc"
