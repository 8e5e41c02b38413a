#pragma once
// The variable table ("Emulation" tab): the system variables and the image's widget
// variables with their values, an input strip to read and write any variable, and the
// command frame a host would send for each read and write.

#include "emulator/window/commandframetext.h"
#include "emulator/window/variablerows.h"

#include <QDialog>
#include <QStringList>

class QMenu;
class QAction;
class QTableWidgetItem;
class QComboBox;

namespace vimbrel {

namespace Ui {
class DialogReg;
}

class VariableAccess;

class DialogReg : public QDialog
{
    Q_OBJECT
public:
    DialogReg(VariableAccess *access, const FrameSettings *frame, QWidget *parent = nullptr);
    ~DialogReg() override;

    // The folder of the image (ending in "/"), whose TouchWidget.csv and DisplayWidget.csv
    // name the widget variables.
    void setListFolder(const QString &imageFolder);
    void setImageCheckFailed(bool failed) { imageCheckFailed = failed; }
    Ui::DialogReg *form() const { return ui; }
    // The data type and encoding a row carries in its hidden cells.
    int rowType(int row) const;
    int rowEncoding(int row) const;

    // The table is a page of the main window (delete-on-close): Esc must not close and
    // delete it under the window.
    void reject() override {}

signals:
    void camera_statu_Signals();
    // A list of the image's folder that is not read (reached through a symbolic link).
    void listRefused(const QString &refusal);

public slots:
    void AddrInit();
    void on_pushButton_VarRead_clicked();
    void on_pushButton_VarWrite_clicked();
    void tableWidget_writeVar();
    void tableWidget_readVar();
    void tableWidget_initialize();
    void sltShowPopMenu(const QPoint &position);
    void RightClick();
    void OnSelectChanged();

private:
    void setupVariableTable();
    void addVariableRow(const VariableRow &row, int index);
    void putSystemRows();
    void fillVariableTable();
    void resetAddressInput();
    void takeRowIntoInputs();
    void buildGotoPageMenu();
    void setCellText(int row, int column, const QString &text, bool italic = false, bool bold = false,
                     bool editable = false);
    void putCellCombo(int row, int column, const QStringList &names, int current);
    void addReadWriteButtons(int row, int column);
    void stripIndexes(int *type, int *encoding) const;
    int comboIndex(int row, int column) const;
    // The address text of the current row (empty without one or while the image is refused).
    QString currentRowAddress(int *row) const;

    Ui::DialogReg *ui;
    VariableAccess *access;
    const FrameSettings *frame;
    QMenu *gotoPageMenu = nullptr;
    QAction *gotoPageAction = nullptr;
    QStringList encodingNameList;
    QStringList typeNameList;
    QString listFolder;
    bool imageCheckFailed = false;
};

}  // namespace vimbrel
