#pragma once
// Splitting one line of a page's multi-language CSV into the texts of its languages.

#include <QString>
#include <QStringList>

namespace kestrune {

// The decoded text ("*Hex:" texts decoded, others unchanged) of every non-empty field from
// the fourth on; fields end at "," or a zero byte. A field of any length is taken whole.
QStringList splitHexList(const QString &line);

}  // namespace kestrune
