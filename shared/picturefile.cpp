/*
 * Picks a picture's format from its first bytes and binds a QImageReader to a QFile the program
 * opened itself. The reader never guesses a format or opens a path on its own, and it has no
 * device when the file or its format is refused.
 */
#include "shared/picturefile.h"

#include "shared/fileio.h"

#include <QImage>

namespace pelmora {

QByteArray pictureFormatOf(const QByteArray &head, PictureFormats allowed)
{
    // The 8-byte PNG signature is the longest check, which is why kPictureHeadBytes is 8.
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    // With Stills, a GIF gets no format and stays unread.
    if (allowed == PictureFormats::StillsAndGif && (head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        return QByteArrayLiteral("gif");
    return QByteArray();
}

PictureFileReader::PictureFileReader(const QString &path, PictureFormats allowed) : m_file(path)
{
    // Detection is off before any early return, so an unbound reader guesses nothing.
    m_reader.setAutoDetectImageFormat(false);
    if (path.isEmpty() || !openRegularFile(m_file))
        return;
    // peek leaves the bytes unread, so the reader starts at byte 0.
    const QByteArray format = pictureFormatOf(m_file.peek(kPictureHeadBytes), allowed);
    if (format.isEmpty())
        return;
    m_reader.setFormat(format);
    m_reader.setDevice(&m_file);
}

bool readPictureFile(const QString &path, QImage *image, PictureFormats allowed)
{
    PictureFileReader file(path, allowed);
    QImage read;
    // An unbound reader fails here, which covers every early return of the constructor.
    if (!file.reader().read(&read))
        return false;
    *image = read;
    return true;
}

}  // namespace pelmora
