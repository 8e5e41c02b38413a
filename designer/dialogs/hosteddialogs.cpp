#include "designer/dialogs/hosteddialogs.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kestrune {

HostedDialog::HostedDialog(const QString &englishTitle, const QString &chineseTitle)
    : QDialog(nullptr)
    , m_englishTitle(englishTitle)
    , m_chineseTitle(chineseTitle)
{
    setWindowTitle(englishTitle);
}

void HostedDialog::switchToChinese()
{
    setWindowTitle(m_chineseTitle);
}

void HostedDialog::switchToEnglish()
{
    setWindowTitle(m_englishTitle);
}

void HostedDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    emit closing();
}

Dialog::Dialog()
    : HostedDialog(QStringLiteral("Widget adjustment"), QStringLiteral("控件调整"))
{
    connect(this, &HostedDialog::closing, this, &Dialog::Background_mask_Close_Signal);
}

DialogList::DialogList()
    : HostedDialog(QStringLiteral("List"), QStringLiteral("列表"))
{
    connect(this, &HostedDialog::closing, this, &DialogList::Background_mask_Close_Signal_list);
}

DialogAbout::DialogAbout()
    : HostedDialog(QStringLiteral("About"), QStringLiteral("关于"))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kestrune V3.20A"), this));
    connect(this, &HostedDialog::closing, this, &DialogAbout::Background_mask_Close_Signal_about);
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
    m_addressLabel->setText(QStringLiteral("0x%1").arg(address, 4, 16, QLatin1Char('0')).toUpper().replace(
        QLatin1String("0X"), QLatin1String("0x")));
}

DialogModbus::DialogModbus()
    : HostedDialog(QStringLiteral("Modbus"), QStringLiteral("Modbus指令表"))
{
}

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
    rememberedWidth = lineEdit_XSIZE->text();
    rememberedHeight = lineEdit_YSIZE->text();
}

LanguageTextEditor::LanguageTextEditor()
    : HostedDialog(QStringLiteral("Multi-language text"), QStringLiteral("多语言文本"))
{
    connect(this, &HostedDialog::closing, this, &LanguageTextEditor::LanguageTextEditor_close);
}

Constanttextedit::Constanttextedit()
    : HostedDialog(QStringLiteral("Static Text"), QStringLiteral("静态文本表"))
{
    connect(this, &HostedDialog::closing, this, &Constanttextedit::ConstanttextEditor_close);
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
    m_stamp->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

Dialogmaterialaddr::Dialogmaterialaddr()
    : HostedDialog(QStringLiteral("OTA Update Addr Setting"), QStringLiteral("OTA升级地址设置"))
{
}

}  // namespace kestrune
