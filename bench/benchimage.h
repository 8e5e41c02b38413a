#pragma once
// What Vimbrel's benchmarks share: the head of a flash image for a model-3 panel of one
// language (directory words 0; the caller puts its parts' addresses in), and the median
// time of a piece of work.

#include "shared/flashimage.h"
#include "shared/settingsblock.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

inline QByteArray benchImageHead(int width, int height)
{
    QByteArray head(pelmora::flash::kHeaderSize, '\0');
    pelmora::DeviceSettings settings;
    settings.modelIndex = 3;
    settings.panelWidth = quint16(width);
    settings.panelHeight = quint16(height);
    settings.languageCount = 1;
    const QByteArray block = pelmora::writeSettingsBlock(settings, 0x5E17A9C3u);
    head.replace(pelmora::flash::kConfigBlockOffset, block.size(), block);
    return head;
}

// Median milliseconds of repeats runs of work.
template <typename F>
double medianMilliseconds(int repeats, F work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
