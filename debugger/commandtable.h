#pragma once
// The command table (tableWidget_Register): its rows of Description, Select, CMD,
// Addr, Data, CRC and a Send button, the row operations of its menus, delay rows,
// the rows read from a command list file, and the selected rows that the senders take.

#include "debugger/sendplan.h"

#include <QObject>
#include <QStringList>

class QTableWidget;

namespace talquist {

class AddrDelegate;
class DataDelegate;
struct CommandListRow;

enum CommandColumn { ColDescription, ColSelect, ColCmd, ColAddr, ColData, ColCrc, ColSend, ColDataType, ColOriginal };

class CommandTable : public QObject
{
    Q_OBJECT
public:
    explicit CommandTable(QTableWidget *table, QObject *parent = nullptr);

    // Header, widths, the 9 empty rows and the Addr and Data cell editors.
    void setUp();
    AddrDelegate *addrDelegate() const { return m_addrDelegate; }
    DataDelegate *dataDelegate() const { return m_dataDelegate; }

    QString delayMarker() const { return m_delayMarker; }
    // The CRC setting decides which rows are too long for the length byte.
    void setCrcEnabled(bool on) { m_crc = on; }

    // 1 after any edit or row operation, 0 after a load, a save or a clear.
    int modified() const { return m_modified; }
    void setModified(int modified) { m_modified = modified; }

    // Rows found too long for the length byte by rowCommandText since the last clear.
    QStringList tooLongRows() const { return m_tooLongRows; }
    void clearTooLongRows() { m_tooLongRows.clear(); }

    // CMD, Addr and Data without blanks outside quotes; notes the row when too long.
    QString rowCommandText(int row);
    bool isRowSelected(int row) const;
    // The row whose Send button is button; -1 when no row holds it.
    int rowOfSendButton(const QObject *button) const;
    QList<SelectedRow> selectedRows();

    // Row operations; insertCommandRow does nothing past row 512.
    void insertCommandRow(int index);
    void insertDelayRow(int index);
    void insertLoadedRow(const QStringList &fields, int row, bool selected);
    void cloneCommandRow(int row);
    // False (and nothing moved) at the top or bottom.
    bool moveRowUp(int row);
    bool moveRowDown(int row);
    void setAllSelected(bool selected);
    // Back to 9 empty rows; the list counts as unmodified.
    void clear();
    // Replaces the table by the rows of a command list file.
    void load(const QList<CommandListRow> &rows);
    // The command list file text; *lossyRows gets the 1-based numbers of rows that
    // would not load back as they are.
    QString listFileText(QStringList *lossyRows);

    // The CRC cell of the current row follows its command text.
    void updateCurrentCrc();
    // Addr editor committed: the address is written in its 4-digit form.
    void normaliseCurrentAddress();
    // Return in the Addr or Data editor: fill an empty Addr from the row above and
    // move on to the next cell.
    void moveToNextEditCell();
    // Writes what the direct editor gives back into a row.
    void setRowFromEditor(int row, const QString &cmd, const QString &addr, const QString &hexData,
                          const QString &dataType);

signals:
    // The Send button of a row was clicked.
    void sendClicked(int row);

private:
    void setCheckBoxCell(int row, bool checked);
    void setSendButtonCell(int row);
    void copyCommandRow(int from, int to);

    QTableWidget *m_table;
    AddrDelegate *m_addrDelegate = nullptr;
    DataDelegate *m_dataDelegate = nullptr;
    QString m_delayMarker = QStringLiteral("++");
    int m_modified = 0;
    bool m_crc = false;
    QStringList m_tooLongRows;
};

}  // namespace talquist
