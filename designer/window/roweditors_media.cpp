/*
 * Double-click editors for the autoVar, curve, camera, video and wav kinds. Each switches on the
 * clicked row and then writes a menu pick through optionRow, opens the colour dialog, or picks a
 * file under the project's Video or WavBin folder. Rows that are not listed fall to default and
 * open nothing. The wav file filter depends on buildModelIndex, which is kept here and set back to
 * 0 by resetBuildModelIndex.
 */
#include "designer/window/roweditors_media.h"

#include "designer/common/colors.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/curve/curve.h"
#include "designer/window/rowedit.h"

namespace kestrune {

using pelmora::OptionList;

int buildModelIndex = 0;

void resetBuildModelIndex()
{
    buildModelIndex = 0;
}

namespace {

// The controller model whose sound files are mp3.
constexpr int mp3Model = 5;

void optionRow(RowEdit &edit, OptionList list)
{
    // A dismissed menu gives the empty text, which writeAnswer ignores.
    edit.writeAnswer(edit.choose(list));
}

}  // namespace

void autoVar_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 14: optionRow(edit, OptionList::DataType); break;
    case 17: optionRow(edit, OptionList::Sign); break;
    case 18: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

void curve_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 8:
        // The dialog starts from the colour the curve has, whatever the cell shows.
        edit.colourRow(QStringLiteral("Select Color"), rgb888ToColor(curve_workRecord.lineColor));
        break;
    case 9: {
        // The row holds the channel's number, not the menu's text.
        const int channel = pelmora::optionIndex(OptionList::Channel, edit.choose(OptionList::Channel));
        if (channel >= 0)
            edit.writeAnswer(decText(channel));
        break;
    }
    case 12: optionRow(edit, OptionList::RollDirection); break;
    default: break;
    }
}

void camera_editRow(RowEdit &edit)
{
    if (edit.row() == 15)
        optionRow(edit, OptionList::OnOff);
}

void video_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 6:
        edit.fileRow(QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Select a picture")), QStringLiteral("Video"),
                     QStringLiteral(QT_TRANSLATE_NOOP("QObject", "file(*.mp4 *.avi)")));
        break;
    case 8: optionRow(edit, OptionList::PlayMode); break;
    default: break;
    }
}

void wav_editRow(RowEdit &edit)
{
    switch (edit.row()) {
    case 5:
        // Example: with buildModelIndex 5 the dialog offers mp3 files; with 0 (no build yet) it
        // offers bin files.
        edit.fileRow(QStringLiteral(QT_TRANSLATE_NOOP("QObject", "Select a Wav")), QStringLiteral("WavBin"),
                     buildModelIndex == mp3Model ? QStringLiteral(QT_TRANSLATE_NOOP("QObject", "file(*mp3)"))
                                                 : QStringLiteral(QT_TRANSLATE_NOOP("QObject", "file(*.bin)")));
        break;
    case 6: optionRow(edit, OptionList::Enable); break;
    default: break;
    }
}

}  // namespace kestrune
