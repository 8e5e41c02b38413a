/*
 * Picture helpers for the canvas and page previews: they add a coloured frame to a picture, scale
 * it for zoom, resolve names inside the project's Picture and Icon folders, and load pictures or
 * their sizes. Pictures that cannot be read fall back to a placeholder, a null picture or 0 x 0,
 * depending on the helper.
 */
#include "designer/common/picturepreview.h"

#include "designer/common/picturecodec.h"
#include "shared/pathparts.h"
#include "shared/picturefile.h"

#include <QPainter>

namespace kestrune {

QImage imageWithFrame(const QImage &picture, int mode)
{
    QImage result(picture.size(), QImage::Format_ARGB32_Premultiplied);
    // An empty picture gives a null result, which is returned as it is.
    if (result.isNull())
        return result;
    // A new QImage's pixels are undefined, so the result is cleared first. Transparent parts of
    // the picture then stay transparent.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawImage(QPoint(0, 0), picture);
    if (mode != 0) {
        const QColor colour = mode == 2 ? QColor(0, 180, 0) : QColor(255, 180, 0);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colour, 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0, 0, picture.width() - 2, picture.height() - 2));
    }
    return result;
}

QImage zoomedPicture(const QImage &picture, float zoom, int frameMode)
{
    // Both sizes are truncated. For example, width 3 at zoom 0.3 gives 0.9, which becomes 0, so
    // the function returns a null picture.
    const int w = int(double(picture.width()) * double(zoom));
    const int h = int(double(picture.height()) * double(zoom));
    if (picture.isNull() || w <= 0 || h <= 0)
        return QImage();
    const QImage scaled = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frameMode != 0 ? imageWithFrame(scaled, frameMode) : scaled;
}

QString resourceFilePath(const QString &projectFolder, const char *folder, const QString &name, QString *refusal)
{
    return pelmora::pathInsideFolderOrRefuse(projectFolder + QLatin1String(folder), name, refusal);
}

QImage loadImageOrPlaceholder(const QString &path)
{
    QImage image;
    if (loadPictureFile(path, &image))
        return image;
    QImage placeholder(20, 20, QImage::Format_ARGB32_Premultiplied);
    placeholder.fill(Qt::transparent);
    return placeholder;
}

QSize pageSizeOf(int page, const QStringList &backgrounds, const QString &projectFolder, const QSize &designSize)
{
    // Any background text containing "RGBColor" is a colour, not a file.
    if (page < 0 || page >= backgrounds.size() || backgrounds.at(page).contains(QLatin1String("RGBColor")))
        return designSize;
    QImage image;
    // A refused name gives an empty path, which loads as a missing file and yields 0 x 0.
    if (!loadPictureFile(resourceFilePath(projectFolder, "Picture", backgrounds.at(page)), &image))
        return QSize(0, 0);
    return image.size();
}

QImage projectIconPicture(const QString &projectFolder, const QString &name)
{
    QImage image;
    if (!loadPictureFile(resourceFilePath(projectFolder, "Icon", name), &image))
        return QImage();
    return image;
}

QSize imageSizeOf(const QString &path)
{
    if (path.isEmpty())
        return QSize(0, 0);
    pelmora::PictureFileReader file(path);
    QImageReader &reader = file.reader();
    const QSize announced = reader.size();
    // The announced size is checked before decoding, so an oversized header is refused cheaply. An
    // invalid announced size is left to the check after decoding.
    if (announced.isValid() && !pictureSizeProblem(announced).isEmpty())
        return QSize(0, 0);
    QImage image;
    if (!reader.read(&image) || !pictureSizeProblem(image.size()).isEmpty())
        return QSize(0, 0);
    return image.size();
}

}  // namespace kestrune
