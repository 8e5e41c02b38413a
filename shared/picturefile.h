#pragma once
// Reading a picture from the file at its own path and from no other. Qt's picture readers
// (QImageReader, and QImage::load, QPixmap and QMovie, which are built on it), handed the
// path of a file that is not there, try that path with each picture suffix appended
// (".png", ".bmp", ...) and read the first file they find, through a symbolic link too. The
// reader here is handed a file the program opened itself: a missing file stays missing.

#include <QFile>
#include <QImageReader>

namespace pelmora {

// A QImageReader over the file at path, opened read-only when this is made. The reader
// takes the file name's suffix as the hint of its format and looks at the content where
// the suffix names another format or none, as it does when handed the path. When the file
// cannot be opened the reader has no device: size() is invalid and read() fails.
class PictureFileReader
{
public:
    explicit PictureFileReader(const QString &path);
    PictureFileReader(const PictureFileReader &) = delete;
    PictureFileReader &operator=(const PictureFileReader &) = delete;

    QImageReader &reader() { return m_reader; }

private:
    QFile m_file;  // outlives the reader, which reads from it
    QImageReader m_reader;
};

// QImage::load from the file at path only: false (and *image untouched) when it is missing
// or holds no picture the reader knows.
bool readPictureFile(const QString &path, QImage *image);

}  // namespace pelmora
