// Vimbrel as a user runs it beside the designer: a project built with the designer's
// library hands its image over, the window loads it one second after start, runs the
// engine and shows its frames; the variable table's writes reach the running image.
#include "designer/common/designerstate.h"
#include "designer/window/mainwindow.h"
#include "emulator/window/dialogreg.h"
#include "emulator/window/mainwindow.h"
#include "tests/designer/flash/buildfixture.h"

#include "ui_dialogreg.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QtTest>

using namespace vimbrel;

namespace {

// One timeout serves every wait and retry in this file.
constexpr int kWaitMs = 10000;
// The label's and the number's rectangles are used both to build the page in initTestCase and to
// look for ink on the shown screen, so they must match.
const QRect labelRect(10, 10, 100, 24);
const QRect numberRect(10, 60, 64, 16);
constexpr int numberAddress = 0x100;

QImage shownScreen(MainWindow &window)
{
    // The picture is converted to RGB32 so that each pixel compares with opaque qRgb values such
    // as black.
    return window.form()->label_Show->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of the rectangle that are not black.
int inkIn(const QImage &screen, const QRect &rect)
{
    int ink = 0;
    // Clipping to the screen means a rectangle partly off screen counts only the pixels on it. The
    // loops include the bottom and right edges.
    const QRect r = rect.intersected(screen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ink += screen.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
    return ink;
}

QRect scaled(const QRect &rect, int factor)
{
    // Both the origin and the size are multiplied, so the rectangle lands where the zoomed picture
    // draws it.
    return QRect(rect.topLeft() * factor, rect.size() * factor);
}

}  // namespace

class TestRunning : public QObject
{
    Q_OBJECT

private:
    buildtest::Project project;

private slots:
    // Builds the shared project once. The first and last tests use its image and hand-over file,
    // so the build must succeed here.
    void initTestCase()
    {
        buildtest::LabelFields label{1, labelRect.x(), labelRect.y(), labelRect.width(), labelRect.height(), 0x200,
                                     10, 0, QString()};
        label.text = QStringLiteral("Hello");
        label.colour = 0xFFFFFF;
        project.setPages({QStringLiteral("0000")});
        project.writePage(QStringLiteral("0000"),
                          {buildtest::pageHeaderLine(QStringLiteral("0000")), buildtest::labelLine(label),
                           buildtest::numberLine(2, numberRect.x(), numberRect.y(), numberAddress, 0xFFFF, 0xFFFFFF)});
        project.writeFont(0, buildtest::asciiFont());
        const kestrune::BuildResult result = project.build();
        QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
        QVERIFY(QFile::exists(project.handOverFile()));
    }

    void theHandedOverImageRunsAndAnswersTheVariableTable()
    {
        QElapsedTimer sinceStart;
        sinceStart.start();
        MainWindow window(nullptr, project.programs.path());
        QSignalSpy loaded(&window, &MainWindow::Update_to_DialogInfo);
        QVERIFY(loaded.wait(kWaitMs));
        // The first load must not come earlier than one second after the window was made.
        QVERIFY(sinceStart.elapsed() >= 1000);  // the start-up timer's second
        QVERIFY(!window.imageRefused());
        QCOMPARE(window.flashImage(), project.image());

        // The engine's frames: the label where the designer placed it, black elsewhere.
        QTRY_VERIFY_WITH_TIMEOUT(inkIn(shownScreen(window), labelRect) > 0, kWaitMs);
        QImage screen = shownScreen(window);
        QCOMPARE(screen.size(), QSize(800, 480));
        // Everything from (200,200) to the bottom-right corner must be black, because the page
        // draws only the label and the number, which lie above and left of it.
        QCOMPARE(inkIn(screen, QRect(200, 200, 600, 280)), 0);

        // Zoomed to 2.0 the next frames show the same screen twice as large.
        for (int i = 0; i < 5; ++i)
            window.form()->actionZoomIn->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(shownScreen(window).size(), QSize(1600, 960), kWaitMs);
        QVERIFY(inkIn(shownScreen(window), scaled(labelRect, 2)) > 0);
        QCOMPARE(inkIn(shownScreen(window), QRect(400, 400, 1200, 560)), 0);
        // Going back to the original size lets the number's rectangle be cut from an unscaled
        // picture below.
        window.form()->actionOriginal->trigger();

        // A number written through the strip reaches the running image's number.
        const QImage before = shownScreen(window).copy(numberRect);
        vimbrel::Ui::DialogReg *strip = window.variableTable()->form();
        // The value is written at address 0x0100, the number's address, so the shown number must
        // change. Reading back then fills the field with the same text.
        strip->lineEdit_VarAddr->setText(QStringLiteral("0x0100"));
        strip->comboBox_VarType->setCurrentIndex(0);
        strip->comboBox_CodeType->setCurrentIndex(1);
        strip->lineEdit_2->setText(QStringLiteral("12345"));
        QTest::mouseClick(strip->pushButton_VarWrite, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shownScreen(window).copy(numberRect) != before, kWaitMs);
        QTest::mouseClick(strip->pushButton_VarRead, Qt::LeftButton);
        QCOMPARE(strip->lineEdit_2->text(), QStringLiteral("12345"));
    }

    void ctrlBInTheDesignerThenTheEmulatorRunsTheImage()
    {
        buildtest::Project p;
        pelmora::test::ScriptedDialogs dialogs;
        p.writeFont(0, buildtest::asciiFont());
        kestrune::MainWindow designer(nullptr, p.programs.path());
        // The designer's project paths are set before the build action runs, and the build's
        // success message is looked for among the dialog texts.
        kestrune::projectDir = p.dir.path() + QLatin1Char('/');
        kestrune::projectFilePath = p.dir.path() + QStringLiteral("/Demo.uiprj");
        kestrune::ProjectSession &session = designer.projectSession();
        session.programDirOverride = p.programs.path();
        session.pageInfoList = QStringList{QStringLiteral("Page0000:bg.png;A;RGBColor(0,0,0);")};
        session.fillPageTable();
        session.currentPageIndex = 0;
        buildtest::LabelFields label{1, labelRect.x(), labelRect.y(), labelRect.width(), labelRect.height(), 0x30,
                                     6, 0, QStringLiteral("Window")};
        label.colour = 0x00FF00;
        session.pageLines = QStringList{buildtest::pageHeaderLine(QStringLiteral("0000")), buildtest::labelLine(label)};
        designer.findChild<QAction *>(QStringLiteral("actionMake_bin"))->trigger();
        QVERIFY2(dialogs.texts().contains(QStringLiteral("Pelmora_Flash.bin is ready!")),
                 qPrintable(dialogs.texts().join('|')));

        // The emulator started beside the designer picks the image up from the hand-over file.
        MainWindow emulator(nullptr, p.programs.path());
        QSignalSpy loaded(&emulator, &MainWindow::Update_to_DialogInfo);
        QVERIFY(loaded.wait(kWaitMs));
        QCOMPARE(emulator.flashImage(), p.image());
        QTRY_VERIFY_WITH_TIMEOUT(inkIn(shownScreen(emulator), labelRect) > 0, kWaitMs);
        const QImage screen = shownScreen(emulator);
        // At least one pixel in the label's rectangle must be the pure green of the label's colour
        // 0x00FF00.
        bool green = false;
        for (int y = labelRect.top(); y <= labelRect.bottom(); ++y)
            for (int x = labelRect.left(); x <= labelRect.right(); ++x)
                green |= screen.pixel(x, y) == qRgb(0, 255, 0);
        QVERIFY(green);
        QCOMPARE(inkIn(screen, QRect(200, 100, 600, 380)), 0);
    }

    void aSecondLoadRestartsTheEngineOnTheNewImage()
    {
        // A fresh folder has no hand-over file, so only the explicit loads below reach the window.
        QTemporaryDir programs;  // no hand-over file: only these loads
        MainWindow window(nullptr, programs.path());
        QSignalSpy loaded(&window, &MainWindow::Update_to_DialogInfo);
        const QString image = project.path(QStringLiteral("Pelmora_Flash.bin"));
        window.loadFlashImage(image);
        QTRY_VERIFY_WITH_TIMEOUT(inkIn(shownScreen(window), labelRect) > 0, kWaitMs);
        // Read at byte offset 2 × 0x100. The two bytes 0x00 0x16 are the number's default of 22.
        const QByteArray initial = window.variables()->read(2 * numberAddress, 2);
        QCOMPARE(initial, QByteArray("\x00\x16", 2));  // the number's default, 22
        window.variables()->write(2 * numberAddress, QByteArray("\x00\x07", 2));
        QCOMPARE(window.variables()->read(2 * numberAddress, 2), QByteArray("\x00\x07", 2));
        // The new load starts from the image's own variables.
        window.loadFlashImage(image);
        QVERIFY(window.workThread()->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(window.variables()->read(2 * numberAddress, 2), initial, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(inkIn(shownScreen(window), labelRect) > 0, kWaitMs);
        // Update_to_DialogInfo is emitted once per load, so it fires twice here.
        QCOMPARE(loaded.count(), 2);
    }
};

QTEST_MAIN(TestRunning)
#include "tst_running.moc"
