#pragma once
// The double-click row editors of the menu, pop-up box, keyboard and encoder kinds:
// popbox, slmenu, slidemenuPro, keypad, kbkey, enkeyB, cnkeyB and encoder. Their rows open
// option menus, the page and font pickers, the picture file dialog, the colour dialog, the
// adjustment dialog that places a keyboard or box and the points inside it, or the
// encoder's item dialog.

namespace kestrune {

class RowEdit;

void popbox_editRow(RowEdit &edit);
void slmenu_editRow(RowEdit &edit);
void slidemenuPro_editRow(RowEdit &edit);
void keypad_editRow(RowEdit &edit);
void kbkey_editRow(RowEdit &edit);
void enkeyB_editRow(RowEdit &edit);
void cnkeyB_editRow(RowEdit &edit);
void encoder_editRow(RowEdit &edit);

}  // namespace kestrune
