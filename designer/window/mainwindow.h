#pragma once

#include <QMainWindow>

namespace kestrune {

// The main window of Kestrune.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

}  // namespace kestrune
