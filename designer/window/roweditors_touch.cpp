/*
 * Sends a double-clicked row of the touch kinds to its editor by a switch on `edit.row()`; rows
 * that are not listed do nothing. Rows open the file dialog, an option menu, the page menu through
 * `pageRow`, the font picker, the colour dialog or the adjustment dialog. The slider identifies
 * its requests by its object name plus a request word, while rtouch sends its whole config line
 * built from `rtouch_workRecord`, which must therefore hold the edited widget. `pageRow` sits
 * outside the anonymous namespace and is declared in the header.
 */
#include "designer/window/roweditors_touch.h"

#include "designer/common/designerstate.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/window/mainwindow.h"
#include "designer/window/optionmenus.h"
#include "designer/window/pickers.h"
#include "designer/window/rowedit.h"

namespace kestrune {

using pelmora::OptionList;

namespace {

void optionRow(RowEdit &edit, OptionList list, int count = -1)
{
    // count goes to choose unchanged; only the alignment row passes one (3).
    edit.writeAnswer(edit.choose(list, count));
}

// The rtouch requests carry its whole line (knob radius, digit position and alignment).
void rtouchAdjustment(RowEdit &edit, int mode, bool withBackdrop)
{
    QString line;
    rtouch_toCfgLine(line, rtouch_workRecord);
    // The row 9 request goes without a backdrop; the digit rows 16 and 17 also carry the page
    // under the widget, through a local image that lives until this function returns.
    if (!withBackdrop) {
        edit.openAdjustment(line, mode);
        return;
    }
    const QImage backdrop = edit.backgroundUnderWidget();
    edit.openAdjustment(line, mode, &backdrop);
}

}  // namespace

void pageRow(RowEdit &edit)
{
    // The page menu lists the page table model of the window's project session, and its answer is
    // written back to the row.
    edit.writeAnswer(choosePage(edit.dialogParent(), edit.window().projectSession().pageTableModel));
}

void button_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 6:
    case 7: edit.fileRow(); break;
    case 8: pageRow(edit); break;
    case 9:
    case 10: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void batVar_editRow(RowEdit &edit)
{
    // Rows 8 to 23 are the eight write pairs, typed in place.
    switch (edit.row()) {
    case 5:
    case 6: edit.fileRow(); break;
    // Row 7 names the page to go to, while rows 5 and 6 are pictures.
    case 7: pageRow(edit); break;
    case 24:
    case 25: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void varAdj_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 9: optionRow(edit, OptionList::BitDataType); break;
    case 10: optionRow(edit, OptionList::Sign); break;
    case 11: optionRow(edit, OptionList::LoopStop); break;
    case 12: optionRow(edit, OptionList::OnceRepeat); break;
    case 13:
    case 14: edit.fileRow(); break;
    case 15:
    case 16: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void slider_editRow(RowEdit &edit)
{
    // The dialog tells the slider's two requests apart by their word, not by the mode.
    switch (edit.row()) {
    case 6:
    case 7:
    case 8:
    case 9: edit.openAdjustment(edit.objectName() + QStringLiteral(":touch")); break;
    case 13:
    // Both bar rows send the ":sIcon" word, which progress also uses for its bar rows.
    case 14: edit.openAdjustment(edit.objectName() + QStringLiteral(":sIcon")); break;
    case 15:
    case 16:
    case 17: edit.fileRow(); break;
    case 18: optionRow(edit, OptionList::Direction); break;
    case 19: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void rtouch_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 6:
    case 7:
    case 8: edit.fileRow(); break;
    // Row 9 sends mode 1 without a backdrop.
    case 9: rtouchAdjustment(edit, 1, false); break;
    case 16:
    case 17:
        // Exactly "Null": a new rtouch's "NULL" still has digits to place.
        if (rtouch_workRecord.digitDisplayMode != QLatin1String("Null"))
            rtouchAdjustment(edit, 2, true);
        break;
    case 20: optionRow(edit, OptionList::Alignment, 3); break;
    case 21: edit.writeAnswer(chooseFont(edit.dialogParent(), projectDir)); break;
    case 22: edit.colourRow(QStringLiteral("Select Label Color")); break;
    // Row 23 is the first digit picture and row 24 the last, each paired with the other end from
    // `rtouch_workRecord`.
    case 23: edit.iconPairRow(true, rtouch_workRecord.lastIcon); break;
    case 24: edit.iconPairRow(false, rtouch_workRecord.firstIcon); break;
    case 25: optionRow(edit, OptionList::NumSource); break;
    case 26:
    case 27: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

}  // namespace kestrune
