#pragma once
// The designer's three small dialogs: About, the write-address setting and the build
// timestamp. Each one is created once by the main window and hidden, not destroyed, when
// it closes; every way of closing it (its buttons, Escape, a close from the window
// manager) asks the window once to remove its dimming mask.

#include "designer/dialogs/hosteddialog.h"

#include <QDateTime>
#include <functional>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

namespace Ui {
class DialogAbout;
class DialogWdgVar;
}

namespace kestrune {

class DialogAbout : public OnceClosingDialog
{
    Q_OBJECT
public:
    DialogAbout();
    ~DialogAbout() override;
    void switchToChinese() override;
    void switchToEnglish() override;
signals:
    void Background_mask_Close_Signal_about();
private slots:
    void on_pushButton_Close_clicked();
private:
    Ui::DialogAbout *ui;
};

// Shows and sets the next write address a new widget takes and whether pasted widgets
// take fresh addresses. The two values belong to the window; the dialog writes them on OK.
class DialogWdgVar : public OnceClosingDialog
{
    Q_OBJECT
public:
    DialogWdgVar(int &nextWriteAddress, int &pasteAutoAddress);
    ~DialogWdgVar() override;
    void switchToChinese() override;
    void switchToEnglish() override;
    // The address the dialog was last opened with.
    int writeAddress() const { return m_shownAddress; }
signals:
    void Background_mask_Close_Signal_wdgvar();
public slots:
    void VarAddr_Update_from_MainWindow(int address);
private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
private:
    Ui::DialogWdgVar *ui;
    int &m_nextWriteAddress;
    int &m_pasteAutoAddress;
    int m_shownAddress = 0;
};

// Shows the build timestamp (read-only) and holds "Fixed Timestamp": checked, builds keep
// the stored stamp; unchecked, every build takes the current time.
class DialogTime : public OnceClosingDialog
{
    Q_OBJECT
public:
    // pageOpen says whether a page is open; now gives the current time (tests inject one).
    DialogTime(std::function<bool()> pageOpen, std::function<QDateTime()> now = &QDateTime::currentDateTime);
    void switchToChinese() override;
    void switchToEnglish() override;
    // Shows compileDateTime, or the current time while no page is open.
    void buildTimestamp();
    QCheckBox *checkBox_Time;
    QDateTimeEdit *dateTimeEdit;
    QPushButton *pushButton_OK;
signals:
    void Background_mask_Close_Signal_list();
private slots:
    void on_pushButton_OK_clicked();
private:
    std::function<bool()> m_pageOpen;
    std::function<QDateTime()> m_now;
};

}  // namespace kestrune
