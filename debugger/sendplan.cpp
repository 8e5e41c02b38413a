/*
 * Groups the selected table rows into planned commands. Consecutive "10" write rows whose address
 * continues where the previous row's data ended are appended to one pending command, as long as
 * the estimated frame stays within 255 bytes. Both public planners run the same routine. They
 * differ only in whether delay rows become entries of their own and whether short entries are
 * dropped.
 */
#include "debugger/sendplan.h"

#include "debugger/commandtext.h"

namespace talquist {

namespace {

// Sentinel for "no row can join the pending command". It is set at the start, after a delay entry,
// and after any row that is not a write with an address.
const QString kNoAddress = QStringLiteral("%%%%");

// Counts characters from '0' upward, which excludes '+'. So "++500" counts 3 and is kept, while a
// lone "10" counts 2 and is dropped.
bool worthSending(const QString &entry)
{
    int count = 0;
    for (const QChar c : entry) {
        if (c.unicode() >= '0')
            ++count;
    }
    return count >= 3;
}

QList<PlannedCommand> plan(const QList<SelectedRow> &rows, bool crcEnabled, bool autoSend)
{
    // Bytes the frame adds beyond the payload: 3, or 5 when a CRC is appended.
    const int allowance = crcEnabled ? 5 : 3;
    QList<PlannedCommand> planned;
    PlannedCommand pending;
    QString expected = kNoAddress;
    // Flushes the pending command into the plan. Auto send drops entries that fail worthSending;
    // selected send keeps every non-empty one.
    const auto close = [&] {
        if (pending.text.isEmpty())
            return;
        if (!autoSend || worthSending(pending.text))
            planned.append(pending);
        pending = PlannedCommand();
    };
    for (const SelectedRow &row : rows) {
        if (row.delay) {
            // Selected send skips the delay row without touching expected, so the next write can
            // still join across it.
            if (!autoSend)
                continue;
            close();
            pending.text = row.text;
            pending.rows = {row.row};
            pending.delay = true;
            expected = kNoAddress;
            continue;
        }
        // Hex digits halve into bytes. With CRC, a pending 200-digit text plus 300 data digits
        // gives 250 + 5 = 255, which still joins.
        const bool joins = row.cmd == QLatin1String("10") && expected != kNoAddress && row.addr == expected
                           && !pending.delay
                           && (pending.text.size() + row.data.size()) / 2 + allowance <= 255;
        if (joins) {
            pending.text += row.data;
            pending.rows.append(row.row);
        } else {
            close();
            pending.text = row.text;
            pending.rows = {row.row};
            pending.delay = false;
        }
        // The next joinable address advances by one per 4 data digits, so 8 digits at address A
        // lead to A + 2.
        if (row.cmd == QLatin1String("10") && !row.addr.isEmpty())
            expected = addressText(addressValue(row.addr) + qulonglong(row.data.size() / 4));
        else
            expected = kNoAddress;
    }
    // The last pending command is flushed here, since the loop only flushes when a new one starts.
    close();
    return planned;
}

}  // namespace

QList<PlannedCommand> planSelectedSend(const QList<SelectedRow> &rows, bool crcEnabled)
{
    return plan(rows, crcEnabled, false);
}

QList<PlannedCommand> planAutoSend(const QList<SelectedRow> &rows, bool crcEnabled)
{
    return plan(rows, crcEnabled, true);
}

int delayMilliseconds(const QString &entry)
{
    bool ok = false;
    // mid(2) drops the "++" prefix; anything that does not parse as an integer yields 0.
    const int value = entry.mid(2).toInt(&ok);
    return ok ? value : 0;
}

}  // namespace talquist
