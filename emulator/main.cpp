/*
 * Starts the emulator: sets high-DPI scaling before QApplication exists, creates the main window
 * with a media-player sound output, shows it, and then tells the window whether LAV Filters were
 * found in the path-file folder.
 */
#include "emulator/window/mainwindow.h"
#include "emulator/window/mediaplayback.h"
#include "emulator/window/pathfiles.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vimbrel"));
    vimbrel::MainWindow window;
    window.setSoundOutput(vimbrel::createMediaPlayerSoundOutput(&window));
    window.show();
    window.setLavFiltersFound(vimbrel::checkLavFilters(&window, vimbrel::pathFileFolder()));
    return app.exec();
}
