#include "emulator/window/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vimbrel"));
    vimbrel::MainWindow window;
    window.show();
    return app.exec();
}
