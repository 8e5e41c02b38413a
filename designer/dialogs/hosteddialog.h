#pragma once
// The base of the auxiliary dialogs that the main window creates once and shows on
// demand: a title in both languages and the look of their button bars.

#include <QDialog>

namespace kestrune {

// The look of a dialog's bar of white buttons.
extern const char dialogButtonBarStyle[];

// A top-level dialog with English and Chinese titles.
class HostedDialog : public QDialog
{
    Q_OBJECT
public:
    HostedDialog(const QString &englishTitle, const QString &chineseTitle);
    virtual void switchToChinese();
    virtual void switchToEnglish();

protected:
    // The title of the language that the dialog shows.
    void showTitle(bool chinese);

private:
    QString m_englishTitle;
    QString m_chineseTitle;
};

// A hosted dialog that sends its close signal exactly once per showing, whichever way it
// closes. Subclasses name the signal by connecting closedOnce().
class OnceClosingDialog : public HostedDialog
{
    Q_OBJECT
public:
    using HostedDialog::HostedDialog;

signals:
    void closedOnce();

protected:
    // Hides the dialog and sends the signal (once for this showing).
    void finish();
    // Whether the signal went for this showing.
    bool closed() const { return m_signalled; }
    // A new request to a dialog that may not be shown again: the signal may go once more.
    void rearm() { m_signalled = false; }
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // What a window-manager close or Escape does before the signal: nothing by default.
    virtual void abandon() {}

private:
    bool m_signalled = false;
};

}  // namespace kestrune
