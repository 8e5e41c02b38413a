/*
 * Splits one page-list line into page id, background, name and colour by working on its UTF-8
 * bytes. nextField moves a shared position past each ';'. The first field chooses between picture
 * and colour, the second gives the name, and the third sets the final colour.
 */
#include "designer/common/pageinfoline.h"

#include "designer/common/valuetext.h"

#include <QByteArray>

namespace kestrune {

namespace {

const QString kDefaultColor = QStringLiteral("RGBColor(0,0,0)");

// A colour field loses whatever stands in front of its first "RGB".
QString trimmedColor(const QString &field)
{
    const int rgb = field.indexOf(QLatin1String("RGB"));
    // An "RGB" at index 0, or no "RGB" at all, leaves the field as it is; "x RGBColor(1,2,3)"
    // becomes "RGBColor(1,2,3)".
    return rgb > 0 ? field.mid(rgb) : field;
}

QString nextField(const QByteArray &bytes, int &pos)
{
    if (pos >= bytes.size())
        return QString();
    // Splitting the UTF-8 bytes on ';' never cuts a multi-byte character, because that byte never
    // occurs inside one. A last field with no ';' runs to the end of the line.
    int end = bytes.indexOf(';', pos);
    if (end < 0)
        end = bytes.size();
    const QString field = QString::fromUtf8(bytes.mid(pos, end - pos));
    // pos ends one past the ';' or past the end of the line, so any later call returns empty text.
    pos = end + 1;
    return field;
}

}  // namespace

PageInfo parsePageInfoLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    const int colon = bytes.indexOf(':');
    PageInfo info;
    // A line without ":" has no key: no page number, and its fields begin at its start.
    info.pageId = colon < 0 ? -1 : parseDecField(QString::fromUtf8(bytes.left(colon)));
    int pos = colon + 1;

    QString background = nextField(bytes, pos);
    if (background.contains(QLatin1String("RGBColor"))) {
        background = trimmedColor(background);
        info.pageColor = background;
    } else {
        info.pageImage = background;
        info.pageColor = kDefaultColor;
    }
    const QString name = nextField(bytes, pos);
    // An empty second field falls back to the background as read, for example "RGBColor(1,2,3)" or
    // "bg.png".
    info.name = name.isEmpty() ? background : name;
    // This step replaces the colour the background gave: an empty third field resets it to the
    // default, so "Page0001:RGBColor(1,2,3);;" ends with RGBColor(0,0,0).
    const QString color = nextField(bytes, pos);
    if (color.isEmpty())
        info.pageColor = kDefaultColor;
    else if (color.contains(QLatin1String("RGBColor")))
        info.pageColor = trimmedColor(color);
    else
        info.pageColor = color;
    return info;
}

}  // namespace kestrune
