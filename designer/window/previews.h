#pragma once
// Pictures that stand in for what the designer does not draw itself: the piece of the
// open page's background under a canvas rectangle, and the box that stands for a video
// widget.

#include <QImage>
#include <QString>

namespace kestrune {

class ProjectSession;
class StorageLog;

// The open page's background (its picture from the project's Picture folder, or its
// colour over the design size) scaled by zoom, cut to the part of the canvas rectangle
// x, y, w, h that lies on it (partOnPage): its top-left pixel is the first of the
// rectangle on the page, and its offset() is where that pixel lies from the rectangle's
// corner (0, 0 unless the rectangle begins left of or above the page), so the part can be
// laid under the same points of the widget. A rectangle with no part on the page gives a
// null picture.
// No page open: a 10 x 10 opaque black picture. A picture no reader reads logs
// "Open fail:" and the path and gives black.
QImage pageBackgroundCrop(const ProjectSession &session, float zoom, int x, int y, int w, int h,
                          StorageLog &log);

// A transparent w x h picture (each side bounded by the page, previewSize) with the
// caption "RV410 video play:" and the video's name in magenta; it also becomes *scratchImage.
QImage videoPlaceholderImage(int w, int h, const QString &name, QImage *scratchImage);

}  // namespace kestrune
