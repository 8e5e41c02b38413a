#include "shared/picturefile.h"

#include <QImage>

namespace pelmora {

PictureFileReader::PictureFileReader(const QString &path) : m_file(path)
{
    if (!path.isEmpty() && m_file.open(QIODevice::ReadOnly))
        m_reader.setDevice(&m_file);
}

bool readPictureFile(const QString &path, QImage *image)
{
    PictureFileReader file(path);
    QImage read;
    if (!file.reader().read(&read))
        return false;
    *image = read;
    return true;
}

}  // namespace pelmora
