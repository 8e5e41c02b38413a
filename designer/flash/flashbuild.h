#pragma once
// The build driver: turns the open project into "Pelmora_Flash.bin" in a fixed order of
// steps (folders, settings block, overlap update, page parts, command list, the placed
// parts, assembly, size check, logs, clean-up). Any failed write, read or size check
// fails the build: no image is reported as ready and the hand-over file is removed.

#include "designer/flash/buildstate.h"

#include <functional>

namespace kestrune {

// The part builders in image order, which the driver runs. The page and vice page parts
// are built by the page steps; the others by their entries. A build's options may
// replace an entry (BuildOptions::replacedParts).
const QVector<PartBuilder> &partBuilders();

struct BuildResult {
    bool ok = false;
    QString imagePath;
    qint64 imageSize = 0;
    QStringList failures;
    // The flash block size in KB the build placed its parts by (the window keeps it as the
    // project's block size).
    int flashBlockSizeKB = 0;
    // The material address table the build placed and stored (the window shows it).
    MaterialAddressTable materialTable;
};

// Runs every step. The build reads only the state's input and options and writes no
// designer-wide value: it may run on another thread while the window goes on. Shows "Pelmora_Flash.bin is ready!" (title "Note") and writes the
// hand-over file only for a complete image; a failed build shows what failed (title
// "Warning").
BuildResult makeFlashBin(BuildState &state);

// The build options from the project settings.
struct ProjectSettings;
BuildOptions buildOptionsFrom(const ProjectSettings &settings);

}  // namespace kestrune
