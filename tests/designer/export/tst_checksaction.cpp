// The window's side of the checks: opening a project sets the next write address of new
// widgets, "Check Project" and "Clear project" ask for an open project, and "Clear project"
// says how it went.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/mainwindow.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace kestrune;

class TestChecksAction : public QObject
{
    Q_OBJECT

    QTemporaryDir *programDir = nullptr;
    QTemporaryDir *work = nullptr;
    pelmora::test::ScriptedDialogs *dialogs = nullptr;

    std::unique_ptr<MainWindow> openDemo()
    {
        auto w = std::make_unique<MainWindow>(nullptr, programDir->path());
        dialogs->answerText(projecttest::makeProject(work->path() + "/demo", {projecttest::pageOf("10")}));
        w->findChild<QAction *>("actionInput_uiprj")->trigger();
        return w;
    }

private slots:
    void init()
    {
        resetDesignerState();
        resetCanvasSlots();
        programDir = new QTemporaryDir;
        work = new QTemporaryDir;
        dialogs = new pelmora::test::ScriptedDialogs;
    }
    void cleanup()
    {
        deleteCanvasWidgets();
        delete dialogs;
        delete programDir;
        delete work;
    }

    void clearWithoutProject()
    {
        MainWindow w(nullptr, programDir->path());
        projectDir = work->path() + "/";
        projecttest::writeBytes(projectDir + "Pelmora_Flash.bin", "image");
        w.findChild<QAction *>("actionClearPrj")->trigger();
        QCOMPARE(dialogs->count(), 1);
        QVERIFY(dialogs->last().text.contains("No project to clean"));
        QVERIFY(QFileInfo::exists(projectDir + "Pelmora_Flash.bin"));
    }

    // Without a project the working folder gets no report.
    void checkWithoutProject()
    {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work->path()));
        {
            MainWindow w(nullptr, programDir->path());
            w.findChild<QAction *>("actionCheckProject")->trigger();
            QCOMPARE(dialogs->count(), 1);
            QVERIFY(dialogs->last().text.contains("No project to check"));
        }
        QDir::setCurrent(before);
        QCOMPARE(QDir(work->path()).entryList(QDir::Files), QStringList());
    }

    void checkWritesTheReportIntoTheProject()
    {
        auto w = openDemo();
        const int before = dialogs->count();
        w->findChild<QAction *>("actionCheckProject")->trigger();
        QCOMPARE(dialogs->count(), before);
        QVERIFY(QFileInfo::exists(projectDir + "Project-error-information.txt"));
        QVERIFY(projectDir.startsWith(work->path() + "/demo"));
    }

    void openingSetsTheNextAddressAndClearCleans()
    {
        auto w = openDemo();
        QCOMPARE(w->projectSession().currentPageIndex, 0);
        // label_1 at 0x1000 with its 20 words.
        QCOMPARE(w->writeAddress(), 0x1014);
        QVERIFY(w->textEdit()->toPlainText().contains("New Widget write address: 0x1014"));

        projecttest::writeBytes(projectDir + "Pelmora_Flash.bin", "image");
        projecttest::writeBytes(projectDir + "FontBin/01_Song.bin", "font");
        const int before = dialogs->count();
        w->findChild<QAction *>("actionClearPrj")->trigger();
        QCOMPARE(dialogs->count(), before + 1);
        QVERIFY(dialogs->last().text.contains("Clean project - Done"));
        QVERIFY(!QFileInfo::exists(projectDir + "Pelmora_Flash.bin"));
        QVERIFY(QFileInfo::exists(projectDir + "FontBin/01_Song.bin"));
    }

    // Files the clean-up could not remove are named one a line in the box it shows.
    void clearNamesWhatStaysOneALine()
    {
        auto w = openDemo();
        // A folder cannot be removed as a file: it stands for any file that will not go.
        QVERIFY(QDir(projectDir).mkpath("Pelmora_Flash.bin"));
        QVERIFY(QDir(projectDir).mkpath("WavBin/Wav_all.bin"));
        const int before = dialogs->count();
        w->findChild<QAction *>("actionClearPrj")->trigger();
        QCOMPARE(dialogs->count(), before + 1);
        QStringList lines = dialogs->last().shown.split('\n');
        for (QString &line : lines)
            line = line.trimmed();
        QCOMPARE(lines, (QStringList{"Clean project - these files could not be removed:",
                                     projectDir + "WavBin/Wav_all.bin", projectDir + "Pelmora_Flash.bin"}));
    }
};

QTEST_MAIN(TestChecksAction)
#include "tst_checksaction.moc"
