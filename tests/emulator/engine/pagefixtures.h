#pragma once
// Images with several pages for the page, system-variable and frame-loop tests: each page
// picture a plain RGB565 colour, optionally smaller than the screen (a pop-up page), and
// language preset blocks. A recorder fills every element hook with one that logs its call.

#include "emulator/engine/engineruntime.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace vimbrel::test {

struct FixturePage {
    quint16 colour = 0;
    int width = 64;   // the screen size of the builder
    int height = 48;
    int format = 16;  // plain colour
};

// One preset record of a language: bytes copied from variable address on.
struct FixturePreset {
    quint16 address = 0;
    QByteArray bytes;
};

struct FixtureImage {
    QVector<FixturePage> pages;
    QVector<QVector<FixturePreset>> languages;  // one entry per language
    // The touch list of each page, in page order; when not empty the image gets a page table
    // (pages beyond the vector, and empty entries, have no lists) and an empty vice table.
    QVector<QByteArray> touchLists;
    int colourFormat = 0;
    int startPage = 0;
    int modelIndex = 0;
    bool autoDimming = false;
    int dimmingHoldSeconds = 0;
    int backlightSleep = 0;
    int volume = 0;
};

QByteArray buildFixtureImage(const FixtureImage &fixture);

// Page colours (RGB565).
constexpr quint16 kRed = 0xF800;
constexpr quint16 kGreen = 0x07E0;
constexpr quint16 kBlue = 0x001F;
constexpr quint16 kWhite = 0xFFFF;

// Red, green and blue screens, then a 16x8 white pop-up page.
FixtureImage threePagesAndAPopup();

// The colour of a pixel of a layer, opaque RGB.
QRgb pixelAt(const QImage &image, int x, int y);
// An RGB565 colour as the layers show it.
QRgb rgbOf565(quint16 colour);

// Logs "name(argument)" for every hook call, in order.
class HookRecorder
{
public:
    // Installs a logging hook for every element hook.
    void install();
    QStringList calls;
    int activeInputs = 0;
};

}  // namespace vimbrel::test
