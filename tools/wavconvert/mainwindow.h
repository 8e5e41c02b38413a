#pragma once

#include <QMainWindow>

namespace sondrel {

// The main window of Sondrel.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

}  // namespace sondrel
