/*
 * Builds three small dialogs on OnceClosingDialog, each passing its English and Chinese titles to
 * the base and following the base's closedOnce with its own Background_mask_Close_Signal member;
 * every button ends by calling finish(). DialogAbout shows fixed texts, DialogWdgVar edits two
 * integers it holds by reference from its creator, and DialogTime builds its widgets in code and
 * shows a read-only timestamp chosen through the two callbacks it is given. Language switches
 * rerun retranslateUi where there is a form, then the base switch, then the captions the form does
 * not carry.
 */
#include "designer/dialogs/smalldialogs.h"
#include "ui_dialogabout.h"
#include "ui_dialogwdgvar.h"

#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QDebug>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>

namespace kestrune {

namespace {

// White rounded background shared by the About and WdgVar dialogs.
const char kDialogStyle[] = "QDialog{background-color: #ffffff;border-radius: 4px;}";

}  // namespace

// ---- DialogAbout -------------------------------------------------------------------------

DialogAbout::DialogAbout()
    : OnceClosingDialog(QStringLiteral("About"), QStringLiteral("About"))  // one title in both languages
    , ui(new Ui::DialogAbout)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    showTitle(false);
    setStyleSheet(QLatin1String(kDialogStyle));
    ui->frame->setStyleSheet(QLatin1String(dialogButtonBarStyle));
    ui->frame_4->setStyleSheet(QStringLiteral("background: #F0F2F5;"));
    ui->label->setPixmap(QPixmap(QStringLiteral(":/img/Icon48_48/logo.png")));
    ui->label->setAlignment(Qt::AlignCenter);
    ui->label_3->setText(QStringLiteral("Pelmora display module designer"));
    ui->label_4->setText(QStringLiteral("Pages, widgets and the flash image Pelmora_Flash.bin"));
    // Each closedOnce of the base is followed by Background_mask_Close_Signal_about.
    connect(this, &OnceClosingDialog::closedOnce, this, &DialogAbout::Background_mask_Close_Signal_about);
}

DialogAbout::~DialogAbout()
{
    delete ui;
}

void DialogAbout::on_pushButton_Close_clicked()
{
    finish();
}

void DialogAbout::switchToChinese()
{
    // retranslateUi first restores the form's texts; the base switch and the button caption come
    // after it so they are not overwritten.
    ui->retranslateUi(this);
    HostedDialog::switchToChinese();
    ui->pushButton_Close->setText(QStringLiteral("关闭"));
}

void DialogAbout::switchToEnglish()
{
    ui->retranslateUi(this);
    HostedDialog::switchToEnglish();
    ui->pushButton_Close->setText(QStringLiteral("Close"));
}

// ---- DialogWdgVar ------------------------------------------------------------------------

DialogWdgVar::DialogWdgVar(int &nextWriteAddress, int &pasteAutoAddress)
    : OnceClosingDialog(QStringLiteral("WriteAddr Setting"), QStringLiteral("变量地址自动分配地址"))
    , ui(new Ui::DialogWdgVar)
    , m_nextWriteAddress(nextWriteAddress)
    , m_pasteAutoAddress(pasteAutoAddress)
{
    // The two integers are kept by reference, so they must outlive the dialog; OK writes into them
    // directly.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    showTitle(false);
    setStyleSheet(QLatin1String(kDialogStyle));
    ui->frame_2->setStyleSheet(QLatin1String(dialogButtonBarStyle));
    ui->frame->setStyleSheet(QStringLiteral("QFrame{background:#F0F2F5;}QLineEdit{background: #ffffff;}"));
    connect(this, &OnceClosingDialog::closedOnce, this, &DialogWdgVar::Background_mask_Close_Signal_wdgvar);
}

DialogWdgVar::~DialogWdgVar()
{
    delete ui;
}

void DialogWdgVar::VarAddr_Update_from_MainWindow(int address)
{
    // Keeps the address as shown; the caller's next write address only changes through OK.
    m_shownAddress = address;
    ui->lineEdit->setText(hexText(quint32(address), 4));
    // Ticked only when the caller's flag is exactly 1.
    ui->checkBox_AutoAddr->setChecked(m_pasteAutoAddress == 1);
}

void DialogWdgVar::on_pushButton_OK_clicked()
{
    // parseHexField's result goes straight into the caller's integer, and the check box becomes 1
    // or 0 in the other.
    m_nextWriteAddress = parseHexField(ui->lineEdit->text());
    m_pasteAutoAddress = ui->checkBox_AutoAddr->isChecked() ? 1 : 0;
    finish();
}

void DialogWdgVar::on_pushButton_Cancel_clicked()
{
    // Cancel leaves both caller integers as they were.
    finish();
}

void DialogWdgVar::switchToChinese()
{
    ui->retranslateUi(this);
    HostedDialog::switchToChinese();
    ui->label_2->setText(QStringLiteral("控件拷贝自动分配地址: "));
    ui->label->setText(QStringLiteral("自动分配起始地址:"));
    ui->pushButton_OK->setText(QStringLiteral("确定"));
    ui->pushButton_Cancel->setText(QStringLiteral("取消"));
}

void DialogWdgVar::switchToEnglish()
{
    ui->retranslateUi(this);
    HostedDialog::switchToEnglish();
    ui->label_2->setText(QStringLiteral("Paste Auto Address: "));
    ui->label->setText(QStringLiteral("New WriteAddr:"));
    ui->pushButton_OK->setText(QStringLiteral("OK"));
    ui->pushButton_Cancel->setText(QStringLiteral("Cancel"));
}

// ---- DialogTime --------------------------------------------------------------------------

DialogTime::DialogTime(std::function<bool()> pageOpen, std::function<QDateTime()> now)
    : OnceClosingDialog(QStringLiteral("File Timestamp"), QStringLiteral("编译时间设定"))
    , checkBox_Time(new QCheckBox(QStringLiteral("Fixed Timestamp"), this))
    , dateTimeEdit(new QDateTimeEdit(this))
    , pushButton_OK(new QPushButton(QStringLiteral("OK"), this))
    , m_pageOpen(std::move(pageOpen))
    , m_now(std::move(now))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogTime"));
    setFixedSize(400, 120);
    QFont font;
    font.setPointSize(10);
    dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    dateTimeEdit->setGeometry(20, 20, 211, 25);
    dateTimeEdit->setFont(font);
    dateTimeEdit->setLayoutDirection(Qt::LeftToRight);
    dateTimeEdit->setAlignment(Qt::AlignCenter);
    // Read-only and without spin buttons, so the timestamp is shown but cannot be edited here.
    dateTimeEdit->setReadOnly(true);
    dateTimeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dateTimeEdit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    checkBox_Time->setObjectName(QStringLiteral("checkBox_Time"));
    checkBox_Time->setGeometry(260, 20, 121, 25);
    checkBox_Time->setFont(font);
    checkBox_Time->setAutoFillBackground(false);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setGeometry(280, 70, 75, 28);
    pushButton_OK->setMaximumWidth(90);
    pushButton_OK->setFont(font);
    // Runs after the children are named, so pushButton_OK's clicked signal reaches
    // on_pushButton_OK_clicked.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    showTitle(false);
    dateTimeEdit->clear();
    // The fixed compileDateTime while m_pageOpen() is true, otherwise the time from m_now();
    // buildTimestamp repeats this choice later.
    dateTimeEdit->setDateTime(m_pageOpen() ? compileDateTime : m_now());
    connect(this, &OnceClosingDialog::closedOnce, this, &DialogTime::Background_mask_Close_Signal_list);
}

void DialogTime::buildTimestamp()
{
    dateTimeEdit->clear();
    dateTimeEdit->setDateTime(m_pageOpen() ? compileDateTime : m_now());
    // Logs the chosen time in yyyy-MM-dd hh:mm:ss form.
    qDebug() << "build timestamp" << dateTimeEdit->dateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void DialogTime::on_pushButton_OK_clicked()
{
    finish();
}

void DialogTime::switchToChinese()
{
    HostedDialog::switchToChinese();
    // DialogTime has no form to retranslate, so only the check box caption changes after the base
    // switch.
    checkBox_Time->setText(QStringLiteral("指定时间"));
}

void DialogTime::switchToEnglish()
{
    HostedDialog::switchToEnglish();
    checkBox_Time->setText(QStringLiteral("Fixed Timestamp"));
}

}  // namespace kestrune
