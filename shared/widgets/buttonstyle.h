#pragma once
// The push-button look of the suite's windows: white buttons that turn blue under the
// pointer and grey when disabled, and the blue look of a button that shows an active state.

#include <QString>

namespace pelmora {

QString buttonStyleSheet();
// The same button, blue also when the pointer is away (a connected port, for instance).
QString activeButtonStyleSheet();

}  // namespace pelmora
