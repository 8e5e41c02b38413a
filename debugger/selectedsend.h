#pragma once
// Sending built frames: writing them to a transport and logging them, the frames of
// "Send selected items", and the notices about commands that were too long or left out.

#include "debugger/autosend.h"
#include "debugger/commandframe.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

namespace talquist {

class MessageLog;
class Transport;

// Writes the frames in one go and logs one sent row per frame as it was built (joining
// and cutting again by the header would split a frame whose data hold the header bytes).
// Nothing is written or logged when there are no bytes.
void writeAndLogFrames(Transport *transport, const QList<QByteArray> &frames, MessageLog *log, bool crcShown);

// The most bytes one "Send selected items" writes.
constexpr int kSendAllCapacity = 16384;

struct SelectedFrames {
    QList<QByteArray> frames;  // in plan order, each as it was built
    QList<int> leftOut;        // rows whose frame does not fit into kFrameAreaSize bytes
    bool tooMany = false;      // the frames would reach kSendAllCapacity bytes: nothing is to be sent
};

// Builds the frame of each planned command (a command that builds no frame is passed
// over); afterEach runs after each frame taken, so the window stays responsive.
SelectedFrames collectSelectedFrames(const QList<PlannedCommand> &plan, const FrameBuilder &build,
                                     const std::function<void()> &afterEach = {});

// Why a single command was not sent: its frame is too long, or there is nothing to send.
QString unbuiltFrameNotice(FrameProblem problem);
// The warning for a command of more than 255 bytes (still sent), as markup (it breaks its
// line); empty up to 255.
QString longCommandNotice(int length);
// "row: 2 5 instruction length is out of ..."; empty when no row is named.
QString longRowsNotice(const QStringList &rowNumbers);
// "Rows 2, 5 were left out: ..." of 0-based rows; empty when none.
QString leftOutRowsNotice(const QList<int> &rows);

}  // namespace talquist
