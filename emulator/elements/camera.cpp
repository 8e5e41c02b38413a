#include "emulator/elements/media.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/mediarequests.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/variables.h"
#include "shared/kindrecords.h"

namespace vimbrel::elements {

namespace rec = pelmora::records;

namespace {

// The window of a camera or video element from its corners (right and bottom included).
template <typename Request>
void setWindow(Request &r, const ElementRecord &element, const rec::Field &left, const rec::Field &top,
               const rec::Field &right, const rec::Field &bottom)
{
    r.x = int(recordField(element, left));
    r.y = int(recordField(element, top));
    r.width = int(recordField(element, right)) - r.x + 1;
    r.height = int(recordField(element, bottom)) - r.y + 1;
}

}  // namespace

void camera_load(const ElementRecord &element)
{
    namespace f = rec::camera;
    PageCameraRequest &c = cameraRequest;
    c.controlAddress = quint16(recordField(element, f::writeAddr));
    // After a page with a camera the last value read carries over: 1 stays open, 0 closed;
    // other values leave the new variable as it is.
    if (c.carriedOver == 1) {
        const quint16 last = elementRuntime.cameraValue;
        if (last == 1 || last == 0)
            writeVariable(c.controlAddress, last);
    }
    c.elementPresent = 1;
    c.state = 0;
    c.pollStep = 0;
    setWindow(c, element, f::left, f::top, f::right, f::bottom);
    c.direction = int(recordField(element, f::direction));
}

void camera_poll()
{
    // The page's camera element as the display list loaded it.
    PageCameraRequest &c = cameraRequest;
    if (c.elementPresent != 1)
        return;
    const quint16 v = readVariable(c.controlAddress);
    elementRuntime.cameraValue = v;
    if (v != 0 && c.state == 0) {
        requestCameraStart();
        c.state = 1;
    } else if (v == 0 && c.state == 1) {
        requestCameraClose();
        c.state = 0;
    }
}

void video_load(const ElementRecord &element)
{
    namespace f = rec::video;
    // The payload is the 22 video control words from 0x7012 on.
    constexpr rec::Field kControlWords{"controlWords", 0, 2, 22, 2};
    constexpr quint16 kFirstControlVariable = 0x7012;
    PageVideoRequest &v = videoRequest;
    if (v.setBySystemVariable == 0) {
        v.fileNumberText = QStringLiteral("%1").arg(recordField(element, f::videoNumber), 4, 10, QLatin1Char('0'));
        setWindow(v, element, f::left, f::top, f::right, f::bottom);
        v.playMode = int(recordField(element, f::mode));
        v.path = videoFolderOf(v.imageFolder);
        for (int word = 0; word < kControlWords.count; ++word)
            writeVariable(quint16(kFirstControlVariable + word), quint16(recordField(element, kControlWords, word)));
    }
    v.elementPresent = 1;
    // A file the system variables named before the page loaded is kept; while the path is
    // still the Video folder, the file is looked for.
    if (v.path == videoFolderOf(v.imageFolder))
        v.path = videoFileOf(v.imageFolder, v.fileNumberText);
    v.startRequested = 1;
}

void wav_load(const ElementRecord &element)
{
    const quint16 sound = quint16(recordField(element, rec::wav::sound));
    writeVariable(kSoundVariable, sound);
    if (elementHooks().wavPlay)
        elementHooks().wavPlay(sound);
}

}  // namespace vimbrel::elements
