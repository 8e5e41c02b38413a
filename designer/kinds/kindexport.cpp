#include "designer/kinds/kindexport.h"

namespace kestrune {

FrameData frameDataOfType(const QString &dataType)
{
    static const struct {
        const char *name;
        FrameData form;
    } types[] = {
        {"char", FrameData::Char},     {"short", FrameData::Short},       {"int", FrameData::Int},
        {"uchar", FrameData::Uchar},   {"ushort", FrameData::Ushort},     {"uint", FrameData::Uint},
        {"longlong", FrameData::Longlong}, {"char_H8", FrameData::Char}, {"uchar_H8", FrameData::Uchar},
    };
    for (const auto &type : types) {
        if (dataType == QLatin1String(type.name))
            return type.form;
    }
    // The bit types live in a 16-bit variable; a name the menu does not offer is sent the
    // same way rather than with whatever type an earlier row used.
    return FrameData::Short;
}

FrameData frameDataOfEncoding(int encoding)
{
    switch (encoding) {
    case 0:
    case 4:
        return FrameData::TextGb2312;
    case 2:
        return FrameData::TextBig5;
    case 3:
    case 6:
        return FrameData::TextUtf16Be;
    default:
        return FrameData::TextGbk;
    }
}

}  // namespace kestrune
