#include "designer/window/pagepreview.h"

#include "designer/common/paths.h"
#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindfocus.h"
#include "designer/kinds/kinds.h"
#include "designer/project/packedtextfile.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageinfo.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectsession.h"
#include "designer/project/snapshots.h"
#include "designer/project/storagelog.h"
#include "designer/window/canvaslooks.h"

#include <QFileInfo>
#include <QPainter>

namespace kestrune {

namespace {

// The file holding the page's current state: the snapshot its counter names (1 to 50),
// the page file otherwise. The counter alone decides.
QString pageStateFile(const ProjectSession &session, int row, int pageId)
{
    const QString id4 = zeroPadText(pageId, 4);
    const int counter = row < session.snapshotCounters.size() ? session.snapshotCounters.at(row) : 0;
    return counter >= 1 && counter <= snapshotRingSize ? cfbSnapshotPath(projectDir, id4, counter)
                                                       : pageCfgPath(projectDir, id4);
}

// The page's records; none when the file is missing, unreadable or packed under another
// stamp. Nothing is logged or asked: the preview is the background alone then.
QStringList pageRecords(const ProjectSession &session, const QString &path)
{
    // A page file or snapshot reached through a symbolic link is a missing page file.
    if (projectFileToRead(path).isEmpty() || !QFileInfo(path).isFile()
        || checkPackedTextFile(session.projectStamp, path) == 2)
        return {};
    NullLog quiet;
    return readPageCfgLines(session.projectStamp, quiet, path);
}

// The widget's picture in design pixels as the kind's page-preview column says; drawn is
// false when the kind or its condition leaves the widget out. A page preview has no
// scratch picture, so kinds that show it draw nothing here.
LinePreview widgetPreview(const KindDescriptor &kind, const QString &line)
{
    switch (kind.pagePreview) {
    case PagePreviewSource::RedrawRule:
        return previewOfLine(kind, kind.redrawRule, line, QImage());
    case PagePreviewSource::FocusRule:
        return previewOfLine(withFocusOperations(kind, focusOf(kind)), kind.focusRule, line, QImage());
    case PagePreviewSource::Omitted:
        break;
    }
    return LinePreview();
}

}  // namespace

QImage renderPagePreview(const ProjectSession &session, int row, float zoom, StorageLog &log)
{
    if (row < 0 || row >= session.pageInfoList.size()) {
        QImage black(10, 10, QImage::Format_ARGB32_Premultiplied);
        black.fill(QColor(0, 0, 0));
        return black;
    }
    const PageProperties page = pageInfoOfLine(session.pageInfoList.at(row));
    const QImage background = pageBackgroundImage(projectDir, page, designWidth, designHeight, log);

    QImage image(background.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(0, 0, background);
    painter.setCompositionMode(QPainter::CompositionMode_Source);

    // The selected flags are those of the open page's slots: another page's widgets that
    // share a slot number are not framed.
    const bool openPage = row == session.currentPageIndex;
    for (const QString &line : pageRecords(session, pageStateFile(session, row, page.pageId))) {
        const KindMatch match = kindOf(line, kindTestOrder());
        if (!match.kind || !match.kind->readPlacement)
            continue;
        const KindDescriptor &kind = *match.kind;
        WidgetPlacement place;
        if (!kind.readPlacement(line, &place))
            continue;
        const LinePreview preview = widgetPreview(kind, line);
        if (!preview.drawn || preview.picture.isNull())
            continue;
        QImage picture = preview.picture;
        if (openPage && selectedFlag(kind, place.slot) == 1)
            picture = imageWithFrame(picture, 1);
        painter.drawImage(qint16(place.x), qint16(place.y), picture);
    }
    painter.end();

    const int width = int(double(image.width()) * double(zoom));
    const int height = int(double(image.height()) * double(zoom));
    if (width <= 0 || height <= 0)
        return QImage();
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace kestrune
