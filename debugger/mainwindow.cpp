/*
 * A plain main window with a title and an 800 by 600 starting size.
 */
#include "debugger/mainwindow.h"

namespace talquist {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Talquist"));
    resize(800, 600);
}

}  // namespace talquist
