#pragma once
// The multi-language text editor: for the open page, one row per label and textroll
// widget whose multi-language option is on and one column per language, with the
// language names in the first row. OK writes the names to MultiLanguage/TableHeader.txt,
// the default language's texts into the page's lines and all texts to
// MultiLanguage/Page<N>.csv; Cancel, and No to the close question, change no file and no
// page line (a previewed text is put back).

#include "designer/dialogs/hosteddialog.h"

#include <QFont>
#include <QMap>
#include <array>
#include <functional>

class QTableWidget;

namespace Ui {
class LanguageTextEditor;
}

namespace kestrune {

class LanguageTextEditor : public HostedDialog
{
    Q_OBJECT
public:
    LanguageTextEditor();
    ~LanguageTextEditor() override;

    // The open page's number and lines; the main window sets them.
    std::function<int()> currentPage = [] { return -1; };
    std::function<QStringList *()> pageLines = [] { return nullptr; };

    static constexpr int tableColumns = 35;
    static constexpr int pageCounters = 10240;

    // The widget line the editor was last opened with.
    QString lastReceived;
    QStringList headerNames;

    void initTable(int rows, int columns);
    void setLanguageColumns(int count);
    static void styleTable(QTableWidget *table, int columns, int rows);
    static void putCell(QTableWidget *table, int row, int column, const QString &text, bool italic, bool bold,
                        bool editable);
    void setRowTexts(const QStringList &fields, int row);
    void setRowDecoded(const QStringList &fields, int row);
    void writeTableHeader(const QString &path);
    void writeDefaultTableHeader(const QString &path);
    void readTableHeader(const QString &path);
    // Writes the table's rows and the file's lines of other widgets; false, with a
    // message, when the file cannot be written.
    bool writeMultiLanguageCsv(const QString &path);
    // The default language's texts into the page's lines.
    void applyDefaultTexts();

    void setChineseTexts();
    void setEnglishTexts();
    void switchToChinese() override { setChineseTexts(); }
    void switchToEnglish() override { setEnglishTexts(); }

    QTableWidget *table() const;
    int shownColumnCount() const { return columnCount; }
    bool isModified() const { return modified != 0; }

signals:
    void Update_to_MainWindow(QString text);
    void LanguageTextEditor_close();

public slots:
    void Update_from_MainWindow(QString line);
    void on_tableWidget_cellChanged(int row, int column);
    void on_pushButton_ok_clicked();
    void on_pushButton_Canncel_clicked();
    void on_tableWidget_cellClicked(int row, int column);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString pageFileName() const;
    QString headerFileName() const;
    QString cellText(int row, int column) const;
    // Everything the editor shows goes to the files and the page.
    void saveAll();
    // The page's lines as they were before any preview.
    void undoPreviews();

    Ui::LanguageTextEditor *ui;
    std::array<quint8, pageCounters> backupCounters{};
    int columnCount = tableColumns;
    int modified = 0;
    // Set by OK and Cancel, which have done the close's work already.
    bool closeHandled = false;
    QMap<QString, QString> linesBeforePreview;
};

}  // namespace kestrune
