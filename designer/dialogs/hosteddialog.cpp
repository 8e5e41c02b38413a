/*
 * Gives hosted dialogs their title in either language and, for OnceClosingDialog, one close signal
 * per showing: showEvent clears the flag and finish sets it and emits. A window close or Escape
 * calls abandon first, unless finish has already run for this showing.
 */
#include "designer/dialogs/hosteddialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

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

void OnceClosingDialog::finish()
{
    hide();
    if (!m_signalled) {
        m_signalled = true;
        emit closedOnce();
    }
}

void OnceClosingDialog::showEvent(QShowEvent *event)
{
    m_signalled = false;
    HostedDialog::showEvent(event);
}

void OnceClosingDialog::closeEvent(QCloseEvent *event)
{
    // Accepting lets the window close; abandon is skipped when finish has already run for this
    // showing.
    event->accept();
    if (!m_signalled)
        abandon();
    finish();
}

void OnceClosingDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is handled here and not passed on, so QDialog's own reject never runs for it.
    if (event->key() == Qt::Key_Escape) {
        if (!m_signalled)
            abandon();
        finish();
        return;
    }
    HostedDialog::keyPressEvent(event);
}

}  // namespace kestrune
