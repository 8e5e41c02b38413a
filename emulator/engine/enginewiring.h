#pragma once
// Joins the frame loop and page switching to the element lists, touch tables, refresh and
// sliding page, and those back to page switching: the frame hooks that call the element
// kinds through the dispatch table, and the page operations the lists call.

#include "emulator/engine/engineruntime.h"

#include <QByteArray>
#include <QVector>

#include <functional>

namespace vimbrel {

// Frame hooks that call the element lists, the touch tables, the refresh and the kinds'
// rows of the dispatch table.
FrameHooks elementRuntimeHooks();

// Gives the lists and the sliding page their page operations; emitFrame hands the display
// layer to the window (empty: not handed). The elements' reports go to the report sink.
void installPageOps(void (*emitFrame)());

// The report sink: what the elements hand to the host. A report is a HostReport buffer
// whose bytes 0-2 are left for the transport; `length` counts its bytes from byte 3 on
// (the command 0x41 and its data). The engine thread posts, the window's log and tests
// take them, in order; the sink keeps the newest kHostReportRoom.
constexpr int kHostReportRoom = 256;
void postHostReport(const quint8 *frame, int length);
// The reports posted since the last take, oldest first, each from its command byte on.
QVector<QByteArray> takeHostReports();

}  // namespace vimbrel
