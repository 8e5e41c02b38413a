#include "emulator/elements/media.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/mediarequests.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/variables.h"

namespace vimbrel::elements {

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

}  // namespace vimbrel::elements
