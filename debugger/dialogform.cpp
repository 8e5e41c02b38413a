/*
 * Sets up and updates the debugger window's form as free functions over the generated Ui::Dialog,
 * keeping no state of their own. applyWindowLook and setUpFormInputs prepare the window once. The
 * show, set and fill functions change button texts, control locks and device lists as the open and
 * running states change. The readers turn the current widget choices into serial settings and into
 * the header text and CRC choice of a mode.
 */
#include "debugger/dialogform.h"

#include "debugger/look.h"
#include "shared/widgets/buttonstyle.h"
#include "shared/widgets/plaintext.h"
#include "ui_dialog.h"

#include <QIntValidator>
#include <QPushButton>
#include <QStandardItemModel>

namespace talquist {

namespace {

// Text and style sheet are set together, so a button's label and its colouring always show the
// same state.
void showButtonState(QPushButton *button, bool active, const QString &activeText, const QString &idleText)
{
    button->setText(active ? activeText : idleText);
    button->setStyleSheet(active ? pelmora::activeButtonStyleSheet() : pelmora::buttonStyleSheet());
}

}  // namespace

// Colours the window and tab backgrounds through palettes and gives three frames a white rounded
// pane. It ends by putting all three state buttons in their idle look.
void applyWindowLook(QDialog *window, Ui::Dialog *ui)
{
    QPalette windowPalette = window->palette();
    windowPalette.setColor(QPalette::Window, QColor(0xF0, 0xF2, 0xF5));
    window->setPalette(windowPalette);
    QPalette tabPalette = ui->tabWidget->palette();
    tabPalette.setColor(QPalette::Window, QColor(0xD9, 0xDF, 0xE7));
    ui->tabWidget->setPalette(tabPalette);
    const QString whitePane = QStringLiteral("QFrame{background: #ffffff;border-radius: 4px;}");
    ui->frame_Command->setStyleSheet(whitePane);
    ui->frame_Message->setStyleSheet(whitePane);
    ui->frame_FileButtons->setStyleSheet(
        whitePane + QStringLiteral("QToolTip{color:#000000;background:#ffffff;border:1px solid gray;border-radius:0px;}"));
    ui->tabWidget->setStyleSheet(panelStyleSheet());
    ui->frame_3->setStyleSheet(QStringLiteral("QFrame{background: #D9DFE7;}") + panelStyleSheet());
    ui->frame_MessageButtons->setStyleSheet(QStringLiteral("QFrame{background: #D9DFE7;}") + panelStyleSheet());
    showSerialOpen(ui, false);
    showHidOpen(ui, false);
    showAutoSendRunning(ui, false);
}

void setUpFormInputs(QDialog *window, Ui::Dialog *ui)
{
    // One validator, parented to the window, serves both interval fields and limits each to whole
    // numbers from 0 to 10000.
    auto *intervalValidator = new QIntValidator(0, 10000, window);
    ui->lineEdit_CycleTime->setUnitText(QStringLiteral("ms"));
    ui->lineEdit_StepValue->setUnitText(QStringLiteral("ms"));
    ui->lineEdit_CycleTime->setValidator(intervalValidator);
    ui->lineEdit_StepValue->setValidator(intervalValidator);
    ui->tableWidget_Register->setContextMenuPolicy(Qt::CustomContextMenu);

    {
        // Blocking the combo keeps the clear, refill and choice below from reaching its slots.
        // Since "custom" takes index 0, index 5 in this list is "115200".
        const QSignalBlocker blocker(ui->comboBox_Baudrate);
        ui->comboBox_Baudrate->clear();
        ui->comboBox_Baudrate->addItems({QStringLiteral("custom"), QStringLiteral("9600"), QStringLiteral("19200"),
                                         QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200"),
                                         QStringLiteral("230400"), QStringLiteral("256000"), QStringLiteral("460800"),
                                         QStringLiteral("921600"), QStringLiteral("1382400")});
        ui->comboBox_Baudrate->setCurrentIndex(5);
    }
    // serialSettingsFromForm stores the parity index (0 None, 1 Even, 2 Odd) as the parity.
    ui->comboBox_Parity->clear();
    ui->comboBox_Parity->addItems({QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")});
    ui->comboBox_Parity->setCurrentIndex(0);

    // Only push buttons that already exist at this call are covered.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    // The splitter's two panes share extra space in the ratio 10 to 8.
    ui->splitter->setStretchFactor(0, 10);
    ui->splitter->setStretchFactor(1, 8);
    ui->tableWidget_Register->setInputMethodHints(Qt::ImhHiddenText);
    ui->tableWidget_Message->setInputMethodHints(Qt::ImhHiddenText);
}

void showSerialOpen(Ui::Dialog *ui, bool open)
{
    showButtonState(ui->pushButton_OpenCom, open, QStringLiteral("Linking..."), QStringLiteral("Open Com Port"));
}

void showHidOpen(Ui::Dialog *ui, bool open)
{
    showButtonState(ui->pushButton_ConnectHID, open, QStringLiteral("Linking..."), QStringLiteral("Open HID Device"));
}

void showAutoSendRunning(Ui::Dialog *ui, bool running)
{
    showButtonState(ui->pushButton_Start_Loop, running, QStringLiteral("Sending..."), QStringLiteral("Auto Send"));
}

void setSerialChoiceEnabled(Ui::Dialog *ui, bool enabled)
{
    ui->comboBox_Comm->setEnabled(enabled);
    ui->comboBox_Parity->setEnabled(enabled);
    ui->comboBox_Baudrate->setEnabled(enabled);
}

void setHidChoiceEnabled(Ui::Dialog *ui, bool enabled)
{
    ui->lineEdit_RpID->setEnabled(enabled);
    ui->comboBox_Hid_Device->setEnabled(enabled);
}

// Mode 0 adds the serial page's open, send-all, CRC and header controls to the common list; any
// other mode adds the HID page's ones instead.
void setAutoSendControlsEnabled(Ui::Dialog *ui, int mode, bool enabled)
{
    QList<QWidget *> widgets{ui->pushButton_LoadCommand, ui->pushButton_ClearCommand, ui->pushButton_SaveCommand,
                             ui->pushButton_SaveMessage, ui->lineEdit_StepValue, ui->lineEdit_CycleTime,
                             ui->tabWidget};
    if (mode == 0)
        widgets << ui->pushButton_OpenCom << ui->pushButton_SendAll << ui->checkBox_CRC_EN << ui->lineEdit_SBytes;
    else
        widgets << ui->pushButton_ConnectHID << ui->checkBox_CRC_EN_2 << ui->pushButton_SendAll_2
                << ui->lineEdit_SBytes_2;
    for (QWidget *widget : qAsConst(widgets))
        widget->setEnabled(enabled);
}

void setBaudRateEditable(Ui::Dialog *ui, int index)
{
    QComboBox *combo = ui->comboBox_Baudrate;
    // Choosing "custom" makes the combo editable and gives its line edit a new validator for 0 to
    // 1382400, the largest listed rate. The edit is then cleared for a typed rate. Any other index
    // turns editing off.
    if (index == 0) {
        combo->setEditable(true);
        QLineEdit *edit = combo->lineEdit();
        edit->setValidator(new QIntValidator(0, 1382400, edit));
        edit->setStyleSheet(QStringLiteral("QLineEdit{border-radius: 4px;border:none;}"));
        edit->setMaximumWidth(70);
        edit->setFont(QFont(QStringLiteral("Arial"), 11));
        edit->clear();
    } else {
        combo->setEditable(false);
    }
}

SerialSettings serialSettingsFromForm(Ui::Dialog *ui)
{
    QComboBox *baud = ui->comboBox_Baudrate;
    // With "custom" chosen and an edit present, the typed text is read, otherwise the listed text.
    // A failed conversion gives rate 0, so "custom" with an empty edit yields 0.
    const QString baudText = baud->currentIndex() == 0 && baud->lineEdit() ? baud->lineEdit()->text()
                                                                             : baud->currentText();
    SerialSettings settings;
    settings.baudRate = qint32(baudText.toUInt());
    settings.portName = ui->comboBox_Comm->currentText();
    settings.parity = ui->comboBox_Parity->currentIndex();
    return settings;
}

QString headerTextOfMode(Ui::Dialog *ui, int mode)
{
    // Mode 1 reads the HID page; every other mode value reads the serial page.
    return mode == 1 ? ui->lineEdit_SBytes_2->text() : ui->lineEdit_SBytes->text();
}

bool crcCheckedInMode(Ui::Dialog *ui, int mode)
{
    return (mode == 1 ? ui->checkBox_CRC_EN_2 : ui->checkBox_CRC_EN)->isChecked();
}

void fillPortCombo(QComboBox *combo, const QStringList &names, const QString &wantedPort)
{
    // Signals are blocked so slots see no interim index changes. When wantedPort is not listed,
    // findText gives -1 and the first entry is chosen.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(names);
    const int index = combo->findText(wantedPort, Qt::MatchExactly);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

void fillHidCombo(QComboBox *combo, const QStringList &paths)
{
    // A fresh model parented to the combo is built on each call, one item per path.
    auto *model = new QStandardItemModel(combo);
    for (const QString &path : paths) {
        auto *item = new QStandardItem(path);
        item->setToolTip(pelmora::plainToolTip(path));
        model->appendRow(item);
    }
    combo->setModel(model);  // the combo deletes the model it owned
}

}  // namespace talquist
