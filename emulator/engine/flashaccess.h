#pragma once
// The engine's only road to the flash image, and the start-up readers that turn its
// directory and settings block into engine state. The image is untrusted: a read that
// reaches outside it gives zeros for the bytes outside, and callers that need a whole
// structure ask flashSpanInside first and draw nothing when it is not wholly there.

#include "emulator/engine/enginestate.h"
#include "shared/flashimage.h"

#include <QtGlobal>

namespace vimbrel {

// Copies length bytes from the flash address to destination; bytes outside the image are 0.
void flashRead(void *destination, quint32 address, qint32 length);
// The same under the name the picture decoders use for their block reads.
void flashReadBlock(void *destination, quint32 address, qint32 length);

quint8 flashU8(quint64 address);
quint16 flashU16(quint64 address);   // little-endian
quint32 flashU32(quint64 address);
// True when [address, address + length) lies wholly in the image.
bool flashSpanInside(quint64 address, quint64 length);
// Pointer to image byte address when [address, address + length) lies in it, else null.
const quint8 *flashPointer(quint64 address, quint64 length);

// Reads directory words 0-13 and 16-25 (words 14 and 15 are skipped).
void readFlashDirectory();
// The engine's first step: directory, settings block, initial variables, shadow copy.
void loadDeviceConfig();
// True when the image holds both screen size fields of its settings block and neither is 0.
bool imageGivesScreenSize();
// False when a screen size field of the settings block is above the largest panel side
// (loadDeviceConfig cuts such a side to it).
bool imagePanelFits();

// Picture descriptor at a flash address (12 bytes; zeros where outside the image).
PictureDescriptor readPictureDescriptor(quint64 address);
// Entry `page` of the page picture table (directory word 8; zeros where outside the image).
PictureDescriptor pagePictureDescriptor(quint32 page);
// Icon n of the current language in the icon table (directory words 12 and 13): no picture
// (a default descriptor) when n is negative or not below the icon count.
PictureDescriptor iconDescriptor(qint64 n);
// Entry of the gif or wav table at a flash address (8 bytes; zeros where outside the image).
pelmora::parts::AddressCount readAddressCountEntry(quint64 address);
// Entry of the font or multi-language table at a flash address (8 bytes; zeros where outside
// the image).
pelmora::flash::SpanEntry readSpanTableEntry(quint64 address);
// Head of a constant text record at a flash address (6 bytes; zeros where outside the image).
pelmora::parts::ConstantTextHead readConstantTextRecordHead(quint64 address);

// backlightTable: entry i = 255 - 4i for i 0..62, entry 63 = 0. A brightness above 63
// takes entry 63.
quint16 backlightEntry(int brightness);
void setBacklightPwm(quint8 value);

}  // namespace vimbrel
