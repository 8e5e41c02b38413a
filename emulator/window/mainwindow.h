#pragma once

#include <QMainWindow>

namespace vimbrel {

// The main window of Vimbrel.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

}  // namespace vimbrel
