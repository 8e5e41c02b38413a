#pragma once
// The double-click row editors of the text, number and time kinds: which rows open an
// option menu, a picker, the colour dialog, an icon file or the multi-language text
// editor, and what goes back into the row. qrcode has none: its rows are typed in place.

namespace kestrune {

class RowEdit;

void label_editRow(RowEdit &edit);
void number_editRow(RowEdit &edit);
void pngNumber_editRow(RowEdit &edit);
void textroll_editRow(RowEdit &edit);
void RTC_editRow(RowEdit &edit);
void uitimer_editRow(RowEdit &edit);

}  // namespace kestrune
