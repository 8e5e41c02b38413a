#include "designer/dialogs/hosteddialog.h"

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

}  // namespace kestrune
