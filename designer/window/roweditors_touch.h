#pragma once
// The double-click row editors of the touch kinds: button, batVar, varAdj, slider and
// rtouch. Their rows open option menus, the page menu, the picture file dialog, the colour
// dialog, or the adjustment dialog for a touch area, a bar, the knob's radius or the digits.

namespace kestrune {

class RowEdit;

void button_editRow(RowEdit &edit);
void batVar_editRow(RowEdit &edit);
void varAdj_editRow(RowEdit &edit);
void slider_editRow(RowEdit &edit);
void rtouch_editRow(RowEdit &edit);

// A row that names a page: the page menu's item ("Page" and four digits) written and applied.
void pageRow(RowEdit &edit);

}  // namespace kestrune
