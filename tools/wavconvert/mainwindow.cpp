#include "tools/wavconvert/mainwindow.h"

namespace sondrel {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Sondrel"));
    resize(800, 600);
}

}  // namespace sondrel
