#pragma once
// Conversion of a project's pictures, icons and animations into the module's pixel
// data for the flash image. The result stays in the encoder's codecBuffer/codecLength;
// animations are written to Gif/<name>.bin beside the animation file.

#include "designer/common/picturecodec.h"
#include "shared/pictureformat.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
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

// A picture turned by rotation (1 a quarter turn clockwise, 2 a half turn, 3 a quarter
// turn anticlockwise), pixels moved without smoothing.
QImage turnedByRotation(const QImage &image, int rotation);
// The same by the designer-wide screenRotation.
QImage turnedByScreenRotation(const QImage &image);

// Each conversion below works in the encoder it is given, with that encoder's settings
// (rotation included); the result stays in its codecBuffer/codecLength. The overloads
// without an encoder work in codecState and take the rotation from the designer-wide
// screenRotation at the moment of the call: they serve the single-threaded callers.

// Encodes image into codecBuffer/codecLength for the requested PictureFormat code by
// the project settings; returns the recorded format code, or -1 for a picture whose
// data could not be held. For code 7 the file at jpgPath is copied instead (pictures
// only: pass an empty path for animation frames).
int encodeForFormat(PictureEncoder &encoder, const QImage &image, int code, const QString &jpgPath);
int encodeForFormat(const QImage &image, int code, const QString &jpgPath);

// A picture that cannot be read, or whose size does not fit the record (checked before
// it is decoded), gives 0, the record width 0, height 0 and format 255, no buffer, and
// the reason in *error for the build's log.
qint32 pictureToBin(PictureEncoder &encoder, PictureDescriptor &record, const QString &path, int code,
                    QString *error = nullptr);
qint32 iconToBin(PictureEncoder &encoder, PictureDescriptor &record, const QString &path, int code,
                 QString *error = nullptr);
qint32 pictureToBin(PictureDescriptor &record, const QString &path, int code, QString *error = nullptr);
qint32 iconToBin(PictureDescriptor &record, const QString &path, int code, QString *error = nullptr);
// The same conversion of a picture the caller has already read from path with
// loadPictureFile (turned by the encoder's rotation when turn is true).
qint32 loadedPictureToBin(PictureEncoder &encoder, PictureDescriptor &record, const QImage &image,
                          const QString &path, int code, bool turn, QString *error = nullptr);

// The area a GIF's frames cover, from the file's bytes: its logical screen and every image
// descriptor's rectangle, read from the block list without decoding any frame (Qt's GIF
// reader decodes a whole frame even to tell a size, so a few bytes announcing a huge
// frame would cost seconds and gigabytes before the size could be refused). Invalid when
// the bytes do not start as a GIF; a truncated block list ends the walk.
QSize gifCoveredArea(const QByteArray &data);

// The temporary and output files of an animation: its ".gif" suffix (any case)
// replaced by ".tmp" and ".bin"; a path without that suffix gets them appended, so the
// animation itself is never written over.
QString gifTempPath(const QString &gifPath);
QString gifBinPath(const QString &gifPath);

// Converts every frame; returns the number of frames and leaves codecLength at
// 16 x frames + the frames' data. Returns 0 with codecLength 0 when the animation
// cannot be read (a file that is no GIF by its content, or no regular file, included)
// or a file cannot be written (*error then says why).
// A frame whose size does not fit a frame record is refused the same way, and so is an
// animation whose frame table and frames would pass 2 GB (pelmora::kMaxIntSizedFile).
int gifToBin(PictureEncoder &encoder, quint32 startAddress, const QString &path, int code,
             QString *error = nullptr);
int gifToBin(quint32 startAddress, const QString &path, int code, QString *error = nullptr);
// The same for chip type RV305: no frame straddles kFrameBoundaryAddress.
int gifToBinRv305(PictureEncoder &encoder, quint32 startAddress, const QString &path, int code,
                  QString *error = nullptr);
int gifToBinRv305(quint32 startAddress, const QString &path, int code, QString *error = nullptr);

}  // namespace kestrune
