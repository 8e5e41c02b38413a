/*
 * Defines the single static engine record and a reset that returns every field to its start value,
 * dropping the flash image and all drawing layers.
 */
#include "emulator/engine/enginestate.h"

namespace vimbrel {

EngineState engine;

void resetEngineState()
{
    engine.flashImage = QByteArray();
    std::fill(std::begin(engine.directory), std::end(engine.directory), 0u);
    engine.modelIndex = 0;
    engine.colourFormat = 0;
    engine.screenRotation = 0;
    engine.keyBeepEnabled = 0;
    engine.pictureRowPadding = 0;
    engine.currentLanguage = 0;
    engine.languageCount = 0;
    engine.volumeLevel = 0;
    engine.appliedVolume = 0;
    engine.screenWidth = 0;
    engine.screenHeight = 0;
    engine.startPage = 0;
    engine.imageCheckFailed = 0;
    engine.backlightPwm = 0;
    engine.backlightAwake = 0;
    engine.currentPage = 0;
    // Default pictures have format 16, a plain colour whose value is 0.
    engine.currentPagePicture = PagePicture();
    engine.pendingPage = 0;
    engine.popupWindow = PopupWindow();
    engine.popupPicture = PagePicture();
    engine.pageHasEncoder = 0;
    engine.iconRedrawMode = 0;
    engine.slidemenuProPresent = 0;
    // An empty hook means no overlay animation covers any point.
    engine.overlayGifAt = nullptr;
    engine.layers = DrawingLayers();
    engine.lastZipFormat = 0;
    engine.lastPictureDescriptor = PictureDescriptor();
    engine.textLineWidth = 0;
}

}  // namespace vimbrel
