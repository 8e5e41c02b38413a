#pragma once
// The static text editor: the project's constant texts as a table of numbered rows with a
// Text, Color and Font column per language (room for 32 languages), ADD and DEL, a colour
// dialog and a font menu on double clicks, a preview request on a click, and
// Constant_text.csv loaded when the editor opens and written on OK.

#include "designer/dialogs/hosteddialog.h"

#include <QFont>
#include <QVector>
#include <functional>

class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class Constanttextedit;
}

namespace kestrune {

class Constanttextedit : public HostedDialog
{
    Q_OBJECT
public:
    Constanttextedit();
    ~Constanttextedit() override;

    // True while a page of the project is open; the main window sets it. Without an open
    // page ADD, OK and Cancel do nothing and closing neither asks nor signals.
    std::function<bool()> pageIsOpen = [] { return false; };

    static constexpr int tableColumns = 97;
    // The columns in use: column 0 and three per language; written by showColumns.
    int shownColumns = tableColumns;

    // Shows column 0 and n - 1 more; fewer than one language's group shows one group.
    void showColumns(int n);
    // Shows the groups of a language count: below 1 one language (as the build takes it),
    // above 32 the 32 the table holds.
    void showLanguages(int count);
    void fillTable(int dataRows, int columns);
    static void applyTableStyle(QTableWidget *table, int columns, int rows);
    static void setTableCell(QTableWidget *table, int row, int col, const QString &text, QFont::Style style,
                             bool bold, bool editable);
    QString chooseFontFile();
    void readConstantTextFile(const QString &path);
    void fillRowFromFields(const QStringList &fields, int row);
    // Writes the data rows; false, with a message, when the file cannot be written.
    bool writeConstantTextFile(const QString &path);

    void setChineseTexts();
    void setEnglishTexts();
    void switchToChinese() override { setChineseTexts(); }
    void switchToEnglish() override { setEnglishTexts(); }

    QTableWidget *table() const;
    bool isModified() const { return modified; }
    // The data rows' cells, columns 0 to shownColumns - 1.
    QVector<QStringList> dataRows() const;

signals:
    void ConstanttextEditor_close();
    void Preview_to_MainWindow(QString show_str, int fColor, int fontID, int ID);
    void Update_to_MainWindow(QString msgStr);

public slots:
    void on_pushButton_add_clicked();
    void on_pushButton_del_clicked();
    void on_pushButton_ok_clicked();
    void on_pushButton_Canncel_clicked();
    void constant_Preview(int row, int col);
    void show_prodcut_sets(int row, int col);
    void onTableItemChanged(QTableWidgetItem *item);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString firstFontFile() const;
    // The window title and the table's caption cells in the language in force.
    void translateCaptions();

    Ui::Constanttextedit *ui;
    bool modified = false;
};

}  // namespace kestrune
