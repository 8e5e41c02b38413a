/*
 * Starts Sondrel: shows its main window, with the program folder defaulting to the application's,
 * and runs the event loop.
 */
#include "tools/wavconvert/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sondrel"));
    sondrel::MainWindow window;
    window.show();
    return app.exec();
}
