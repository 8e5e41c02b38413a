/*
 * Each picker first builds a PickerMenu value from the project's files or a fixed list, then
 * pickFromMenu shows it and maps the answer back to one of its items. An empty resource list is
 * replaced by two placeholder items, which keeps the menu visible but makes every pick answer the
 * empty text.
 */
#include "designer/window/pickers.h"

#include "designer/common/csvreaders.h"
#include "designer/common/resourcelist.h"
#include "designer/common/sharedwidgets.h"
#include "shared/dialogs.h"

#include <memory>

namespace kestrune {

namespace {
PickerMenu listOrPlaceholders(const QStringList &items, const char *first, const char *second)
{
    PickerMenu menu;
    // Two placeholders rather than none, so the menu still opens; pickFromMenu then refuses
    // whatever is picked.
    if (items.isEmpty()) {
        menu.items = QStringList{QLatin1String(first), QLatin1String(second)};
        menu.placeholders = true;
    } else {
        menu.items = items;
    }
    return menu;
}
}  // namespace

PickerMenu fontMenu(const QString &projectDir)
{
    return listOrPlaceholders(listFontBins(projectDir + QStringLiteral("FontBin/")), "NoFont1", "NoFont2");
}

PickerMenu constantTextMenu(const QString &projectDir)
{
    PickerMenu menu = listOrPlaceholders(readCsvFirstColumn(projectDir + QStringLiteral("Constant_text.csv")),
                                         "NoConstant_Num1", "NoConstant_Num2");
    // Placeholders keep the menu's natural height; only a real list scrolls at the fixed height.
    if (!menu.placeholders)
        menu.fixedHeight = constantTextMenuHeight;
    return menu;
}

PickerMenu imageFormatMenu(int rgbInterfaceIndex, int chipIndex)
{
    // Any index other than 0 selects RGB888, -1 included.
    const bool rgb565 = rgbInterfaceIndex == 0;
    const QString first = rgb565 ? QStringLiteral("RGB565") : QStringLiteral("RGB888");
    PickerMenu menu;
    if (chipIndex == 3) {
        menu.items = QStringList{first, QStringLiteral("softpng"), QStringLiteral("aRGB4444")};
    } else if (rgb565) {
        menu.items = QStringList{first, "softpng", "aRGB4444", "RGB565_zip", "softpng_zip", "aRGB4444_zip",
                                 "aRGB8565"};
    } else {
        // The RGB888 list has a single blank where the RGB565 list has aRGB4444_zip.
        menu.items = QStringList{first, "softpng", "aRGB4444", "RGB565_zip", "softpng_zip", " ", "aRGB8888",
                                 "aRGB8565"};
    }
    return menu;
}

QString pickFromMenu(QWidget *parent, const PickerMenu &menu)
{
    if (menu.items.isEmpty())
        return QString();
    // The style is made only when a fixed height needs it; otherwise a null style is passed.
    std::unique_ptr<UProxyStyle> style;
    if (menu.fixedHeight > 0)
        style = std::make_unique<UProxyStyle>();  // outlives the menu, which lives inside the call
    const QString picked = pelmora::dialogs::menu(parent, menu.items, menu.fixedHeight, style.get());
    // A placeholder pick answers empty even though it matches an item.
    if (menu.placeholders || picked.isEmpty())
        return QString();
    // Text that was not offered gives the empty text.
    const int at = menu.items.indexOf(picked);
    return at < 0 ? QString() : menu.items.at(at);
}

QString chooseFont(QWidget *parent, const QString &projectDir)
{
    return pickFromMenu(parent, fontMenu(projectDir));
}

QString chooseConstantText(QWidget *parent, const QString &projectDir)
{
    return pickFromMenu(parent, constantTextMenu(projectDir));
}

QString chooseImageFormat(QWidget *parent, int rgbInterfaceIndex, int chipIndex)
{
    return pickFromMenu(parent, imageFormatMenu(rgbInterfaceIndex, chipIndex));
}

}  // namespace kestrune
