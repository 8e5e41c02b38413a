/*
 * Fills the project settings form with fixed lists and validators, copies a settings record into
 * the form (showSettings) and back out (storeSettings), and reacts to the chip and flash type
 * boxes through the shared chip memory m_chip, which also decides which controls are enabled.
 * Combo boxes are stored by index, so each list's order is the encoding the record keeps. Changing
 * the chip snapshots the form into a record, applies the chip to it and shows it again with
 * signals blocked. Closing first refuses a panel size outside the allowed range, then, outside the
 * new-project flow, asks before a changed resolution is kept.
 */
#include "designer/dialogs/projectsettingdialog.h"

#include "designer/project/projectsettings.h"
#include "shared/dialogs.h"
#include "shared/settingsblock.h"
#include "ui_dialogprojectsetting.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QListView>
#include <QRegularExpressionValidator>

namespace kestrune {

namespace {

// Indexed by comboBox_ICType's position, which the record stores as comboBox_ICType; the form
// starts at index 3, one of the visible entries.
const QStringList kChipNames = {
    QStringLiteral("RV201"),  QStringLiteral("RV202C"),      QStringLiteral("RV202D"),      QStringLiteral("RV305"),
    QStringLiteral("RV306"),  QStringLiteral("RV410"),       QStringLiteral("RV110A"),      QStringLiteral("RV110B(MCU)"),
    QStringLiteral("RV110B(RGB)"), QStringLiteral("RV110B(QSPI)"), QStringLiteral("RV110B+PSRAM(RGB)"),
};
// The chips the user cannot pick from the list (a settings file may still name them).
const int kHiddenChips[] = {0, 1, 2, 4, 5};

// Base-10 value of the text, or 0 when it does not parse, so an empty or non-numeric size field
// reads as 0.
int decimalOf(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

// Replaces the box's entries and selects current; that index is the value storeSettings later
// reads back into the record.
void fill(QComboBox *box, const QStringList &items, int current)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(current);
}

// One caption per object: English, Chinese.
struct Caption {
    const char *object;
    const char *english;
    const char *chinese;
};
// Looked up by object name in setEnglishTexts and setChineseTexts and written through each
// widget's text property, so a renamed form object must be renamed here too.
const Caption kCaptions[] = {
    {"label_General", "General", "基础设置"},
    {"label_Application", "Application", "应用程序设置"},
    {"label_Communication", "Communication", "通信参数设置"},
    {"label_TFT_panel", "TFT panel", "TFT设置"},
    {"label_User_Information", "User Information", "用户信息"},
    {"label_MCU_Type", "MCU Type", "芯片型号"},
    {"label_Flash_Type", "Flash Type", "Flash 类型"},
    {"label_Flash_Size", "Flash Size", "Flash 空间大小"},
    {"label_Rotate", "Rotate", "旋转角度"},
    {"label_Num_of_Language", "Num of Language", "语言数量"},
    {"label_RGB_Format", "RGB Format", "图片数据格式"},
    {"label_Startup_Page", "Startup Page", "开机页面"},
    {"label_Needle_data_type", "Needle data type", "指针图片格式"},
    {"label_Gesture_data", "Gesture_data", "滑动判断距离"},
    {"label_Volume", "Volume (0~16)", "初始音量 (0~16)"},
    {"label_Baudrate", "Baudrate", "波特率"},
    {"label_Parity", "Parity", "校验方式"},
    {"label_Normal", "Normal (10~63)", "工作亮度 (10~63)"},
    {"label_Hold_time", "Hold time (s)", "进入待机时间 (秒)"},
    {"label_Sleep", "Sleep (0~63)", "待机亮度 (0~63)"},
    {"label_Device_Addr", "Device Addr", "设备地址"},
    {"label_Device_Num", "Device Num", "设备数量"},
    {"label_User_ID", "User ID", "用户ID"},
    {"label_Version", "Version", "软件版本"},
    {"checkBox_AutoBL", "Auto Dimming", "自动背光"},
    {"checkBox_KeyBeep", "Key with beep", "蜂鸣器使能"},
    {"checkBoxInitVar", "Initialize variable", "变量初始化"},
    {"checkBox_GBKCode", "With GBKCode", "GBK编码添加"},
    {"checkBox_aRGB_Png", "aRGB Png", "aRGB Png"},
    {"checkBox_PageImageZip", "Page Image Zip", "页面底图压缩"},
    {"checkBox_ByteSwap", "Byte Swap", "大端模式(高位在前)"},
    {"checkBox_NoFB", "No reply", "通信无返回值"},
    {"checkBox_NoCRC", "No CRC padding", "CRC校验禁用"},
    {"label_UserByte", "User defined CMD header", "用户自定义窗口通讯帧头"},
    {"checkBox_ModbusM", "Master mode", "主机模式"},
};

}  // namespace

DialogProjectSetting::DialogProjectSetting(QWidget *parent)
    : QDialog(parent), ui(new Ui::DialogProjectSetting)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // Closing this dialog does not count toward quitting the application when it is the last
    // window open.
    setAttribute(Qt::WA_QuitOnClose, false);
    fillLists();
    // Takes the starting old size from whatever the size fields hold after setup; a non-number
    // gives 0.
    rememberResolution();
    // Both set to 1, the same index the flash type box starts at (NorFlash), before any record is
    // shown.
    m_chip.flashTypeOfChip3 = 1;
    m_chip.flashTypeOfChip4 = 1;
}

DialogProjectSetting::~DialogProjectSetting()
{
    delete ui;
}

void DialogProjectSetting::fillLists()
{
    // Set although the field is hidden next, so storeSettings still reads V3.20 into
    // lineEdit_RV_VER until a record overwrites it.
    ui->lineEdit_RV_VER->setText(QStringLiteral("V3.20"));
    ui->groupBox_2->hide();
    ui->lineEdit_RV_KEY->hide();
    ui->lineEdit_RV_VER->hide();

    ui->comboBox_ICType->clear();
    ui->comboBox_ICType->addItems(kChipNames);
    ui->comboBox_ICType->setCurrentIndex(3);
    // Hidden rows stay in the model, so setCurrentIndex on one of them from a settings file still
    // works; the popup list just does not show them.
    if (auto *list = qobject_cast<QListView *>(ui->comboBox_ICType->view())) {
        for (int row : kHiddenChips)
            list->setRowHidden(row, true);
    }
    int longest = 0;
    for (const QString &name : kChipNames)
        longest = qMax(longest, name.size());
    // Popup width from the longest name at 11 pixels per character: the 17-character
    // RV110B+PSRAM(RGB) gives int(17 * 10 * 1.1) = 187.
    ui->comboBox_ICType->view()->setFixedWidth(int(longest * 10 * 1.1));

    fill(ui->comboBox_RGBIF, {QStringLiteral("RGB565"), QStringLiteral("RGB888")}, 0);
    fill(ui->comboBox_Rotate, {QStringLiteral("  0 Degree"), QStringLiteral(" 90 Degree"), QStringLiteral("180 Degree"),
                               QStringLiteral("270 Degree")}, 0);
    // Starts at index 3, the 16MB entry.
    fill(ui->comboBox_FlhSize, {QStringLiteral("  2MB"), QStringLiteral("  4MB"), QStringLiteral("  8MB"),
                                QStringLiteral(" 16MB"), QStringLiteral(" 32MB"), QStringLiteral(" 64MB"),
                                QStringLiteral("128MB"), QStringLiteral("256MB"), QStringLiteral("512MB")}, 3);
    // Starts at index 4, 115200.
    fill(ui->comboBox_BAUD, {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                             QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("230400"),
                             QStringLiteral("256000"), QStringLiteral("460800"), QStringLiteral("921600"),
                             QStringLiteral("1382400")}, 4);
    fill(ui->comboBox_EOCheck, {QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")}, 0);
    // Two placeholder pages until showStartPages rebuilds the list from a record's page count.
    fill(ui->comboBox_SPage, {QStringLiteral("Page0000"), QStringLiteral("Page0001")}, 0);
    fill(ui->comboBox_NdlDType, {QStringLiteral("aRGB4444"), QStringLiteral("aRGB4444 Zip")}, 0);
    fill(ui->comboBox_FalshType, {QStringLiteral("NandFlash"), QStringLiteral("NorFlash")}, 1);
    setValidators();
    // Device Num is not editable here; it shows the record's value and storeSettings stores that
    // text back.
    ui->lineEdit_DevNum->setEnabled(false);
}

void DialogProjectSetting::setValidators()
{
    // QRegularExpressionValidator matches the pattern against the whole text: a digit followed by
    // one or more digits.
    const QString twoDigits = QStringLiteral("[0-9][0-9]+$");
    // StartBytes accepts hex digits, x and commas, DevAddr the same without commas, LangueNum two
    // to nine digits with no leading 0.
    const std::pair<QLineEdit *, QString> fields[] = {
        {ui->lineEdit_LangueNum, QStringLiteral("^[1-9][0-9]{1,8}$")},
        {ui->lineEdit_GeData, twoDigits},
        {ui->lineEdit_Volume, twoDigits},
        {ui->lineEdit_StartBytes, QStringLiteral("^[A-Fa-f0-9Xx,]+$")},
        {ui->lineEdit_DevAddr, QStringLiteral("^[A-Fa-f0-9Xx]+$")},
        {ui->lineEdit_DevNum, twoDigits},
        {ui->lineEdit_BLON, twoDigits},
        {ui->lineEdit_KPTM, twoDigits},
        {ui->lineEdit_BLSP, twoDigits},
        {ui->lineEdit_XSIZE, twoDigits},
        {ui->lineEdit_YSIZE, twoDigits},
        {ui->lineEdit_HBPD, twoDigits},
        {ui->lineEdit_HFPD, twoDigits},
        {ui->lineEdit_HSPW, twoDigits},
        {ui->lineEdit_VBPD, twoDigits},
        {ui->lineEdit_VFPD, twoDigits},
        {ui->lineEdit_VSPW, twoDigits},
    };
    // Each validator is parented to its edit, so it is deleted along with it.
    for (const auto &[edit, pattern] : fields)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

void DialogProjectSetting::showStartPages(int count)
{
    // An unchanged count keeps the entries and the current page;
    // on_comboBox_ICType_currentIndexChanged relies on this by passing the box's own count.
    if (ui->comboBox_SPage->count() == count)
        return;
    QStringList pages;
    // Zero-padded to four digits: a count of 3 gives Page0000, Page0001, Page0002; a count of 0
    // leaves the box empty.
    for (int i = 0; i < count; ++i)
        pages << QStringLiteral("Page%1").arg(i, 4, 10, QLatin1Char('0'));
    ui->comboBox_SPage->clear();
    ui->comboBox_SPage->addItems(pages);
}

void DialogProjectSetting::showSettings(const ProjectSettings &s)
{
    // Every descendant widget is silenced while the record is written in, so setting
    // comboBox_ICType or comboBox_FalshType does not run their slots, which would re-enter this
    // method and emit ICType_change; each widget's earlier blocked state is kept for the restore.
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    QVector<bool> blocked;
    for (QWidget *w : widgets)
        blocked << w->blockSignals(true);
    // Page list first, so the record's comboBox_SPage index set below lands on an entry that
    // exists.
    showStartPages(s.startPageCount);
    ui->lineEdit_USER_KEY->setText(s.lineEdit_USER_KEY);
    ui->lineEdit_UserVER->setText(s.lineEdit_UserVER);
    ui->lineEdit_RV_KEY->setText(s.lineEdit_RV_KEY);
    ui->lineEdit_RV_VER->setText(s.lineEdit_RV_VER);
    ui->comboBox_BAUD->setCurrentIndex(s.comboBox_BAUD);
    ui->comboBox_EOCheck->setCurrentIndex(s.comboBox_EOCheck);
    ui->checkBox_ModbusM->setChecked(s.checkBox_ModbusM);
    ui->checkBox_NoFB->setChecked(s.checkBox_NoFB);
    ui->checkBox_NoCRC->setChecked(s.checkBox_NoCRC);
    ui->lineEdit_StartBytes->setText(s.lineEdit_StartBytes);
    ui->lineEdit_DevAddr->setText(s.lineEdit_DevAddr);
    ui->lineEdit_DevNum->setText(s.lineEdit_DevNum);
    ui->comboBox_ICType->setCurrentIndex(s.comboBox_ICType);
    ui->lineEdit_XSIZE->setText(s.lineEdit_XSIZE);
    ui->lineEdit_YSIZE->setText(s.lineEdit_YSIZE);
    ui->lineEdit_VBPD->setText(s.lineEdit_VBPD);
    ui->lineEdit_VFPD->setText(s.lineEdit_VFPD);
    ui->lineEdit_VSPW->setText(s.lineEdit_VSPW);
    ui->lineEdit_HBPD->setText(s.lineEdit_HBPD);
    ui->lineEdit_HFPD->setText(s.lineEdit_HFPD);
    ui->lineEdit_HSPW->setText(s.lineEdit_HSPW);
    ui->checkBox_PCLK->setChecked(s.checkBox_PCLK);
    ui->checkBox_HSYNC->setChecked(s.checkBox_HSYNC);
    ui->checkBox_VSYNC->setChecked(s.checkBox_VSYNC);
    ui->checkBox_DE->setChecked(s.checkBox_DE);
    ui->checkBox_BGR->setChecked(s.checkBox_BGR);
    ui->comboBox_RGBIF->setCurrentIndex(s.comboBox_RGBIF);
    ui->comboBox_Rotate->setCurrentIndex(s.comboBox_Rotate);
    ui->comboBox_FalshType->setCurrentIndex(s.comboBox_FalshType);
    ui->comboBox_FlhSize->setCurrentIndex(s.comboBox_FlhSize);
    ui->checkBox_AutoBL->setChecked(s.checkBox_AutoBL);
    ui->lineEdit_BLON->setText(s.lineEdit_BLON);
    ui->lineEdit_BLSP->setText(s.lineEdit_BLSP);
    ui->lineEdit_KPTM->setText(s.lineEdit_KPTM);
    ui->checkBox_KeyBeep->setChecked(s.checkBox_KeyBeep);
    ui->checkBoxInitVar->setChecked(s.checkBoxInitVar);
    ui->comboBox_SPage->setCurrentIndex(s.comboBox_SPage);
    ui->lineEdit_Volume->setText(s.lineEdit_Volume);
    ui->checkBox_GBKCode->setChecked(s.checkBox_GBKCode);
    ui->checkBox_PageImageZip->setChecked(s.checkBox_PageImageZip);
    ui->comboBox_NdlDType->setCurrentIndex(s.comboBox_NdlDType);
    ui->lineEdit_LangueNum->setText(s.lineEdit_LangueNum);
    ui->checkBox_ByteSwap->setChecked(s.checkBox_ByteSwap);
    ui->lineEdit_GeData->setText(s.lineEdit_GeData);
    ui->checkBox_aRGB_Png->setChecked(s.checkBox_aRGB_Png);
    // Restores each widget's own earlier state instead of unblocking all, so a widget that was
    // already blocked stays blocked.
    for (int i = 0; i < widgets.size(); ++i)
        widgets[i]->blockSignals(blocked[i]);
    // Runs once signals are back, with the record's chip and flash type; showControls then enables
    // the form's options from m_chip.controls.
    noteFlashType(s, m_chip);
    showControls();
}

void DialogProjectSetting::storeSettings(ProjectSettings &s) const
{
    s.lineEdit_USER_KEY = ui->lineEdit_USER_KEY->text();
    s.lineEdit_UserVER = ui->lineEdit_UserVER->text();
    s.lineEdit_RV_KEY = ui->lineEdit_RV_KEY->text();
    s.lineEdit_RV_VER = ui->lineEdit_RV_VER->text();
    s.comboBox_BAUD = ui->comboBox_BAUD->currentIndex();
    s.comboBox_EOCheck = ui->comboBox_EOCheck->currentIndex();
    s.checkBox_ModbusM = ui->checkBox_ModbusM->isChecked();
    s.checkBox_NoFB = ui->checkBox_NoFB->isChecked();
    s.checkBox_NoCRC = ui->checkBox_NoCRC->isChecked();
    s.lineEdit_StartBytes = ui->lineEdit_StartBytes->text();
    s.lineEdit_DevAddr = ui->lineEdit_DevAddr->text();
    s.lineEdit_DevNum = ui->lineEdit_DevNum->text();
    s.comboBox_ICType = ui->comboBox_ICType->currentIndex();
    s.lineEdit_XSIZE = ui->lineEdit_XSIZE->text();
    s.lineEdit_YSIZE = ui->lineEdit_YSIZE->text();
    s.lineEdit_VBPD = ui->lineEdit_VBPD->text();
    s.lineEdit_VFPD = ui->lineEdit_VFPD->text();
    s.lineEdit_VSPW = ui->lineEdit_VSPW->text();
    s.lineEdit_HBPD = ui->lineEdit_HBPD->text();
    s.lineEdit_HFPD = ui->lineEdit_HFPD->text();
    s.lineEdit_HSPW = ui->lineEdit_HSPW->text();
    s.checkBox_PCLK = ui->checkBox_PCLK->isChecked();
    s.checkBox_HSYNC = ui->checkBox_HSYNC->isChecked();
    s.checkBox_VSYNC = ui->checkBox_VSYNC->isChecked();
    s.checkBox_DE = ui->checkBox_DE->isChecked();
    s.checkBox_BGR = ui->checkBox_BGR->isChecked();
    s.comboBox_RGBIF = ui->comboBox_RGBIF->currentIndex();
    s.comboBox_Rotate = ui->comboBox_Rotate->currentIndex();
    s.comboBox_FalshType = ui->comboBox_FalshType->currentIndex();
    s.comboBox_FlhSize = ui->comboBox_FlhSize->currentIndex();
    s.checkBox_AutoBL = ui->checkBox_AutoBL->isChecked();
    s.lineEdit_BLON = ui->lineEdit_BLON->text();
    s.lineEdit_BLSP = ui->lineEdit_BLSP->text();
    s.lineEdit_KPTM = ui->lineEdit_KPTM->text();
    s.checkBox_KeyBeep = ui->checkBox_KeyBeep->isChecked();
    s.checkBoxInitVar = ui->checkBoxInitVar->isChecked();
    s.comboBox_SPage = ui->comboBox_SPage->currentIndex();
    s.lineEdit_Volume = ui->lineEdit_Volume->text();
    s.checkBox_GBKCode = ui->checkBox_GBKCode->isChecked();
    s.checkBox_PageImageZip = ui->checkBox_PageImageZip->isChecked();
    // Records whether the current chip left the Page Image Zip box enabled, alongside its ticked
    // state.
    s.pageImageZipEnabled = ui->checkBox_PageImageZip->isEnabled();
    s.comboBox_NdlDType = ui->comboBox_NdlDType->currentIndex();
    s.lineEdit_LangueNum = ui->lineEdit_LangueNum->text();
    s.checkBox_ByteSwap = ui->checkBox_ByteSwap->isChecked();
    s.lineEdit_GeData = ui->lineEdit_GeData->text();
    s.checkBox_aRGB_Png = ui->checkBox_aRGB_Png->isChecked();
}

void DialogProjectSetting::showControls()
{
    const ChipControls &c = m_chip.controls;
    ui->comboBox_FalshType->setEnabled(c.flashType);
    ui->checkBox_ByteSwap->setEnabled(c.byteSwap);
    ui->checkBox_PageImageZip->setEnabled(c.pageImageZip);
    ui->comboBox_Rotate->setEnabled(c.rotate);
    // All eleven TFT timing fields and polarity boxes follow the single tftTiming switch.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lineEdit_HBPD, ui->lineEdit_HFPD, ui->lineEdit_HSPW,
                                                       ui->lineEdit_VBPD, ui->lineEdit_VFPD, ui->lineEdit_VSPW,
                                                       ui->checkBox_PCLK, ui->checkBox_HSYNC, ui->checkBox_VSYNC,
                                                       ui->checkBox_DE, ui->checkBox_BGR})
        w->setEnabled(c.tftTiming);
}

void DialogProjectSetting::applyChipType(ProjectSettings &settings, int index)
{
    // Uses this dialog's m_chip, so a chip applied while reading settings and one chosen in the
    // form update the same chip memory.
    kestrune::applyChipType(settings, m_chip, index);
}

void DialogProjectSetting::on_comboBox_ICType_currentIndexChanged(int index)
{
    // Snapshot of the form so its other values survive the chip change; storeSettings leaves
    // startPageCount alone, so it is set to the box's own count and showSettings keeps the page
    // list as it is.
    ProjectSettings s;
    storeSettings(s);
    s.startPageCount = ui->comboBox_SPage->count();
    // Emitted with the new index before the chip is applied to the record.
    emit ICType_change(index);
    kestrune::applyChipType(s, m_chip, index);
    // Shows the chip-adjusted record with signals blocked, so the combo box update does not
    // re-enter this slot.
    showSettings(s);
}

void DialogProjectSetting::on_comboBox_FalshType_currentIndexChanged(int)
{
    // Only the chip and flash type are filled in; the rest of the record keeps its defaults and is
    // only passed to noteFlashType with m_chip.
    ProjectSettings s;
    s.comboBox_ICType = ui->comboBox_ICType->currentIndex();
    s.comboBox_FalshType = ui->comboBox_FalshType->currentIndex();
    noteFlashType(s, m_chip);
}

void DialogProjectSetting::rememberResolution()
{
    // Text that is not a decimal number, including an empty field, is remembered as 0.
    oldXSize = decimalOf(ui->lineEdit_XSIZE->text());
    oldYSize = decimalOf(ui->lineEdit_YSIZE->text());
}

void DialogProjectSetting::setEnglishTexts()
{
    // retranslateUi puts back the form's own texts first; the title and caption loop run after it
    // so their texts are the ones left.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral("Projrct Setting"));
    for (const Caption &c : kCaptions) {
        QWidget *w = findChild<QWidget *>(QLatin1String(c.object));
        w->setProperty("text", QString::fromUtf8(c.english));
    }
}

void DialogProjectSetting::setChineseTexts()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral("工程设置"));
    for (const Caption &c : kCaptions) {
        QWidget *w = findChild<QWidget *>(QLatin1String(c.object));
        w->setProperty("text", QString::fromUtf8(c.chinese));
    }
}

void DialogProjectSetting::reject()
{
    // close() sends a close event, so closeEvent can still keep the dialog open when the
    // resolution question is cancelled.
    close();
}

void DialogProjectSetting::refuseOutsidePanelSize()
{
    const QString typedX = ui->lineEdit_XSIZE->text();
    const QString typedY = ui->lineEdit_YSIZE->text();
    // Both sides must be valid to pass untouched; one bad side resets both fields.
    if (panelSideOf(typedX) > 0 && panelSideOf(typedY) > 0)
        return;
    // Remembered side if it is itself a valid side, otherwise the default record's side; an
    // oldXSize of 0, from a field that was empty when remembered, falls back to the default.
    const auto kept = [](int remembered, const QString &fallback) {
        const QString side = QString::number(remembered);
        return panelSideOf(side) > 0 ? side : fallback;
    };
    const ProjectSettings defaults;
    const QString keptX = kept(oldXSize, defaults.lineEdit_XSIZE);
    const QString keptY = kept(oldYSize, defaults.lineEdit_YSIZE);
    // Typed texts are cut to 32 characters each so a long entry cannot swell the message. Example:
    // 0 x 480 typed with 800 x 480 remembered warns and leaves 800 x 480.
    pelmora::dialogs::warning(nullptr, tr("Warning"),
                              tr("The panel size %1 x %2 is not taken: each side is 1 to %3 pixels. It stays %4 x %5.")
                                  .arg(typedX.left(32), typedY.left(32),
                                       QString::number(pelmora::settingsblock::kMaxPanelSide), keptX, keptY));
    ui->lineEdit_XSIZE->setText(keptX);
    ui->lineEdit_YSIZE->setText(keptY);
    // The kept sizes become the old sizes, so closeEvent sees no resolution change after a
    // refusal.
    rememberResolution();
}

void DialogProjectSetting::closeEvent(QCloseEvent *event)
{
    // True only when the window passed its flag and it is nonzero; then the resolution question
    // and Resolution_refres are skipped.
    const bool forNewProject = newProjectDialogOpen && *newProjectDialogOpen != 0;
    bool keepOpen = false;
    // A size the settings file could not hold back never reaches the record (nor a new
    // project): the fields are back at their remembered size before anything reads them.
    refuseOutsidePanelSize();
    if (!forNewProject) {
        // The fields hold an accepted size by now; decimalOf turns text such as 0800 into 800.
        newXSize = decimalOf(ui->lineEdit_XSIZE->text());
        newYSize = decimalOf(ui->lineEdit_YSIZE->text());
        if (newXSize != oldXSize || newYSize != oldYSize) {
            pelmora::dialogs::Request question;
            question.kind = pelmora::dialogs::Kind::Question;
            question.title = tr("Message");
            question.text = QStringLiteral("<font color='blue'>")
                            + pelmora::dialogs::richTextOf(tr(
                                "Modifying the resolution may cause the page to be distorted, are you sure to modify it?"))
                            + QStringLiteral("</font>");
            question.textFormat = Qt::RichText;
            question.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            question.buttonCaptions = {{QMessageBox::Yes, tr("Yes")}, {QMessageBox::No, tr("No")},
                                       {QMessageBox::Cancel, tr("Cancel")}};
            const auto answer = pelmora::dialogs::ask(nullptr, question).button;
            // Yes writes the parsed numbers back (0800 shows as 800) and makes them the remembered
            // size; No restores the remembered size; any other answer keeps the dialog open with
            // the typed size still in the fields.
            if (answer == QMessageBox::Yes) {
                ui->lineEdit_XSIZE->setText(QString::number(newXSize));
                ui->lineEdit_YSIZE->setText(QString::number(newYSize));
                rememberResolution();
            } else if (answer == QMessageBox::No) {
                ui->lineEdit_XSIZE->setText(QString::number(oldXSize));
                ui->lineEdit_YSIZE->setText(QString::number(oldYSize));
                rememberResolution();
            } else {
                keepOpen = true;
            }
        }
        // Emitted on every close outside the new-project flow, including a cancelled one and one
        // without a size change.
        emit Resolution_refres();
    }
    // Only a pending value of exactly 1 emits new_prj_setting_close.
    if (newProjectPending && *newProjectPending == 1)
        emit new_prj_setting_close();
    // Cleared even when the close is refused, so a second close attempt takes the ordinary path
    // with the resolution question.
    if (newProjectDialogOpen)
        *newProjectDialogOpen = 0;
    if (keepOpen)
        event->ignore();
    else
        event->accept();
}

}  // namespace kestrune
