#include "designer/window/previews.h"

#include "designer/common/colors.h"
#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/kinds/kindsupport.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"

#include <QPainter>

namespace kestrune {

QImage pageBackgroundCrop(const ProjectSession &session, float zoom, int x, int y, int w, int h,
                          StorageLog &log)
{
    if (session.currentPageIndex < 0 || session.currentPageIndex >= session.pageInfoList.size()) {
        QImage black(10, 10, QImage::Format_ARGB32_Premultiplied);
        black.fill(QColor(0, 0, 0));
        return black;
    }
    QImage background = pageBackgroundImage(projectDir, session.pageProperties, designWidth, designHeight, log);
    if (!background.isNull()) {
        const int scaledWidth = int(background.width() * double(zoom));
        const int scaledHeight = int(background.height() * double(zoom));
        background = scaledWidth > 0 && scaledHeight > 0
            ? background.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            : QImage();
    }
    // Only the part of the rectangle that lies on the page is cut, so a widget larger than
    // any page hands on no more than the page; its offset says where the part begins from
    // the rectangle's corner.
    const QRect part = partOnPage(QRect(x, y, w, h), background.size());
    if (part.isEmpty())
        return QImage();
    QImage cut = background.copy(part).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cut.setOffset(part.topLeft() - QPoint(x, y));
    return cut;
}

QImage videoPlaceholderImage(int w, int h, const QString &name, QImage *scratchImage)
{
    // Drawn no larger than the page, as every preview is.
    const QSize size = previewSize(w, h);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(image.rect(), Qt::transparent);
        const QColor magenta(255, 0, 255);
        painter.setPen(magenta);
        painter.setBrush(magenta);
        QFont font;
        font.setFamily(QStringLiteral("Arial"));
        font.setPixelSize(22);
        painter.setFont(font);
        painter.drawText(QPointF(10.0, double(size.height() / 2 - 22)), QStringLiteral("RV410 video play:") + name);
    }
    if (scratchImage)
        *scratchImage = image;
    return image;
}

}  // namespace kestrune
