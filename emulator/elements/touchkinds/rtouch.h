#pragma once
// rtouch: the ring slider's angle for the value of its variable.

#include "emulator/engine/touchtables.h"

#include <QtGlobal>

namespace vimbrel::elements {

// The angle of an rtouch table record for its write variable, a signed 16-bit value
// between the record's limits.
quint16 rtouchRecordAngle(const quint8 *record, RtouchAngleFor use);

}  // namespace vimbrel::elements
