/*
 * Builds the page list entries that keep a page's background, name and colour in one
 * semicolon-separated line, and reads them back through parsePageInfoLine.
 */
#include "designer/project/pageinfo.h"

#include "designer/common/valuetext.h"
#include "designer/project/storagelog.h"

namespace kestrune {

namespace {

QString withoutSemicolons(QString text)
{
    return text.remove(QLatin1Char(';'));
}

}  // namespace

void updatePageInfoLine(const PageProperties &page, int pageNumber, QStringList &pageInfoList, StorageLog &log)
{
    const QString key = QStringLiteral("Page") + zeroPadText(pageNumber, 4) + QLatin1Char(':');
    // An image wins over the colour for the background field: page 7 with no image, colour "#fff"
    // and name "Home" gives "Page0007:#fff;Home;#fff;".
    const QString background = page.pageImage.isEmpty() ? page.pageColor : page.pageImage;
    const QString line = key + withoutSemicolons(background) + QLatin1Char(';') + withoutSemicolons(page.name)
                         + QLatin1Char(';') + withoutSemicolons(page.pageColor) + QLatin1Char(';');
    log.append(QStringLiteral("pageNo_Str:") + key + QLatin1Char(',') + line);
    if (pageInfoList.isEmpty()) {
        pageInfoList.append(line);
        return;
    }
    // The entry of the page is found as the page list is read: by the number before its ":",
    // however it is written ("Page7:", "Page00007:").
    for (QString &entry : pageInfoList) {
        // A negative page number matches nothing; when no entry matches, the list stays as it was
        // and the new line reaches only the log.
        if (pageNumber >= 0 && parsePageInfoLine(entry).pageId == pageNumber) {
            entry = line;
            break;
        }
    }
    for (const QString &entry : pageInfoList)
        log.append(entry);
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
