#pragma once
// Placement and assembly of the flash image: the material-address placement of the seven
// parts behind the page parts, the header block, the part files and their paddings put
// together in "Pelmora_Flash.tmp" with every size checked against the directory, the
// flash-size check, and the final "Pelmora_Flash.bin" with its length and CRC fields.

#include "designer/build/buildstate.h"

namespace kestrune {

// The index of a placed slot (Font .. ConstantText) in the material table; -1 for the page parts.
int placedIndex(pelmora::flash::PartSlot slot);

// Before the Font part: sets up material-address mode and rounds the start up to a block.
void beginPlacement(BuildState &state);
// After a placed part: its EndAddr and padding in material-address mode.
void placePart(BuildState &state, pelmora::flash::PartSlot slot);

// The header block: directory, settings block, pinyin table, initial variable memory.
QByteArray headerBlock(const BuildState &state, const QByteArray &pinyinTable);

// Writes "Pelmora_Flash.tmp" and from it "Pelmora_Flash.bin"; false after state.fail.
// *imageSize receives the image's size.
bool assembleImage(BuildState &state, const QByteArray &pinyinTable, qint64 *imageSize);

// 2^(index + 1) MiB.
qint64 flashSizeLimit(int flashSizeIndex);

}  // namespace kestrune
