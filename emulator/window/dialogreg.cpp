/*
 * Runs the variable dialog. It has an input strip to read or write one address by hand, and a
 * table of variable rows: the system rows first, then the rows read from the image's list folder.
 * Each row has hidden type and encoding combos and read and write buttons. Every read or write
 * goes through VariableAccess and the command-frame builders, and the frame text is shown in
 * lineEdit. AddrInit is the entry point for a new image: it puts the system rows, then, unless
 * imageCheckFailed is set, the strip defaults, the folder rows and their current values, in that
 * order.
 */
#include "emulator/window/dialogreg.h"

#include "ui_dialogreg.h"

#include "emulator/window/variableaccess.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>

namespace vimbrel {

namespace {

// The column order matches the header labels and the widths array. Type and Encode are hidden but
// hold the combos that rowType and rowEncoding read.
enum Column { PageColumn, WidgetColumn, DescriptionColumn, AddressColumn, DataColumn, TypeColumn, EncodeColumn,
              ReadColumn, WriteColumn, ColumnCount };

const char buttonStyle[] =
    "QPushButton,QComboBox{background-color:#ffffff;border:1px solid #d9dfe7;border-radius:3px;color:#333333;}"
    "QPushButton:hover,QComboBox:hover{background-color:#e0eef9;border:1px solid #54a4e1;}";
const char stripStyle[] =
    "QLineEdit{background-color:#ffffff;border:1px solid rgba(51,51,51,0.30);border-radius:3px;}"
    "QComboBox::drop-down{border:none;}"
    "QComboBox::down-arrow{width:10px;height:10px;right:2px;image:url(:/Icon/ComboBox-downArrow.png);}"
    "QComboBox QAbstractItemView{background-color:#ffffff;}"
    "QFrame{background-color:#f0f0f0;}";
const char headerStyle[] =
    "QHeaderView::section{border-top:0px;border-left:0px;border-right:0.5px solid #E5E5E5;"
    "border-bottom:0.5px solid #E5E5E5;background-color:white;padding:4px;}";

// The combo is editable only so its read-only line edit can centre the shown text; the user cannot
// type into it.
void fillCenteredCombo(QComboBox *box, const QStringList &names)
{
    auto *model = new QStandardItemModel(box);
    for (const QString &name : names) {
        auto *item = new QStandardItem(name);
        item->setTextAlignment(Qt::AlignCenter);
        model->appendRow(item);
    }
    box->setModel(model);
    box->setView(new QListView(box));
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->lineEdit()->setAlignment(Qt::AlignCenter);
}

}  // namespace

DialogReg::DialogReg(VariableAccess *access, const FrameSettings *frame, QWidget *parent)
    : QDialog(parent), ui(new Ui::DialogReg), access(access), frame(frame)
{
    ui->setupUi(this);
    // Closing this dialog never quits the application, even when it is the last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Emulation"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ui->frame_2->setStyleSheet(QLatin1String(stripStyle) + QLatin1String(buttonStyle));

    // Connected before the first setCurrentIndex(0), so that change already fills the code combo
    // with the numeric types.
    connect(ui->comboBox_VarType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DialogReg::OnSelectChanged);
    ui->comboBox_VarType->clear();
    ui->comboBox_VarType->addItems({QStringLiteral("Numerical"), QStringLiteral("String")});
    ui->comboBox_VarType->setCurrentIndex(0);

    ui->lineEdit_VarAddr->setText(QStringLiteral("0x7000"));
    setupVariableTable();
    connect(ui->tableWidget, &QTableWidget::itemDoubleClicked, this, [this] { takeRowIntoInputs(); });
    buildGotoPageMenu();
    ui->tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);

    ui->lineEdit_VarAddr->clear();
    ui->lineEdit_2->clear();
    // The strip starts with no type and no code selected; resetAddressInput sets them once an
    // image is loaded.
    ui->comboBox_VarType->setCurrentIndex(-1);
    ui->comboBox_CodeType->setCurrentIndex(-1);
    ui->tableWidget->setInputMethodHints(Qt::ImhHiddenText);
}

DialogReg::~DialogReg()
{
    delete ui;
}

void DialogReg::setListFolder(const QString &imageFolder)
{
    listFolder = imageFolder;
}

void DialogReg::setupVariableTable()
{
    QTableWidget *table = ui->tableWidget;
    QPalette palette = table->verticalHeader()->palette();
    palette.setColor(QPalette::Active, QPalette::Base, QColor(192, 192, 192));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(192, 192, 192));
    table->verticalHeader()->setPalette(palette);
    table->verticalHeader()->setDefaultSectionSize(36);
    table->setColumnCount(ColumnCount);
    // Eight rows exist from the start. addVariableRow fills an existing row and inserts one only
    // when the index equals the row count.
    table->setRowCount(8);
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setHorizontalHeaderLabels({"Page", "WidgetName", "Description", "Var_Addr", "Data", "DataType", "Encode",
                                      "Read", "Write"});
    QFont headerFont = table->horizontalHeader()->font();
    headerFont.setBold(true);
    table->horizontalHeader()->setFont(headerFont);
    typeNameList = QStringList{"char", "short", "int", "uchar", "ushort", "uint", "longlong", "String"};
    encodingNameList = QStringList{"GBK2312", "GBK", "BIG5", "UNicode", "UTF-8"};
    const int widths[ColumnCount] = {65, 120, 140, 80, 150, 90, 90, 60, 60};
    for (int c = 0; c < ColumnCount; ++c) {
        table->setColumnWidth(c, widths[c]);
        table->horizontalHeader()->setSectionResizeMode(c, c == DataColumn ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    table->setColumnHidden(TypeColumn, true);
    table->setColumnHidden(EncodeColumn, true);
    table->verticalHeader()->setDefaultSectionSize(35);
    table->setFont(QFont(QStringLiteral("Arial"), 9));
    table->setWordWrap(false);
    const QVector<VariableRow> &system = systemVariableRows();
    for (int i = 0; i < system.size(); ++i)
        addVariableRow(system.at(i), i);
}

void DialogReg::addVariableRow(const VariableRow &row, int index)
{
    if (index == ui->tableWidget->rowCount())
        ui->tableWidget->insertRow(index);
    setCellText(index, PageColumn, row.page);
    setCellText(index, WidgetColumn, row.widgetName);
    setCellText(index, DescriptionColumn, row.description);
    setCellText(index, AddressColumn, row.addressText);
    // Data is the only editable cell. Its value comes later from tableWidget_initialize or from a
    // read.
    setCellText(index, DataColumn, QString(), false, false, true);
    putCellCombo(index, TypeColumn, typeNameList, row.type);
    putCellCombo(index, EncodeColumn, encodingNameList, row.encoding);
    // Read goes in ReadColumn and write in the column after it, WriteColumn.
    addReadWriteButtons(index, ReadColumn);
}

void DialogReg::setCellText(int row, int column, const QString &text, bool italic, bool bold, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (italic || bold) {
        QFont f = item->font();
        f.setItalic(italic);
        f.setBold(bold);
        item->setFont(f);
    }
    if (!editable)
        item->setFlags(Qt::ItemIsEnabled);
    ui->tableWidget->setItem(row, column, item);
    ui->tableWidget->horizontalHeader()->setStyleSheet(QLatin1String(headerStyle));
}

void DialogReg::putCellCombo(int row, int column, const QStringList &names, int current)
{
    auto *box = new QComboBox;
    box->setFrame(false);
    box->setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);"));
    fillCenteredCombo(box, names);
    // A type or encoding outside the name list leaves the combo unselected, so that row's rowType
    // or rowEncoding is -1.
    box->setCurrentIndex(current >= 0 && current < names.size() ? current : -1);
    ui->tableWidget->setCellWidget(row, column, box);
}

void DialogReg::addReadWriteButtons(int row, int column)
{
    auto *read = new QPushButton;
    read->setIcon(QIcon(QStringLiteral(":/Icon/read.png")));
    read->setStyleSheet(QLatin1String(buttonStyle));
    auto *write = new QPushButton;
    write->setIcon(QIcon(QStringLiteral(":/Icon/write.png")));
    write->setStyleSheet(QLatin1String(buttonStyle));
    connect(read, &QPushButton::clicked, this, &DialogReg::tableWidget_readVar);
    // The buttons carry no row: both slots act on the table's current row.
    connect(write, &QPushButton::clicked, this, &DialogReg::tableWidget_writeVar);
    ui->tableWidget->setCellWidget(row, column, read);
    ui->tableWidget->setCellWidget(row, column + 1, write);
}

int DialogReg::comboIndex(int row, int column) const
{
    auto *box = qobject_cast<QComboBox *>(ui->tableWidget->cellWidget(row, column));
    // A cell without a combo reads as -1.
    return box ? box->currentIndex() : -1;
}

int DialogReg::rowType(int row) const
{
    return comboIndex(row, TypeColumn);
}

int DialogReg::rowEncoding(int row) const
{
    return comboIndex(row, EncodeColumn);
}

void DialogReg::putSystemRows()
{
    ui->tableWidget->clearContents();
    const QVector<VariableRow> &system = systemVariableRows();
    for (int i = 0; i < system.size(); ++i)
        addVariableRow(system.at(i), i);
    // Setting the row count drops any rows beyond the system ones that an earlier image's list
    // left.
    ui->tableWidget->setRowCount(system.size());
}

void DialogReg::AddrInit()
{
    ui->lineEdit_VarAddr->clear();
    ui->lineEdit_2->clear();
    putSystemRows();
    // After a failed image check only the system rows are shown, and no values are read.
    if (imageCheckFailed)
        return;
    resetAddressInput();
    fillVariableTable();
    tableWidget_initialize();
}

void DialogReg::fillVariableTable()
{
    QStringList refusals;
    const QVector<VariableRow> rows = folderVariableRows(listFolder, &refusals);
    for (const QString &refusal : refusals)
        emit listRefused(refusal);
    const int first = systemVariableRows().size();
    for (int i = 0; i < rows.size(); ++i) {
        addVariableRow(rows.at(i), first + i);
        // Events are processed after every 64 rows (i = 63, 127, ...) so the window keeps
        // responding while a long list loads.
        if (i % 64 == 63)
            QApplication::processEvents();
    }
    ui->tableWidget->setRowCount(first + rows.size());
}

void DialogReg::resetAddressInput()
{
    ui->lineEdit_VarAddr->setText(QStringLiteral("0x7000"));
    ui->comboBox_VarType->setCurrentIndex(0);
    // Index 1 is short in the numeric list that selecting kind 0 put into the code combo.
    ui->comboBox_CodeType->setCurrentIndex(1);
    ui->lineEdit_2->setText(access->readVariableText(0x7000, TypeShort, 0));
}

void DialogReg::tableWidget_initialize()
{
    if (imageCheckFailed)
        return;
    resetAddressInput();
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const QTableWidgetItem *address = ui->tableWidget->item(row, AddressColumn);
        if (!address)
            continue;
        // Each row with an address is read with the type and encoding of its hidden combos.
        const QString value =
            access->readVariableText(parseHexAddress(address->text()), rowType(row), rowEncoding(row));
        setCellText(row, DataColumn, value, false, false, true);
    }
}

void DialogReg::OnSelectChanged()
{
    const int kind = ui->comboBox_VarType->currentIndex();
    if (kind == 0) {
        ui->comboBox_CodeType->clear();
        // The list order matches the type numbers and the encoding list matches the encoding
        // numbers, which stripIndexes and takeRowIntoInputs rely on.
        ui->comboBox_CodeType->addItems({"char", "short", "int", "uchar", "ushort", "uint", "longlong"});
    } else if (kind == 1) {
        ui->comboBox_CodeType->clear();
        ui->comboBox_CodeType->addItems({"GB2312", "GBK", "BIG5", "Unicode", "UTF-8"});
    }
}

void DialogReg::stripIndexes(int *type, int *encoding) const
{
    const int kind = ui->comboBox_VarType->currentIndex();
    const int code = ui->comboBox_CodeType->currentIndex();
    // A numeric kind maps the code to the type, and the string kind maps it to TypeString with
    // that encoding. Any other pair is passed through unchanged, for example -1 and -1 when
    // nothing is selected.
    if (kind == 0 && code >= 0 && code <= TypeLonglong) {
        *type = code;
        *encoding = 0;
    } else if (kind == 1 && code >= 0 && code <= EncodingUtf8) {
        *type = TypeString;
        *encoding = code;
    } else {
        *type = kind;
        *encoding = code;
    }
}

void DialogReg::on_pushButton_VarRead_clicked()
{
    if (imageCheckFailed)
        return;
    int type = 0;
    int encoding = 0;
    stripIndexes(&type, &encoding);
    const VariableActionResult r = readVariableAction(*access, *frame, ui->lineEdit_VarAddr->text(), type, encoding);
    // The read value replaces the strip's value even when it is empty.
    ui->lineEdit_2->setText(r.value);
    ui->lineEdit->setText(r.frameText);
}

void DialogReg::on_pushButton_VarWrite_clicked()
{
    if (imageCheckFailed)
        return;
    int type = 0;
    int encoding = 0;
    stripIndexes(&type, &encoding);
    const VariableActionResult r = writeVariableAction(*access, *frame, ui->lineEdit_VarAddr->text(),
                                                       ui->lineEdit_2->text(), type, encoding, true);
    // Only a write that happened changes the frame line; the strip keeps the value as typed.
    if (r.done)
        ui->lineEdit->setText(r.frameText);
}

QString DialogReg::currentRowAddress(int *row) const
{
    *row = ui->tableWidget->currentRow();
    const QTableWidgetItem *address = *row >= 0 ? ui->tableWidget->item(*row, AddressColumn) : nullptr;
    // An empty address, whether from a failed image check, no current row or no address item,
    // makes the callers stop.
    return imageCheckFailed || !address ? QString() : address->text();
}

void DialogReg::tableWidget_readVar()
{
    int row = -1;
    const QString address = currentRowAddress(&row);
    if (address.isEmpty())
        return;
    const VariableActionResult r =
        readVariableAction(*access, *frame, address, rowType(row), rowEncoding(row));
    setCellText(row, DataColumn, r.value, false, false, true);
    ui->lineEdit->setText(r.frameText);
}

void DialogReg::tableWidget_writeVar()
{
    int row = -1;
    const QString address = currentRowAddress(&row);
    if (address.isEmpty())
        return;
    const QTableWidgetItem *data = ui->tableWidget->item(row, DataColumn);
    const VariableActionResult r = writeVariableAction(*access, *frame, address, data ? data->text() : QString(),
                                                       rowType(row), rowEncoding(row), false);
    if (r.done)
        ui->lineEdit->setText(r.frameText);
}

void DialogReg::takeRowIntoInputs()
{
    const QTableWidgetItem *item = ui->tableWidget->currentItem();
    if (!item)
        return;
    // Only a double click on an address cell copies the row into the strip, but every double click
    // clears the frame line.
    if (item->column() == AddressColumn) {
        const int row = item->row();
        ui->lineEdit_VarAddr->setText(item->text());
        const QTableWidgetItem *data = ui->tableWidget->item(row, DataColumn);
        ui->lineEdit_2->setText(data ? data->text() : QString());
        const int type = rowType(row);
        const int encoding = rowEncoding(row);
        if (type >= 0 && type <= TypeLonglong) {
            // Selecting the kind first refills the code list through OnSelectChanged when the kind
            // changes, so the type index then names the right entry.
            ui->comboBox_VarType->setCurrentIndex(0);
            ui->comboBox_CodeType->setCurrentIndex(type);
        } else if (type == TypeString) {
            ui->comboBox_VarType->setCurrentIndex(1);
            if (encoding >= 0 && encoding <= EncodingUtf8)
                ui->comboBox_CodeType->setCurrentIndex(encoding);
        }
    }
    ui->lineEdit->clear();
}

void DialogReg::buildGotoPageMenu()
{
    gotoPageMenu = new QMenu(this);
    gotoPageAction = new QAction(QStringLiteral("goto page"), this);
    gotoPageMenu->addAction(gotoPageAction);
    connect(gotoPageAction, &QAction::triggered, this, &DialogReg::RightClick);
    connect(ui->tableWidget, &QWidget::customContextMenuRequested, this, &DialogReg::sltShowPopMenu);
}

void DialogReg::sltShowPopMenu(const QPoint &position)
{
    const QTableWidgetItem *item = ui->tableWidget->itemAt(position);
    // The menu appears only on page cells that name a page; "-" marks rows without one.
    if (!item || item->column() != PageColumn || item->text() == QLatin1String("-"))
        return;
    gotoPageMenu->popup(QCursor::pos());
}

void DialogReg::RightClick()
{
    const QTableWidgetItem *item = ui->tableWidget->currentItem();
    if (!item)
        return;
    // Writes the current cell's text as a short to variable 0x7000.
    access->writeVariableText(0x7000, item->text(), TypeShort, 0);
}

}  // namespace vimbrel
