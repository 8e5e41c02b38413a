#pragma once
// The open page's properties, its header line ("Page:" ...) in the page's lines, and
// the nineteen page rows of the property table.

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

class QStandardItemModel;
class QTableView;

namespace kestrune {

class StorageLog;

struct PageProperties {
    int pageId = 0;
    int pageX = 0;
    int pageY = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int slideAreaTop = 0;
    int slideAreaBottom = 0;
    quint16 leftPage_returnValue = 0;
    quint16 rightPage_returnValue = 0;
    quint16 topPage_returnValue = 0;
    quint16 bottomPage_returnValue = 0;
    QString leftPage;
    QString rightPage;
    QString topPage;
    QString bottomPage;
    QString pageImage;
    QString pageColor;
    QString name;
    QString slideEffect;
    QString reportToHost;
};

// Property-table key -> [English label, Chinese label], nineteen entries.
const QMap<QString, std::array<QString, 2>> &page_paramNames();

// Drops the page's links: no link pages, return values and slide areas 0, slide effect
// "Disable". Position and report-to-host are kept.
void resetPageLinks(PageProperties &page);
// Resets the swipe part; pageId, size, picture, colour and name are kept.
void resetPageProperties(PageProperties &page);

// "Page:" and the fifteen fields of the record. A separator inside a field would shift
// the fields after it, so it is left out of the written field.
QString pageHeaderLine(const PageProperties &page);

// Reads a header line into the open page's record (swipe part only); logs the picture,
// colour and name fields that are not empty.
void applyPageHeaderLine(PageProperties &page, const QString &line, StorageLog &log);
// Reads a header line into a new record for the build; always logs the three fields.
PageProperties parsePageHeaderLine(StorageLog &log, const QString &line);

// Fills the property table with the nineteen page rows. Rows 0-6 come from record,
// rows 7-18 from the open page. view may be null (no view yet).
void showPageParams(const PageProperties &record, const PageProperties &openPage, QStandardItemModel &model,
                    int languageIndex, QTableView *view = nullptr, std::array<int, 2> columnWidths = {0, 0});

// True when a page name or page link may be stored: it holds neither "," nor ";".
bool isStorablePageText(const QString &text);
// Refuses a page name or link holding "," or ";" with a message; true when it may be stored.
bool acceptPageText(const QString &text);

// Reads rows 7-18 of the table into the open page and puts the new header line into
// pageLines (replacing the first line that begins with key + ":", else in front). A link
// row holding "," or ";" is refused with a message: the old link is kept and shown again.
void applyPageTable(PageProperties &page, QStandardItemModel &model, const QString &key, QStringList &pageLines,
                    StorageLog &log);

}  // namespace kestrune
