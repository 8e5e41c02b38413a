#pragma once
// Small picture helpers of the canvas and the page previews.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kestrune {

// A premultiplied copy of picture on a transparent ground; mode 0 the copy only, 2 with
// a green frame, any other mode with an orange frame (a pen 5 pixels wide on the
// outline from (0, 0) to (width - 2, height - 2)).
QImage imageWithFrame(const QImage &picture, int mode);
// The picture scaled to trunc(width x zoom) by trunc(height x zoom), aspect ratio ignored,
// smoothly; then framed by imageWithFrame when frameMode is not 0. A size that truncates
// to 0 gives a null picture.
QImage zoomedPicture(const QImage &picture, float zoom, int frameMode);

// The path of the file name in the folder of the project (projectFolder + folder + "/" +
// name) for a name read from the page list, a page file or a list file, through
// pelmora::pathInsideFolderOrRefuse: a name that leaves the folder or is reached through a
// symbolic link below it gives the empty path and *refusal (if given) says why; every
// reader takes that as a missing file.
QString resourceFilePath(const QString &projectFolder, const char *folder, const QString &name,
                         QString *refusal = nullptr);

// The picture of the file (general reader, then the .bmp reader); a transparent
// 20 x 20 picture when neither reads it or it does not fit a picture record.
QImage loadImageOrPlaceholder(const QString &path);

// The picture "Icon/" + name of the project folder (the readers of loadPictureFile); a
// null picture for an empty name, a name resourceFilePath refuses or a file that cannot
// be read.
QImage projectIconPicture(const QString &projectFolder, const QString &name);

// Size of page's background picture, projectFolder + "Picture/" + its name, read as
// loadPictureFile reads it; designSize for a page with a colour ("RGBColor") or a page
// number outside backgrounds; 0 x 0 when the picture cannot be read or its name is
// refused (resourceFilePath). backgrounds: per page its picture name or its colour text
// (pageBackgroundList).
QSize pageSizeOf(int page, const QStringList &backgrounds, const QString &projectFolder, const QSize &designSize);

// Size of a picture as the general image reader sees it (no .bmp fallback); 0 x 0
// when it cannot read the file or the picture does not fit a picture record (the
// announced size is checked before the picture is decoded).
QSize imageSizeOf(const QString &path);

}  // namespace kestrune
