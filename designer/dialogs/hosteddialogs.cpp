/*
 * Builds the hosted dialog base and the small dialogs the main window shows, each laying out its
 * own widgets in its constructor. The base emits closing from hideEvent, and each dialog that
 * connects it relays that as its own mask-close signal, so any hide sends it. DialogWdgVar shows
 * an address the window sends, DialogProjectSetting holds resolution and language-count edits with
 * a snapshot of the resolution, and DialogTime shows the current time when asked.
 */
#include "designer/dialogs/hosteddialogs.h"
#include "ui_dialogabout.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kestrune {

const char dialogButtonBarStyle[] =
    "QPushButton{background: #ffffff;border: 2px solid #d9dfe7;border-radius: 4px;color: #333333;}"
    "QPushButton:hover{background: #0090ff;border-radius: 4px;color: #fefefe;}"
    "QPushButton:disabled{background: #cccccc;color:#666666}QFrame{background: #ffffff;}";

HostedDialog::HostedDialog(const QString &englishTitle, const QString &chineseTitle)
    : QDialog(nullptr)
    , m_englishTitle(englishTitle)
    , m_chineseTitle(chineseTitle)
{
    setWindowTitle(englishTitle);
}

void HostedDialog::switchToChinese()
{
    showTitle(true);
}

void HostedDialog::switchToEnglish()
{
    showTitle(false);
}

void HostedDialog::showTitle(bool chinese)
{
    setWindowTitle(chinese ? m_chineseTitle : m_englishTitle);
}

void HostedDialog::hideEvent(QHideEvent *event)
{
    // closing follows every hide, whichever call caused it, once the base has handled the event.
    QDialog::hideEvent(event);
    emit closing();
}

Dialog::Dialog()
    : HostedDialog(QStringLiteral("Widget adjustment"), QStringLiteral("控件调整"))
{
    connect(this, &HostedDialog::closing, this, &Dialog::Background_mask_Close_Signal);
}

DialogAbout::DialogAbout()
    : HostedDialog(QStringLiteral("About"), QStringLiteral("About"))  // the title is the same in both languages
    , ui(new Ui::DialogAbout)
{
    ui->setupUi(this);
    // Called after setupUi, which can set the title from the form, so that the English title
    // shows.
    showTitle(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setStyleSheet(QStringLiteral("QDialog{background-color: #ffffff;border-radius: 4px;}"));
    ui->frame->setStyleSheet(QLatin1String(dialogButtonBarStyle));
    ui->frame_4->setStyleSheet(QStringLiteral("background: #F0F2F5;"));
    // Close goes through QDialog::close, whose hide fires hideEvent and so the about mask signal.
    connect(ui->pushButton_Close, &QPushButton::clicked, this, &QDialog::close);
    connect(this, &HostedDialog::closing, this, &DialogAbout::Background_mask_Close_Signal_about);
}

DialogAbout::~DialogAbout()
{
    delete ui;
}

void DialogAbout::switchToChinese()
{
    HostedDialog::switchToChinese();
    ui->pushButton_Close->setText(QStringLiteral("关闭"));
}

void DialogAbout::switchToEnglish()
{
    HostedDialog::switchToEnglish();
    ui->pushButton_Close->setText(QStringLiteral("Close"));
}

DialogWdgVar::DialogWdgVar()
    : HostedDialog(QStringLiteral("Write address"), QStringLiteral("写地址设置"))
    , m_addressLabel(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_addressLabel);
    connect(this, &HostedDialog::closing, this, &DialogWdgVar::Background_mask_Close_Signal_wdgvar);
}

void DialogWdgVar::VarAddr_Update_from_MainWindow(int address)
{
    m_address = address;
    // Example: 26 gives "001a", upper-cased to "0X001A", and then the prefix is put back in lower
    // case: 0x001A.
    m_addressLabel->setText(QStringLiteral("0x%1").arg(address, 4, 16, QLatin1Char('0')).toUpper().replace(
        QLatin1String("0X"), QLatin1String("0x")));
}

// Starts at 800 by 480 with one language; the edits take any text.
DialogProjectSetting::DialogProjectSetting()
    : HostedDialog(QStringLiteral("Project Setting"), QStringLiteral("工程设置"))
    , lineEdit_XSIZE(new QLineEdit(QStringLiteral("800"), this))
    , lineEdit_YSIZE(new QLineEdit(QStringLiteral("480"), this))
    , lineEdit_LangueNum(new QLineEdit(QStringLiteral("1"), this))
{
    lineEdit_XSIZE->setObjectName(QStringLiteral("lineEdit_XSIZE"));
    lineEdit_YSIZE->setObjectName(QStringLiteral("lineEdit_YSIZE"));
    lineEdit_LangueNum->setObjectName(QStringLiteral("lineEdit_LangueNum"));
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("XSIZE"), lineEdit_XSIZE);
    layout->addRow(QStringLiteral("YSIZE"), lineEdit_YSIZE);
    layout->addRow(QStringLiteral("Languages"), lineEdit_LangueNum);
}

void DialogProjectSetting::rememberResolution()
{
    // Snapshots the current texts as typed, without checking them.
    rememberedWidth = lineEdit_XSIZE->text();
    rememberedHeight = lineEdit_YSIZE->text();
}

DialogTime::DialogTime()
    : HostedDialog(QStringLiteral("File Timestamp"), QStringLiteral("文件时间戳"))
    , m_stamp(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_stamp);
    connect(this, &HostedDialog::closing, this, &DialogTime::Background_mask_Close_Signal_list);
}

void DialogTime::buildTimestamp()
{
    // Local time at the moment of the call, as year-month-day hour:minute:second; the label does
    // not update while shown.
    m_stamp->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

// Only the titles; it adds no widgets of its own.
Dialogmaterialaddr::Dialogmaterialaddr()
    : HostedDialog(QStringLiteral("OTA Update Addr Setting"), QStringLiteral("OTA升级地址设置"))
{
}

}  // namespace kestrune
