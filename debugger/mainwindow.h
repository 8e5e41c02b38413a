#pragma once

#include <QMainWindow>

namespace talquist {

// The main window of Talquist.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

}  // namespace talquist
