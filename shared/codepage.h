#pragma once
// Conversion between the Chinese code pages, written over Qt's codecs so that the
// process-wide locale codec is never touched.

#include <QByteArray>

namespace pelmora {

// Bytes of code page 936 (GB2312/GBK) to code page 950 (BIG5). Each character that
// BIG5 cannot hold becomes one "?". Bytes that do not decode in 936 become "?" too.
QByteArray convertCp936To950(const QByteArray &text);
// The other way: BIG5 bytes to GBK, "?" for what GBK cannot hold or what does not decode.
QByteArray convertCp950To936(const QByteArray &text);

}  // namespace pelmora
