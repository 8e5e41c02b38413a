#pragma once
// Reading one entry of the page list: "Page" id4 ":" background ";" name ";" colour ";".

#include <QString>

namespace kestrune {

struct PageInfo {
    int pageId = -1;
    QString pageImage;
    QString pageColor;
    QString name;
};

// The four values of a page list line. A background holding "RGBColor" is the page's
// colour (cut to start at "RGB"), anything else its picture; the name defaults to the
// background and the colour to "RGBColor(0,0,0)". A line without ":" gives the page
// number -1, its fields read from its start.
PageInfo parsePageInfoLine(const QString &line);

}  // namespace kestrune
