#include "designer/window/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    kestrune::MainWindow window;
    window.show();
    return app.exec();
}
