#pragma once
// An SVG picture that shows another picture file by its absolute path (an <image> naming
// it). Qt's SVG image plugin, handed such a file, opens the picture it names and draws it: a
// test puts one where a program reads a picture and watches the named picture
// (openwatch.h).

#include <QByteArray>
#include <QImageReader>
#include <QString>

namespace pelmora::test {

// Without Qt's SVG image plugin no reader would open an SVG's picture anyway: a test showing
// that SVGs are not read would pass on any reader. Such a test asserts the plugin first:
//
//     QVERIFY2(pelmora::test::svgPluginInstalled(), pelmora::test::kSvgPluginMissing);
inline bool svgPluginInstalled()
{
    return QImageReader::supportedImageFormats().contains("svg");
}
inline constexpr const char *kSvgPluginMissing =
    "Qt's SVG image plugin is missing (Debian package libqt5svg5): this test could not tell a reader that "
    "reads SVG pictures from one that does not";

inline QByteArray svgShowingPicture(const QString &picturePath, int width = 8, int height = 8)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                          " width=\"%1\" height=\"%2\"><image x=\"0\" y=\"0\" width=\"%1\" height=\"%2\""
                          " xlink:href=\"%3\"/></svg>\n")
        .arg(width)
        .arg(height)
        .arg(picturePath.toHtmlEscaped())
        .toUtf8();
}

}  // namespace pelmora::test
