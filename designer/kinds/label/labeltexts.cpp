/*
 * Looks up one row of the project's constant-text table by its number and copies it into a label
 * record, then sets the record's glyph size and encoding from its font. label_takeConstantText
 * calls label_takeFontOf last, so a font id just taken from the row decides the sizes.
 */
#include "designer/kinds/label/labeltexts.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/kinds/label/label.h"

namespace kestrune {

ConstantTextEntry label_constantTextsOf(const QString &number)
{
    return findConstantText(projectDir + QStringLiteral("Constant_text.csv"), csvFieldNumber(number));
}

void label_takeFontOf(LabelRecord &r)
{
    const FontFileInfo font = fontInfoById(r.fontID);
    // The sizes are kept only when the encoding is 5 and the width is not positive, which is the
    // case of a font id without a file.
    if (font.encoding != 5 || font.width > 0) {
        r.fontWidth = quint16(font.width);
        r.fontHeight = quint16(font.height);
    }
    r.encoding = font.encoding;
}

void label_takeConstantText(LabelRecord &r, const ConstantTextEntry &entry)
{
    r.defaultText = entry.text;
    if (entry.found) {
        r.fontColor = entry.colour;
        r.fontID = entry.fontId;
        r.Constant_Num = entry.number;
    }
    label_takeFontOf(r);
}

}  // namespace kestrune
