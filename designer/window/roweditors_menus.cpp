/*
 * Double-click editors for the popbox, the two slide menus, keypad, kbkey, the English and Chinese
 * keyboards, and encoder. Most rows write a pick from an option menu, the font chooser, a picture
 * file, pageRow or the colour dialog through RowEdit. The placement rows instead send a config
 * line, built from a copy of the kind's work record, to the adjustment dialog together with a
 * mode. For mode 1 they also send, as backdrop, the page that the record's backgroundPage names.
 * The record is passed by value, so preparing the request never changes the work record.
 */
#include "designer/window/roweditors_menus.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
#include "designer/kinds/enkeyb/enkeyb.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/window/pickers.h"
#include "designer/window/rowedit.h"
#include "designer/window/roweditors_touch.h"
#include "shared/fontbinformat.h"

#include <QObject>

namespace kestrune {

using pelmora::OptionList;

namespace {

// Shared by the colour rows of the keypad and both keyboards.
const QString keyboardColourTitle = QStringLiteral("Select Clock Color");

void optionRow(RowEdit &edit, OptionList list, int count = -1)
{
    edit.writeAnswer(edit.choose(list, count));
}

void fontRow(RowEdit &edit)
{
    edit.writeAnswer(chooseFont(edit.dialogParent(), projectDir));
}

// Sends the line of a copy of the record as the request. The dialog shows the page that
// the record's page field names (the keyboard page, or the page the box opens); in the copy
// a field that names no page (a new widget's) names the open page, the page the dialog
// shows for such a field too. Mode 1 places the keyboard or box over the page its
// backgroundPage names.
template <typename Record>
void placeOnPage(RowEdit &edit, void (*toCfgLine)(QString &, const Record &), Record record,
                 QString Record::*pageField, int mode)
{
    // Example: a new keypad with an empty pageID while page 2 is open is sent with pageID
    // "Page0002"; a field naming page 1 of 4 is sent as it is.
    if (pageRowOf(record.*pageField, edit.pageCount()) < 0)
        record.*pageField = edit.openPageItem();
    QString line;
    toCfgLine(line, record);
    if (mode != 1) {
        edit.openAdjustment(line, mode);
        return;
    }
    // The backdrop follows backgroundPage, not the field fixed above. pageBackdrop falls back to
    // the open page when that field names none.
    const QImage backdrop = edit.pageBackdrop(record.backgroundPage);
    edit.openAdjustment(line, mode, &backdrop);
}

void keypadPlace(RowEdit &edit, int mode)
{
    placeOnPage(edit, keypad_toCfgLine, keypad_workRecord, &KeypadRecord::pageID, mode);
}

void enkeyBPlace(RowEdit &edit, int mode)
{
    placeOnPage(edit, enkeyB_toCfgLine, enkeyB_workRecord, &EnkeyBRecord::pageID, mode);
}

void cnkeyBPlace(RowEdit &edit, int mode)
{
    placeOnPage(edit, cnkeyB_toCfgLine, cnkeyB_workRecord, &CnkeyBRecord::pageID, mode);
}

// The Chinese keyboard's fonts must be GBK fonts. Another font is refused: the cell, the
// line and the widget keep the font they had, and a warning says why.
void gbkFontRow(RowEdit &edit)
{
    const QString answer = chooseFont(edit.dialogParent(), projectDir);
    // A dismissed chooser writes nothing and shows no warning.
    if (answer.isEmpty())
        return;
    // Only a font whose encoding is GBK is written; any other leaves the cell unchanged and shows
    // the warning below.
    if (fontInfoById(fontIdOf(answer)).encoding == pelmora::fontbin::GBK) {
        edit.writeAnswer(answer);
        return;
    }
    showMessage(QObject::tr("这不是GBK字库"), QObject::tr("Warning"));
}

}  // namespace

void popbox_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 6:
    case 7: edit.fileRow(); break;
    case 8:
    case 16: pageRow(edit); break;
    case 9:
    // Rows 9 and 10 fix pageGoto in the copy and always send mode 1, whose backdrop is the page
    // that backgroundPage names.
    case 10: placeOnPage(edit, popbox_toCfgLine, popbox_workRecord, &PopboxRecord::pageGoto, 1); break;
    case 11:
    case 12:
    case 13:
    case 14: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void slmenu_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 8: optionRow(edit, OptionList::MenuStyle); break;
    case 9:
    case 10: edit.fileRow(); break;
    case 15: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void slidemenuPro_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 6: pageRow(edit); break;
    case 7: optionRow(edit, OptionList::MenuStyle); break;
    default: break;
    }
}

void keypad_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 7:
    // Rows come in pairs: 7 and 8 send mode 1 with the background page as backdrop; 9 and 10 send
    // mode 2 without a new backdrop.
    case 8: keypadPlace(edit, 1); break;
    case 9:
    case 10: keypadPlace(edit, 2); break;
    case 16: optionRow(edit, OptionList::Bool); break;
    case 17: optionRow(edit, OptionList::LeftRight); break;
    case 18: optionRow(edit, OptionList::KeyColor); break;
    case 19: fontRow(edit); break;
    case 20: optionRow(edit, OptionList::DataType); break;
    case 21:
    case 24: pageRow(edit); break;
    case 22: edit.colourRow(keyboardColourTitle); break;
    case 23:
    case 25: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void kbkey_editRow(RowEdit &edit)
{
    if (edit.row() == 6)
        pageRow(edit);
}

void enkeyB_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 7: fontRow(edit); break;
    case 10: optionRow(edit, OptionList::KeyColor); break;
    case 11: edit.colourRow(keyboardColourTitle); break;
    case 12:
    case 13: enkeyBPlace(edit, 2); break;
    case 14:
    case 20: pageRow(edit); break;
    case 15:
    case 16: enkeyBPlace(edit, 1); break;
    case 17: optionRow(edit, OptionList::NewModify); break;
    case 18: optionRow(edit, OptionList::EchoMode); break;
    case 19:
    case 21: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void cnkeyB_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 7:
    case 10: gbkFontRow(edit); break;
    case 13: optionRow(edit, OptionList::KeyColor); break;
    case 14:
    case 17: edit.colourRow(keyboardColourTitle); break;
    case 15:
    case 16: cnkeyBPlace(edit, 2); break;
    case 18:
    // Modes 3 and 4 are sent only by this kind, and, like mode 2, they carry no new backdrop.
    case 19: cnkeyBPlace(edit, 3); break;
    case 20:
    case 21: cnkeyBPlace(edit, 4); break;
    case 22:
    case 28: pageRow(edit); break;
    case 23:
    case 24: cnkeyBPlace(edit, 1); break;
    case 25: optionRow(edit, OptionList::NewModify); break;
    case 27:
    case 29: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void encoder_editRow(RowEdit &edit)
{
    constexpr int firstItemRow = 6;
    constexpr int itemCount = 16;
    // Example: row 9 opens item 3 of the list. Rows 6 to 21 are the 16 items; row 22 opens
    // nothing.
    if (edit.row() >= firstItemRow && edit.row() < firstItemRow + itemCount)
        edit.openParameterList(firstItemRow);
}

}  // namespace kestrune
