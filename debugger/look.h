#pragma once
// Style sheets shared by the debugger's window and its value editor.

#include <QString>

namespace talquist {

// White buttons, combo boxes, line edits and check boxes on the grey panels.
QString panelStyleSheet();

}  // namespace talquist
