/*
 * Loads pictures from the project's Icon folder by name and walks runs of them. IconSet lists the
 * folder once when it is built and fixes the first icon's index. Its name, id, picture and draw
 * calls then count offsets from that index. Every picture call reads the file again.
 */
#include "designer/kinds/icondigit.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"

#include <QFileInfo>
#include <QPainter>

namespace kestrune {

namespace {

QString iconFolder()
{
    // projectDir is joined by plain concatenation, so it must already end with a separator.
    return projectDir + QStringLiteral("Icon/");
}

}  // namespace

QImage RTC_loadIconIfExists(const QString &name)
{
    const QString path = resourceFilePath(projectDir, "Icon", name);
    // The file is checked before reading, so an absent or non-file path gives a null image.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QImage();
    return projectIconPicture(projectDir, name);
}

QImage uitimer_loadIconIfExists(const QString &name)
{
    return RTC_loadIconIfExists(name);
}

QImage transparentImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

IconSet::IconSet(const QString &firstIcon) : m_files(listPictureFiles(iconFolder()))
{
    // For example, with a listing of "0.png", "1.png", "2.png" and "1.png" as the first icon, the
    // base is 1. has(1) is true and has(2) is false. A first icon that is empty or not listed
    // gives −1, and then has() is false for every offset.
    m_base = firstIcon.isEmpty() ? -1 : m_files.indexOf(firstIcon);
}

bool IconSet::has(int offset) const
{
    return m_base >= 0 && offset >= 0 && m_base + offset < m_files.size();
}

QString IconSet::name(int offset) const
{
    return has(offset) ? m_files.at(m_base + offset) : QString();
}

int IconSet::idAt(int offset) const
{
    return has(offset) ? iconIdOf(name(offset)) : -1;
}

QImage IconSet::picture(int offset) const
{
    return has(offset) ? RTC_loadIconIfExists(name(offset)) : QImage();
}

int IconSet::draw(QPainter &painter, const QVector<int> &offsets, int x) const
{
    for (const int offset : offsets) {
        const QImage icon = picture(offset);
        // A null picture is skipped without moving x, so the next picture closes the gap.
        if (icon.isNull())
            continue;
        painter.drawImage(x, 0, icon);
        x += icon.width();
    }
    return x;
}

}  // namespace kestrune
