/*
 * Shows the settings stored in a loaded flash image in a read-only window and passes the image's
 * frame header and no-CRC flag on to the shared FrameSettings. setImage stores a pointer to the
 * image and its check result, and DialogInfo_Show_Setting later reads them. Show first resets the
 * shared frame settings, then either empties the fields (failed check) or fills them from
 * settingsViewOf. DialogInfo_Clear_Setting empties every field. The constructor styles the frames
 * and disables all combo boxes and check boxes, so nothing shown can be edited.
 */
#include "emulator/window/dialogsettinginformation.h"

#include "ui_dialogsettinginformation.h"

#include "emulator/window/imageinfo.h"
#include "emulator/window/pathfiles.h"

namespace vimbrel {

namespace {

// Frame backgrounds and control styles; several frames get a grey background plus the check box or
// combo box rules joined onto it.
const char whiteStyle[] = "QFrame{background: #ffffff;}";
const char greyStyle[] = "QFrame{background: #d8dfe7;}";
const char checkStyle[] =
    "QCheckBox{background: #d8dfe7;}QCheckBox::indicator {width :  26px ;height :  26px ;}"
    "QCheckBox::indicator:unchecked {image:url(:/Icon/Checkbox_uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image:url(:/Icon/Checkbox_uncheck_hover.png);}"
    "QCheckBox::indicator:checked{image:url(:/Icon/Checkbox_check.png);}"
    "QCheckBox::indicator:checked:hover{image:url(:/Icon/Checkbox_check_hover.png);}";
const char comboStyle[] =
    "QComboBox{background: #ffffff;border: 1px solid rgba(51,51,51,0.30);border-radius: 4px;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{width: 21px;height: 11px;right:7px;image: url(:/Icon1/ComboBox-downArrow.png)}"
    "QComboBox QAbstractItemView {height: 150px;background-color: #ffffff;}";

// Replaces the entries and selects one; an index of -1, as flashTypeIndex gives for most models,
// leaves nothing selected.
void fillCombo(QComboBox *box, const QStringList &items, int index)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(index);
}

}  // namespace

Dialogsettinginformation::Dialogsettinginformation(FrameSettings *frame, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialogsettinginformation), frame(frame)
{
    ui->setupUi(this);
    // A title bar with only a close button, with no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // An open Information window does not keep the application running after the main window
    // closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Information"));
    const QString grey = QLatin1String(greyStyle);
    for (QFrame *f : {ui->frame_5, ui->frame_15, ui->frame_30, ui->frame_31, ui->frame_32, ui->frame_35, ui->frame_37,
                      ui->frame_45})
        f->setStyleSheet(QLatin1String(whiteStyle));
    ui->frame_6->setStyleSheet(QStringLiteral("QFrame{background: #ffffff;border:1px solid #d8dfe7}"));
    for (QFrame *f : {ui->frame_7, ui->frame_8, ui->frame_9, ui->frame_10, ui->frame_12, ui->frame_13, ui->frame_17,
                      ui->frame_19, ui->frame_21, ui->frame_23, ui->frame_25, ui->frame_28, ui->frame_36, ui->frame_42,
                      ui->frame_43, ui->frame_44, ui->frame_33, ui->frame_34, ui->frame_38, ui->frame_39, ui->frame_40,
                      ui->frame_41})
        f->setStyleSheet(grey);
    ui->frame_26->setStyleSheet(QStringLiteral("QFrame{background: #d8dfe7;;}"));
    for (QFrame *f : {ui->frame_14, ui->frame_20, ui->frame_29})
        f->setStyleSheet(grey + QLatin1String(checkStyle));
    ui->frame_18->setStyleSheet(grey + QLatin1String(comboStyle));
    for (QFrame *f : {ui->frame_24, ui->frame_27})
        f->setStyleSheet(grey + QLatin1String(checkStyle) + QLatin1String(comboStyle));
    // Both loops cover every combo box and check box under the dialog, so the window only displays
    // values.
    for (QComboBox *box : findChildren<QComboBox *>())
        box->setEnabled(false);
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setEnabled(false);
}

Dialogsettinginformation::~Dialogsettinginformation()
{
    delete ui;
}

// Keeps a pointer, not a copy: the buffer must outlive this dialog's next DialogInfo_Show_Setting,
// which reads whatever it holds at that time.
void Dialogsettinginformation::setImage(const QByteArray *loaded, bool failed)
{
    image = loaded;
    checkFailed = failed;
}

// The shared frame settings are reset to defaults on every call, so a failed or missing image
// leaves the variable table with default frames.
void Dialogsettinginformation::DialogInfo_Show_Setting()
{
    *frame = FrameSettings();
    // A failed settings check empties every field instead of showing values.
    if (checkFailed) {
        DialogInfo_Clear_Setting();
        return;
    }
    // Without an image, or with one of 1024 bytes or less, the fields keep their current contents.
    const std::optional<SettingsView> view = image ? settingsViewOf(*image) : std::nullopt;
    if (!view)
        return;
    const SettingsView &v = *view;
    fillCombo(ui->comboBox_ICType, modelNameTable(), v.icTypeIndex);
    fillCombo(ui->comboBox_RGBIF, {"RGB565", "RGB888"}, v.rgbIndex);
    fillCombo(ui->comboBox_Rotate, {"  0 Degree", " 90 Degree", "180 Degree", "270 Degree"}, v.rotateIndex);
    ui->checkBox_AutoBL->setChecked(v.autoDimming);
    ui->checkBox_KeyBeep->setChecked(v.keyBeep);
    ui->checkBox_InitVar->setChecked(v.initVariables);
    ui->checkBox_ModbusM->setChecked(v.modbusMaster);
    ui->checkBox_NoFB->setChecked(v.noReply);
    ui->checkBox_NoCRC->setChecked(v.noCrc);
    // The variable table builds its frames from these two values.
    frame->noCrc = v.noCrc;
    fillCombo(ui->comboBox_EOCheck, {"None", "Even", "Odd"}, v.parityIndex);
    fillCombo(ui->comboBox_BAUD, baudRateTable(), v.baudIndex);
    ui->lineEdit_StartBytes->setText(v.startBytes);
    frame->header = v.frameHeader;
    fillCombo(ui->comboBox_FlhSize, flashSizeTable(), v.flashSizeIndex);
    fillCombo(ui->comboBox_FalshType, {"NandFlash", "NorFlash"}, v.flashTypeIndex);
    ui->checkBox_PCLK->setChecked(v.pclkFalling);
    ui->checkBox_HSYNC->setChecked(v.hsyncHigh);
    ui->checkBox_VSYNC->setChecked(v.vsyncHigh);
    ui->checkBox_DE->setChecked(v.deHigh);
    ui->checkBox_BGR->setChecked(v.bgr);
    ui->lineEdit_XSIZE->setText(v.xSize);
    ui->lineEdit_YSIZE->setText(v.ySize);
    ui->lineEdit_VBPD->setText(v.vbpd);
    ui->lineEdit_VFPD->setText(v.vfpd);
    ui->lineEdit_VSPW->setText(v.vspw);
    ui->lineEdit_HBPD->setText(v.hbpd);
    ui->lineEdit_HFPD->setText(v.hfpd);
    ui->lineEdit_HSPW->setText(v.hspw);
    ui->lineEdit_USER_KEY->setText(v.userKey);
    ui->lineEdit_UserVER->setText(v.userVersion);
    // The page list runs from 0 up to the start page and selects the last entry; a start page of 2
    // gives three entries with the third selected.
    QStringList pages;
    for (int i = 0; i <= v.startPage; ++i)
        pages.append(QStringLiteral("Page") + paddedNumberText(i, 4));
    fillCombo(ui->comboBox_SPage, pages, v.startPage);
    ui->lineEdit_GeData->setText(v.gestureData);
    ui->lineEdit_BLON->setText(v.backlightNormal);
    ui->lineEdit_BLSP->setText(v.backlightSleep);
    ui->lineEdit_KPTM->setText(v.holdTime);
    ui->lineEdit_Volume->setText(v.volume);
    ui->lineEdit_DevAddr->setText(v.deviceAddress);
    // The device count always shows 1, whatever the image holds.
    ui->lineEdit_DevNum->setText(QStringLiteral("1"));
    ui->lineEdit_LangueNum->setText(v.languageCount);
    // The picture data type always shows its first entry.
    fillCombo(ui->comboBox_NdlDType, {"aRGB4444", "aRGB4444 Zip"}, 0);
}

void Dialogsettinginformation::DialogInfo_Clear_Setting()
{
    for (QComboBox *box : {ui->comboBox_ICType, ui->comboBox_RGBIF, ui->comboBox_Rotate, ui->comboBox_EOCheck,
                           ui->comboBox_BAUD, ui->comboBox_FlhSize, ui->comboBox_FalshType, ui->comboBox_SPage,
                           ui->comboBox_NdlDType})
        box->clear();
    for (QCheckBox *box : {ui->checkBox_AutoBL, ui->checkBox_KeyBeep, ui->checkBox_InitVar, ui->checkBox_ModbusM,
                           ui->checkBox_NoFB, ui->checkBox_NoCRC, ui->checkBox_PCLK, ui->checkBox_HSYNC,
                           ui->checkBox_VSYNC, ui->checkBox_DE, ui->checkBox_BGR})
        box->setChecked(false);
    for (QLineEdit *edit : {ui->lineEdit_StartBytes, ui->lineEdit_XSIZE, ui->lineEdit_YSIZE, ui->lineEdit_VBPD,
                            ui->lineEdit_VFPD, ui->lineEdit_VSPW, ui->lineEdit_HBPD, ui->lineEdit_HFPD,
                            ui->lineEdit_HSPW, ui->lineEdit_USER_KEY, ui->lineEdit_UserVER, ui->lineEdit_GeData,
                            ui->lineEdit_BLON, ui->lineEdit_KPTM, ui->lineEdit_BLSP, ui->lineEdit_Volume,
                            ui->lineEdit_DevAddr, ui->lineEdit_DevNum, ui->lineEdit_LangueNum})
        edit->clear();
    // These four widgets are disabled here as well; the page image and byte swap check boxes are
    // never filled by DialogInfo_Show_Setting.
    for (QWidget *w : {static_cast<QWidget *>(ui->comboBox_FalshType), static_cast<QWidget *>(ui->comboBox_NdlDType),
                       static_cast<QWidget *>(ui->checkBox_PageImageZip), static_cast<QWidget *>(ui->checkBox_ByteSwap)})
        w->setEnabled(false);
}

}  // namespace vimbrel
