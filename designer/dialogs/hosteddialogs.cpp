#include "designer/dialogs/hosteddialogs.h"
#include "ui_constanttextedit.h"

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
    QDialog::hideEvent(event);
    emit closing();
}

DialogModbus::DialogModbus()
    : HostedDialog(QStringLiteral("Modbus"), QStringLiteral("Modbus指令表"))
{
}

LanguageTextEditor::LanguageTextEditor()
    : HostedDialog(QStringLiteral("Multi-language text"), QStringLiteral("多语言文本"))
{
    connect(this, &HostedDialog::closing, this, &LanguageTextEditor::LanguageTextEditor_close);
}

Constanttextedit::Constanttextedit()
    : HostedDialog(QStringLiteral("Static Text"), QStringLiteral("静态文本表"))
    , ui(new Ui::Constanttextedit)
{
    ui->setupUi(this);
    showTitle(false);
    connect(this, &HostedDialog::closing, this, &Constanttextedit::ConstanttextEditor_close);
}

Constanttextedit::~Constanttextedit()
{
    delete ui;
}

void Constanttextedit::switchToChinese()
{
    HostedDialog::switchToChinese();
    ui->pushButton_ok->setText(QStringLiteral("确定"));
    ui->pushButton_Canncel->setText(QStringLiteral("取消"));
}

void Constanttextedit::switchToEnglish()
{
    HostedDialog::switchToEnglish();
    ui->pushButton_ok->setText(QStringLiteral("OK"));
    ui->pushButton_Canncel->setText(QStringLiteral("Cancel"));
}

}  // namespace kestrune
