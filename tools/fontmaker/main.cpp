/*
 * Starts the Qt application named Glyvar, shows its main window and runs the event loop until it
 * closes.
 */
#include "tools/fontmaker/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyvar"));
    glyvar::MainWindow window;
    window.show();
    return app.exec();
}
