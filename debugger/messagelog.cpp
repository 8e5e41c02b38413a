/*
 * Fills the Message table. The prepared blank rows are used first, then new rows are appended at
 * the bottom. Frame rows are cut into columns by cutFrameText, while raw rows fill only the Data
 * column. Notices take a row without a number. logFileText turns the used rows back into log
 * lines.
 */
#include "debugger/messagelog.h"

#include "debugger/commandlistfile.h"
#include "debugger/messagecells.h"
#include "debugger/tablecells.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

namespace talquist {

namespace {

const QColor kReceivedColour(0, 130, 255);
constexpr int kMaxRows = 1024;

}  // namespace

MessageLog::MessageLog(QTableWidget *table) : m_table(table) {}

void MessageLog::setUp()
{
    styleTable(m_table, 8, m_baseRows);
    // The captions keep the window's translation context.
    QStringList labels;
    for (const char *label : {"No.", "Header", "Length", "CMD", "Addr", "Data", "CRC"})
        labels << QCoreApplication::translate("talquist::Dialog", label);
    // The appended empty string captions the eighth column, which the list of names leaves out.
    m_table->setHorizontalHeaderLabels(labels << QString());
    m_table->horizontalHeaderItem(5)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only the Data column stretches with the window; every other column keeps its width.
    const int widths[8] = {100, 100, 75, 50, 90, 90, 63, 63};
    for (int c = 0; c < 8; ++c) {
        m_table->setColumnWidth(c, widths[c]);
        m_table->horizontalHeader()->setSectionResizeMode(c, c == 5 ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    // Every prepared cell starts with empty text, and the Data cells are left-aligned like those
    // written later.
    for (int r = 0; r < m_baseRows; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (c == 5)
                setTableCellLeft(m_table, r, c, QString());
            else
                setTableCell(m_table, r, c, QString());
        }
    }
}

int MessageLog::placeRow()
{
    // The prepared rows are reused in order, then a row is appended. Example: with 9 base rows,
    // the tenth placed row inserts row 9.
    int row = m_rowsUsed;
    if (m_rowsUsed >= m_baseRows) {
        row = m_table->rowCount();
        m_table->insertRow(row);
    }
    ++m_rowsUsed;
    return row;
}

int MessageLog::placeNumberedRow()
{
    // The check runs before placing, so once 1,025 rows are used the next numbered row empties the
    // table and starts again at row 0 with number 1. Notices never trigger it.
    if (m_rowsUsed > kMaxRows)
        clear();
    const int row = placeRow();
    // The number is taken before the increment, so the first row after a clear shows 1.
    setTableCell(m_table, row, 0, QString::number(m_nextNumber++));
    return row;
}

void MessageLog::scrollToNewRow()
{
    // Within the prepared rows the view stays put; it follows the bottom only once rows have been
    // appended.
    if (m_rowsUsed >= m_baseRows)
        m_table->scrollToBottom();
}

void MessageLog::addFrameRow(const QString &text, bool received, bool crcEnabled)
{
    const int row = placeNumberedRow();
    const FrameCells cells = cutFrameText(text, crcEnabled);
    setTableCell(m_table, row, 1, cells.header);
    setTableCell(m_table, row, 2, cells.length);
    setTableCell(m_table, row, 3, cells.cmd);
    setTableCell(m_table, row, 4, cells.addr);
    setTableCellLeft(m_table, row, 5, cells.data);
    setTableCell(m_table, row, 6, cells.crc);
    // Every cell from the number to the CRC is coloured so the whole row reads as received.
    if (received) {
        for (int c = 0; c <= 6; ++c)
            m_table->item(row, c)->setForeground(kReceivedColour);
    }
    scrollToNewRow();
}

void MessageLog::addRawRow(const QString &text, bool hideZeroPadding)
{
    if (hideZeroPadding && isZeroPadding(text))
        return;
    const int row = placeNumberedRow();
    // The other columns get empty text so the row shows only its number and data.
    for (int c : {1, 2, 3, 4, 6})
        setTableCell(m_table, row, c, QString());
    setTableCellLeft(m_table, row, 5, text);
    m_table->item(row, 0)->setForeground(kReceivedColour);
    m_table->item(row, 5)->setForeground(kReceivedColour);
    scrollToNewRow();
}

void MessageLog::addDeviceNotice(const QString &kind, const QString &text)
{
    // Notices go through placeRow directly: they get no number, run no size check and do not
    // scroll.
    const int row = placeRow();
    setTableCell(m_table, row, 0, kind);
    setTableCellLeft(m_table, row, 5, text);
}

void MessageLog::clear()
{
    m_table->clearContents();
    // Appended rows are dropped, leaving the prepared count again; clearContents has already
    // removed the texts.
    m_table->setRowCount(m_baseRows);
    m_table->scrollToTop();
    m_rowsUsed = 0;
    m_nextNumber = 1;
}

QString MessageLog::logFileText() const
{
    QString content;
    for (int r = 0; r < m_rowsUsed && r < m_table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c <= 6; ++c)
            cells << cellText(m_table, r, c);
        // Rows whose first cell reads Uart are skipped.
        if (cells.first() == QLatin1String("Uart"))
            continue;
        content += messageLogLine(cells) + QLatin1Char('\n');
    }
    return content;
}

}  // namespace talquist
