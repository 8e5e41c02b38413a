// The needle's pictures: the canvas preview (background, number, turned needle, the cross
// through the pivot and the pivot icon), the number alone and the background alone. Every
// picture comes from the Icon folder of the project folder the caller gives.
#include "designer/kinds/needle/needle.h"

#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindsupport.h"
#include "shared/options.h"

#include <QPainter>
#include <QTransform>

namespace kestrune {

namespace {

// The project's icon picture, premultiplied; empty for an empty name or an unreadable file.
QImage loadIcon(const QString &projectFolder, const QString &name)
{
    const QImage image = projectIconPicture(projectFolder, name);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A painter whose strokes and fills replace the pixels beneath them.
void replacePixels(QPainter &painter)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QColor opaque(quint32 rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Where the needle picture (tip at its top edge, the pivot at its centre) goes on the
// canvas: its whole size, and the part of it that can reach the canvas once turned about
// the pivot. Only that part is drawn, so a needle far longer or wider than the page costs
// no more than the page.
struct NeedleView {
    QSize size;
    QRect part;
};

// The canvas's corners turned back into the picture, a few pixels more for the smoothing.
NeedleView needleView(const QSize &size, const QPoint &pivot, const QSize &canvas, const QTransform &turn)
{
    const QTransform back = turn.inverted();
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    QPolygonF corners;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(canvas.width(), 0), QPoint(0, canvas.height()),
                                 QPoint(canvas.width(), canvas.height())})
        corners << back.map(QPointF(corner - pivot)) + centre;
    const QRect reach = corners.boundingRect().toAlignedRect().adjusted(-3, -3, 3, 3);
    return NeedleView{size, reach.intersected(QRect(QPoint(0, 0), size))};
}

// A transparent picture of the view's part, and a painter on it that draws in the whole
// picture's coordinates, replacing the pixels beneath.
struct PartPainter {
    QImage image;
    QPainter painter;
    explicit PartPainter(const NeedleView &view) : image(transparentImage(view.part.width(), view.part.height()))
    {
        if (image.isNull())
            return;
        painter.begin(&image);
        replacePixels(painter);
        painter.translate(-view.part.topLeft());
    }
};

// The tip at the top, the pivot L1 below it: w x 2 L1, the tail cut off at 2 L1.
QImage twoToneNeedle(const NeedleRecord &r, const NeedleView &view)
{
    PartPainter part(view);
    if (part.image.isNull())
        return part.image;
    const int w = r.needle_W;
    const int l1 = r.needle_L1;
    const int length = l1 + r.needle_L2;
    // The shape ends at its tail, as a picture of w x length would end it.
    part.painter.setClipRect(QRect(0, 0, w, length));
    const int c = (w + 1) / 2;
    const int e = w / 2 + 1;
    const QPoint left[] = {{c, 0}, {0, l1}, {c, length - 1}};
    part.painter.setPen(QPen(opaque(r.needle_C1), 1));
    part.painter.setBrush(opaque(r.needle_C1));
    part.painter.drawPolygon(left, 3);
    const QPoint right[] = {{e, 0}, {e, length - 1}, {w - 1, l1}};
    part.painter.setPen(QPen(opaque(r.needle_C2), 1));
    part.painter.setBrush(opaque(r.needle_C2));
    part.painter.drawPolygon(right, 3);
    part.painter.end();
    return part.image;
}

// A rod of width w with round ends, in needle_C1.
QImage rodNeedle(const NeedleRecord &r, const NeedleView &view)
{
    PartPainter part(view);
    if (part.image.isNull())
        return part.image;
    const int w = r.needle_W;
    const int length = r.needle_L1 + r.needle_L2;
    const QColor colour = opaque(r.needle_C1);
    part.painter.setPen(QPen(colour, 1));
    part.painter.setBrush(colour);
    part.painter.drawEllipse(QRect(0, 0, w - 1, w - 1));
    part.painter.drawEllipse(QRect(0, length - w, w - 1, w - 1));
    part.painter.setPen(QPen(colour, w, Qt::SolidLine, Qt::SquareCap));
    part.painter.drawLine(QPoint(w / 2, w), QPoint(w / 2, length - w));
    part.painter.end();
    return part.image;
}

// The needle picture copied with its alpha: the tip at its top edge, the pivot L1 below.
QImage iconNeedle(const QImage &icon, const NeedleView &view)
{
    PartPainter part(view);
    if (part.image.isNull())
        return part.image;
    part.painter.drawImage(0, 0, icon);
    part.painter.end();
    return part.image;
}

bool isIconNeedle(const NeedleRecord &r)
{
    const int type = pelmora::needleTypeCode(r.needleType);
    return type == 2 || type == 3 || type == 5;
}

// Draws the needle turned about the pivot: the whole picture turned would lie centred on
// the pivot; its visible part lies where the turn takes it within that.
void drawNeedle(QPainter &painter, const NeedleRecord &r, const QString &projectFolder, const QSize &canvas, int angle)
{
    // Angle 0 points down; the picture has its tip at the top, hence the half turn.
    const QTransform turn = QTransform().rotate(angle - 180);
    const QPoint pivot(r.pivot_X, r.pivot_Y);
    const QImage icon = isIconNeedle(r) ? loadIcon(projectFolder, r.needleIcon) : QImage();
    const QSize size(isIconNeedle(r) ? icon.width() : int(r.needle_W), 2 * int(r.needle_L1));
    const NeedleView view = needleView(size, pivot, canvas, turn);
    const int type = pelmora::needleTypeCode(r.needleType);
    const QImage needle = isIconNeedle(r) ? iconNeedle(icon, view) : type == 4 ? rodNeedle(r, view) : twoToneNeedle(r, view);
    if (needle.isNull())
        return;
    const QImage turned = needle.transformed(turn, Qt::SmoothTransformation);
    const QSize whole = turn.mapRect(QRectF(QPointF(0, 0), QSizeF(size))).toAlignedRect().size();
    const QPointF shift = QImage::trueMatrix(turn, size.width(), size.height()).map(QPointF(view.part.topLeft()))
                          - QImage::trueMatrix(turn, needle.width(), needle.height()).map(QPointF(0, 0));
    painter.drawImage(pivot - QPoint(whole.width() / 2, whole.height() / 2) + shift.toPoint(), turned);
}

quint64 powerOfTen(int exponent)
{
    quint64 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// The digits of a value, most significant first, exactly `count` of them.
QVector<int> digitsOf(quint64 value, int count)
{
    QVector<int> digits(count);
    for (int i = count - 1; i >= 0; --i, value /= 10)
        digits[i] = int(value % 10);
    return digits;
}

}  // namespace

QVector<int> needle_numberGlyphs(const NeedleRecord &r)
{
    quint8 n = r.showNumber_integerDigit;
    quint8 d = r.showNumber_decimalDigit;
    d = quint8(qMin(int(d), needleMaxDigits));
    n = quint8(qMin(int(n), needleMaxDigits - d));

    qint64 value = 0;
    bool negative = false;
    if (!needle_numberValue(r.showNumber_defaultNumber, d, &value, &negative))
        value = 0;
    // The magnitude in unsigned arithmetic: the most negative value has no signed opposite.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    const quint64 scale = powerOfTen(d);
    const quint64 integer = (magnitude / scale) % powerOfTen(n);
    const quint64 fraction = magnitude % scale;

    QVector<int> glyphs;
    if (negative)
        glyphs.append(11);
    QVector<int> integerDigits;
    if (r.showNumber_leadingZero == QLatin1String("Enable")) {
        integerDigits = digitsOf(integer, n);
    } else {
        for (quint64 v = integer; v > 0; v /= 10)
            integerDigits.prepend(int(v % 10));
    }
    if (integerDigits.isEmpty())
        integerDigits.append(0);
    glyphs += integerDigits;
    if (d > 0) {
        glyphs.append(10);
        glyphs += digitsOf(fraction, d);
    }
    return glyphs;
}

QImage needle_drawNumber(const NeedleRecord &r, const QString &projectFolder)
{
    const QImage fallback = transparentImage(20, 15);
    const QString folder = projectFolder + QStringLiteral("Icon/");
    const QStringList files = listPictureFiles(folder);
    const int first = files.indexOf(r.showNumber_firstIcon);
    if (files.isEmpty() || first < 0)
        return fallback;
    if (iconIdOf(r.showNumber_firstIcon) >= iconIdOf(r.showNumber_lastIcon))
        return fallback;
    const auto glyphPicture = [&](int glyph) {
        const int at = first + glyph;
        return at < files.size() ? loadIcon(projectFolder, files.at(at)) : QImage();
    };
    const QImage zero = loadIcon(projectFolder, r.showNumber_firstIcon);
    const int digitWidth = zero.width();
    const int height = zero.height();
    const int pointWidth = glyphPicture(10).width();
    const int minusWidth = glyphPicture(11).width();

    const QVector<int> glyphs = needle_numberGlyphs(r);
    const bool negative = !glyphs.isEmpty() && glyphs.first() == 11;
    const int d = qMin(int(r.showNumber_decimalDigit), needleMaxDigits);
    const int integerGlyphs = glyphs.size() - (negative ? 1 : 0) - (d > 0 ? d + 1 : 0);
    const int width =
        (integerGlyphs + d) * digitWidth + (negative ? minusWidth : 0) + (d > 0 ? pointWidth : 0);
    QImage number = transparentImage(width, height);
    if (number.isNull())
        return number;
    QPainter painter(&number);
    int x = 0;
    for (const int glyph : glyphs) {
        const QImage picture = glyphPicture(glyph);
        if (picture.isNull())
            continue;
        painter.drawImage(x, 0, picture);
        x += picture.width();
    }
    return number;
}

QImage needle_drawPreview(const NeedleRecord &r, const QString &projectFolder)
{
    const QImage background = loadIcon(projectFolder, r.background);
    const QSize size = background.width() > 0 ? background.size() : previewSize(r.w, r.h);
    QImage canvas = transparentImage(size.width(), size.height());
    if (canvas.isNull())
        return canvas;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(0, 0, background);

    if (r.showNumber == QLatin1String("Enable")) {
        const QImage number = needle_drawNumber(r, projectFolder);
        const int x = promptNumberLeft(r.showNumber_promptNum_X, number.width(), r.showNumber_alignment);
        painter.drawImage(x, r.showNumber_promptNum_Y, number);
    }

    const int angle = r.startAngle < r.defaultValue && r.defaultValue < r.finalAngle ? r.defaultValue : r.startAngle;
    drawNeedle(painter, r, projectFolder, canvas.size(), angle);

    QPen cross(QColor(255, 255, 0, 128), 1);
    cross.setDashPattern({3, 4});
    painter.setPen(cross);
    painter.drawLine(0, r.pivot_Y, canvas.width() - 1, r.pivot_Y);
    painter.drawLine(r.pivot_X, 0, r.pivot_X, canvas.height() - 1);

    const QImage pivot = loadIcon(projectFolder, r.pivotIcon);
    if (pivot.width() > 0)
        painter.drawImage(r.pivot_X - pivot.width() / 2, r.pivot_Y - pivot.height() / 2, pivot);
    return canvas;
}

QImage needle_dialogPreview(const NeedleRecord &r, const QString &projectFolder)
{
    const QImage background = loadIcon(projectFolder, r.background);
    QImage picture = transparentImage(background.width(), background.height());
    if (picture.isNull())
        return QImage();
    QPainter painter(&picture);
    painter.drawImage(0, 0, background);
    return picture;
}

}  // namespace kestrune
