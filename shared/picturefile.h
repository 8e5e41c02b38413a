#pragma once
// Reading a picture from the file at its own path and from no other, in the formats the
// programs name and in no other.
//
// Qt's picture readers (QImageReader, and QImage::load, QPixmap and QMovie, which are
// built on it), handed the path of a file they cannot open (it is missing, a folder, or
// not readable), try that path with each picture format's name appended, in the order of
// QImageReader::supportedImageFormats() (".bmp", ".cur", ".gif", ... before ".png"), and
// read the first file they find, through a symbolic link too. The reader here is handed a
// file the program opened itself: a file that cannot be opened stays unread.
//
// Qt's readers also take whatever format an installed image plugin recognises in the
// content; the SVG plugin, for one, opens the files an SVG's <image> names. The reader here
// reads only the formats the programs name, decided from the leading bytes of the content
// (the name's suffix plays no part), whatever plugins the machine has: a file in another
// format is a picture that cannot be read, and no plugin of another format gets the file.
//
// The file is read only when it is a regular file (shared/fileio.h openRegularFile): a
// FIFO, a device, a socket or a folder reads as a missing file, and never blocks.
//
// The same rule holds for the texts of the windows (log panes, message boxes, labels and
// tooltips show outside text as plain text: shared/widgets/plaintext.h).

#include <QByteArray>
#include <QFile>
#include <QImageReader>

namespace pelmora {

// Which picture formats a reader takes. Stills: PNG, JPEG and BMP, the formats of page
// pictures and icons. StillsAndGif: those and GIF, for the readers of a gif widget's file.
enum class PictureFormats { Stills, StillsAndGif };

// The format of a picture whose file begins with head, as Qt's readers name it: "png"
// (the PNG signature), "jpeg" (FF D8 FF), "bmp" ("BM") or, with StillsAndGif, "gif"
// ("GIF87a" or "GIF89a"); empty for any other content. A few bytes are enough
// (kPictureHeadBytes).
QByteArray pictureFormatOf(const QByteArray &head, PictureFormats allowed);
constexpr int kPictureHeadBytes = 8;

// A QImageReader over the file at path, opened read-only when this is made, when it is a
// regular file whose content is in one of the allowed formats. The reader is set to that
// format and looks at nothing else (no automatic detection). When the file cannot be
// opened, is no regular file or holds another format, the reader has no device: size()
// is invalid and read() fails.
class PictureFileReader
{
public:
    explicit PictureFileReader(const QString &path, PictureFormats allowed = PictureFormats::Stills);
    PictureFileReader(const PictureFileReader &) = delete;
    PictureFileReader &operator=(const PictureFileReader &) = delete;

    QImageReader &reader() { return m_reader; }

private:
    QFile m_file;  // outlives the reader, which reads from it
    QImageReader m_reader;
};

// QImage::load from the file at path only, in the allowed formats: false (and *image
// untouched) when it is missing, no regular file, or holds no picture of those formats.
bool readPictureFile(const QString &path, QImage *image, PictureFormats allowed = PictureFormats::Stills);

}  // namespace pelmora
