#include "designer/window/propertyapply.h"

#include "designer/common/colors.h"
#include "designer/common/valuetext.h"

#include <QStandardItemModel>

namespace kestrune {

int adjustDialogMode = 1;
QImage adjustBackdrop;
int listPageCount = 0;

void resetPropertyEditState()
{
    adjustDialogMode = 1;
    adjustBackdrop = QImage();
    listPageCount = 0;
}

namespace {

struct AdjustModeRows {
    int mode;  // 0: any mode
    QVector<int> rows;
};

struct AdjustKind {
    const char *prefix;
    bool messageWhenInactive;
    QVector<AdjustModeRows> modes;
};

// In the order the answer's prefix is tested. The rows are those of each kind's table
// that back the values the dialog adjusts.
const QVector<AdjustKind> &adjustKinds()
{
    static const QVector<AdjustKind> kinds = {
        {"slider", true, {{0, {6, 7, 8, 9, 13, 14}}}},
        {"rtouch", true, {{1, {9}}, {0, {16, 17}}}},
        {"rProgress", false, {{2, {14, 15}}}},
        {"progress", true, {{0, {7, 8}}}},
        {"keypad", true, {{1, {7, 8}}, {2, {9, 10}}}},
        {"enkeyB", true, {{1, {15, 16}}, {2, {12, 13}}}},
        {"cnkeyB", true, {{1, {23, 24}}, {2, {15, 16}}, {3, {18, 19}}, {4, {20, 21}}}},
        {"popbox", true, {{1, {9, 10}}}},
        {"needle", false, {{1, {8, 9}}, {2, {27, 28}}}},
    };
    return kinds;
}

}  // namespace

AdjustAnswer adjustAnswerOf(const QString &answer, int mode)
{
    AdjustAnswer result;
    for (const AdjustKind &kind : adjustKinds()) {
        if (!answer.startsWith(QLatin1String(kind.prefix)))
            continue;
        result.prefix = kind.prefix;
        result.messageWhenInactive = kind.messageWhenInactive;
        // The first entry of the mode wins; an entry for any mode stands after the specific ones.
        for (const AdjustModeRows &entry : kind.modes) {
            if (entry.mode == 0 || entry.mode == mode) {
                result.rows = entry.rows;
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
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return fallback;
    return qBound(minimum, value, maximum);
}

}  // namespace kestrune
