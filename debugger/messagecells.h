#pragma once
// Cuts the hex text of one frame into the columns of the Message table.

#include <QString>

namespace talquist {

struct FrameCells {
    QString header;  // column 1
    QString length;  // column 2
    QString cmd;     // column 3
    QString addr;    // column 4, without blanks; empty for frames of fewer than 8 bytes
    QString data;    // column 5
    QString crc;     // column 6; empty while the CRC is off (the data column then holds it)
};

FrameCells cutFrameText(const QString &text, bool crcEnabled);

// True for an empty text and for one that holds only '0' and blanks (HID report padding).
bool isZeroPadding(const QString &text);

}  // namespace talquist
