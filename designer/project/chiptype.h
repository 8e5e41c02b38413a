#pragma once
// What choosing a controller chip does to the project settings: which options it offers,
// which it resets, and the two memories that make a chip change reversible (the RGB panel
// timing kept while a chip without it is chosen, the flash type of chips 3 and 4).

#include <QStringList>

namespace kestrune {

struct ProjectSettings;

// The options the chosen chip lets the user change.
struct ChipControls {
    bool flashType = true;
    bool byteSwap = false;
    bool pageImageZip = false;
    bool rotate = true;
    bool tftTiming = true;   // the six porch fields and the five polarity boxes
};

struct ChipMemory {
    int tftTimingDisabled = 0;      // 1 while the timing is cleared for a chip without it
    QStringList savedTftTiming;     // empty or 11: HBPD HFPD HSPW VBPD VFPD VSPW, PCLK HSYNC VSYNC DE BGR
    int flashTypeOfChip3 = 1;       // NorFlash
    int flashTypeOfChip4 = 1;
    ChipControls controls;
};

// Takes the timing into the memory while the fields are live (defaults when it is empty).
void setTftDefaults(const ProjectSettings &settings, ChipMemory &memory);
// Empties and disables the timing.
void disableTftTiming(ProjectSettings &settings, ChipMemory &memory);
// Gives the kept timing back and enables it.
void restoreTftTiming(ProjectSettings &settings, ChipMemory &memory);

// The chip at `index` (0 to 10; another index enables the flash type and changes nothing
// else) was chosen: enables, resets and restores options as that chip asks.
void applyChipType(ProjectSettings &settings, ChipMemory &memory, int index);

// The flash type was set: chips 3 and 4 remember it.
void noteFlashType(const ProjectSettings &settings, ChipMemory &memory);

}  // namespace kestrune
