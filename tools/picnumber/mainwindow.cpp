/*
 * Runs the Cadrith window, which lists the pictures of a folder, previews the selected one and
 * hands the listed names to numberPictures. Choosing a picture sets m_pictureFolder, fills the
 * list and previews the choice. Selecting a list row previews through previewListedPicture, which
 * resolves names with pathInsideFolderOrRefuse and logs any refusal. previewPicture tries Qt's
 * readers and falls back to loadBmpPreview, which draws into the shared m_previewCanvas. The
 * destructor writes the picture folder and the last folder to bmpfiledir.ini in the program
 * folder.
 */
#include "tools/picnumber/mainwindow.h"

#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "shared/pathparts.h"
#include "shared/picturefile.h"
#include "shared/widgets/buttonstyle.h"
#include "tools/picnumber/bmppreview.h"
#include "tools/picnumber/picturenumbering.h"
#include "ui_mainwindow.h"
#include "shared/widgets/plaintext.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace cadrith {

namespace {
const char kFrameStyle[] = "QFrame{background: #d9dfe7;border-radius: 4px;}";
}  // namespace

MainWindow::MainWindow(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    // This folder also decides where bmpfiledir.ini is written when the window is destroyed.
    m_programFolder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    // Starting canvas for loadBmpPreview, which rescales it to each picture it draws.
    m_previewCanvas = QImage(100, 100, QImage::Format_ARGB32);
    // Complete IDs have at least two digits, leading zeros allowed, e.g. "01"; a single digit is
    // only intermediate input.
    ui->lineEdit_ID->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9][0-9]+$")), ui->lineEdit_ID));
    const QString base = QString::fromLatin1(kFrameStyle) + pelmora::buttonStyleSheet();
    ui->frame_3->setStyleSheet(base);
    ui->frame_5->setStyleSheet(base + QStringLiteral("QListWidget{background: #FFFFFF;border: 2px solid #d9dfe7;}"));
    ui->frame_2->setStyleSheet(
        base + QStringLiteral("QLineEdit{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;}"));
    ui->progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar{color:black;border: 0px solid ;background: rgba(248,248,255,180);border-radius: 6px; "
        "}QProgressBar::chunk:enabled {border-radius: 4px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0 "
        ",stop:0 #b9c5d5, stop:1 #b9c5d5);}"));
    // Both actions start checked, so the run-all button works without touching them.
    ui->checkBox_CheckName->setChecked(true);
    ui->checkBox_Numbering->setChecked(true);
}

MainWindow::~MainWindow()
{
    // Written on every close, so the folders chosen in this session are stored even if nothing was
    // numbered.
    saveBmpFolder(m_programFolder + QStringLiteral("/bmpfiledir.ini"));
}

void MainWindow::showMessageBox(const QString &text)
{
    pelmora::dialogs::information(this, tr("Message"), text);
}

void MainWindow::appendLog(const QString &line)
{
    pelmora::appendPlainLine(ui->textEdit, line);
}

void MainWindow::saveBmpFolder(const QString &path)
{
    // Text-mode lines of the original platform: CR LF, in the local 8-bit code page.
    const QString text = m_pictureFolder + QStringLiteral("\r\n") + m_lastFolder + QStringLiteral("\r\n");
    if (!pelmora::writeFileAtomically(path, text.toLocal8Bit()))
        showMessageBox(QStringLiteral("Open ") + path + QStringLiteral(" fail"));
}

void MainWindow::on_pushButton_Input_clicked()
{
    // Blocks currentRowChanged while the list is cleared and refilled, so the rows do not each
    // trigger a preview; the chosen picture is previewed once at the end.
    const QSignalBlocker blocker(ui->listWidget_GifNames);
    const QString chosen = pelmora::dialogs::openFileName(this, QStringLiteral("Select picture"), m_pictureFolder,
                                                          QStringLiteral("file(*.jpg *jpeg *bmp *.png)"));
    if (chosen.isEmpty())
        return;
    // The folder is remembered even when the checks below return early.
    m_pictureFolder = pelmora::pathDirectory(chosen);
    m_lastFolder = m_pictureFolder;
    const QString chosenName = pelmora::pathFileName(chosen);
    if (m_pictureFolder.isEmpty() || !QDir(m_pictureFolder).exists())
        return;
    ui->listWidget_GifNames->clear();
    for (const QString &name : listPictureFolder(m_pictureFolder)) {
        ui->listWidget_GifNames->addItem(name);
        // Marks the chosen file's row; with signals blocked this does not preview it, the call
        // after the loop does.
        if (name == chosenName)
            ui->listWidget_GifNames->setCurrentRow(ui->listWidget_GifNames->count() - 1);
    }
    previewPicture(chosen);
}

void MainWindow::previewPicture(const QString &path)
{
    QImage picture;
    // Qt's readers come first, and the BMP reader runs only when they fail, logging its lines.
    // Only CannotOpen raises a box, and every result other than Ok logs the failure and clears the
    // preview.
    if (!pelmora::readPictureFile(path, &picture)) {
        QStringList lines;
        const int result = loadBmpPreview(path, m_previewCanvas, lines);
        for (const QString &line : lines)
            appendLog(line);
        if (result == BmpPreviewCannotOpen)
            showMessageBox(QStringLiteral("Read fail,please check the path!"));
        if (result == BmpPreviewOk) {
            picture = m_previewCanvas;
        } else {
            appendLog(QStringLiteral("Opnr fail:") + path);
            picture = QImage();
        }
    }
    if (picture.isNull()) {
        ui->label->setPixmap(QPixmap());
        ui->label->clear();
        return;
    }
    ui->label->setPixmap(QPixmap::fromImage(picture));
    // The label is placed at (2, 2) and sized to the picture.
    ui->label->setGeometry(2, 2, picture.width(), picture.height());
}

void MainWindow::previewListedPicture(const QString &name)
{
    // A listed entry reached through a symbolic link since the listing (at itself or at a
    // sub-folder on its way) is not followed: it is logged and nothing is shown.
    QString refusal;
    const QString path = pelmora::pathInsideFolderOrRefuse(m_pictureFolder, name, &refusal);
    if (path.isEmpty()) {
        appendLog(refusal);
        ui->label->clear();
        return;
    }
    previewPicture(path);
}

void MainWindow::on_listWidget_GifNames_currentRowChanged(int)
{
    QListWidgetItem *item = ui->listWidget_GifNames->currentItem();
    const QString text = item ? item->text() : QString();
    if (!text.isEmpty() && !m_pictureFolder.isEmpty())
        previewListedPicture(text);
}

void MainWindow::moveCurrentEntry(int delta)
{
    // Moves the first selected row by delta; a move past either end is ignored. The new current
    // row is set without a signal blocker, so the moved entry is also previewed.
    QListWidget *list = ui->listWidget_GifNames;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = list->row(selected.first());
    const int target = row + delta;
    if (target < 0 || target >= list->count())
        return;
    QListWidgetItem *item = list->takeItem(row);
    list->insertItem(target, item);
    list->setCurrentRow(target);
}

void MainWindow::on_pushButton_DN_clicked()
{
    moveCurrentEntry(1);
}

void MainWindow::on_pushButtonUP_clicked()
{
    moveCurrentEntry(-1);
}

void MainWindow::setButtonsEnabled(bool enabled)
{
    // These four buttons are disabled while numbering runs, and enabled again after the list is
    // refilled.
    for (QPushButton *button : {ui->pushButton_Input, ui->pushButtonUP, ui->pushButton_DN, ui->pushButton_All})
        button->setEnabled(enabled);
}

void MainWindow::on_pushButton_All_clicked()
{
    QListWidget *list = ui->listWidget_GifNames;
    // Held for the whole run so clearing and refilling the list does not preview each row; it is
    // released before the buttons come back.
    QSignalBlocker blocker(list);
    if (!ui->checkBox_CheckName->isChecked() && !ui->checkBox_Numbering->isChecked()) {
        showMessageBox(QStringLiteral("Select one action at least!"));
        return;
    }
    if (list->count() == 0) {
        showMessageBox(QStringLiteral("The list is empty!"));
        return;
    }
    NumberingOptions options;
    options.checkName = ui->checkBox_CheckName->isChecked();
    options.numbering = ui->checkBox_Numbering->isChecked();
    options.startNumber = startNumberOf(ui->lineEdit_ID->text());
    QStringList names;
    // Names go to numberPictures in the list's current order, which the Up and Down buttons
    // change.
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();

    ui->textEdit->clear();
    setButtonsEnabled(false);
    appendLog(QStringLiteral("executing..."));
    const NumberingRun run = numberPictures(m_pictureFolder, names, options,
                                            [this](int, int percent, const QString &line) {
                                                appendLog(line);
                                                ui->progressBar->setValue(percent);
                                            });
    appendLog(QStringLiteral("New number files(") + QString::number(run.renamed) + QStringLiteral(")"));
    appendLog(QStringLiteral("completed"));

    if (!m_pictureFolder.isEmpty()) {
        list->clear();
        // The list is rebuilt from listPictureTree and its first entry previewed, since the run
        // may have renamed files.
        list->addItems(listPictureTree(m_pictureFolder));
        if (list->count() > 0)
            previewListedPicture(list->item(0)->text());
        else
            ui->label->clear();
    }
    blocker.unblock();
    setButtonsEnabled(true);
    showMessageBox(QStringLiteral("OK"));
}

}  // namespace cadrith
