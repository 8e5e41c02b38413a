#pragma once
// The base of the auxiliary dialogs that the main window creates once and shows on
// demand: a title in both languages and the look of their button bars.

#include <QDialog>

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

}  // namespace kestrune
