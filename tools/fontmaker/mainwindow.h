#pragma once

#include <QMainWindow>

namespace glyvar {

// The main window of Glyvar.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

}  // namespace glyvar
