#pragma once
// The start of a benchmark's generated project: the designer's project folder set to
// folder (project file Bench.uiprj), its Plugin, FontBin and Picture folders, and a
// 24-pixel ASCII font made by the font maker as font 0.

#include "designer/common/designerstate.h"
#include "tools/fontmaker/fontmaking.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QString>

inline void startBenchProject(const QString &folder)
{
    kestrune::projectDir = folder + QLatin1Char('/');
    kestrune::projectFilePath = folder + QStringLiteral("/Bench.uiprj");
    for (const char *sub : {"Plugin", "FontBin", "Picture"})
        QDir(folder).mkpath(QLatin1String(sub));
    glyvar::FontRequest request;
    request.font = QFont(QStringLiteral("DejaVu Sans"));
    request.font.setPixelSize(18);
    request.settings.width = 24;
    request.settings.height = 24;
    QFile font(folder + QStringLiteral("/FontBin/00_Font24.bin"));
    if (font.open(QIODevice::WriteOnly))
        font.write(glyvar::makeAsciiFont(request));
}
