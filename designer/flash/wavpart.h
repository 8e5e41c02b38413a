#pragma once
// The sound part (WavBin/Wav_all.bin): one (address, length) entry per sound id, then the
// sound files whole in id order.

#include "designer/flash/partbuild.h"

namespace kestrune {

// Directory pair: the start address and the sound count (id of the last listed file + 1).
// No listed file: no part file, count 0. A sound file that cannot be read, or a part
// file that cannot be written, fails the part.
PartResult buildWavAll(const PartContext &context);

}  // namespace kestrune
