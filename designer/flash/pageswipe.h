#pragma once
// The page's own touch record, first in its touch element list: compiled from the page's
// header line ("Page:" ...) into a swipe record or a sliding page record
// (shared/swiperecord.h).

#include <QString>
#include <QtGlobal>

namespace kestrune {

class StorageLog;

// Parses the header line (logging its picture, colour and user name) and writes the record
// into out (room for pelmora::swiperecord::kMaxSize bytes). A link's page is the number its
// name carries (no digits: no link); the swipe record's slots follow the screen rotation.
// Returns 23 for a sliding page, 19 for a swipe record, 0 when no link names a page.
int compilePageSwipeRecord(uchar *out, const QString &line, int rotation, StorageLog &log);

}  // namespace kestrune
