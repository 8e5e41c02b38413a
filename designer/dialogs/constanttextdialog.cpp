/*
 * Keeps the project's constant texts in a table: rows 0 and 1 are captions, and data rows hold a
 * number column and a Text, Color and Font group per language. The table is always built with all
 * 97 columns. showColumns and showLanguages only hide or show groups, and shownColumns decides
 * which columns are loaded, written and read back. Every programmatic fill runs under a
 * QSignalBlocker, so loading never reaches onTableItemChanged, whose modified flag decides whether
 * closing offers to save.
 */
#include "designer/dialogs/constanttextdialog.h"
#include "designer/common/colors.h"
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/project/constanttextfile.h"
#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "ui_constanttextedit.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableWidget>

namespace kestrune {

namespace {

// Rows 0 and 1 hold the captions: the number caption spans both, and each language caption spans
// its three columns.
constexpr int firstDataRow = 2;

// projectDir is used as a prefix just as it stands, with no separator added.
QString fontFolderPath()
{
    return projectDir + QStringLiteral("FontBin/");
}

}  // namespace

// Starts with one default data row across all 97 columns. A click on a Text cell asks for a
// preview, a double click opens the colour or font chooser, and any unblocked item change marks
// the table modified.
Constanttextedit::Constanttextedit()
    : HostedDialog(QStringLiteral("Static Text Settings"), QStringLiteral("Static Text Settings"))
    , ui(new Ui::Constanttextedit)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    fillTable(1, tableColumns);
    setWindowTitle(tr("Static Text Settings"));
    shownColumns = tableColumns;
    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &Constanttextedit::constant_Preview);
    connect(ui->tableWidget, &QTableWidget::cellDoubleClicked, this, &Constanttextedit::show_prodcut_sets);
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &Constanttextedit::onTableItemChanged);
}

Constanttextedit::~Constanttextedit()
{
    delete ui;
}

QTableWidget *Constanttextedit::table() const
{
    return ui->tableWidget;
}

void Constanttextedit::setChineseTexts()
{
    translateCaptions();
    ui->pushButton_ok->setText(QStringLiteral("确定"));
    ui->pushButton_Canncel->setText(QStringLiteral("取消"));
}

void Constanttextedit::setEnglishTexts()
{
    translateCaptions();
    ui->pushButton_ok->setText(QStringLiteral("OK"));
    ui->pushButton_Canncel->setText(QStringLiteral("Cancel"));
}

void Constanttextedit::translateCaptions()
{
    setWindowTitle(tr("Static Text Settings"));
    QTableWidget *t = ui->tableWidget;
    const QSignalBlocker blocker(t);
    const auto setText = [t](int row, int column, const QString &text) {
        if (QTableWidgetItem *item = t->item(row, column))
            item->setText(text);
    };
    setText(0, 0, tr("Constant Num"));
    // With 97 columns, c runs 1, 4, ..., 94, so the last group ends at column 96. The per-language
    // captions in row 0 keep their text.
    for (int c = 1; c + 2 < t->columnCount(); c += 3) {
        setText(1, c, tr("Text"));
        setText(1, c + 1, tr("Color"));
        setText(1, c + 2, tr("Font"));
    }
}

// Sets look and size only. The new counts drop cells beyond them and add empty rows or columns.
// Rows are a fixed 36 px, and a click selects whole rows.
void Constanttextedit::applyTableStyle(QTableWidget *table, int columns, int rows)
{
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(36);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{border-top:0.5px solid #E5E5E5;border-left:0.5px solid #E5E5E5;border-right:0.5px "
        "solid #E5E5E5;border-bottom: 0.5px solid #E5E5E5;background-color:white;padding:4px;}"
        "QTableCornerButton::section{border-top:0px solid #E5E5E5;border-left:0px solid #E5E5E5;border-right:0.5px "
        "solid #E5E5E5;border-bottom: 0.5px solid #E5E5E5;background-color:white;}"));
    table->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section{border-top:0.5px solid #E5E5E5;border-left:0.0px solid #E5E5E5;border-right:0.5px "
        "solid #E5E5E5;border-bottom: 0.5px solid #E5E5E5;background-color:white;padding:4px;font-size:10pt;}"));
    table->setStyleSheet(QStringLiteral(
        "QTableWidget{background: #ffffff;border-radius: 4px;border-left:0.5px solid #E5E5E5;}"
        "QTableWidget::Item{border:0px solid rgb(255,255,255);height:36px;background: #ffffff;border-bottom:1px "
        "solid #f3f3f3;}QTableWidget::Item::selected{color:#333333;background-color:#E5E5E5;}"
        "QTableWidget::Item:enabled:selected{color:#333333;background-color:#E5E5E5;}"));
    table->setColumnCount(columns);
    table->setRowCount(rows);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Always puts a fresh item, replacing the one at (row, col). A read-only cell stays selectable and
// enabled, so it still takes clicks and double clicks but opens no editor.
void Constanttextedit::setTableCell(QTableWidget *table, int row, int col, const QString &text, QFont::Style style,
                                    bool bold, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font;
    font.setStyle(style);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item->setFont(font);
    if (!editable)
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    table->setItem(row, col, item);
}

QString Constanttextedit::firstFontFile() const
{
    return listFontBins(fontFolderPath()).value(0);
}

// Rebuilds the table from scratch. With columns 97, (columns - 1) / 3 gives 32 groups, captioned
// "language" with decText of 0 to 31.
void Constanttextedit::fillTable(int dataRows, int columns)
{
    QTableWidget *t = ui->tableWidget;
    const QSignalBlocker blocker(t);
    // The captions live in rows 0 and 1 with spans, so the header row is not needed.
    t->horizontalHeader()->hide();
    applyTableStyle(t, columns, dataRows + firstDataRow);
    t->setColumnWidth(0, 100);
    t->setSpan(0, 0, 2, 1);
    setTableCell(t, 0, 0, tr("Constant Num"), QFont::StyleNormal, false, false);
    for (int k = 0; k < (columns - 1) / 3; ++k) {
        const int c = 1 + 3 * k;
        t->setSpan(0, c, 1, 3);
        setTableCell(t, 0, c, QStringLiteral("language") + decText(k), QFont::StyleNormal, false, false);
        setTableCell(t, 1, c, tr("Text"), QFont::StyleNormal, false, false);
        setTableCell(t, 1, c + 1, tr("Color"), QFont::StyleNormal, false, false);
        setTableCell(t, 1, c + 2, tr("Font"), QFont::StyleNormal, false, false);
    }
    const QString firstFont = firstFontFile();
    // Every default row gets the same placeholder text, black colour and first font; only the
    // first data row is numbered.
    for (int r = firstDataRow; r < dataRows + firstDataRow; ++r) {
        for (int c = 1; c < columns; ++c) {
            const ConstantColumn kind = constantColumnKind(c);
            const QString text = kind == ConstantColumn::Text    ? QStringLiteral("Statictext_1")
                                 : kind == ConstantColumn::Color ? QStringLiteral("0X000000")
                                                                 : firstFont;
            setTableCell(t, r, c, text, QFont::StyleNormal, false, true);
        }
    }
    setTableCell(t, firstDataRow, 0, QStringLiteral("1"), QFont::StyleNormal, false, false);
}

// Hides every column shown before (all 96 on the first call), then shows columns 1 to n - 1;
// column 0 is never hidden. For example, n = 7 (two languages) stretches columns 1 to 6, while n =
// 10 gives each column a fixed 200 px. n is not rounded to a group, so n = 5 shows one group and
// the next group's Text column.
void Constanttextedit::showColumns(int n)
{
    // Room for 32 languages: a larger count shows them all and no more. The first language
    // always shows: without its group OK would write the numbers alone and lose every text.
    n = qBound(4, n, tableColumns);
    QTableWidget *t = ui->tableWidget;
    for (int c = 1; c < shownColumns; ++c)
        t->setColumnHidden(c, true);
    shownColumns = n;
    for (int c = 1; c < n; ++c) {
        t->horizontalHeader()->setSectionResizeMode(c, n < 8 ? QHeaderView::Stretch : QHeaderView::Fixed);
        t->setColumnWidth(c, 200);
        t->setColumnHidden(c, false);
    }
}

// Worked example: a count of 2 gives 2 * 3 + 1 = 7 columns.
void Constanttextedit::showLanguages(int count)
{
    showColumns(qBound(1, count, (tableColumns - 1) / 3) * 3 + 1);
}

// Cells are shaped by the current shownColumns, so the language count has to be shown before
// loading.
void Constanttextedit::readConstantTextFile(const QString &path)
{
    QTableWidget *t = ui->tableWidget;
    QStringList lines;
    if (!readConstantTextLines(path, &lines)) {
        fillTable(1, tableColumns);
        pelmora::dialogs::warning(this, QStringLiteral("Warning"), QStringLiteral("Read fail,please check the path!"));
        return;
    }
    {
        const QSignalBlocker blocker(t);
        // Removes data rows from the second-last downwards, so the last row stays and moves to
        // firstDataRow, where the first line overwrites it. For example, with data in rows 2 to 4,
        // rows 3 and 2 go and the old row 4 becomes row 2. With no lines, that row stays as it
        // was.
        for (int r = t->rowCount() - 2; r >= firstDataRow; --r)
            t->removeRow(r);
    }
    for (int i = 0; i < lines.size(); ++i)
        fillRowFromFields(lines[i].split(QLatin1Char(',')), firstDataRow + i);
}

// Overwrites an existing row, or appends one when row equals rowCount, so lines must come in order
// from firstDataRow.
void Constanttextedit::fillRowFromFields(const QStringList &fields, int row)
{
    QTableWidget *t = ui->tableWidget;
    const QSignalBlocker blocker(t);
    if (t->rowCount() == row)
        t->insertRow(row);
    const QStringList cells = constantTextRowCells(fields, shownColumns, listFontBins(fontFolderPath()));
    for (int c = 0; c < shownColumns; ++c) {
        const bool editable = constantColumnKind(c) == ConstantColumn::Text;
        setTableCell(t, row, c, cells[c], QFont::StyleNormal, false, editable);
    }
}

// Reads each row from firstDataRow onwards, up to shownColumns, so groups hidden by a lower
// language count are left out of the file; a missing cell reads as empty text.
QVector<QStringList> Constanttextedit::dataRows() const
{
    const QTableWidget *t = ui->tableWidget;
    QVector<QStringList> rows;
    for (int r = firstDataRow; r < t->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < shownColumns; ++c)
            cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

bool Constanttextedit::writeConstantTextFile(const QString &path)
{
    if (!pelmora::writeNewFileAtomically(path, constantTextFileBytes(dataRows(), shownColumns))) {
        pelmora::dialogs::information(this, QStringLiteral("Message"), QStringLiteral("Save the file failed"));
        return false;
    }
    return true;
}

// The new number is the last row's number plus one: 7 gives 8 and Statictext_8. A last row with no
// number cell, or a non-numeric one, gives 1. All 97 columns are filled, hidden ones too.
void Constanttextedit::on_pushButton_add_clicked()
{
    if (!pageIsOpen())
        return;
    QTableWidget *t = ui->tableWidget;
    const int last = t->rowCount() - 1;
    const int number = (t->item(last, 0) ? t->item(last, 0)->text().toInt() : 0) + 1;
    const int row = t->rowCount();
    t->insertRow(row);
    const QString firstFont = firstFontFile();
    for (int c = 0; c < tableColumns; ++c) {
        switch (constantColumnKind(c)) {
        case ConstantColumn::Number:
            setTableCell(t, row, c, decText(number), QFont::StyleNormal, false, false);
            break;
        case ConstantColumn::Text:
            setTableCell(t, row, c, QStringLiteral("Statictext_") + decText(number), QFont::StyleNormal, false, true);
            break;
        case ConstantColumn::Color:
            setTableCell(t, row, c, QStringLiteral("0X000000"), QFont::StyleNormal, false, false);
            break;
        case ConstantColumn::Font:
            setTableCell(t, row, c, firstFont, QFont::StyleNormal, false, false);
            break;
        }
    }
}

// A currentRow of -1 also stops here. modified is set directly because removing a row changes no
// item.
void Constanttextedit::on_pushButton_del_clicked()
{
    // The caption rows and the first constant always stay.
    const int row = ui->tableWidget->currentRow();
    if (row <= firstDataRow)
        return;
    ui->tableWidget->removeRow(row);
    modified = true;
}

// The colour is parsed as hex from the next column, the font id comes from the file name two
// columns on, and the id from column 0. A missing cell reads as empty text.
void Constanttextedit::constant_Preview(int row, int col)
{
    if (row < firstDataRow || constantColumnKind(col) != ConstantColumn::Text)
        return;
    const QTableWidget *t = ui->tableWidget;
    auto text = [t, row](int c) { return t->item(row, c) ? t->item(row, c)->text() : QString(); };
    emit Preview_to_MainWindow(text(col), parseHexField(text(col + 1)), fontIdTextOfFile(text(col + 2)).toInt(),
                               text(0).toInt());
}

void Constanttextedit::show_prodcut_sets(int row, int col)
{
    if (row < firstDataRow || col < 1)
        return;
    QTableWidget *t = ui->tableWidget;
    const QString current = t->item(row, col) ? t->item(row, col)->text() : QString();
    // A cancelled colour dialog gives an invalid colour and the cell stays; a chosen one is
    // written through hexText with width 6.
    if (constantColumnKind(col) == ConstantColumn::Color) {
        const QColor color = pelmora::dialogs::color(this, QStringLiteral("Select Label Color"),
                                                     rgb888ToColor(quint32(parseHexField(current))));
        if (color.isValid())
            setTableCell(t, row, col, hexText(colorToRgb888(color), 6), QFont::StyleNormal, false, false);
    } else if (constantColumnKind(col) == ConstantColumn::Font) {
        const QString name = chooseFontFile();
        if (!name.isEmpty())
            setTableCell(t, row, col, name, QFont::StyleNormal, false, false);
    }
}

// With no font file, the menu shows two placeholder entries and any pick returns empty text.
// Otherwise only a name from the list comes back, and anything else gives empty text, so the
// caller keeps the old cell.
QString Constanttextedit::chooseFontFile()
{
    const QStringList fonts = listFontBins(fontFolderPath());
    if (fonts.isEmpty()) {
        pelmora::dialogs::menu(nullptr, {QStringLiteral("NoFont1"), QStringLiteral("NoFont2")});
        return QString();
    }
    const QString picked = pelmora::dialogs::menu(nullptr, fonts);
    return fonts.contains(picked) ? picked : QString();
}

void Constanttextedit::onTableItemChanged(QTableWidgetItem *)
{
    modified = true;
}

// Writes Constant_text.csv even when nothing changed, and still closes after a failed write.
// Clearing modified before close() keeps closeEvent, which still runs and signals, from asking.
void Constanttextedit::on_pushButton_ok_clicked()
{
    if (!pageIsOpen())
        return;
    emit ConstanttextEditor_close();
    writeConstantTextFile(projectDir + QStringLiteral("Constant_text.csv"));
    emit Update_to_MainWindow(QString());
    modified = false;
    close();
}

// Leaves the file untouched; clearing modified keeps closeEvent from asking.
void Constanttextedit::on_pushButton_Canncel_clicked()
{
    if (!pageIsOpen())
        return;
    emit ConstanttextEditor_close();
    emit Update_to_MainWindow(QString());
    modified = false;
    close();
}

// Accepts first, so the window always closes. With a page open and unsaved edits, Yes writes the
// file and any other answer closes without it.
void Constanttextedit::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!pageIsOpen())
        return;
    emit ConstanttextEditor_close();
    if (modified) {
        const auto answer = pelmora::dialogs::question(this, tr("Quit"), tr("Do you need to save ?"),
                                                       QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            writeConstantTextFile(projectDir + QStringLiteral("Constant_text.csv"));
    }
    modified = false;
    emit Update_to_MainWindow(QString());
}

}  // namespace kestrune
