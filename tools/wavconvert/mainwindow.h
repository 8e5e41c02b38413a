#pragma once

#include "tools/wavconvert/soundconversion.h"
#include "tools/wavconvert/wavfile.h"

#include <QMainWindow>
#include <memory>

class QListWidgetItem;

namespace sondrel {

namespace Ui {
class MainWindow;
}

// The main window of Sondrel: lists the WAV files of a folder, shows the format of
// the chosen one and converts one or all of them into WavBin files and their address
// texts. The input and output folders are kept in wavfiledir.ini in the program folder.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // programFolder: where wavfiledir.ini lives; the application's folder when empty.
    explicit MainWindow(const QString &programFolder = QString(), QWidget *parent = nullptr);
    ~MainWindow() override;

    QString wavFolder() const { return m_wavFolder; }
    QString binFolder() const { return m_binFolder; }
    const WavHeaderInfo &headerInfo() const { return m_info; }

    void showMessageBox(const QString &text);
    void loadWavFolder(const QString &iniPath);
    void saveWavFolder(const QString &iniPath);
    // Reads the file, shows its format and sets up the Channel and Resolution boxes.
    // The file's bytes go to *bytes when given; false when it cannot be used.
    bool parseWavFile(const QString &path, QByteArray *bytes = nullptr);
    qint64 computeBinSize();

private slots:
    void on_pushButton_Input_clicked();
    void on_listWidget_itemClicked(QListWidgetItem *item);
    void on_pushButton_Convert_clicked();
    void on_pushButton_CvertAll_clicked();
    void on_comboBox_Channel_activated(int index);
    void on_comboBox_BitsSample_activated(int index);
    void on_comboBox_Speed_activated(int index);

private:
    // A file of a run. Its path is the picked bin path (m_binPath, which follows a symbolic
    // link) or a name made from it (a new file of that folder: a link there is replaced).
    struct OutputFile {
        QString path;
        QByteArray bytes;
        bool isBin;
    };

    ConversionSettings currentSettings() const;
    void showHeaderFields(const WavHeaderInfo &info);
    bool askWavSavePath();
    // Converts the listed WAV file `name` (a path below m_wavFolder): its bin data (framed
    // with ramps when `framed`) and its address text record. Failures are reported on the way.
    bool convertWavFile(const QString &name, bool framed, QByteArray *binData, QString *record);
    bool writeOutputs(const QList<OutputFile> &outputs);
    bool refuseWhileBusy();
    void setBusy(bool busy);

    std::unique_ptr<Ui::MainWindow> ui;
    QString m_programFolder;
    QString m_wavFolder;
    QString m_chosenWavName;
    WavHeaderInfo m_info;
    bool m_formatSupported = false;
    QString m_binPath;
    QString m_binFolder;
    qint64 m_outputSize = 0;
    bool m_busy = false;
};

}  // namespace sondrel
