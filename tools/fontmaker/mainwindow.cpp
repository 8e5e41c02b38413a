#include "tools/fontmaker/mainwindow.h"

namespace glyvar {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Glyvar"));
    resize(800, 600);
}

}  // namespace glyvar
