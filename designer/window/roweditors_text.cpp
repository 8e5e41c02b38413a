/*
 * Sends a double-clicked row of the text, number and time kinds to its editor by a switch on
 * `edit.row()`; rows that are not listed do nothing. Most rows write back the answer from an
 * option menu, the font picker or the colour dialog. The multi-language rows instead build the
 * widget's config line from its global work record and open the language editor. The label's
 * constant-text row checks the chosen text for separators before writing it. The work records must
 * hold the edited widget before these functions run.
 */
#include "designer/window/roweditors_text.h"

#include "designer/common/designerstate.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/window/pickers.h"
#include "designer/window/rowedit.h"

namespace kestrune {

using pelmora::OptionList;

namespace {

void fontRow(RowEdit &edit)
{
    // The font picker is given `projectDir`, and whatever it returns is written to the row.
    edit.writeAnswer(chooseFont(edit.dialogParent(), projectDir));
}

void optionRow(RowEdit &edit, OptionList list, int count = -1)
{
    // count goes to choose unchanged; -1 is the default for menus that take none.
    edit.writeAnswer(edit.choose(list, count));
}

// The first or the last picture of an icon-digit kind; the partner is the other one as
// the work record holds it.
template <typename Record>
void iconPairRow(RowEdit &edit, const Record &record, bool first)
{
    // first = true passes `lastIcon` as the partner and first = false passes `firstIcon`, the same
    // pairing the picture editors write out by hand.
    edit.iconPairRow(first, first ? record.lastIcon : record.firstIcon);
}

}  // namespace

void label_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 10: fontRow(edit); break;
    // The label's alignment menu gets count 9, while the other text kinds pass 3.
    case 12: optionRow(edit, OptionList::Alignment, 9); break;
    case 13:
    case 17:
    case 18: optionRow(edit, OptionList::Enable); break;
    case 14:
    case 15: edit.colourRow(QStringLiteral("Select Label Color")); break;
    case 16:
        // A static text takes its text from the constant texts, never from the language table.
        if (label_workRecord.multiLanguage == 1 && label_workRecord.staticText != 1) {
            QString line;
            // The line is built from `label_workRecord`, so the editor gets the record's current
            // values rather than the table cell's text.
            label_toCfgLine(line, label_workRecord);
            edit.openLanguageEditor(line);
        }
        break;
    case 19: {
        // The number goes into the line as it stands: a separator in it is refused.
        const QString number = chooseConstantText(edit.dialogParent(), projectDir);
        // When `refuseSeparators` returns true nothing is written, and the row keeps the text it
        // had.
        if (!edit.refuseSeparators(number))
            edit.writeAnswer(number);
        break;
    }
    default: break;
    }
}

void number_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 9: fontRow(edit); break;
    case 11: optionRow(edit, OptionList::Alignment, 3); break;
    case 14: optionRow(edit, OptionList::DataType); break;
    case 17: edit.colourRow(QStringLiteral("Select Number Color")); break;
    case 19: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void pngNumber_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 10: optionRow(edit, OptionList::DataType); break;
    case 11: optionRow(edit, OptionList::Alignment, 3); break;
    case 12: iconPairRow(edit, pngNumber_workRecord, true); break;
    case 13: iconPairRow(edit, pngNumber_workRecord, false); break;
    case 15: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void textroll_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 10: fontRow(edit); break;
    case 12:
    case 13: edit.colourRow(QStringLiteral("Select TextRoll Color")); break;
    case 16: optionRow(edit, OptionList::Alignment, 3); break;
    case 17:
    case 19:
    case 20: optionRow(edit, OptionList::Enable); break;
    case 18:
        // Unlike the label, textroll has no static-text check: `multiLanguage == 1` alone opens
        // the editor, built from `textroll_workRecord`.
        if (textroll_workRecord.multiLanguage == 1) {
            QString line;
            textroll_toCfgLine(line, textroll_workRecord);
            edit.openLanguageEditor(line);
        }
        break;
    default: break;
    }
}

void RTC_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    // Row 6 is the first picture and row 7 the last, each paired with the other end from
    // `RTC_workRecord`.
    case 6: iconPairRow(edit, RTC_workRecord, true); break;
    case 7: iconPairRow(edit, RTC_workRecord, false); break;
    case 8: optionRow(edit, OptionList::DateFormat); break;
    default: break;
    }
}

void uitimer_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 11: optionRow(edit, OptionList::TimerCommand); break;
    // Row 12 is the first timer picture and row 13 the last, each paired with the other end from
    // `uitimer_workRecord`.
    case 12: iconPairRow(edit, uitimer_workRecord, true); break;
    case 13: iconPairRow(edit, uitimer_workRecord, false); break;
    case 14: optionRow(edit, OptionList::TimeFormat); break;
    case 15: optionRow(edit, OptionList::Sign); break;
    case 16:
    case 17: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

}  // namespace kestrune
