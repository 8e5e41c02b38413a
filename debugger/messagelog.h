#pragma once
// The Message table: one numbered row per frame sent or received, rows of received
// bytes that are no frame, and unnumbered device notices. It empties itself past
// 1,024 rows.

#include <QString>
#include <QStringList>

class QTableWidget;

namespace talquist {

class MessageLog
{
public:
    explicit MessageLog(QTableWidget *table);

    // Header labels, column widths and the empty prepared rows.
    void setUp();

    // A frame's hex text cut into its columns; received rows are drawn in blue.
    void addFrameRow(const QString &text, bool received, bool crcEnabled);
    // Received bytes that are no frame, all in the Data column. Zero padding is left
    // out when hideZeroPadding (the HID tab).
    void addRawRow(const QString &text, bool hideZeroPadding);
    // "Uart" or "HID" in the first column and the text in the Data column.
    void addDeviceNotice(const QString &kind, const QString &text);
    void clear();

    // The used rows as message log file lines, without device notices.
    QString logFileText() const;

    int rowsUsed() const { return m_rowsUsed; }
    int nextNumber() const { return m_nextNumber; }

private:
    int placeNumberedRow();
    int placeRow();
    void scrollToNewRow();

    QTableWidget *m_table;
    int m_baseRows = 9;
    int m_rowsUsed = 0;
    int m_nextNumber = 1;
};

}  // namespace talquist
