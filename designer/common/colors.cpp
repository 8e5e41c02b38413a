#include "designer/common/colors.h"

#include <QByteArray>

namespace kestrune {

namespace {

// Reads the three components from the first "(" on: red up to the first ",", green
// up to the next ",", blue up to the first ")". Only digits count.
QColor colorAfterMarker(const QString &text, const QString &marker)
{
    if (!text.contains(marker))
        return QColor(0, 0, 0);
    const int bracket = text.indexOf(QLatin1Char('('));
    const QByteArray bytes = text.mid(qMax(0, bracket)).toLocal8Bit();
    qint64 components[3] = {0, 0, 0};
    int which = 0;
    for (const char c : bytes) {
        const char end = which < 2 ? ',' : ')';
        if (c == end) {
            if (++which == 3)
                break;
            continue;
        }
        // Large enough to stand for "above 255" without overflowing.
        if (c >= '0' && c <= '9' && components[which] <= 0xFFFF)
            components[which] = components[which] * 10 + (c - '0');
    }
    for (const qint64 component : components) {
        if (component > 255)
            return QColor();
    }
    return QColor(int(components[0]), int(components[1]), int(components[2]));
}

}  // namespace

quint32 colorToRgb888(const QColor &color)
{
    return (quint32(color.red()) << 16) | (quint32(color.green()) << 8) | quint32(color.blue());
}

QColor rgb888ToColor(quint32 rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), 255);
}

QColor colorOfRgbText(const QString &text)
{
    return colorAfterMarker(text, QStringLiteral("RGBColor"));
}

QColor colorOfRgbShortText(const QString &text)
{
    return colorAfterMarker(text, QStringLiteral("RGB"));
}

}  // namespace kestrune
