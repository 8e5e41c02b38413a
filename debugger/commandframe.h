#pragma once
// Command frames of the debugger: header word, command text syntax, frame builder,
// CRC-16/MODBUS and the hex texts that the send and receive paths share.
//
// A frame is: header (low byte of the header word first), length byte (payload and
// CRC bytes, modulo 256), payload, CRC-16/MODBUS of the payload (low byte first).

#include "shared/crc16.h"
#include "shared/textcodec.h"

#include <QByteArray>
#include <QString>

namespace talquist {

// Every frame, payload and digit run fits an area of this many bytes.
constexpr int kFrameAreaSize = 4096;

// The header word whose low byte is 5A and high byte A5: the default header text
// "0x5A,0xA5", and the fallback when a header text cannot be read.
constexpr int kDefaultHeaderWord = 0xA55A;

// Value of two hex digit characters; a first non-digit counts as 0, a second
// non-digit makes the whole result 0.
using pelmora::hexPairToByte;

using pelmora::crc16Modbus;

// CRC-16/MODBUS of the bytes that consecutive character pairs of text write;
// 0xFFFF for fewer than two characters. A last unpaired character is ignored.
quint16 crc16ModbusOfHexText(const QString &text);

// Upper-case hex digits, left-padded with '0' to width; longer values are not cut.
QString zeroPaddedHex(qulonglong value, int width);

// Two upper-case hex digits and one blank per byte ("05 A0 ").
QString bytesToHexText(const char *bytes, int count);
QString bytesToHexText(const QByteArray &bytes);

// The bytes a hex text (as bytesToHexText writes it) stands for.
QByteArray hexTextToBytes(const QString &text);

// Reads a header text such as "0x5A,0xA5". ok is false when the text is longer than
// 9 bytes or holds fewer than 8 hex digits and x's; the word is then kDefaultHeaderWord.
struct HeaderWord {
    int word = kDefaultHeaderWord;
    bool ok = true;
};
HeaderWord parseHeaderWord(const QString &text);

// The two header bytes as hex text without the trailing blank ("5A A5").
QString headerTextOf(int headerWord);

struct FrameOptions {
    int headerWord = kDefaultHeaderWord;
    bool crc = false;
    bool noHeader = false;
    bool noLength = false;
};

enum class FrameProblem {
    None,
    NothingToSend,  // odd digit group, empty payload, only a comment
    TooLong,        // a digit run, the payload or the frame would pass kFrameAreaSize bytes
};

// Builds the frame that a command text describes into *out and returns its length;
// 0 when no frame is built, *problem (if given) saying why.
int buildCommandFrame(const QString &text, const FrameOptions &options, QByteArray *out,
                      FrameProblem *problem = nullptr);

// The text with every blank removed, except blanks inside double quotes.
QString removeBlanksOutsideQuotes(const QString &text);

}  // namespace talquist
