/*
 * Starts the Qt application named Cadrith, shows its main window and runs the event loop until it
 * closes.
 */
#include "tools/picnumber/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cadrith"));
    cadrith::MainWindow window;
    window.show();
    return app.exec();
}
