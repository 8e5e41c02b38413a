#include "debugger/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talquist"));
    talquist::MainWindow window;
    window.show();
    return app.exec();
}
