// Each program's main window can be built, shown and closed; closing the last window
// ends the event loop.
#include "debugger/dialog.h"
#include "designer/window/mainwindow.h"
#include "emulator/window/mainwindow.h"
#include "tools/fontmaker/mainwindow.h"
#include "tools/picnumber/mainwindow.h"
#include "tools/wavconvert/mainwindow.h"
#include "tests/support/scripteddialogs.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

using WindowFactory = std::function<QWidget *()>;

// The debugger keeps its settings beside the program; the test gives it a folder of its own.
static QString debuggerSettingsFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}
Q_DECLARE_METATYPE(WindowFactory)

class TestProgramWindows : public QObject
{
    Q_OBJECT
private slots:
    void showAndClose_data()
    {
        QTest::addColumn<WindowFactory>("make");
        QTest::addColumn<QString>("title");
        QTest::newRow("designer") << WindowFactory([] { return new kestrune::MainWindow; }) << "Kestrune";
        QTest::newRow("emulator") << WindowFactory([] { return new vimbrel::MainWindow; }) << "Vimbrel";
        QTest::newRow("debugger") << WindowFactory([] { return new talquist::Dialog(nullptr, debuggerSettingsFolder()); }) << "Talquist";
        QTest::newRow("fontmaker") << WindowFactory([] { return new glyvar::MainWindow; }) << "Glyvar";
        QTest::newRow("wavconvert") << WindowFactory([] { return new sondrel::MainWindow; }) << "Sondrel";
        QTest::newRow("picnumber") << WindowFactory([] { return new cadrith::MainWindow; }) << "Cadrith";
    }

    void showAndClose()
    {
        QFETCH(WindowFactory, make);
        QFETCH(QString, title);
        // Boxes a window shows while it starts or ends (a missing settings file) are answered.
        pelmora::test::ScriptedDialogs dialogs;
        std::unique_ptr<QWidget> window(make());
        QVERIFY(window->windowTitle().startsWith(title));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Closing the only window must end the program's event loop with code 0.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer::singleShot(0, window.get(), [&] { window->close(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window->isVisible());
        QCOMPARE(lastClosed.count(), 1);
    }
};

QTEST_MAIN(TestProgramWindows)
#include "tst_program_windows.moc"
