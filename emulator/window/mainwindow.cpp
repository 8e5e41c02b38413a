#include "emulator/window/mainwindow.h"

namespace vimbrel {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vimbrel"));
    resize(800, 600);
}

}  // namespace vimbrel
