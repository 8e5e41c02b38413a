#include "emulator/engine/pageswitch.h"

#include "emulator/engine/clock.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"

namespace vimbrel {

namespace {

PagePicture pagePictureOf(const PictureDescriptor &descriptor)
{
    PagePicture picture;
    picture.format = descriptor.format;
    picture.width = descriptor.width;
    picture.height = descriptor.height;
    picture.lengthOrColour = descriptor.length;
    picture.address = descriptor.address;
    return picture;
}

void drawPageBackground(const PictureDescriptor &d, int x, int y, QImage &target)
{
    drawPictureOnto(d.width, d.height, d.address, d.length, d.format, 0, x, y, d.width, d.height, target);
}

// Empties the runtime tables for a page change: the element ordinals here, the kinds' tables
// through the hook (every timed element of the page left stops with them). A pop-up and a
// sliding page's neighbour keep the sliding page of the page being shown: only a page switch
// drops it.
void resetPageRuntime(PageChange change)
{
    const SlidingPageRecord sliding = touchTables.slidingPage;
    resetListOrdinals();
    callHook(frameHooks.resetPageRuntime, change);
    if (change != PageChange::Switch)
        touchTables.slidingPage = sliding;
}

void clearUitimers()
{
    callHook(frameHooks.uitimerCarryOver);
    uitimerTable.count = 0;
}

}  // namespace

quint16 pageCount()
{
    // The number of page pictures: a page is a picture of the picture part's table (the page
    // part's count, word 3, is the same number in every image the designer builds).
    return quint16(qMin<quint32>(engine.directory[pelmora::flash::PictureCount], 0xFFFF));
}

void stopPageMedia()
{
    writeVariable(0x700A, 0);
    engineRuntime.media.wavPlayRequest = 0;
    engineRuntime.media.musicStopRequest = 1;
}

void switchPage(quint16 page)
{
    writeVariable(0x7000, page);
    const PictureDescriptor descriptor = pagePictureDescriptor(page);
    engine.lastPictureDescriptor = descriptor;
    engine.currentPagePicture = pagePictureOf(descriptor);
    engine.currentPage = page;
    resetPageRuntime(PageChange::Switch);
    engine.popupWindow.open = 0;
    engineRuntime.touch.touchDown = 0;
    engineRuntime.touch.pressOrigin = 0;
    clearUitimers();
    stopPageMedia();
    MediaRequests &media = engineRuntime.media;
    media.videoCloseRequest = 1;
    if (media.cameraStartRequest == 0)
        media.cameraCloseRequest = 1;
    if (cameraRequest.elementPresent)
        cameraRequest.carriedOver = 1;
    cameraRequest.elementPresent = 0;
    videoRequest.elementPresent = 0;
    copyClockToVariables();
    drawPageBackground(descriptor, 0, 0, engine.layers.displayLayer);
    engine.layers.pageBackgroundLayer = engine.layers.displayLayer.copy();
    callHook(frameHooks.loadTouchElements, page);
    callHook(frameHooks.loadDisplayElements, page);
}

void switchPageIfValid(quint16 page)
{
    if (page < pageCount())
        switchPage(page);
}

void openPopup(quint16 page, quint16 x, quint16 y)
{
    // The pop-up record changes only here: a pop-up that does not open leaves the one on
    // screen (or none) recorded.
    engine.popupWindow.page = page;
    engine.popupWindow.x = x;
    engine.popupWindow.y = y;
    engine.popupWindow.open = 1;
    const PictureDescriptor descriptor = pagePictureDescriptor(page);
    engine.lastPictureDescriptor = descriptor;
    engine.popupPicture = pagePictureOf(descriptor);
    writeVariable(0x7000, page);
    engine.currentPage = page;
    engine.currentPagePicture.width = engine.screenWidth;
    engine.currentPagePicture.height = engine.screenHeight;
    if (descriptor.format != 255 && descriptor.length != 0) {
        drawPageBackground(descriptor, x, y, engine.layers.displayLayer);
        copyLayerRect(x, y, engine.layers.displayLayer, x, y, descriptor.width, descriptor.height,
                      engine.layers.pageBackgroundLayer);
    }
    resetPageRuntime(PageChange::Popup);
    engineRuntime.touch.touchDown = 0;
    engineRuntime.touch.pressOrigin = 0;
    clearUitimers();
    copyClockToVariables();
    callHook(frameHooks.loadTouchElements, page);
    callHook(frameHooks.loadDisplayElements, page);
    callHook(frameHooks.wavPlay, readVariable(0x700A));
}

void openPopupIfValid(quint16 page, quint16 x, quint16 y)
{
    if (page < pageCount())
        openPopup(page, x, y);
}

void renderPageOffscreen(quint16 page)
{
    if (page >= pageCount())
        return;
    const PictureDescriptor descriptor = pagePictureDescriptor(page);
    engine.lastPictureDescriptor = descriptor;
    engine.currentPage = page;
    engine.currentPagePicture.format = descriptor.format;
    engine.currentPagePicture.lengthOrColour = descriptor.length;
    engine.currentPagePicture.address = descriptor.address;
    hostTrigger = HostTrigger();
    resetPageRuntime(PageChange::Offscreen);
    engine.popupWindow.open = 0;
    stopPageMedia();
    copyClockToVariables();
    drawPageBackground(descriptor, 0, 0, engine.layers.pageBackgroundLayer);
    engine.layers.displayLayer = engine.layers.pageBackgroundLayer.copy();
    callHook(frameHooks.renderDisplayElements, page);
    callHook(frameHooks.renderTouchElements, page);
}

}  // namespace vimbrel
