/*
 * Helpers for sending the selected commands. collectSelectedFrames builds one frame per planned
 * command and gives up on the whole selection once the send-all size is reached. writeAndLogFrames
 * sends the frames in one write and logs each one as a sent row. The notice functions word the
 * warnings for unbuilt, long or left-out commands, and return an empty string when there is
 * nothing to report.
 */
#include "debugger/selectedsend.h"

#include "debugger/commandframe.h"
#include "debugger/messagelog.h"
#include "debugger/transport.h"

#include <QCoreApplication>

namespace talquist {

void writeAndLogFrames(Transport *transport, const QList<QByteArray> &frames, MessageLog *log, bool crcShown)
{
    // Joining the frames gives one write for all of them; if every frame is empty, nothing is sent
    // or logged.
    QByteArray bytes;
    for (const QByteArray &frame : frames)
        bytes += frame;
    if (bytes.isEmpty())
        return;
    transport->write(bytes);
    for (const QByteArray &frame : frames) {
        if (!frame.isEmpty())
            log->addFrameRow(bytesToHexText(frame), false, crcShown);
    }
}

SelectedFrames collectSelectedFrames(const QList<PlannedCommand> &plan, const FrameBuilder &build,
                                     const std::function<void()> &afterEach)
{
    SelectedFrames result;
    int size = 0;
    for (const PlannedCommand &command : plan) {
        bool tooLong = false;
        const QByteArray frame = build(command.text, &tooLong);
        // Commands that build no frame are skipped; only those that were too long add their rows
        // to leftOut.
        if (frame.isEmpty()) {
            if (tooLong)
                result.leftOut += command.rows;
            continue;
        }
        // A total that would reach kSendAllCapacity aborts the selection, so the caller gets no
        // frames at all rather than part of them.
        if (size + frame.size() >= kSendAllCapacity) {
            result.tooMany = true;
            result.frames.clear();
            return result;
        }
        result.frames.append(frame);
        size += frame.size();
        // afterEach runs once for each frame that is kept.
        if (afterEach)
            afterEach();
    }
    return result;
}

QString unbuiltFrameNotice(FrameProblem problem)
{
    if (problem == FrameProblem::TooLong)
        return QCoreApplication::translate("talquist::Dialog",
                                           "The command does not fit into one frame of %1 bytes and was not sent!")
            .arg(kFrameAreaSize);
    return QStringLiteral("No thing to send!");
}

QString longCommandNotice(int length)
{
    // Lengths up to 255 give no notice; 256 or more gives the warning, for example "Instruction
    // length 300".
    if (length <= 255)
        return QString();
    return QStringLiteral("Instruction length ") + QString::number(length)
           + QStringLiteral(" is out of the maximum range,<br> sending errors may occur!");
}

QString longRowsNotice(const QStringList &rowNumbers)
{
    if (rowNumbers.isEmpty())
        return QString();
    QString text = QStringLiteral("row:");
    for (const QString &row : rowNumbers)
        text += QLatin1Char(' ') + row;
    return text + QStringLiteral(" instruction length is out of the maximum range, sending errors may occur!");
}

QString leftOutRowsNotice(const QList<int> &rows)
{
    if (rows.isEmpty())
        return QString();
    QStringList numbers;
    for (const int row : rows)
        numbers << QString::number(row + 1);
    return QCoreApplication::translate("talquist::Dialog", "Rows %1 were left out: their frame does not fit into %2 bytes.")
        .arg(numbers.join(QStringLiteral(", ")))
        .arg(kFrameAreaSize);
}

}  // namespace talquist
