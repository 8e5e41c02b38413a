#pragma once
// The packed text file layout and the CRC-32 that the designer uses for it, for whole
// files and for the flash image's settings block. The constants below are this suite's
// own choice; every writer and checker of these files takes them from here.
//
// Layout (little-endian):
//   0  6  signature: packedSignatureLetters, then defaultProjectKey (u32)
//   6  4  u32 text length L (UTF-8 bytes)
//  10  4  u32 CRC-32 of the file, taken with crcTemplateWord in bytes 6-9 and the
//         project stamp in bytes 10-13
//  14  2  0x0D 0x0A
//  16  L  the text rotated left by one nibble

#include <QByteArray>
#include <QtGlobal>

namespace pelmora {

// Two fixed letters at the start of every packed text file.
inline constexpr char packedSignatureLetters[2] = {'K', 'P'};
// The default project key: bytes 2-5 of the signature, the default project stamp and
// the default user key of the project settings ("0x5E17A9C3").
inline constexpr quint32 defaultProjectKey = 0x5E17A9C3u;
// Stands in place of the length while a packed file's CRC-32 is taken (and in the flash
// image's settings block).
inline constexpr quint32 crcTemplateWord = 0x3C6EF372u;

inline constexpr int packedHeaderSize = 16;

// Reflected CRC-32, polynomial 0xEDB88320, carried on from crc (0 to start), no final
// inversion: "123456789" gives 0x2DFD2D88.
quint32 crc32Update(quint32 crc, const char *data, qint64 size);
inline quint32 crc32(const QByteArray &data) { return crc32Update(0, data.constData(), data.size()); }
// The CRC of A followed by B from the CRCs of A and of B (each from 0) and B's length.
quint32 crc32Combine(quint32 crcA, quint32 crcB, qint64 lengthB);

// Rotates the bytes left by one nibble (byte i = low(b[i]) << 4 | high(b[i+1]), wrapping).
QByteArray rotateNibblesLeft(const QByteArray &text);
// Undoes the rotation over the first n bytes of stored; text byte 0 takes its high nibble
// from the low nibble of wrapByte (the last byte of the file).
QByteArray rotateNibblesRight(const char *stored, int n, char wrapByte);

// A whole packed file for the UTF-8 text under the stamp; *crc receives its CRC.
QByteArray packText(const QByteArray &utf8, quint32 stamp, quint32 *crc = nullptr);

enum class PackedCheck { NotPacked = 0, Valid = 1, OtherStamp = 2 };
// 1 when the bytes form a packed file whose CRC matches under stamp, 2 when the CRC does
// not match but bytes 2-5 hold the default key, 0 otherwise (16 bytes or fewer too).
PackedCheck checkPackedBytes(const QByteArray &file, quint32 stamp);

}  // namespace pelmora
