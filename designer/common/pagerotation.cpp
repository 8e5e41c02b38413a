/*
 * Passes a position and size to pelmora::rotateRectInFrame together with one of three designer
 * frames. The frame sizes are read from the globals in designerstate.h at each call, so a changed
 * frame size applies from the next call on.
 */
#include "designer/common/pagerotation.h"

#include "designer/common/designerstate.h"
#include "shared/rotation.h"

namespace kestrune {

quint64 rotateRectInPage(quint32 position, quint32 size, int rotation)
{
    return pelmora::rotateRectInFrame(position, size, rotation, rotatedPageWidth, rotatedPageHeight);
}

quint64 rotateRectInVicePage(quint32 position, quint32 size, int rotation)
{
    return pelmora::rotateRectInFrame(position, size, rotation, rotatedViceWidth, rotatedViceHeight);
}

quint64 rotateRectInPanel(quint32 position, quint32 size, int rotation)
{
    return pelmora::rotateRectInFrame(position, size, rotation, panelWidth, panelHeight);
}

}  // namespace kestrune
