#pragma once
// The auxiliary dialogs that the main window creates once and shows on demand, as far
// as the window needs them today: their signals and slots towards the window, the
// controls the window reads, and their title in both languages. Their own contents
// grow with their own work.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace Ui {
class Constanttextedit;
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

class DialogModbus : public HostedDialog
{
    Q_OBJECT
public:
    DialogModbus();
    int autoSaveRequests = 0;
public slots:
    void SaveCommandList_automatic() { ++autoSaveRequests; }
};

class LanguageTextEditor : public HostedDialog
{
    Q_OBJECT
public:
    LanguageTextEditor();
    QString lastReceived;
signals:
    void Update_to_MainWindow(QString text);
    void LanguageTextEditor_close();
public slots:
    void Update_from_MainWindow(QString text) { lastReceived = text; }
};

class Constanttextedit : public HostedDialog
{
    Q_OBJECT
public:
    Constanttextedit();
    ~Constanttextedit() override;
    void switchToChinese() override;
    void switchToEnglish() override;
    void showColumns(int count) { shownColumns = count; }
    void readConstantTextFile(const QString &path) { constantTextPath = path; }
    int shownColumns = 0;
    QString constantTextPath;
signals:
    void ConstanttextEditor_close();
    void Preview_to_MainWindow(QString text, int color, int fontId, int number);
    void Update_to_MainWindow(QString text);
private:
    Ui::Constanttextedit *ui;
};

}  // namespace kestrune

#include "designer/dialogs/dialoglist.h"
#include "designer/dialogs/smalldialogs.h"
#include "designer/dialogs/materialaddrdialog.h"
#include "designer/dialogs/projectsettingdialog.h"
