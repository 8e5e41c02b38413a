/*
 * Sends a double-clicked row of the picture and gauge kinds to its editor. Each `*_editRow`
 * function switches on `edit.row()` and hands the row to a `RowEdit` helper, an option menu, the
 * image-format or font picker, or the adjustment dialog; rows no case names do nothing here.
 * Several cases read the kind's global work record (`icon_workRecord`, `needle_workRecord` and the
 * rest), so that record must already hold the widget being edited. The needle's background row and
 * type row depend on each other through the table cells.
 */
#include "designer/window/roweditors_pictures.h"

#include "designer/common/designerstate.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/window/mainwindow.h"
#include "designer/window/pickers.h"
#include "designer/window/rowedit.h"

#include <QStandardItemModel>

namespace kestrune {

using pelmora::OptionList;

namespace {

// One dialog title shared by the three Clock colour rows and the needle's two colour rows.
const QString clockColourTitle = QStringLiteral("Select Clock Color");

// The chosen answer goes straight back into the row; count is passed to choose unchanged, -1
// unless a caller gives one, such as the 3 the alignment rows pass.
void optionRow(RowEdit &edit, OptionList list, int count = -1)
{
    edit.writeAnswer(edit.choose(list, count));
}

void imageFormatRow(RowEdit &edit)
{
    // The picker is given the open project's `comboBox_RGBIF` and `comboBox_ICType` settings along
    // with the dialog parent.
    const ProjectSettings &settings = edit.window().openProjectSettings();
    edit.writeAnswer(chooseImageFormat(edit.dialogParent(), settings.comboBox_RGBIF, settings.comboBox_ICType));
}

// The needle and rProgress requests carry the widget's whole line; the dialog reads the
// values to adjust from it and shows them over the page under the widget.
template <typename Record>
void lineAdjustment(RowEdit &edit, void (*toCfgLine)(QString &, const Record &), const Record &record, int mode)
{
    QString line;
    // The record is written into a fresh line first, so the dialog gets the values the work record
    // holds at this moment.
    toCfgLine(line, record);
    // The backdrop is a local whose address goes to `openAdjustment`; it lives only until this
    // function returns.
    const QImage backdrop = edit.backgroundUnderWidget();
    edit.openAdjustment(line, mode, &backdrop);
}

}  // namespace

void icon_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    // Row 8 is the first picture and row 9 the last; each call passes the other end, as
    // `icon_workRecord` holds it, as the partner.
    case 8: edit.iconPairRow(true, icon_workRecord.lastIcon); break;
    case 9: edit.iconPairRow(false, icon_workRecord.firstIcon); break;
    case 10: imageFormatRow(edit); break;
    case 14: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void bitIcon_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 3: optionRow(edit, OptionList::Bit); break;
    case 8:
    case 9: edit.fileRow(); break;
    case 10: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void gif_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 10: optionRow(edit, OptionList::Enable); break;
    case 12:
        // Unlike the other file rows, the gif row passes its own title, the "Gif" argument and a
        // *.gif filter; the texts are only marked for translation in the QObject context.
        edit.fileRow(QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Select a picture")), QStringLiteral("Gif"),
                     QStringLiteral(QT_TRANSLATE_NOOP("QObject", "file(*.gif)")));
        break;
    case 13: imageFormatRow(edit); break;
    case 14: optionRow(edit, OptionList::GifMode); break;
    case 15:
        // Without the effects row (chips 6 to 8) row 15 is the first write address.
        if (gif_hasEffectsRow(gif_mcuTypeIndex))
            optionRow(edit, OptionList::Enable);
        break;
    default: break;
    }
}

void Clock_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 9:
    case 13:
    case 17: edit.colourRow(clockColourTitle); break;
    case 18:
    case 19: edit.fileRow(); break;
    default: break;
    }
}

void needle_editRow(RowEdit &edit)
{
    constexpr int backgroundRow = 7;
    constexpr int needleTypeRow = 16;
    switch (edit.row()) {
    case backgroundRow:
        // A needle drawn from pictures has no background picture: its cell is read-only
        // until the table is built again.
        if (edit.cellText(needleTypeRow) == QLatin1String("Icon")) {
            // `QStandardItemModel::item` returns null when the cell has no item, so the read-only
            // mark is set only on a cell that exists.
            if (QStandardItem *item = edit.table().item(backgroundRow, 1))
                item->setEditable(false);
        } else {
            edit.fileRow();
        }
        break;
    case 8:
    // Rows 8 and 9 send mode 1 and rows 27 and 28 send mode 2; both send the needle's whole line
    // together with the page under the widget.
    case 9: lineAdjustment(edit, needle_toCfgLine, needle_workRecord, 1); break;
    case 14:
    case 23:
    case 32: optionRow(edit, OptionList::Enable); break;
    case 15:
    case 22: edit.fileRow(); break;
    case needleTypeRow: {
        // The answer is held back until the background cell is handled: choosing Icon empties row
        // 7 first, which keeps the rule that an Icon needle has no background picture.
        const QString answer = edit.choose(OptionList::CurveMode);
        if (answer == QLatin1String("Icon"))
            edit.setCell(backgroundRow, QStringLiteral(""));
        edit.writeAnswer(answer);
        break;
    }
    case 19:
    case 21: edit.colourRow(clockColourTitle); break;
    case 26: optionRow(edit, OptionList::IntType); break;
    case 27:
    case 28: lineAdjustment(edit, needle_toCfgLine, needle_workRecord, 2); break;
    // Row 29 is the first number picture and row 30 the last, each paired with the other end from
    // `needle_workRecord`.
    case 29: edit.iconPairRow(true, needle_workRecord.showNumber_lastIcon); break;
    case 30: edit.iconPairRow(false, needle_workRecord.showNumber_firstIcon); break;
    // The needle's alignment menu gets count 3, like rProgress, number and textroll.
    case 31: optionRow(edit, OptionList::Alignment, 3); break;
    default: break;
    }
}

void progress_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 7:
    case 8:
        // The bar is placed over the background picture; without one there is nothing to place it on.
        if (!progress_workRecord.background.isEmpty())
            edit.openAdjustment(edit.objectName() + QStringLiteral(":sIcon"));
        break;
    case 9: optionRow(edit, OptionList::Direction); break;
    case 10:
    case 14: edit.fileRow(); break;
    default: break;
    }
}

void rProgress_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 7:
    case 8: edit.fileRow(); break;
    case 14:
    case 15:
        // The comparison is exact: only the string "Null" skips the digit placement, and any other
        // spelling still opens the dialog.
        if (rProgress_workRecord.digitDisplayMode != QLatin1String("Null"))
            lineAdjustment(edit, rProgress_toCfgLine, rProgress_workRecord, 2);
        break;
    case 18: optionRow(edit, OptionList::Alignment, 3); break;
    // The font picker is given `projectDir`, and its answer is written back as it comes.
    case 19: edit.writeAnswer(chooseFont(edit.dialogParent(), projectDir)); break;
    case 20: edit.colourRow(QStringLiteral("Select Label Color")); break;
    // Row 21 picks the first digit picture and row 22 the last, each paired with the other end
    // from `rProgress_workRecord`.
    case 21: edit.iconPairRow(true, rProgress_workRecord.lastIcon); break;
    case 22: edit.iconPairRow(false, rProgress_workRecord.firstIcon); break;
    case 23: optionRow(edit, OptionList::NumSource); break;
    default: break;
    }
}

}  // namespace kestrune
