#pragma once
// The auxiliary dialogs that the main window creates once and shows on demand, as far
// as the window needs them today: their signals and slots towards the window, the
// controls the window reads, and their title in both languages. Their own contents
// grow with their own work.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace Ui {
class DialogAbout;
}

namespace kestrune {

// The look of a dialog's bar of white buttons.
extern const char dialogButtonBarStyle[];

// A top-level dialog with English and Chinese titles that says when it closes.
class HostedDialog : public QDialog
{
    Q_OBJECT
public:
    HostedDialog(const QString &englishTitle, const QString &chineseTitle);
    virtual void switchToChinese();
    virtual void switchToEnglish();

signals:
    void closing();

protected:
    void hideEvent(QHideEvent *event) override;

protected:
    // The title of the language that the dialog shows.
    void showTitle(bool chinese);

private:
    QString m_englishTitle;
    QString m_chineseTitle;
};

class Dialog : public HostedDialog
{
    Q_OBJECT
public:
    Dialog();
    QString lastReceived;
signals:
    void Update_to_MainWindow(QString text);
    void Background_mask_Close_Signal();
public slots:
    void Update_from_MainWindow(QString text) { lastReceived = text; }
};

class DialogAbout : public HostedDialog
{
    Q_OBJECT
public:
    DialogAbout();
    ~DialogAbout() override;
    void switchToChinese() override;
    void switchToEnglish() override;
signals:
    void Background_mask_Close_Signal_about();
private:
    Ui::DialogAbout *ui;
};

class DialogWdgVar : public HostedDialog
{
    Q_OBJECT
public:
    DialogWdgVar();
    int writeAddress() const { return m_address; }
signals:
    void Background_mask_Close_Signal_wdgvar();
public slots:
    void VarAddr_Update_from_MainWindow(int address);
private:
    int m_address = 0;
    QLabel *m_addressLabel;
};

class DialogProjectSetting : public HostedDialog
{
    Q_OBJECT
public:
    DialogProjectSetting();
    QLineEdit *lineEdit_XSIZE;
    QLineEdit *lineEdit_YSIZE;
    QLineEdit *lineEdit_LangueNum;
    // Remembers the resolution shown now, to compare when the dialog closes.
    void rememberResolution();
    QString rememberedWidth;
    QString rememberedHeight;
signals:
    void Resolution_refres();
    void new_prj_setting_close();
    void ICType_change(int chipIndex);
};

class DialogTime : public HostedDialog
{
    Q_OBJECT
public:
    DialogTime();
    // Shows the time stamp of now.
    void buildTimestamp();
signals:
    void Background_mask_Close_Signal_list();
private:
    QLabel *m_stamp;
};

class Dialogmaterialaddr : public HostedDialog
{
    Q_OBJECT
public:
    Dialogmaterialaddr();
};

}  // namespace kestrune

#include "designer/dialogs/dialoglist.h"

// The dialogs that have files of their own.
#include "designer/dialogs/constanttextdialog.h"
#include "designer/dialogs/languageeditor.h"
#include "designer/dialogs/modbusdialog.h"
