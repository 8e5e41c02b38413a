#pragma once
// EngineState: the emulated module's one engine record. Every engine function reads and
// writes it directly on the engine thread; each engine unit owns the fields it names.
// The flash image in it is untrusted: it is only read through flashRead (flashaccess.h),
// which bounds every read by the image.

#include "shared/resourceparts.h"

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <functional>

namespace vimbrel {

// A picture as the page state keeps it: the current page picture, the pop-up picture.
// Format 16 is a plain colour held in lengthOrColour.
struct PagePicture {
    quint8 format = 16;
    quint16 height = 0;
    quint16 width = 0;
    quint32 lengthOrColour = 0;
    quint32 address = 0;
};

// The picture descriptor of the picture and icon tables, as read.
using PictureDescriptor = pelmora::parts::PictureEntry;

struct PopupWindow {
    quint16 page = 0;
    quint16 x = 0;
    quint16 y = 0;
    quint8 open = 0;
};

// The nine drawing layers, premultiplied 32-bit ARGB.
struct DrawingLayers {
    QImage displayLayer;
    QImage pageBackgroundLayer;
    QImage composeLayer;
    QImage restoreLayer;
    QImage slideStripLayer;
    QImage textBackdropLayer;
    QImage popupSaveLayer;
    QImage overlayBackdropLayer;  // null until an element needs it
    QImage overlayLayer;          // null until an element needs it
};

constexpr int kDirectoryWords = 26;

struct EngineState {
    // --- flash image (flashaccess.h) ---------------------------------------------------
    QByteArray flashImage;            // the whole image file; flash address A is byte A
    quint32 directory[kDirectoryWords] = {};  // words 0-13 and 16-25 as read; 14, 15 stay 0

    // --- settings taken by loadDeviceConfig -----------------------------------------------
    quint8 modelIndex = 0;
    quint8 colourFormat = 0;          // 0 RGB565, 1 RGB888
    quint8 screenRotation = 0;
    quint8 keyBeepEnabled = 0;
    quint8 pictureRowPadding = 0;     // rows padded to 4 pixels (NAND flash on model 3 or 4)
    quint8 currentLanguage = 0;
    quint8 languageCount = 0;
    quint8 volumeLevel = 0;
    quint8 appliedVolume = 0;
    quint16 screenWidth = 0;
    quint16 screenHeight = 0;
    quint16 startPage = 0;

    // Read by the window thread, hence atomic.
    std::atomic<quint8> imageCheckFailed{0};
    std::atomic<quint8> backlightPwm{0};
    quint8 backlightAwake = 0;

    // --- page state (set by page switching and pop-ups) -----------------------------------
    quint16 currentPage = 0;
    PagePicture currentPagePicture;
    quint8 pendingPage = 0;
    PopupWindow popupWindow;
    PagePicture popupPicture;

    // --- facts of the element runtime that the drawing reads ------------------------------
    quint8 pageHasEncoder = 0;
    quint8 iconRedrawMode = 0;
    quint8 slidemenuProPresent = 0;
    // True when an animation with the overlay option covers the point (x, y); the element
    // runtime sets it, the icon drawing asks it. Empty: no such animation.
    std::function<bool(int x, int y)> overlayGifAt;

    // --- drawing ------------------------------------------------------------------------------
    DrawingLayers layers;
    quint8 lastZipFormat = 0;
    PictureDescriptor lastPictureDescriptor;
    quint16 textLineWidth = 0;
};

// The engine's state, with static storage.
extern EngineState engine;

// Puts every field back to its start value and drops the image and the layers (tests).
void resetEngineState();

}  // namespace vimbrel
