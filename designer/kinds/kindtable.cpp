/*
 * Helpers for the kinds' property tables. They turn a language index, an enable flag, a font id
 * and an encoding name into the texts or codes the table shows or stores. fillParamTable rebuilds
 * a QStandardItemModel with one labelled row per value. The other functions serve a kind's own
 * fill and apply steps.
 */
#include "designer/kinds/kindtable.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "shared/options.h"

#include <QStandardItemModel>

namespace kestrune {

QString paramLabel(const ParamRow &row, int languageIndex)
{
    return languageIndex == 0 ? QString::fromUtf8(row.english) : QString::fromUtf8(row.chinese);
}

QString enableText(int value)
{
    return value == 1 ? QStringLiteral("Enable") : QStringLiteral("Disable");
}

QString lastFontFileWithId(int fontId)
{
    QString file;
    // Every matching entry overwrites the result, so the last file in the listing wins when two
    // files share an id.
    for (const QString &entry : listFontBins(projectDir + QStringLiteral("FontBin/"))) {
        if (fontIdOf(entry) == fontId)
            file = entry;
    }
    return file;
}

int encodingCodeOfName(const QString &name, bool withCustom)
{
    static const QStringList names = {QStringLiteral("GB2312"), QStringLiteral("GBK"), QStringLiteral("BIG5"),
                                      QStringLiteral("Unicode"), QStringLiteral("Ascii")};
    // QStringList::indexOf is case-sensitive, so lowercase "unicode" is checked here and gets 6,
    // while "Unicode" from the list gets 3.
    if (name == QLatin1String("unicode"))
        return 6;
    if (withCustom && name == QLatin1String("Custom"))
        return 9;
    // An unknown name gives indexOf -1, which qMax turns into 0, the GB2312 code. "Custom" without
    // withCustom also ends here as 0.
    return qMax(0, names.indexOf(name));
}

bool holdsSeparator(const QString &text)
{
    return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';'));
}

void fillParamTable(QStandardItemModel *model, int languageIndex, const ParamRow *rows, std::size_t rowCount,
                    const QStringList &values)
{
    // Any nonzero index becomes 1, so the header lookups and paramLabel only ever see 0 or 1.
    const int language = languageIndex == 0 ? 0 : 1;
    model->clear();
    model->setColumnCount(2);
    model->setHorizontalHeaderLabels({pelmora::paraTableHeaderNames.value(QStringLiteral("Parameter")).value(language),
                                      pelmora::paraTableHeaderNames.value(QStringLiteral("Data")).value(language)});
    // Only the shorter of the two lists is used: 19 values against 20 rows give 19 table rows.
    const int n = int(qMin(std::size_t(values.size()), rowCount));
    for (int i = 0; i < n; ++i) {
        QList<QStandardItem *> items;
        items << new QStandardItem(paramLabel(rows[i], language)) << new QStandardItem(values.at(i));
        model->appendRow(items);
    }
}

}  // namespace kestrune
