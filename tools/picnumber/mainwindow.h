#pragma once

#include <QMainWindow>

namespace cadrith {

// The main window of Cadrith.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

}  // namespace cadrith
