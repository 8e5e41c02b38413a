#include "designer/window/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    // The family is kept by name; where it is not installed, fontconfig picks the CJK
    // font that stands in for it.
    QFont font = QApplication::font();
    font.setPointSize(12);
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    QApplication::setFont(font);
    kestrune::MainWindow window;
    window.show();
    return app.exec();
}
