/*
 * Fills a table from the open page's widget lines and the page's multi-language CSV, lets the user
 * edit the texts per language, and writes them back. Update_from_MainWindow rebuilds the table
 * each time the editor opens. It sizes the language columns, keeps a rotating backup of the CSV,
 * puts the language names in row 0 and one widget in each later row, with language texts decoded
 * from hex. A click on a language cell previews that text in the page's lines and remembers the
 * first original line per widget in linesBeforePreview. OK commits through saveAll, while Cancel
 * or a declined close puts those lines back. The modified flag is set only by user edits, because
 * every programmatic fill blocks the table's signals.
 */
#include "designer/dialogs/languageeditor.h"
#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"
#include "designer/project/languagerows.h"
#include "designer/project/languagetexts.h"
#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "ui_languagetexteditor.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>

namespace kestrune {

namespace {

// Columns 0 to 2 hold the widget's name, write address and word length. From column 3 on there is
// one column per language, with the default language first.
constexpr int firstLanguageColumn = 3;

const char tableStyle[] =
    "QTableWidget{background: #ffffff;border-radius: 4px;border-left:0.5px solid #E5E5E5;}"
    "QTableWidget::Item{border:0px solid rgb(255,255,255);height:36px;background: #ffffff;"
    "border-bottom:1px solid #f3f3f3;}"
    "QTableWidget::Item::selected{color:#333333;background-color:#E5E5E5;}"
    "QScrollBar:vertical{background:transparent;width:18px;margin-left:8px;}"
    "QScrollBar::handle:vertical{background:#c0c0c0;width:10px;border-radius:5px;min-height:91px;}"
    "QScrollBar::handle:vertical:hover,QScrollBar::handle:vertical:pressed{background:#c0c0c0;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{background:transparent;}";

const char headerStyle[] =
    "QHeaderView::section{background-color:white;border:0.5px solid #E5E5E5;padding:4px;font-size:10pt;}";

// The three fixed column captions, translated. The header helpers start headerNames from this list
// before they add the language names.
QStringList fixedHeaderNames()
{
    return {LanguageTextEditor::tr("Name"), LanguageTextEditor::tr("WriteAddr"), LanguageTextEditor::tr("WordLength")};
}

}  // namespace

LanguageTextEditor::LanguageTextEditor()
    : HostedDialog(QStringLiteral("LanguageTextEditor"), QStringLiteral("LanguageTextEditor"))
    , ui(new Ui::LanguageTextEditor)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    // Closing this window must not end the application when it is the last window open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Builds all tableColumns (35) columns with no rows; setLanguageColumns later hides the
    // language columns that are not in use.
    initTable(0, tableColumns);
}

LanguageTextEditor::~LanguageTextEditor()
{
    delete ui;
}

QTableWidget *LanguageTextEditor::table() const
{
    return ui->tableWidget;
}

void LanguageTextEditor::setChineseTexts()
{
    ui->pushButton_ok->setText(QStringLiteral("确定"));
    ui->pushButton_Canncel->setText(QStringLiteral("取消"));
}

void LanguageTextEditor::setEnglishTexts()
{
    ui->pushButton_ok->setText(QStringLiteral("OK"));
    ui->pushButton_Canncel->setText(QStringLiteral("Cancel"));
}

// Shared table look: fixed 36-pixel rows, no row numbers, and extended selection of whole rows.
void LanguageTextEditor::styleTable(QTableWidget *table, int columns, int rows)
{
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(36);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStyleSheet(QLatin1String(headerStyle));
    table->setStyleSheet(QLatin1String(tableStyle));
    table->setColumnCount(columns);
    table->setRowCount(rows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// The table takes ownership of the new item and deletes any item already in the cell. Read-only
// cells keep only the selectable and enabled flags, so they cannot be edited in place.
void LanguageTextEditor::putCell(QTableWidget *table, int row, int column, const QString &text, bool italic,
                                 bool bold, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font;
    font.setItalic(italic);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item->setFont(font);
    if (!editable)
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    table->setItem(row, column, item);
}

// The blocker keeps cellChanged, and so the modified flag, quiet while the cells are filled. The
// first three columns get fixed widths of 80, 95 and 105 pixels and the rest get 100. Language
// columns stretch.
void LanguageTextEditor::initTable(int rows, int columns)
{
    QTableWidget *t = ui->tableWidget;
    const QSignalBlocker blocker(t);
    columnCount = columns;
    t->horizontalHeader()->hide();
    styleTable(t, columns, rows);
    const int widths[] = {80, 95, 105};
    for (int c = 0; c < columns; ++c) {
        t->setColumnWidth(c, c < 3 ? widths[c] : 100);
        t->horizontalHeader()->setSectionResizeMode(c, c >= firstLanguageColumn ? QHeaderView::Stretch
                                                                                : QHeaderView::Fixed);
        for (int r = 0; r < rows; ++r)
            putCell(t, r, c, QString(), false, false, true);
    }
}

// Hides every language column shown so far, then shows columns 3 to count - 1. For count 5 that is
// two languages, labelled defaultLanguage and Language followed by decText(1). Above 9 columns the
// language columns keep a fixed 200-pixel width, so the table scrolls sideways instead of
// squeezing them.
void LanguageTextEditor::setLanguageColumns(int count)
{
    QTableWidget *t = ui->tableWidget;
    for (int c = firstLanguageColumn; c < columnCount; ++c)
        t->setColumnHidden(c, true);
    columnCount = count;
    QStringList labels{QStringLiteral("Name"), QStringLiteral("WriteAddr"), QStringLiteral("WordLength"),
                       QStringLiteral("defaultLanguage")};
    for (int c = firstLanguageColumn; c < count; ++c) {
        t->horizontalHeader()->setSectionResizeMode(c, count > 9 ? QHeaderView::Fixed : QHeaderView::Stretch);
        t->setColumnWidth(c, 200);
        t->setColumnHidden(c, false);
        if (c > firstLanguageColumn)
            labels << QStringLiteral("Language") + decText(c - 3);
    }
    t->setHorizontalHeaderLabels(labels);
}

// A row index equal to the row count appends a row, and any smaller index overwrites that row.
// Fields missing from the list give empty cells. Only the language columns stay editable.
void LanguageTextEditor::setRowTexts(const QStringList &fields, int row)
{
    QTableWidget *t = ui->tableWidget;
    const QSignalBlocker blocker(t);
    if (row == t->rowCount())
        t->insertRow(row);
    for (int c = 0; c < columnCount; ++c)
        putCell(t, row, c, fields.value(c), false, false, c >= firstLanguageColumn);
}

// Language texts arrive hex-coded. Only columns from 3 on are decoded; the name, address and
// length pass through unchanged.
void LanguageTextEditor::setRowDecoded(const QStringList &fields, int row)
{
    QStringList decoded = fields;
    for (int c = firstLanguageColumn; c < decoded.size(); ++c)
        decoded[c] = hexToUtf8Text(decoded[c]);
    setRowTexts(decoded, row);
}

QString LanguageTextEditor::cellText(int row, int column) const
{
    const QTableWidgetItem *item = ui->tableWidget->item(row, column);
    return item ? item->text() : QString();
}

// The page number is padded by zeroPadText to four characters, so each page has its own CSV under
// MultiLanguage.
QString LanguageTextEditor::pageFileName() const
{
    return projectDir + QStringLiteral("MultiLanguage/Page") + zeroPadText(currentPage(), 4) + QStringLiteral(".csv");
}

QString LanguageTextEditor::headerFileName() const
{
    return projectDir + QStringLiteral("MultiLanguage/TableHeader.txt");
}

// Language names are taken from row 0, which the user may edit, not from headerNames. A failed
// write is only logged.
void LanguageTextEditor::writeTableHeader(const QString &path)
{
    QStringList names;
    for (int c = firstLanguageColumn; c < columnCount; ++c)
        names << cellText(0, c);
    if (!pelmora::writeNewFileAtomically(path, tableHeaderText(names).toUtf8()))
        qDebug() << "打开文件失败" << path;
}

// When the file cannot be written, headerNames keeps only the three fixed captions, so row 0 shows
// no language names. On success with languageCount 3, the names added are defaultLanguage and
// Language followed by decText(1) and decText(2).
void LanguageTextEditor::writeDefaultTableHeader(const QString &path)
{
    headerNames = fixedHeaderNames();
    if (!pelmora::writeNewFileAtomically(path, defaultTableHeaderText(languageCount).toUtf8()))
        return;
    headerNames << tr("defaultLanguage");
    for (int i = 1; i < languageCount; ++i)
        headerNames << tr("Language") + decText(i);
}

// Names missing from the file are made up so that every shown column has one. With columnCount 6
// and one name read, columns 4 and 5 get Language followed by decText(1) and decText(2). A read
// failure leaves only the fixed captions.
void LanguageTextEditor::readTableHeader(const QString &path)
{
    headerNames = fixedHeaderNames();
    QStringList names;
    if (!readTableHeaderNames(path, &names)) {
        qDebug() << "打开文件失败" << path;
        return;
    }
    headerNames += names;
    for (int k = headerNames.size(); k < columnCount; ++k)
        headerNames << tr("Language") + decText(k - 3);
}

// The file's current lines are read before it is replaced, so that multiLanguageCsvBytes can keep
// the lines of widgets that are not in the table. Row 0 holds the language names and is not
// written here. The modified flag clears only on success.
bool LanguageTextEditor::writeMultiLanguageCsv(const QString &path)
{
    const QStringList earlier = readCsvLines(path);
    QVector<QStringList> rows;
    for (int r = 1; r < ui->tableWidget->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columnCount; ++c)
            row << cellText(r, c);
        rows << row;
    }
    if (!pelmora::writeNewFileAtomically(path, multiLanguageCsvBytes(rows, earlier))) {
        pelmora::dialogs::information(this, tr("Message"), QStringLiteral("Save the file failed"));
        return false;
    }
    modified = 0;
    return true;
}

// Writes each row's default-language text, from column 3, into its widget's line on the page. The
// saved originals are dropped afterwards, so a later undoPreviews cannot roll back the committed
// texts. Without page lines, only the modified flag is cleared.
void LanguageTextEditor::applyDefaultTexts()
{
    modified = 0;
    QStringList *lines = pageLines();
    if (!lines)
        return;
    for (int r = 1; r < ui->tableWidget->rowCount(); ++r)
        setWidgetDefaultText(*lines, cellText(r, 0), cellText(r, firstLanguageColumn));
    linesBeforePreview.clear();
}

// Each remembered name restores every page line that starts with that name and a colon. The map is
// emptied even when there are no page lines, so old originals never carry over to the next
// opening.
void LanguageTextEditor::undoPreviews()
{
    QStringList *lines = pageLines();
    if (lines) {
        for (auto it = linesBeforePreview.cbegin(); it != linesBeforePreview.cend(); ++it) {
            for (QString &line : *lines) {
                if (line.startsWith(it.key() + QLatin1Char(':')))
                    line = it.value();
            }
        }
    }
    linesBeforePreview.clear();
}

// Rebuilds the whole table for the page the main window reports. The line argument is the widget
// line the editor was opened with, and here it only picks the current row.
void LanguageTextEditor::Update_from_MainWindow(QString line)
{
    lastReceived = line;
    closeHandled = false;
    linesBeforePreview.clear();
    // At least one and at most 32 languages, so the 3 fixed columns plus the languages never
    // exceed tableColumns (35).
    languageCount = qBound(1, languageCount, 32);
    setLanguageColumns(languageCount + 3);
    {
        const QSignalBlocker blocker(ui->tableWidget);
        ui->tableWidget->setRowCount(0);
    }
    const int page = currentPage();
    const QString number = zeroPadText(page, 4);
    setWindowTitle(tr("LanguageTextEditor Page") + number);
    const QString textFile = pageFileName();
    // Pages beyond the counters get no backup copy.
    if (page >= 0 && page < pageCounters) {
        // Backups rotate through suffixes 0 to 5. A counter of 5 writes .csb5 and stores 6; the
        // next opening finds 6 above 5 and starts again at .csb0. The copy is taken before
        // anything can rewrite the CSV.
        int k = backupCounters[page];
        if (k > 5)
            k = 0;
        copyCsvFile(textFile, projectDir + QStringLiteral("MultiLanguage/Page") + number + QStringLiteral(".csb")
                                  + decText(k));
        backupCounters[page] = quint8(k + 1);
    }
    const QStringList *lines = pageLines();
    // Without page lines the table gets only its row of names.
    const QStringList rows = lines ? collectPageTextRows(*lines) : QStringList();
    // An existing header file gives the language names; otherwise a default header file is written
    // first.
    if (QFileInfo::exists(headerFileName()))
        readTableHeader(headerFileName());
    else
        writeDefaultTableHeader(headerFileName());
    setRowTexts(headerNames, 0);
    const bool haveFile = QFileInfo::exists(textFile);
    const QStringList fileLines = haveFile ? readCsvLines(textFile) : QStringList();
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList fields = widgetRowFields(rows[i]);
        // When the page CSV exists, widgetRowWithFileTexts takes each widget's saved texts from
        // it; otherwise the fields come from the page line alone. Data rows start at 1, below the
        // row of names.
        setRowDecoded(haveFile ? widgetRowWithFileTexts(fields, fileLines) : fields, i + 1);
    }
    // Selects the row of the widget whose line opened the editor, matched by its name followed by
    // a colon.
    for (int r = 1; r < ui->tableWidget->rowCount(); ++r) {
        if (line.startsWith(cellText(r, 0) + QLatin1Char(':'))) {
            ui->tableWidget->setCurrentCell(r, 2);
            break;
        }
    }
}

// Only user edits reach this slot, because every programmatic fill of the table blocks its
// signals.
void LanguageTextEditor::on_tableWidget_cellChanged(int, int)
{
    modified = 1;
}

// Clicks on the row of names or on the fixed columns do nothing. Each widget's original line is
// stored only once, so repeated previews still restore the line from before the first preview. The
// main window is told to refresh only when setWidgetDefaultText returns true.
void LanguageTextEditor::on_tableWidget_cellClicked(int row, int column)
{
    if (column < firstLanguageColumn || row < 1)
        return;
    QStringList *lines = pageLines();
    if (!lines)
        return;
    const QString name = cellText(row, 0);
    const QString key = name + QLatin1Char(':');
    for (const QString &line : qAsConst(*lines)) {
        if (line.startsWith(key) && !linesBeforePreview.contains(name))
            linesBeforePreview.insert(name, line);
    }
    if (setWidgetDefaultText(*lines, name, cellText(row, column)))
        emit Update_to_MainWindow(QString());
}

// The order matters: applyDefaultTexts commits the previewed texts and drops their originals
// before the CSV is written and the main window refreshes.
void LanguageTextEditor::saveAll()
{
    writeTableHeader(headerFileName());
    applyDefaultTexts();
    writeMultiLanguageCsv(pageFileName());
    emit Update_to_MainWindow(QString());
}

void LanguageTextEditor::on_pushButton_ok_clicked()
{
    saveAll();
    // Set before close() so that closeEvent does not ask about saving a second time.
    closeHandled = true;
    close();
}

void LanguageTextEditor::on_pushButton_Canncel_clicked()
{
    // Puts back every previewed line and discards the edits without touching any file.
    undoPreviews();
    modified = 0;
    emit Update_to_MainWindow(QString());
    closeHandled = true;
    close();
}

// The close is never refused. After OK or Cancel only the close signal is sent. Otherwise a
// modified table prompts the user: Yes saves everything, while No, or an unmodified table, rolls
// back any previews.
void LanguageTextEditor::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit LanguageTextEditor_close();
    if (closeHandled) {
        closeHandled = false;
        return;
    }
    if (modified == 1) {
        const auto answer = pelmora::dialogs::question(this, tr("Quit"), tr("Do you need to save to the project?"),
                                                       QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            saveAll();
            return;
        }
    }
    undoPreviews();
    modified = 0;
    emit Update_to_MainWindow(QString());
}

}  // namespace kestrune
