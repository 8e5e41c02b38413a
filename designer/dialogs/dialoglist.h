#pragma once
// The encoder item dialog: one item of an encoder widget as a table of labelled rows,
// a new item per control mode, Clear, cell editing with pop-ups and tidying rules, and
// the item text handed back on OK (the empty text on Cancel, Escape or the title bar).

#include "designer/dialogs/encoderitems.h"
#include "designer/dialogs/hosteddialog.h"

#include <QModelIndex>

class QStandardItemModel;

namespace Ui {
class DialogList;
}

namespace kestrune {

class DialogList : public HostedDialog
{
    Q_OBJECT
public:
    DialogList();
    ~DialogList() override;

    void setEnglishTexts();
    void setChineseTexts();
    void switchToEnglish() override { setEnglishTexts(); }
    void switchToChinese() override { setChineseTexts(); }

    QStandardItemModel *model() const { return listModel; }
    QString key() const { return itemKey; }
    // The last message the window sent, taken or not.
    QString lastReceived;

signals:
    void List_Update_to_MainWindow(QString text);
    void Background_mask_Close_Signal_list();

public slots:
    void Para_TabelView_Edit_End();
    void List_Update_from_MainWindow(QString text);
    void on_pushButton_OK_clicked();
    void on_pushButton_Cel_clicked();
    void on_pushButton_New_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void on_pushButton_Clear_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillRows(int mode, const QString &item);
    void showNoModeMessage();
    void setColumnWidths();
    void setValue(int row, const QString &text);
    QString value(int row) const;
    // Sends the answer and the mask signal, once per showing.
    void answer(const QString &text);
    QString chooseEnable();
    QString chooseSign();
    QString choosePage();

    Ui::DialogList *ui;
    QStandardItemModel *listModel;
    int parameterColumnWidth = 205;
    int dataColumnWidth = 105;
    QString itemKey;
    // The mode of the rows on show (0: no item rows) and their values as last accepted,
    // which a refused edit puts back.
    int shownMode = 0;
    QVector<EncoderRow> shownRows;
    QStringList acceptedValues;
    bool answered = false;
};

}  // namespace kestrune
