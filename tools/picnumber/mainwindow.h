#pragma once

#include <QImage>
#include <QMainWindow>
#include <memory>

namespace cadrith {

namespace Ui {
class MainWindow;
}

// The main window of Cadrith: lists a picture folder, previews its pictures and gives
// them checked and numbered names. The folder is written to bmpfiledir.ini in the
// program folder when the window goes.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // programFolder: where bmpfiledir.ini is written; the application's folder when empty.
    explicit MainWindow(const QString &programFolder = QString(), QWidget *parent = nullptr);
    ~MainWindow() override;

    QString pictureFolder() const { return m_pictureFolder; }
    const QImage &previewCanvas() const { return m_previewCanvas; }

    void previewPicture(const QString &path);
    void showMessageBox(const QString &text);
    void saveBmpFolder(const QString &path);

private slots:
    void on_pushButton_Input_clicked();
    void on_pushButton_All_clicked();
    void on_pushButton_DN_clicked();
    void on_pushButtonUP_clicked();
    void on_listWidget_GifNames_currentRowChanged(int row);

private:
    void appendLog(const QString &line);
    // Previews the listed entry name of the picture folder, unless it is refused.
    void previewListedPicture(const QString &name);
    void moveCurrentEntry(int delta);
    void setButtonsEnabled(bool enabled);

    std::unique_ptr<Ui::MainWindow> ui;
    QImage m_previewCanvas;
    QString m_programFolder;
    QString m_pictureFolder;
    QString m_lastFolder;
};

}  // namespace cadrith
