/*
 * Drives the Sondrel window. Picking a WAV file sets the input folder, and its WAV files,
 * sub-folders included, are listed. Clicking an entry reads its header into m_info, shows it and
 * decides which Channel and Resolution choices stay open. computeBinSize derives the output size
 * from m_info and the boxes, and each box change recomputes it. Converting asks for a bin path,
 * runs convertWavFile for one entry or for every entry, and keeps all output bytes in memory until
 * writeOutputs stages and commits them together. m_busy, set around the convert-all loop, makes
 * the Input, list, Convert and Convert-all slots refuse while events are processed mid-run.
 */
#include "tools/wavconvert/mainwindow.h"

#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "shared/pathparts.h"
#include "shared/widgets/buttonstyle.h"
#include "ui_mainwindow.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <deque>

// Q_INIT_RESOURCE has to be expanded outside any namespace, so the wavconvert resources are
// registered from this global function. The constructor calls it before setupUi and before the
// style sheets that refer to ":/" images.
static void initWavConvertResources()
{
    Q_INIT_RESOURCE(wavconvert);
}

namespace sondrel {

namespace {
constexpr qint64 kMaxWavBytes = qint64(1) << 30;   // larger files are not held in memory
// Limit on the computed bin size of one file; convertWavFile refuses a larger output before
// converting.
constexpr qint64 kMaxOutputBytes = qint64(1) << 30;

const char kButtonFrameStyle[] = "QFrame{border:1px solid rgb(223, 223,223);}";
const char kSettingsStyle[] =
    "QFrame{background: #ffffff}QComboBox{background: #ffffff;border: 1px solid "
    "rgba(51,51,51,0.30);border-radius: 4px;}QComboBox::drop-down{border:none;}QComboBox::down-arrow{width: "
    "21px;height: 11px;right:7px;image: url(:/Image/ComboBox-downArrow.png)}QComboBox QAbstractItemView "
    "{height: 150px;background-color: #ffffff;}";
}  // namespace

MainWindow::MainWindow(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    initWavConvertResources();
    ui->setupUi(this);
    ui->checkBox_PWMVal->setChecked(true);
    setWindowTitle(QStringLiteral("Sondrel V2.00"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    ui->comboBox_Channel->clear();
    ui->comboBox_Channel->addItems({QStringLiteral("Left channel"), QStringLiteral("Right channel"),
                                    QStringLiteral("Two channel")});
    ui->comboBox_BitsSample->clear();
    ui->comboBox_BitsSample->addItems({QStringLiteral("8bits"), QStringLiteral("16bits")});
    ui->comboBox_Speed->clear();
    ui->comboBox_Speed->addItems({QStringLiteral("1:1"), QStringLiteral("1:2"), QStringLiteral("1:4"),
                                  QStringLiteral("1:8"), QStringLiteral("1:16")});
    ui->comboBox_Gain->clear();
    // Sixteen gain steps of 0.1 from 0.5: i = 0 gives "0.5", i = 5 gives "1.0" and i = 15 gives
    // "2.0".
    for (int i = 0; i < 16; ++i)
        ui->comboBox_Gain->addItem(QString::number(0.5 + 0.1 * i, 'f', 1));
    // Defaults are the left channel, 16-bit output (index 1 of "8bits", "16bits"), speed 1:1 and
    // the gain at kUnityGainIndex; parseWavFile may later fix the first two to fit a file.
    ui->comboBox_Channel->setCurrentIndex(LeftChannel);
    ui->comboBox_BitsSample->setCurrentIndex(1);
    ui->comboBox_Speed->setCurrentIndex(0);
    ui->comboBox_Gain->setCurrentIndex(kUnityGainIndex);

    ui->frame->setStyleSheet(QStringLiteral("QFrame{background: #ffffff}"));
    for (QFrame *frame : {ui->frame_3, ui->frame_4, ui->frame_14})
        frame->setStyleSheet(QStringLiteral("QFrame{background: #d9dfe7}"));
    for (QFrame *frame : {ui->frame_11, ui->frame_12})
        frame->setStyleSheet(QStringLiteral("QFrame{background: #d9dfe7;border:0px solid rgb(223, 223,223);}"));
    ui->frame_2->setStyleSheet(QString::fromLatin1(kSettingsStyle));
    ui->frame_1->setStyleSheet(QStringLiteral("QFrame{border:1px solid rgb(223, 223,223);}"));
    ui->frame_15->setStyleSheet(QString::fromLatin1(kButtonFrameStyle) + pelmora::buttonStyleSheet());
    for (QFrame *frame : {ui->frame_7, ui->frame_8, ui->frame_9, ui->frame_10})
        frame->setStyleSheet(QStringLiteral("QFrame{border:0px solid rgb(223, 223,223);}"));

    // The ini is read here and written in the destructor, so the folders chosen in a session carry
    // over to the next start. A missing or unreadable ini shows a message and leaves both folders
    // empty.
    m_programFolder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    loadWavFolder(m_programFolder + QStringLiteral("/wavfiledir.ini"));
}

MainWindow::~MainWindow()
{
    saveWavFolder(m_programFolder + QStringLiteral("/wavfiledir.ini"));
}

void MainWindow::showMessageBox(const QString &text)
{
    pelmora::dialogs::information(this, tr("Message"), text);
}

void MainWindow::loadWavFolder(const QString &iniPath)
{
    QByteArray bytes;
    if (!pelmora::readWholeFile(iniPath, &bytes, 1 << 20)) {
        showMessageBox(QStringLiteral("Open ") + iniPath + QStringLiteral(" fail"));
        return;
    }
    // The first line is the WAV folder and the second the bin folder, as saveWavFolder writes
    // them. value() yields an empty string for a missing line, and trimmed() drops the CR of each
    // CR LF.
    const QStringList lines = QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'));
    m_wavFolder = lines.value(0).trimmed();
    m_binFolder = lines.value(1).trimmed();
}

void MainWindow::saveWavFolder(const QString &iniPath)
{
    // Text-mode lines of the original platform: CR LF, in the local 8-bit code page.
    const QString text = m_wavFolder + QStringLiteral("\r\n") + m_binFolder + QStringLiteral("\r\n");
    if (!pelmora::writeFileAtomically(iniPath, text.toLocal8Bit()))
        showMessageBox(QStringLiteral("Open ") + iniPath + QStringLiteral(" fail"));
}

ConversionSettings MainWindow::currentSettings() const
{
    ConversionSettings settings;
    // currentIndex() is -1 when a box has no current item; qMax turns that into 0 for channel and
    // speed.
    settings.channel = qMax(0, ui->comboBox_Channel->currentIndex());
    // Index 0 of the Resolution box is "8bits", so any other index means 16-bit output.
    settings.eightBit = ui->comboBox_BitsSample->currentIndex() == 0;
    settings.speedIndex = qMax(0, ui->comboBox_Speed->currentIndex());
    settings.gainIndex = ui->comboBox_Gain->currentIndex();
    settings.pwm = ui->checkBox_PWMVal->isChecked();
    return settings;
}

void MainWindow::showHeaderFields(const WavHeaderInfo &info)
{
    ui->label_Format->setText(QString::number(info.formatTag));
    ui->label_WavChannel->setText(QString::number(info.channelCount));
    ui->label_SamplesPerSec->setText(QString::number(info.samplesPerSec));
    ui->label_AvgBytes->setText(QString::number(info.avgBytesPerSec));
    ui->label_BitsSample->setText(QString::number(info.bitsPerSample));
    ui->label_WavSize->setText(QString::number(info.dataSize));
}

bool MainWindow::parseWavFile(const QString &path, QByteArray *bytes)
{
    // When the file can't be opened as a regular file or exceeds 1 GiB, this returns before any
    // widget or m_info changes, so m_info still holds the previous file.
    QFile file(path);
    if (!pelmora::openRegularFile(file))
        return false;
    if (file.size() > kMaxWavBytes) {
        showMessageBox(QStringLiteral("Open fail: ") + path);
        return false;
    }
    const QByteArray data = file.readAll();
    file.close();
    ui->label_FileSize->setText(QString::number(data.size()));
    // Both boxes start disabled; the header checks below reopen the ones the file leaves a choice
    // for.
    ui->comboBox_Channel->setEnabled(false);
    ui->comboBox_BitsSample->setEnabled(false);

    const WavReading reading = readWavHeader(data);
    m_info = reading.info;  // every field of the previous file is replaced
    m_formatSupported = reading.formatSupported();
    if (reading.status == WavReading::TooShort) {
        showHeaderFields(m_info);
        showMessageBox(QStringLiteral("Not a complete wav file: ") + path);
        return false;
    }
    showHeaderFields(m_info);
    // A mono file fixes the Channel box on the left channel and a stereo file opens it. An 8-bit
    // file fixes Resolution on "8bits" and a 16-bit file opens it. Any other value only shows a
    // message.
    if (m_info.channelCount == 1) {
        ui->comboBox_Channel->setCurrentIndex(LeftChannel);
    } else if (m_info.channelCount == 2) {
        ui->comboBox_Channel->setEnabled(true);
    } else {
        showMessageBox(QStringLiteral("Can't support ") + QString::number(m_info.channelCount)
                       + QStringLiteral(" channels wav files"));
    }
    if (m_info.bitsPerSample == 8) {
        ui->comboBox_BitsSample->setCurrentIndex(0);
    } else if (m_info.bitsPerSample == 16) {
        ui->comboBox_BitsSample->setEnabled(true);
    } else {
        showMessageBox(QStringLiteral("Can't support ") + QString::number(m_info.bitsPerSample)
                       + QStringLiteral(" BitsPerSample wav files"));
    }
    // A supported format reopens both boxes whatever the branches above decided, a mono or 8-bit
    // file included.
    if (m_formatSupported) {
        ui->comboBox_Channel->setEnabled(true);
        ui->comboBox_BitsSample->setEnabled(true);
    }
    // A missing or truncated data chunk fails only after the header and boxes are set, so the
    // window still describes the file.
    if (reading.status == WavReading::NoData) {
        showMessageBox(QStringLiteral("No data chunk in ") + path);
        return false;
    }
    if (reading.status == WavReading::DataTruncated) {
        showMessageBox(QStringLiteral("Truncated wav file: ") + path);
        return false;
    }
    if (bytes)
        *bytes = data;
    return true;
}

qint64 MainWindow::computeBinSize()
{
    // outputSampleBytes derives the size from m_info and the settings. It also flags the case of
    // an 8-bit file with 16-bit output chosen.
    ConversionSettings settings = currentSettings();
    bool eightBitFileAs16 = false;
    qint64 size = outputSampleBytes(m_info, settings, &eightBitFileAs16);
    // With an entry current, the warning is shown and the size from the first call is kept.
    if (eightBitFileAs16) {
        if (ui->listWidget->currentItem()) {
            showMessageBox(QStringLiteral("8bits wav files,Please didn't select 16bits bin data"));
        } else {
            // Without a current entry there is no warning, and the size is not doubled.
            settings.eightBit = true;
            size = outputSampleBytes(m_info, settings);
        }
    }
    ui->label_BinSize->setText(QString::number(size));
    return size;
}

// Each box change keeps the shown bin size and m_outputSize in step with the new choice.
void MainWindow::on_comboBox_Channel_activated(int)
{
    m_outputSize = computeBinSize();
}

void MainWindow::on_comboBox_BitsSample_activated(int)
{
    m_outputSize = computeBinSize();
}

void MainWindow::on_comboBox_Speed_activated(int)
{
    m_outputSize = computeBinSize();
}

void MainWindow::on_pushButton_Input_clicked()
{
    if (refuseWhileBusy())
        return;
    // The list is emptied before the dialog opens, so cancelling the dialog leaves the list empty.
    ui->listWidget->clear();
    const QString chosen = pelmora::dialogs::openFileName(this, tr("Select wav files"), m_wavFolder,
                                                          tr("file(*.wav)"));
    if (chosen.isEmpty())
        return;
    // The picked file's folder becomes the input folder, and entries are later read as m_wavFolder
    // + entry.
    m_wavFolder = pelmora::pathDirectory(chosen);
    m_chosenWavName = pelmora::pathFileName(chosen);
    if (m_wavFolder.isEmpty())
        return;
    const QString root = QFileInfo(m_wavFolder).absoluteFilePath();
    // Walks the folder and its sub-folders for .wav and .WAV files, skipping symbolic links. Each
    // entry is the file's path relative to the folder.
    QDirIterator it(m_wavFolder, {QStringLiteral("*.wav"), QStringLiteral("*.WAV")},
                    QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        // Cuts off the root and the slash after it: root "/data/wav" and path
        // "/data/wav/sub/a.wav" give "sub/a.wav". A root that already ends in "/" is cut without
        // the extra character.
        const QString entry = path.mid(root.endsWith(QLatin1Char('/')) ? root.size() : root.size() + 1);
        ui->listWidget->addItem(entry);
        // The entry equal to the picked file name becomes current and is parsed from the picked
        // path, so its format and bin size show at once.
        if (entry == m_chosenWavName) {
            ui->listWidget->setCurrentRow(ui->listWidget->count() - 1);
            parseWavFile(chosen);
            m_outputSize = computeBinSize();
        }
    }
}

void MainWindow::on_listWidget_itemClicked(QListWidgetItem *)
{
    if (refuseWhileBusy())
        return;
    QListWidgetItem *item = ui->listWidget->currentItem();
    const QString name = item ? item->text() : QString();
    if (name.isEmpty() || m_wavFolder.isEmpty())
        return;
    // A listed entry reached through a symbolic link since the listing (at itself or at a
    // sub-folder on its way) is not followed: it reads as a missing file.
    const QString path = pelmora::pathInsideFolderOrRefuse(m_wavFolder, name);
    if (path.isEmpty())
        return;
    parseWavFile(path);
    m_outputSize = computeBinSize();
}

bool MainWindow::askWavSavePath()
{
    const QString path = pelmora::dialogs::saveFileName(this, tr("Save bin files"),
                                                        m_binFolder + QStringLiteral("./Wav-*.bin"),
                                                        QStringLiteral("file(*.bin)"));
    if (path.isEmpty())
        return false;
    // The picked path and its folder are kept before the checks below. A refused path therefore
    // still becomes the next dialog's start and is written to the ini.
    m_binPath = path;
    m_binFolder = pelmora::pathDirectory(path);
    // Nothing is created yet: the files are written whole once every conversion succeeded.
    const QFileInfo target(path);
    // Refused when the path names a folder or when its parent folder does not exist.
    if (target.isDir() || !QFileInfo(target.absolutePath()).isDir()) {
        showMessageBox(QStringLiteral("Openfail!"));
        return false;
    }
    return true;
}

bool MainWindow::convertWavFile(const QString &name, bool framed, QByteArray *binData, QString *record)
{
    QByteArray file;
    // A listed entry is read only while it is a file of the folder: one reached through a
    // symbolic link since the listing (at itself or at a sub-folder on its way) is refused,
    // not followed, and reads as a missing file.
    const QString path = m_wavFolder + name;
    const QString readPath = pelmora::pathInsideFolderOrRefuse(m_wavFolder, name);
    if (readPath.isEmpty() || !QFileInfo(readPath).isFile()) {
        showMessageBox(QStringLiteral("Open fail: ") + path);
        return false;
    }
    if (!parseWavFile(readPath, &file))
        return false;
    // Recomputed for this file, so the limit check and convertSamples use this file's own size.
    m_outputSize = computeBinSize();
    if (m_outputSize > kMaxOutputBytes) {
        showMessageBox(QStringLiteral("Open fail: ") + path);
        return false;
    }
    const ConversionSettings settings = currentSettings();
    QByteArray samples;
    if (!convertSamples(file, m_info, settings, m_outputSize, &samples)) {
        showMessageBox(QStringLiteral("Don't support this format!"));
        return false;
    }
    *record = addrRecordHead(path, m_info, settings);
    // Framed data gets a record tail holding the framed size; unframed data keeps a record with
    // only its head.
    if (framed) {
        *binData = framedBinData(samples, settings);
        *record += addrRecordTail(binData->size());
    } else {
        *binData = samples;
    }
    return true;
}

bool MainWindow::writeOutputs(const QList<OutputFile> &outputs)
{
    auto reportFailure = [this](const OutputFile &output) {
        showMessageBox((output.isBin ? QStringLiteral("Open error:") : QStringLiteral("Open fail:")) + output.path);
    };
    // Every file of the run is written to its own temporary file first; only when all of
    // them are complete do they replace their targets. A failure on the way leaves every
    // older file as it was (an uncommitted StagedFile removes its temporary file).
    // The bin path the user picked follows a symbolic link (its target is written); every
    // name made from it (<base>-Addr.txt, <base>-k.bin, <base>-k-Addr.txt) is a new file of
    // that folder: a link there is replaced and its target left as it was.
    std::deque<pelmora::StagedFile> files;
    // A std::deque keeps already staged files in place as new ones are added, so none is moved
    // while holding its temporary file. Only the picked bin path follows a link.
    for (const OutputFile &output : outputs) {
        files.emplace_back(output.path, output.path == m_binPath ? pelmora::StagedFile::FollowLink
                                                                 : pelmora::StagedFile::NewFile);
        // The first staging failure stops the run before anything is committed.
        if (!files.back().stage(output.bytes)) {
            reportFailure(output);
            return false;
        }
    }
    for (int i = 0; i < outputs.size(); ++i) {
        if (!files[size_t(i)].commit()) {
            reportFailure(outputs[i]);
            return false;
        }
    }
    return true;
}

bool MainWindow::refuseWhileBusy()
{
    if (!m_busy)
        return false;
    showMessageBox(QStringLiteral("A conversion is running; wait until it ends."));
    return true;
}

void MainWindow::setBusy(bool busy)
{
    // The Input and convert buttons and the list are disabled while busy. The progress bar
    // restarts at 0 and is shown only during a run.
    m_busy = busy;
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->pushButton_Input, ui->pushButton_Convert,
                                                          ui->pushButton_CvertAll, ui->listWidget})
        widget->setEnabled(!busy);
    ui->progressBar_Convert->setValue(0);
    ui->progressBar_Convert->setVisible(busy);
}

void MainWindow::on_pushButton_Convert_clicked()
{
    if (refuseWhileBusy())
        return;
    QListWidgetItem *item = ui->listWidget->currentItem();
    if (!item || m_wavFolder.isEmpty())
        return;
    if (!askWavSavePath())
        return;
    QByteArray binData;
    QString record;
    // A single conversion is always framed and gives two files: the bin at the picked path and its
    // address text at addrTextPath.
    if (!convertWavFile(item->text(), true, &binData, &record)) {
        showMessageBox(QStringLiteral("Fail to scan wav file"));
        return;
    }
    if (!writeOutputs({{m_binPath, binData, true}, {addrTextPath(m_binPath), record.toLocal8Bit(), false}}))
        return;
    showMessageBox(QStringLiteral("OK"));
}

void MainWindow::on_pushButton_CvertAll_clicked()
{
    if (refuseWhileBusy())
        return;
    const int count = ui->listWidget->count();
    if (count == 0)
        return;
    if (!askWavSavePath())
        return;
    // With All to one checked, each file is framed and all bins and records are joined into the
    // picked path and one address text. Otherwise file k gets its own numbered bin and address
    // text.
    const bool allToOne = ui->checkBox_AlltoOne->isChecked();
    // m_busy guards the slots that processEvents can reach during the loop. setBusy(false) runs
    // before writing, after a success or a failure.
    setBusy(true);
    QList<OutputFile> outputs;
    QByteArray oneBin;
    QString addrText;
    bool ok = true;
    for (int k = 0; k < count && ok; ++k) {
        const QString name = ui->listWidget->item(k)->text();
        // An empty entry or an empty input folder stops the run, and nothing is written.
        if (name.isEmpty() || m_wavFolder.isEmpty()) {
            ok = false;
            break;
        }
        QByteArray binData;
        QString record;
        if (!convertWavFile(name, allToOne, &binData, &record)) {
            showMessageBox(QStringLiteral("Fail to scan a wav file"));
            ok = false;
            break;
        }
        if (allToOne) {
            oneBin += binData;
            addrText += record;
        } else {
            const QString binPath = numberedBinPath(m_binPath, k);
            outputs.append({binPath, binData, true});
            outputs.append({addrTextPath(binPath), record.toLocal8Bit(), false});
        }
        // The progress is computed in qint64 so that (k + 1) * 100 can't overflow; with 3 entries
        // it reads 33, 66 and 100.
        ui->progressBar_Convert->setValue(int(qint64(k + 1) * 100 / count));
        // Lets the window repaint and handle input between files, while the busy guard refuses new
        // work.
        QCoreApplication::processEvents();
    }
    // All outputs stay in memory until the loop ends, so a failed entry leaves every output file
    // untouched.
    if (ok && allToOne) {
        outputs.append({m_binPath, oneBin, true});
        outputs.append({addrTextPath(m_binPath), addrText.toLocal8Bit(), false});
    }
    setBusy(false);
    if (ok && writeOutputs(outputs))
        showMessageBox(QStringLiteral("OK"));
}

}  // namespace sondrel
