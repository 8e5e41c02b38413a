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

namespace vimbrel {

namespace {

namespace codes = pelmora::elements;

void tickKinds(std::initializer_list<int> kinds)
{
    for (int code : kinds) {
        const DisplayKindOps *ops = displayKindOps(code);
        if (ops && ops->tick)
            ops->tick();
    }
}

void touchKinds(std::initializer_list<int> kinds)
{
    for (int code : kinds) {
        const TouchKindOps *ops = touchKindOps(code);
        if (ops && ops->touch)
            ops->touch();
    }
}

void sendTimerReport(const quint8 *buffer, int length)
{
    if (pageOps().sendToHost)
        pageOps().sendToHost(buffer, length);
}

}  // namespace

FrameHooks elementRuntimeHooks()
{
    FrameHooks h;
    h.resetPageRuntime = [](PageChange change) {
        if (elementHooks().emptyRuntimeTables)
            elementHooks().emptyRuntimeTables();
        emptyTouchTables();
        if (change != PageChange::Popup)
            engine.pageHasEncoder = 0;
    };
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
    h.animatedTicks = [] {
        tickKinds({codes::Gif, codes::Clock, codes::Rtc, codes::Uitimer, codes::Textroll, codes::Curve,
                   codes::AutoVar, codes::Needle});
    };
    h.firstTouchLoops = [] { touchKinds({TouchButton, TouchVarAdj, TouchBatVar, TouchPopbox}); };
    h.pageSwipeTouch = [] {
        if (touchTables.pageSwipe.present)
            touchKinds({TouchPageSwipe});
    };
    h.slidePageDrag = [] {
        if (touchTables.slidingPage.present)
            slidePage_drag(engineRuntime.touch.touchDown == 1, engineRuntime.touch.x);
    };
    h.slidemenuProStep = [] {
        const ElementHooks &hooks = elementHooks();
        if (hooks.slidemenuProTouch)
            hooks.slidemenuProTouch(1);
        if (hooks.slidemenuProAnimate)
            hooks.slidemenuProAnimate();
    };
    h.secondTouchLoops = [] {
        touchKinds({TouchSlider, TouchSlmenu, TouchRtouch, TouchKeypad, TouchEnkeyB, TouchCnkeyB});
    };
    h.encoderPoll = [] {
        if (elementHooks().encoderPoll)
            elementHooks().encoderPoll();
    };
    h.activeKeyboardInputs = [] {
        int active = 0;
        for (int code : {TouchKeypad, TouchEnkeyB, TouchCnkeyB}) {
            const TouchTable *table = touchTable(code);
            if (table && table->inputActive)
                ++active;
        }
        return active;
    };
    return h;
}

FrameHooks frameHooks = elementRuntimeHooks();

void resetEngineRuntime()
{
    engineRuntime = EngineRuntime();
    frameHooks = elementRuntimeHooks();
}

void installPageOps(void (*emitFrame)())
{
    PageOps ops = pageOps();
    ops.switchPageIfValid = switchPageIfValid;
    ops.renderPageOffscreen = renderPageOffscreen;
    ops.emitFrame = emitFrame;
    ops.rtcSecondFlag = [] { return secondFlags.rtcSecondFlag != 0; };
    setPageOps(ops);
    sendToHost = sendTimerReport;
}

}  // namespace vimbrel
