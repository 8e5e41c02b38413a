#pragma once
// The double-click row editors of the picture and gauge kinds: icon, bitIcon, gif, Clock,
// needle, progress and rProgress. Their rows open option menus, the picture file dialog,
// the colour dialog, or the adjustment dialog for a gauge's bar, pivot or value digits.

namespace kestrune {

class RowEdit;

void icon_editRow(RowEdit &edit);
void bitIcon_editRow(RowEdit &edit);
void gif_editRow(RowEdit &edit);
void Clock_editRow(RowEdit &edit);
void needle_editRow(RowEdit &edit);
void progress_editRow(RowEdit &edit);
void rProgress_editRow(RowEdit &edit);

}  // namespace kestrune
