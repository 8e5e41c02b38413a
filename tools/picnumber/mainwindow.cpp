#include "tools/picnumber/mainwindow.h"

namespace cadrith {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Cadrith"));
    resize(800, 600);
}

}  // namespace cadrith
