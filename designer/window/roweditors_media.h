#pragma once
// The double-click row editors of the data and media kinds (autoVar, curve, camera, video,
// wav): a few option menus, the curve's colour, and the video and sound files. Every other
// row of these kinds is typed in place.

namespace kestrune {

class RowEdit;

// The controller model of the last flash image build (the project settings' chip index);
// 0 until the first build since the designer started. Model 5 plays mp3 sound files.
extern int buildModelIndex;
void resetBuildModelIndex();

void autoVar_editRow(RowEdit &edit);
void curve_editRow(RowEdit &edit);
void camera_editRow(RowEdit &edit);
void video_editRow(RowEdit &edit);
void wav_editRow(RowEdit &edit);

}  // namespace kestrune
