#pragma once
// The resource part builders as the build driver runs them: the settings block from the
// project settings, and the sound, animation, page picture, icon and constant text parts
// built from the project's folders and its pages' widget lines.

#include "designer/flash/buildsettings.h"
#include "designer/flash/buildstate.h"

namespace kestrune {

bool buildSoundPart(BuildState &state, quint32 start, PartOutput *out);
bool buildGifPart(BuildState &state, quint32 start, PartOutput *out);
bool buildPicturePart(BuildState &state, quint32 start, PartOutput *out);
// Starts converting the page pictures (state.pagePictures) for the picture part to take.
void startPagePictures(BuildState &state);
bool buildIconPart(BuildState &state, quint32 start, PartOutput *out);
bool buildConstantTextPart(BuildState &state, quint32 start, PartOutput *out);

// Renders the frames of the pages' animated needles into Needle/, numbered on from the
// icons, and keeps their table in the state; false after state.fail when the folder or a
// frame could not be written.
bool buildNeedleFrames(BuildState &state);

}  // namespace kestrune
