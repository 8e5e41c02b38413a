#pragma once
// The pickers of resources and formats that some property rows open: a font file of the
// project, a constant text number, a picture format for the project's chip and colour
// interface (the page picker is choosePage of the option menus). Each list is built anew at every call from what the
// project holds then, so tests can read the menu before it is shown.

#include <QStringList>

class QWidget;

namespace kestrune {

// What a picker offers: the menu items in order, and whether they are only placeholders
// (nothing to pick, so every pick answers the empty text). A height above 0 fixes the
// menu's height and lets it scroll.
struct PickerMenu {
    QStringList items;
    bool placeholders = false;
    int fixedHeight = 0;
};

// The height of the constant-text menu, which scrolls when its items do not fit.
inline constexpr int constantTextMenuHeight = 800;

// The font files below projectDir + "FontBin/" (paths relative to it, in walk order), or
// the placeholders "NoFont1", "NoFont2".
PickerMenu fontMenu(const QString &projectDir);
// The first field of every line of projectDir + "Constant_text.csv" in an 800-pixel
// scrolling menu, or the placeholders "NoConstant_Num1", "NoConstant_Num2".
PickerMenu constantTextMenu(const QString &projectDir);
// The picture formats for the colour interface (index 0 RGB565, else RGB888) and the chip
// (index 3, RV305, offers three formats).
PickerMenu imageFormatMenu(int rgbInterfaceIndex, int chipIndex);

// Shows the menu through the dialog seam and answers the first item equal to the picked
// text, case-sensitively; the empty text when dismissed, for placeholders and for an
// empty list (then nothing is shown).
QString pickFromMenu(QWidget *parent, const PickerMenu &menu);

// The pickers as the row editors call them: the menu of the moment, its answer.
QString chooseFont(QWidget *parent, const QString &projectDir);
QString chooseConstantText(QWidget *parent, const QString &projectDir);
QString chooseImageFormat(QWidget *parent, int rgbInterfaceIndex, int chipIndex);

}  // namespace kestrune
