/*
 * Reads and writes the progress bar's configuration line, compiles it into a display element with
 * its initial value and parameter block, and draws its previews. progress_fromCfgLine normalises
 * the range: a reversed minimum and maximum are swapped and the default is clamped between them.
 * progress_compilePage turns both the bar's corner and the widget's corner for the screen and maps
 * the direction through a rotation table. When the context has a parameter area, it also stores
 * the default value and places the block there. The canvas preview draws the background with the
 * whole bar on it, and the dialog preview draws the background alone.
 */
#include "designer/kinds/progress/progress.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindsupport.h"
#include "shared/options.h"

#include <QPainter>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

namespace {

// A signed field: its digits and minus signs read as one decimal number (0 when that is
// no number), `fallback` when it holds neither; kept in 16 bits.
qint16 signedField(CfgLineReader &in, int fallback)
{
    bool any = false;
    const int value = signedDigitsValue(in.nextField(true), &any);
    // `any` is false only when the field held no digit or minus sign; in that case the fallback is
    // used, and otherwise the read value is used, even when it is 0.
    return qint16(any ? value : fallback);
}

}  // namespace

void progress_toCfgLine(QString &line, const ProgressRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.bar_X).number(r.bar_Y)
               .plainText(r.direction)
               .plainText(r.barIcon)
               .number(r.minValue).number(r.maxValue).number(r.defaultValue)
               .plainText(r.background)
               .plainText(r.name)
               .finish(r.lockState);
}

void progress_fromCfgLine(ProgressRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.writeAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.bar_X = qint16(in.number());
    r.bar_Y = qint16(in.number());
    r.direction = in.plainText();
    r.barIcon = in.plainText();
    r.minValue = signedField(in, 0);
    // An absent minimum reads as 0 and an absent maximum as 100.
    r.maxValue = signedField(in, 100);
    // A reversed range is put right, e.g. min 50 and max 10 become 10..50.
    if (r.maxValue < r.minValue)
        std::swap(r.minValue, r.maxValue);
    // The default is clamped into the range: 80 with range 10..50 becomes 50, and -5 becomes 10.
    r.defaultValue = qBound(r.minValue, signedField(in, 0), r.maxValue);
    r.background = in.plainText(true);
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.lockState = readLockField(in);
}

int progress_rotatedDirection(const QString &direction, int screenRotation)
{
    // Rows: the direction code; columns: the screen rotation.
    static const int turned[4][4] = {{0, 2, 1, 3}, {1, 3, 0, 2}, {2, 1, 3, 0}, {3, 0, 2, 1}};
    const int code = pelmora::directionCode(direction);
    // Any rotation outside 0..3 is treated as 0.
    const int rotation = screenRotation >= 0 && screenRotation <= 3 ? screenRotation : 0;
    // `code & 3` keeps the row in range; e.g. direction code 1 at rotation 2 gives turned[1][2] =
    // 0.
    return turned[code & 3][rotation];
}

int progress_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    ProgressRecord r;
    progress_fromCfgLine(r, line);
    namespace f = pelmora::records::progress;
    writeDisplayHeader(out, *displayKind(Progress), c.pagePassFlag, r.parameterAddr, progressPayloadLength);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);

    // The bar's corner is turned with the bar picture's own size (the placeholder's when
    // the picture cannot be read).
    const QImage bar = loadImageOrPlaceholder(resourceFilePath(c.projectFolder, "Icon", r.barIcon));
    int x, y, w, h;
    // The bar's offset is added to the widget's corner before turning.
    c.rotateRect(quint16(r.x + r.bar_X), quint16(r.y + r.bar_Y), bar.width(), bar.height(), &x, &y, &w, &h);
    putField(p, f::barX, quint32(x));
    putField(p, f::barY, quint32(y));
    putField(p, f::barIcon, iconIdWord(r.barIcon));
    putField(p, f::direction, quint32(progress_rotatedDirection(r.direction, c.screenRotation)));
    putField(p, f::maxValue, quint16(r.maxValue));
    putField(p, f::minValue, quint16(r.minValue));
    // The same outputs are reused for the widget's own rectangle; only x and y are stored.
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::x, quint32(x));
    putField(p, f::y, quint32(y));
    putField(p, f::background, iconIdWord(r.background));

    if (c.area) {
        // A failed store is logged, but the block is still placed.
        if (!storeWord(*c.area, r.writeAddr, quint16(r.defaultValue)))
            c.area->log(r.objectName, QStringLiteral(": write address is more than Max value"));
        c.area->placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName, displayKind(Progress)->messageWord);
    }
    return progressElementSize;
}

QImage progress_drawPreview(const ProgressRecord &r)
{
    const QImage background = projectIconPicture(projectDir, r.background);
    const QImage bar = projectIconPicture(projectDir, r.barIcon);
    // The size comes from the background if there is one, then from the bar picture, then from the
    // widget's W and H.
    const QSize size = background.width() >= 1 ? background.size()
                       : bar.width() > 0      ? bar.size()
                                              : previewSize(r.w, r.h);
    QImage preview = transparentImage(size.width(), size.height());
    // A null image is handed back as it is, with nothing drawn.
    if (preview.isNull())
        return preview;
    QPainter painter(&preview);
    if (background.width() > 0)
        painter.drawImage(0, 0, background);
    if (bar.width() > 0) {
        // The whole bar: the preview shows no value.
        const int x = preview.width() > bar.width() ? r.bar_X : 0;
        const int y = preview.height() > bar.height() ? r.bar_Y : 0;
        painter.drawImage(x, y, bar);
    }
    return preview;
}

QImage progress_previewOfLine(const QString &line)
{
    ProgressRecord r;
    progress_fromCfgLine(r, line);
    // There is no preview until a bar picture is chosen.
    if (r.barIcon.isEmpty())
        return QImage();
    return progress_drawPreview(r);
}

QImage progress_dialogPreview(const ProgressRecord &r, const QString &folder)
{
    const QImage background = projectIconPicture(folder, r.background);
    // Only the background, read from the given folder, is drawn; there is no bar, and W x H is
    // used when the picture is missing.
    const QSize size = background.width() > 0 ? background.size() : previewSize(r.w, r.h);
    QImage preview = transparentImage(size.width(), size.height());
    if (!preview.isNull() && background.width() > 0) {
        QPainter painter(&preview);
        painter.drawImage(0, 0, background);
    }
    return preview;
}

}  // namespace kestrune
