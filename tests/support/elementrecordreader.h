#pragma once
// The tests' checked walk of a compiled element list: a record is read only when it lies
// whole in the data. The header is read as the emulator reads it (displayRecordAt,
// touchRecordAt, viceRecordAt in shared/elementrecords.h); the emulator itself walks a cut
// record too, its bytes beyond the list reading 0.

#include "shared/elementrecords.h"

#include <QByteArray>

namespace pelmora::elements {

// Each reads the element at data[offset]; false when it does not lie whole in the data (a
// vice element also when its length byte is below 2, the owner id it carries).
bool readDisplayElement(const QByteArray &data, int offset, DisplayView *view);
bool readTouchElement(const QByteArray &data, int offset, TouchView *view);
bool readViceElement(const QByteArray &data, int offset, ViceView *view);

}  // namespace pelmora::elements
