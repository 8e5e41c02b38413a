/*
 * Window-free steps of the property editor: clearing the values a double click hands to the
 * adjustment dialog, turning a dialog answer into its kind and the rows it writes back, copying
 * the page's name, picture and colour cells into the page record while reporting what changed, and
 * bounding typed integers. Apart from the three values reset first, these functions keep no state
 * of their own.
 */
#include "designer/window/propertyapply.h"

#include "designer/common/colors.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kinds.h"

#include <QStandardItemModel>

namespace kestrune {


void resetPropertyEditState()
{
    // Mode 1 is the mode that stays in force when openAdjustment is later called with mode 0.
    // Emptying the backdrop means a request that passes none finds none left over from an earlier
    // one.
    adjustDialogMode = 1;
    adjustBackdrop = QImage();
    listPageCount = 0;
}

AdjustAnswer adjustAnswerOf(const QString &answer, int mode)
{
    AdjustAnswer result;
    // Kinds with no adjust modes are skipped. The first kind whose prefix begins the answer ends
    // the scan, even when none of its entries fits the mode.
    for (const KindDescriptor *kind : kindTable()) {
        if (kind->adjustModeCount == 0 || !answer.startsWith(QLatin1String(kind->prefix)))
            continue;
        result.prefix = kind->prefix;
        result.messageWhenInactive = kind->adjustMessageWhenInactive;
        // The first entry of the mode wins; an entry for any mode stands after the specific ones.
        for (int m = 0; m < kind->adjustModeCount; ++m) {
            const AdjustModeRows &entry = kind->adjustModes[m];
            if (entry.mode == 0 || entry.mode == mode) {
                for (int r = 0; r < entry.rowCount; ++r)
                    result.rows.append(entry.rows[size_t(r)]);
                break;
            }
        }
        break;
    }
    return result;
}

QString adjustAnswerName(const QString &answer)
{
    return textThroughColon(answer).remove(QLatin1Char(':'));
}

PageRowsOutcome readPageLookRows(PageProperties &page, QStandardItemModel &model)
{
    PageRowsOutcome outcome;
    auto cell = [&model](int row) { return model.index(row, 1).data(Qt::DisplayRole).toString(); };
    auto showAgain = [&model](int row, const QString &text) {
        if (QStandardItem *item = model.item(row, 1))
            item->setText(text);
    };

    const QString name = cell(0);
    if (name != page.name) {
        if (acceptPageText(name)) {
            page.name = name;
            outcome.nameChanged = true;
        } else {
            showAgain(0, page.name);
            outcome.refused = true;
        }
    }

    const QString picture = cell(5);
    if (picture != page.pageImage) {
        if (!acceptPageText(picture)) {
            showAgain(5, page.pageImage);
            outcome.refused = true;
        } else {
            // An emptied cell clears pageImage first, so the test below sees a page without
            // picture and asks for the plain page in its stored colour.
            if (picture.isEmpty())
                page.pageImage.clear();
            if (page.pageImage.isEmpty()) {
                outcome.drawPlain = true;
                outcome.plainColour = colorOfRgbShortText(page.pageColor);
            }
            page.pageImage = picture;
            outcome.pictureChanged = true;
        }
    }

    // This runs after the picture row above has been applied, so emptying the picture and changing
    // the colour in the same pass draws the new colour.
    if (page.pageImage.isEmpty()) {
        const QString colour = cell(6);
        if (colour != page.pageColor) {
            page.pageColor = colour;
            outcome.colourChanged = true;
            outcome.drawPlain = true;
            outcome.plainColour = colorOfRgbShortText(colour);
        }
    }
    return outcome;
}

QImage plainPagePicture(const QColor &colour, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

qint64 typedIntegerIn(const QString &text, qint64 minimum, qint64 maximum, qint64 fallback)
{
    bool ok = false;
    // Example: " 42 " gives 42 bounded to the range. "12x" or an empty text gives fallback.
    // "99999999999" with maximum 65535 gives 65535.
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return fallback;
    return qBound(minimum, value, maximum);
}

}  // namespace kestrune
