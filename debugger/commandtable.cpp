/*
 * Drives the command table held in a QTableWidget. setUp must run first: it sets the captions and
 * widths, adds the nine starting rows and installs the Addr and Data delegates. Each row holds
 * text items plus two cell widgets: a checkbox holder under Select and a Send button. These
 * widgets do not travel with copied text, so every row copy or move builds new ones. m_modified
 * marks unsaved changes, and m_tooLongRows gathers the row numbers that rowCommandText notes.
 * Table signals are blocked during bulk changes so that edit handlers stay quiet.
 */
#include "debugger/commandtable.h"

#include "debugger/celldelegates.h"
#include "debugger/commandframe.h"
#include "debugger/commandlistfile.h"
#include "debugger/commandtext.h"
#include "debugger/tablecells.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace talquist {

namespace {

const QString kSelectBoxStyle = QStringLiteral(
    "QCheckBox::indicator {width :  18px ;height :  18px ;}"
    "QCheckBox::indicator:unchecked {image:url(:/Image/Checkbox_point_uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image:url(:/Image/Checkbox_point_uncheck.png);}"
    "QCheckBox::indicator:checked{image:url(:/Image/Checkbox_point_check.png);}"
    "QCheckBox::indicator:checked:hover{image:url(:/Image/Checkbox_point_check.png);}"
    ".QCheckBox{margin-left:7px;}");
const QString kSendButtonStyle = QStringLiteral(
    "background:transparent;Color:#00A2FF;font-family:Arial;font-size: 23px;font-weight: bold;");
// The row count after setUp and after clear.
constexpr int kStartRows = 9;

// The captions keep the window's translation context.
QString windowText(const char *text)
{
    return QCoreApplication::translate("talquist::Dialog", text);
}
// This limits the insert index, not the row count: inserting at row 512 still works when the table
// is longer, and insertLoadedRow ignores the limit.
constexpr int kLastInsertableRow = 512;

}  // namespace

CommandTable::CommandTable(QTableWidget *table, QObject *parent) : QObject(parent), m_table(table) {}

void CommandTable::setUp()
{
    const QSignalBlocker blocker(m_table);
    styleTable(m_table, 9, 9);
    QStringList labels;
    for (const char *label : {"Description", "Select", "CMD", "Addr", "Data", "CRC", "Send", "DataType", "OriginalData"})
        labels << windowText(label);
    m_table->setHorizontalHeaderLabels(labels);
    m_table->horizontalHeaderItem(ColData)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeaderItem(ColOriginal)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Nine widths in column order. Data and OriginalData stretch, and the other columns keep a
    // fixed width.
    const int widths[9] = {200, 75, 50, 90, 90, 63, 63, 63, 150};
    for (int c = 0; c < 9; ++c) {
        m_table->setColumnWidth(c, widths[c]);
        m_table->horizontalHeader()->setSectionResizeMode(
            c, (c == ColData || c == ColOriginal) ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    m_table->setRowCount(0);
    for (int r = 0; r < kStartRows; ++r)
        insertCommandRow(r);
    // Hidden columns still carry text, and copyCommandRow copies it with the rest of the row.
    m_table->setColumnHidden(ColDataType, true);
    m_table->setColumnHidden(ColOriginal, true);

    m_addrDelegate = new AddrDelegate(this);
    m_dataDelegate = new DataDelegate(this);
    m_table->setItemDelegateForColumn(ColAddr, m_addrDelegate);
    m_table->setItemDelegateForColumn(ColData, m_dataDelegate);
}

void CommandTable::setCheckBoxCell(int row, bool checked)
{
    // The box sits in a layout so that it is centred. isRowSelected finds it again as layout item
    // 0.
    auto *holder = new QWidget(m_table);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QCheckBox(holder);
    box->setStyleSheet(kSelectBoxStyle);
    box->setChecked(checked);
    layout->addWidget(box);
    layout->setAlignment(box, Qt::AlignCenter);
    // Toggling Select changes what the list file holds.
    connect(box, &QCheckBox::toggled, this, [this] { m_modified = 1; });
    m_table->setCellWidget(row, ColSelect, holder);
}

void CommandTable::setSendButtonCell(int row)
{
    auto *button = new QPushButton;
    button->setFlat(true);
    button->setStyleSheet(kSendButtonStyle);
    button->setIcon(QIcon(QStringLiteral(":/Image/Send.png")));
    button->setDefault(false);
    button->setAutoDefault(false);
    // The row is looked up at the click: rows move under their buttons.
    connect(button, &QPushButton::clicked, this, [this, button] {
        // The row is looked up on each click; a button found in no row sends nothing.
        const int r = rowOfSendButton(button);
        if (r >= 0)
            emit sendClicked(r);
    });
    m_table->setCellWidget(row, ColSend, button);
}

int CommandTable::rowOfSendButton(const QObject *button) const
{
    for (int r = 0; button && r < m_table->rowCount(); ++r) {
        if (m_table->cellWidget(r, ColSend) == button)
            return r;
    }
    return -1;
}

bool CommandTable::isRowSelected(int row) const
{
    QWidget *holder = m_table->cellWidget(row, ColSelect);
    // A row without a checkbox holder counts as unselected.
    if (!holder || !holder->layout() || !holder->layout()->itemAt(0))
        return false;
    auto *box = qobject_cast<QCheckBox *>(holder->layout()->itemAt(0)->widget());
    return box && box->isChecked();
}

QString CommandTable::rowCommandText(int row)
{
    const QString text = removeBlanksOutsideQuotes(cellText(m_table, row, ColCmd) + cellText(m_table, row, ColAddr)
                                                   + cellText(m_table, row, ColData));
    // The limit depends on m_crc. The 1-based row number is appended on every call, so a row can
    // be listed more than once until clearTooLongRows runs.
    if (isTooLongForLengthByte(text, m_crc))
        m_tooLongRows.append(QString::number(row + 1));
    return text;
}

QList<SelectedRow> CommandTable::selectedRows()
{
    QList<SelectedRow> rows;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (!isRowSelected(r))
            continue;
        SelectedRow row;
        row.row = r;
        row.cmd = cellText(m_table, r, ColCmd);
        row.delay = row.cmd == m_delayMarker;
        // Addr and Data lose every blank here, while text keeps blanks that sit inside quotes.
        row.addr = cellText(m_table, r, ColAddr).remove(QLatin1Char(' '));
        row.data = cellText(m_table, r, ColData).remove(QLatin1Char(' '));
        row.text = rowCommandText(r);
        rows.append(row);
    }
    return rows;
}

void CommandTable::insertCommandRow(int index)
{
    // A refused insert adds no row; callers spot it by comparing row counts, as insertDelayRow
    // does.
    if (index > kLastInsertableRow)
        return;
    const QSignalBlocker blocker(m_table);
    m_table->insertRow(index);
    setTableCell(m_table, index, ColDescription, QString());
    setCheckBoxCell(index, false);
    setTableCell(m_table, index, ColCmd, QString());
    setTableCell(m_table, index, ColAddr, QString());
    setTableCellLeft(m_table, index, ColData, QString());
    setTableCell(m_table, index, ColCrc, QString());
    setSendButtonCell(index);
    // New empty rows get DataType "short"; loaded and delay rows get empty text instead.
    setTableCell(m_table, index, ColDataType, QStringLiteral("short"));
    setTableCellLeft(m_table, index, ColOriginal, QString());
}

void CommandTable::insertDelayRow(int index)
{
    const int before = m_table->rowCount();
    insertCommandRow(index);
    if (m_table->rowCount() == before)
        return;
    setTableCell(m_table, index, ColDescription, QStringLiteral("Daley(ms)"));
    // insertCommandRow already built these widgets; they are built again here.
    setCheckBoxCell(index, false);
    setTableCell(m_table, index, ColCmd, m_delayMarker);
    setTableCell(m_table, index, ColAddr, QString());
    setTableCellLeft(m_table, index, ColData, QStringLiteral("1000"));
    setTableCell(m_table, index, ColCrc, QString());
    setSendButtonCell(index);
    setTableCell(m_table, index, ColDataType, QString());
    setTableCellLeft(m_table, index, ColOriginal, QString());
}

void CommandTable::insertLoadedRow(const QStringList &fields, int row, bool selected)
{
    const QSignalBlocker blocker(m_table);
    const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    // Only a row at the end is appended; otherwise the existing row is overwritten. After clear(),
    // a list of three rows fills rows 0–2 and leaves six empty rows below.
    if (row == m_table->rowCount())
        m_table->insertRow(row);
    setTableCell(m_table, row, ColDescription, field(0));
    setCheckBoxCell(row, selected);
    if (field(1) == m_delayMarker) {
        setTableCell(m_table, row, ColCmd, field(1));
        setTableCell(m_table, row, ColAddr, QString());
        setTableCellLeft(m_table, row, ColData, field(2));
        setTableCell(m_table, row, ColCrc, QString());
    } else {
        // The placeholders written for empty cells turn back into empty cells.
        setTableCell(m_table, row, ColCmd, field(1) == QLatin1String("%%") ? QString() : field(1));
        setTableCell(m_table, row, ColAddr, field(2) == QLatin1String("%%%%") ? QString() : field(2));
        setTableCellLeft(m_table, row, ColData, field(3));
        // The CRC comes from the cells just written, and this call may also note the row as too
        // long.
        const QString text = rowCommandText(row).remove(QLatin1Char(' '));
        setTableCell(m_table, row, ColCrc, crcCellText(text, m_delayMarker));
    }
    setSendButtonCell(row);
    setTableCell(m_table, row, ColDataType, QString());
    setTableCellLeft(m_table, row, ColOriginal, QString());
}

void CommandTable::copyCommandRow(int from, int to)
{
    // Only the text is copied. The checkbox keeps its state through a new widget, and the Send
    // button is recreated.
    const auto text = [this, from](int column) { return cellText(m_table, from, column); };
    setTableCell(m_table, to, ColDescription, text(ColDescription));
    setTableCell(m_table, to, ColCmd, text(ColCmd));
    setTableCell(m_table, to, ColAddr, text(ColAddr));
    setTableCellLeft(m_table, to, ColData, text(ColData));
    setTableCell(m_table, to, ColCrc, text(ColCrc));
    setTableCell(m_table, to, ColDataType, text(ColDataType));
    setTableCellLeft(m_table, to, ColOriginal, text(ColOriginal));
    setCheckBoxCell(to, isRowSelected(from));
    setSendButtonCell(to);
}

void CommandTable::cloneCommandRow(int row)
{
    const int before = m_table->rowCount();
    insertCommandRow(row + 1);
    if (m_table->rowCount() == before)
        return;
    copyCommandRow(row, row + 1);
}

bool CommandTable::moveRowDown(int row)
{
    const QSignalBlocker blocker(m_table);
    if (row >= m_table->rowCount() - 1)
        return false;
    // Inserting at row+2 puts an empty row below the next one. For row 3 of 5: insert at 5, copy 3
    // to 5, then remove 3, so old row 4 becomes 3 and the copy sits at 4.
    m_table->insertRow(row + 2);
    copyCommandRow(row, row + 2);
    m_table->removeRow(row);
    return true;
}

bool CommandTable::moveRowUp(int row)
{
    const QSignalBlocker blocker(m_table);
    if (row <= 0)
        return false;
    // Inserting at row-1 shifts the moving row to row+1. That row is copied into the new row, then
    // removed.
    m_table->insertRow(row - 1);
    copyCommandRow(row + 1, row - 1);
    m_table->removeRow(row + 1);
    return true;
}

void CommandTable::setAllSelected(bool selected)
{
    for (int r = 0; r < m_table->rowCount(); ++r)
        setCheckBoxCell(r, selected);
    // The list is marked modified even when every box already had this state.
    m_modified = 1;
}

void CommandTable::clear()
{
    for (int r = m_table->rowCount() - 1; r >= 0; --r)
        m_table->removeRow(r);
    // Nine empty rows go in at the top; the list then counts as unmodified.
    for (int r = 0; r < kStartRows; ++r)
        insertCommandRow(0);
    m_modified = 0;
}

void CommandTable::load(const QList<CommandListRow> &rows)
{
    clear();
    for (int i = 0; i < rows.size(); ++i)
        insertLoadedRow(rows.at(i).loadedFields(), i, rows.at(i).selected);
    // The flag is reset after filling because rowCommandText and the new cells may run while rows
    // are loaded.
    m_modified = 0;
}

QString CommandTable::listFileText(QStringList *lossyRows)
{
    QString content;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const QString description = cellText(m_table, r, ColDescription);
        const bool selected = isRowSelected(r);
        const QString cmd = cellText(m_table, r, ColCmd);
        const QString addr = cellText(m_table, r, ColAddr);
        const QString data = cellText(m_table, r, ColData);
        const QString line = commandListLine(description, selected, cmd, addr, data, m_delayMarker);
        // Rows with nothing in Description, CMD, Addr or Data are left out of the file.
        if (line.isEmpty())
            continue;
        content += line + QLatin1Char('\n');
        // A row that would come back different when the file is loaded is named.
        CommandListRow back;
        const bool delay = cmd == m_delayMarker;
        // The line is parsed back and compared with the cells. Data is compared without blanks
        // because the parser regroups it into pairs, and a delay row's CMD and Addr are not
        // compared.
        const bool same = parseCommandListLine(line, &back) == LineKind::Row && back.description == description
                          && back.selected == selected && back.delay == delay
                          && (delay || (back.cmd == (cmd.isEmpty() ? QStringLiteral("%%") : cmd)
                                        && back.addr == (addr.isEmpty() ? QStringLiteral("%%%%") : addr)))
                          && QString(back.data).remove(QLatin1Char(' ')) == QString(data).remove(QLatin1Char(' '));
        if (!same)
            lossyRows->append(QString::number(r + 1));
    }
    return content;
}

void CommandTable::updateCurrentCrc()
{
    const QSignalBlocker blocker(m_table);
    // The flag is set before the checks, so an edit with no current row or no CRC item still marks
    // the list modified.
    m_modified = 1;
    const int row = m_table->currentRow();
    if (row < 0 || !m_table->item(row, ColCrc))
        return;
    const QString text = rowCommandText(row).remove(QLatin1Char(' '));
    m_table->item(row, ColCrc)->setText(crcCellText(text, m_delayMarker));
}

void CommandTable::normaliseCurrentAddress()
{
    const int row = m_table->currentRow();
    const int column = m_table->currentColumn();
    const QTableWidgetItem *item = m_table->item(row, column);
    // Only a non-empty cell in the Addr column is rewritten; other cells are left as typed.
    if (!item || item->text().isEmpty() || column != ColAddr)
        return;
    setTableCell(m_table, row, column, addressText(addressValue(item->text())));
}

void CommandTable::moveToNextEditCell()
{
    const int row = m_table->currentRow();
    const int column = m_table->currentColumn();
    if (row < 0)
        return;
    if (column == ColAddr) {
        const QTableWidgetItem *addr = m_table->item(row, ColAddr);
        const QTableWidgetItem *above = row > 0 ? m_table->item(row - 1, ColAddr) : nullptr;
        // An empty Addr under a filled one gets the address one past the one above, so consecutive
        // rows can be typed without addresses.
        if (addr && addr->text().isEmpty() && above && !above->text().isEmpty())
            setTableCell(m_table, row, ColAddr, addressText(addressValue(above->text()) + 1));
        if (QTableWidgetItem *data = m_table->item(row, ColData)) {
            m_table->setCurrentItem(data);
            m_table->editItem(data);
        }
    } else if (column == ColData) {
        // Return in Data moves to the next row's Addr. In the last row it clears the current item,
        // which ends the chain of editors.
        if (QTableWidgetItem *next = m_table->item(row + 1, ColAddr)) {
            m_table->setCurrentItem(next);
            m_table->editItem(next);
        } else {
            m_table->setCurrentItem(nullptr);
        }
    }
}

void CommandTable::setRowFromEditor(int row, const QString &cmd, const QString &addr, const QString &hexData,
                                    const QString &dataType)
{
    setTableCell(m_table, row, ColCmd, cmd);
    setTableCell(m_table, row, ColAddr, addr);
    // Data from the editor is regrouped into pairs from the end, the same grouping that loaded
    // rows use.
    setTableCellLeft(m_table, row, ColData, spacePairsFromEnd(hexData));
    setTableCell(m_table, row, ColDataType, dataType);
}

}  // namespace talquist
