#pragma once
// The frames of the animated needles: one PNG per frame in the project's Needle folder,
// numbered on from the icons, and the table of animations that the needle compile step
// looks its first and last frame numbers up in.

#include "designer/project/storagelog.h"
#include "shared/settingsblock.h"

#include <QImage>
#include <QString>
#include <QVector>

namespace kestrune {

constexpr int maxNeedleAnimations = 256;
// The largest frame square a needle may have: no panel shows more.
constexpr int maxNeedleFrameSide = pelmora::settingsblock::kMaxPanelSide;

// One needle widget as the pages hold it.
struct NeedleUse {
    int page = 0;
    QString lineKey;        // the widget's name and ":"
    QString needleType;     // "Animation" and "Icon" get frames
    int startAngle = 0;
    int finalAngle = 0;
    int step = 0;
    int needleL1 = 0;
    QString needleIcon;     // picture file name in Icon/
};

struct NeedleAnimation {
    int startAngle = 0;
    int finalAngle = 0;
    int step = 0;
    int needleL1 = 0;
    QString needleIcon;
    int firstFrame = 0xFFFF;
    int lastFrame = 0xFFFF;
};

// The frame file name: number (4 digits, 5 from 10000 on), x and y offsets, then the
// needle picture's file name (its sub-folders left out) with its suffix replaced by ".png"
// (the content is PNG).
QString needleFrameName(int frameNumber, int x, int y, const QString &needleIcon);

// One frame of the needle at angle as a picture, with its offsets in the square of side
// sqrt(pw^2 + (2 L1)^2) around the pivot; a transparent 20 x 20 picture at (0, 0) when
// the needle picture cannot be read or the needle does not fit (needleFitsFrames).
// rotationIndex is the display rotation 0..3.
// Whether a needle picture pw wide with the pivot L1 below its tip makes frames whose square,
// sqrt(pw^2 + (2 L1)^2), is at most maxNeedleFrameSide.
bool needleFitsFrames(int pictureWidth, int needleL1);

QImage renderNeedleFrame(const QImage &needle, int needleL1, int angle, int rotationIndex, int *x, int *y);

// Clears every picture, ".bin" and ".tmp" file of projectDir + "Needle" (creating the
// folder when missing), collects the Animation and Icon needles into at most 256 distinct
// animations and renders their frames from firstFrameNumber on. The angles are taken within
// one turn as the needle's line reader takes them (needle_boundAngles), so an animation has
// at most 362 frames. A needle whose step is 0 (while its final angle lies above its
// start), whose icon is given but refused (resourceFilePath: a name that leaves Icon/ or
// passes a symbolic link below it), whose L1 is 0 or that does not fit (needleFitsFrames) is refused
// with a log line and gets no frames. The frames are written as scratch files
// (writeScratchFile): a symbolic link at a frame's name is replaced. False when the folder cannot be made or a frame cannot be written:
// the build then fails (an error line says which).
bool buildNeedleAnimations(const QString &projectDir, const QVector<NeedleUse> &needles, int firstFrameNumber,
                           int rotationIndex, QVector<NeedleAnimation> &animations, StorageLog &log);

// The record of the needle's animation (same start, final, step and picture), or null.
const NeedleAnimation *findNeedleAnimation(const QVector<NeedleAnimation> &animations, const NeedleUse &needle);

}  // namespace kestrune
