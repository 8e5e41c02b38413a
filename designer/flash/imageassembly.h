#pragma once
// Placement and assembly of the flash image: the material-address placement of the seven
// parts behind the page parts, the header block, and the image put together from the
// header, the parts and their paddings, with its length and CRC fields.

#include "designer/flash/buildstate.h"

namespace kestrune {

// The index of a placed slot (Font .. ConstantText) in the material table; -1 for the page parts.
int placedIndex(pelmora::flash::PartSlot slot);

// Before the Font part: sets up material-address mode and rounds the start up to a block.
void beginPlacement(BuildState &state);
// After a placed part: its EndAddr and padding in material-address mode. An end (kept or
// new) beyond the flash size fails the build (state.fail) and returns false.
bool placePart(BuildState &state, pelmora::flash::PartSlot slot);

// The material address table of this build: the box and reserved lengths it ran with,
// the starts, sizes and ends it placed. Written to "Addr_Info.txt" (which takes the saved
// values) when the build has not failed; "Fail to create " + path (title "Warning") when
// it cannot be written, and the build goes on.
MaterialAddressTable writeMaterialTable(BuildState &state);

// The header block: directory, settings block, pinyin table, initial variable memory.
QByteArray headerBlock(const BuildState &state, const QByteArray &pinyinTable);

// Removes the image files of an earlier build from the project folder ("Pelmora_Flash.bin",
// its temporary and its older form).
void removeImageFiles(const QString &projectDir);

// Puts the header block, the parts (their bytes as the builders wrote them) and the
// paddings together with every part's place and size checked against the directory,
// writes the length and CRC fields, and writes the image once: to "Pelmora_Flash.tmp",
// which becomes "Pelmora_Flash.bin" when it is whole. False after state.fail; *imageSize
// receives the image's size.
bool assembleImage(BuildState &state, const QByteArray &pinyinTable, qint64 *imageSize);

// 2^(index + 1) MiB.
qint64 flashSizeLimit(int flashSizeIndex);

}  // namespace kestrune
