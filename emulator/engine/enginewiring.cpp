/*
 * Builds the FrameHooks set that the frame loop calls, and installs the page operations that the
 * element lists and sliding page call back into. Each hook forwards to an element list, the touch
 * tables, the page refresh or an element kind's row of the dispatch table, and does nothing when
 * that target is unset. tickKinds and touchKinds run the dispatch rows in ascending order by
 * sweeping them once per order value. resetEngineRuntime rebuilds the hooks together with the
 * runtime state. Reports posted through postHostReport wait in a bounded queue under a mutex until
 * takeHostReports empties it in one swap.
 */
#include "emulator/engine/enginewiring.h"

#include "emulator/engine/clock.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/sliding.h"
#include "emulator/engine/touchtables.h"
#include "shared/elementrecords.h"

#include <mutex>

namespace vimbrel {

namespace {

// The display kinds with a tick, in their tick order.
void tickKinds()
{
    // Order values start at 1, so a kind whose tickOrder is 0 is never ticked. For example, with
    // kinds at orders 1 and 3, pass 1 ticks the first and notes a later one, pass 2 ticks nothing,
    // and pass 3 ticks the second and returns.
    for (int order = 1; order <= 255; ++order) {
        bool later = false;
        for (int code = 0; code < kDisplayKindSlots; ++code) {
            const DisplayKindOps *ops = displayKindOps(code);
            // Kinds below the current order were already ticked in an earlier pass.
            if (!ops || !ops->tick || ops->tickOrder < order)
                continue;
            if (ops->tickOrder == order)
                ops->tick();
            else
                later = true;
        }
        // Stops as soon as no kind above the current order remains, so the sweep costs one pass
        // per order up to the highest one present, not 255.
        if (!later)
            return;
    }
}

// The touch kinds polled at this point of the frame, in their rank order.
void touchKinds(TouchPoll poll)
{
    // Unlike tickKinds this starts at rank 0, so rank-0 kinds are polled, and only kinds
    // registered for this poll point take part.
    for (int rank = 0; rank <= 255; ++rank) {
        bool later = false;
        for (int code = 0; code < kTouchKindSlots; ++code) {
            const TouchKindOps *ops = touchKindOps(code);
            if (!ops || ops->poll != poll || !ops->touch || ops->pollRank < rank)
                continue;
            if (ops->pollRank == rank)
                ops->touch();
            else
                later = true;
        }
        if (!later)
            return;
    }
}

// Serialises the engine thread's posts with the window's and tests' takes.
std::mutex reportMutex;
QVector<QByteArray> reports;  // guarded by reportMutex

// Routed through pageOps so that it reaches whatever sink installPageOps has set; before that a
// report is dropped.
void sendTimerReport(const quint8 *buffer, int length)
{
    if (pageOps().sendToHost)
        pageOps().sendToHost(buffer, length);
}

}  // namespace

FrameHooks elementRuntimeHooks()
{
    FrameHooks h;
    // A popup change leaves pageHasEncoder as it stood, and every other page change clears it.
    h.resetPageRuntime = [](PageChange change) {
        if (elementHooks().emptyRuntimeTables)
            elementHooks().emptyRuntimeTables();
        emptyTouchTables();
        if (change != PageChange::Popup)
            engine.pageHasEncoder = 0;
    };
    // Each optional element hook is tested before the call, so a kind without that hook costs
    // nothing.
    h.uitimerCarryOver = [] {
        if (elementHooks().uitimerCarryOver)
            elementHooks().uitimerCarryOver();
    };
    h.loadTouchElements = [](quint16 page) { loadTouchElements(page); };
    h.loadDisplayElements = [](quint16 page) { loadDisplayElements(page); };
    h.renderDisplayElements = [](quint16 page) { renderDisplayElements(page); };
    h.renderTouchElements = [](quint16 page) { renderTouchElements(page); };
    h.wavPlay = [](quint16 value) {
        if (elementHooks().wavPlay)
            elementHooks().wavPlay(value);
    };
    h.refreshPage = [](quint16 page) { refreshPage(page); };
    h.cameraPoll = [] {
        if (elementHooks().cameraPoll)
            elementHooks().cameraPoll();
    };
    h.animatedTicks = [] { tickKinds(); };
    h.firstTouchLoops = [] { touchKinds(TouchPoll::First); };
    h.pageSwipeTouch = [] {
        // Runs only when the page has a swipe table and the dispatch row for the swipe kind has a
        // touch function.
        const TouchKindOps *swipe = touchKindOps(TouchPageSwipe);
        if (touchTables.pageSwipe.present && swipe && swipe->touch)
            swipe->touch();
    };
    h.slidePageDrag = [] {
        if (touchTables.slidingPage.present)
            slidePage_drag(engineRuntime.touch.touchDown == 1, engineRuntime.touch.x);
    };
    h.slidemenuProStep = [] {
        const ElementHooks &hooks = elementHooks();
        // Touch is stepped with argument 1 before the animation step, in that order, every frame
        // this hook runs.
        if (hooks.slidemenuProTouch)
            hooks.slidemenuProTouch(1);
        if (hooks.slidemenuProAnimate)
            hooks.slidemenuProAnimate();
    };
    h.secondTouchLoops = [] { touchKinds(TouchPoll::Second); };
    h.encoderPoll = [] {
        if (elementHooks().encoderPoll)
            elementHooks().encoderPoll();
    };
    // runFrame's request handling multiplies the device ticks by this count when it advances the
    // cursor blink.
    h.activeKeyboardInputs = [] {
        // Only the keyboards set inputActive.
        int active = 0;
        for (const TouchTable &table : touchTables.tables)
            if (table.inputActive)
                ++active;
        return active;
    };
    return h;
}

// Built at static initialisation, so the frame loop has hooks before any reset.
FrameHooks frameHooks = elementRuntimeHooks();

void resetEngineRuntime()
{
    engineRuntime = EngineRuntime();
    // Also restores the default hooks, undoing any hook a caller replaced in frameHooks.
    frameHooks = elementRuntimeHooks();
}

void installPageOps(void (*emitFrame)())
{
    // Starts from the current operations, so any field not set here keeps its value.
    PageOps ops = pageOps();
    ops.switchPageIfValid = switchPageIfValid;
    ops.renderPageOffscreen = renderPageOffscreen;
    ops.emitFrame = emitFrame;
    ops.rtcSecondFlag = [] { return secondFlags.rtcSecondFlag != 0; };
    ops.sendToHost = postHostReport;
    setPageOps(ops);
    // The timer's report path goes through pageOps().sendToHost, which was just set to
    // postHostReport.
    sendToHost = sendTimerReport;
}

void postHostReport(const quint8 *frame, int length)
{
    // A null buffer or a non-positive length posts nothing.
    if (!frame || length <= 0)
        return;
    // Skips the three transport bytes and copies length bytes from byte 3 on, so the buffer must
    // hold length + 3 bytes.
    const QByteArray report(reinterpret_cast<const char *>(frame) + 3, length);
    std::lock_guard<std::mutex> locker(reportMutex);
    // When full the oldest report is dropped: the 257th post without a take removes the first.
    if (reports.size() >= kHostReportRoom)
        reports.removeFirst();
    reports.append(report);
}

QVector<QByteArray> takeHostReports()
{
    std::lock_guard<std::mutex> locker(reportMutex);
    QVector<QByteArray> taken;
    // The swap leaves the queue empty under the lock, so each report is handed out once.
    taken.swap(reports);
    return taken;
}

}  // namespace vimbrel
