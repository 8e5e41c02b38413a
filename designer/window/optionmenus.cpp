/*
 * Builds each menu's item list, shows it through pelmora::dialogs::menu, and accepts only an
 * answer that is one of the offered items, so a dismissed menu or any other text comes back as the
 * empty text.
 */
#include "designer/window/optionmenus.h"

#include "shared/dialogs.h"

#include <QStandardItemModel>

namespace kestrune {

using pelmora::OptionList;

QString chooseOption(QWidget *parent, OptionList list, int count)
{
    const QStringList &all = pelmora::optionItems(list);
    // mid clamps its length, so a count larger than the list offers all of it.
    const QStringList items = count < 0 ? all : QStringList(all.mid(0, count));
    const QString picked = pelmora::dialogs::menu(parent, items);
    // Only an offered item is an answer.
    return items.contains(picked) ? picked : QString();
}

int chooseChannel(QWidget *parent)
{
    const QString picked = chooseOption(parent, OptionList::Channel);
    // An empty pick means dismissal; any other answer was offered, so optionIndex finds it in the
    // same channel list.
    return picked.isEmpty() ? -1 : pelmora::optionIndex(OptionList::Channel, picked);
}

QString choosePage(QWidget *parent, const QStandardItemModel &pageTable)
{
    QStringList pages;
    for (int row = 0; row < pageTable.rowCount(); ++row)
        pages << QStringLiteral("Page") + pageTable.index(row, 0).data(Qt::DisplayRole).toString();
    if (pages.isEmpty())
        return QString();
    const QString picked = pelmora::dialogs::menu(parent, pages);
    return pages.contains(picked) ? picked : QString();
}

}  // namespace kestrune
