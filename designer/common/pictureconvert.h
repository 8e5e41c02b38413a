#pragma once
// Conversion of a project's pictures, icons and animations into the module's pixel
// data for the flash image. The result stays in codecState (codecBuffer/codecLength);
// animations are written to Gif/<name>.bin beside the animation file.

#include "shared/pictureformat.h"

#include <QImage>
#include <QString>

namespace kestrune {

// The build's record of one converted picture. pictureToBin and iconToBin fill
// width, height and format; the build fills address and length.
struct PictureDescriptor {
    quint32 address = 0;
    quint16 width = 0;
    quint16 height = 0;
    quint32 length = 0;
    quint8 format = pelmora::picture::NoPicture;
};

// A picture turned by the designer-wide screenRotation (1 a quarter turn clockwise, 2 a half
// turn, 3 a quarter turn anticlockwise), pixels moved without smoothing.
QImage turnedByScreenRotation(const QImage &image);

// Encodes image into codecBuffer/codecLength for the requested PictureFormat code by
// the project settings; returns the recorded format code. For code 7 the file at
// jpgPath is copied instead (pictures only: pass an empty path for animation frames).
int encodeForFormat(const QImage &image, int code, const QString &jpgPath);

qint32 pictureToBin(PictureDescriptor &record, const QString &path, int code);
qint32 iconToBin(PictureDescriptor &record, const QString &path, int code);

// The temporary and output files of an animation: its ".gif" suffix (any case)
// replaced by ".tmp" and ".bin"; a path without that suffix gets them appended, so the
// animation itself is never written over.
QString gifTempPath(const QString &gifPath);
QString gifBinPath(const QString &gifPath);

// Converts every frame; returns the number of frames and leaves codecLength at
// 16 x frames + the frames' data. Returns 0 with codecLength 0 when the animation
// cannot be read or a file cannot be written (*error then says why).
int gifToBin(quint32 startAddress, const QString &path, int code, QString *error = nullptr);
// The same for chip type RV305: no frame straddles kFrameBoundaryAddress.
int gifToBinRv305(quint32 startAddress, const QString &path, int code, QString *error = nullptr);

}  // namespace kestrune
