#pragma once
// Rectangles turned within the designer's own frames (designerstate.h); the turning
// itself is shared/rotation.h.

#include <QtGlobal>

namespace kestrune {

// Within the frame rotatedPageWidth x rotatedPageHeight.
quint64 rotateRectInPage(quint32 position, quint32 size, int rotation);
// Within the frame rotatedViceWidth x rotatedViceHeight.
quint64 rotateRectInVicePage(quint32 position, quint32 size, int rotation);
// Within the frame panelWidth x panelHeight.
quint64 rotateRectInPanel(quint32 position, quint32 size, int rotation);

}  // namespace kestrune
