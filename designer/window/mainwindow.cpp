#include "designer/window/mainwindow.h"

namespace kestrune {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kestrune"));
    resize(800, 600);
}

}  // namespace kestrune
