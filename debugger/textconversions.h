#pragma once
// Text <-> hex byte text of command data in the direct editor's three encodings:
// 0 GB2312, 1 GBK, 2 UTF-16 code units (high byte first); any other mode is GBK.

#include <QString>

namespace talquist {

QString encodeTextAsHex(const QString &text, int mode);
QString decodeHexAsText(const QString &hex, int mode);

}  // namespace talquist
