#include "designer/project/pageinfo.h"

#include "designer/common/valuetext.h"
#include "designer/project/storagelog.h"

namespace kestrune {

namespace {

const QString kDefaultColor = QStringLiteral("RGBColor(0,0,0)");

QString withoutSemicolons(QString text)
{
    return text.remove(QLatin1Char(';'));
}

// A colour field loses whatever stands in front of its first "RGB".
QString trimmedColor(const QString &field)
{
    const int rgb = field.indexOf(QLatin1String("RGB"));
    return rgb > 0 ? field.mid(rgb) : field;
}

QString nextField(const QByteArray &bytes, int &pos)
{
    if (pos >= bytes.size())
        return QString();
    int end = bytes.indexOf(';', pos);
    if (end < 0)
        end = bytes.size();
    const QString field = QString::fromUtf8(bytes.mid(pos, end - pos));
    pos = end + 1;
    return field;
}

}  // namespace

void updatePageInfoLine(const PageProperties &page, int pageNumber, QStringList &pageInfoList, StorageLog &log)
{
    const QString key = QStringLiteral("Page") + zeroPadText(pageNumber, 4) + QLatin1Char(':');
    const QString background = page.pageImage.isEmpty() ? page.pageColor : page.pageImage;
    const QString line = key + withoutSemicolons(background) + QLatin1Char(';') + withoutSemicolons(page.name)
                         + QLatin1Char(';') + withoutSemicolons(page.pageColor) + QLatin1Char(';');
    log.append(QStringLiteral("pageNo_Str:") + key + QLatin1Char(',') + line);
    if (pageInfoList.isEmpty()) {
        pageInfoList.append(line);
        return;
    }
    for (QString &entry : pageInfoList) {
        if (entry.startsWith(key)) {
            entry = line;
            break;
        }
    }
    for (const QString &entry : pageInfoList)
        log.append(entry);
}

PageInfo parsePageInfoLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    const int colon = bytes.indexOf(':');
    PageInfo info;
    info.pageId = parseDecField(QString::fromUtf8(colon < 0 ? bytes : bytes.left(colon)));
    int pos = colon < 0 ? bytes.size() : colon + 1;

    QString background = nextField(bytes, pos);
    if (background.contains(QLatin1String("RGBColor"))) {
        background = trimmedColor(background);
        info.pageColor = background;
    } else {
        info.pageImage = background;
        info.pageColor = kDefaultColor;
    }
    const QString name = nextField(bytes, pos);
    info.name = name.isEmpty() ? background : name;
    const QString color = nextField(bytes, pos);
    if (color.isEmpty())
        info.pageColor = kDefaultColor;
    else if (color.contains(QLatin1String("RGBColor")))
        info.pageColor = trimmedColor(color);
    else
        info.pageColor = color;
    return info;
}

void applyPageInfoLine(PageProperties &page, const QString &line)
{
    const PageInfo info = parsePageInfoLine(line);
    page.pageId = info.pageId;
    page.pageImage = info.pageImage;
    page.pageColor = info.pageColor;
    page.name = info.name;
}

PageProperties pageInfoOfLine(const QString &line)
{
    PageProperties page;
    applyPageInfoLine(page, line);
    return page;
}

}  // namespace kestrune
