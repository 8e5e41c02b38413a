#pragma once
// The items of a rotary encoder: the text of one item (`encoderItem`), its control mode,
// the records that the four mode parsers fill from it and the compiled form of each mode.
// An item is "NULL" or the mode digit, a separator and the mode's fields separated by ",":
//   1 (19 fields): pageGoto, eight (address, value) pairs, reportToHost
//   2 (8 fields):  writeAddr, minValue, maxValue, adjStep, gradation, loop, reportToHost
//   3 (6 fields):  writeAddr, minValue, maxValue, adjStep, reportToHost
//   4 (57 fields): single press (page, report, pairs), double press (page, time gap,
//                  report, pairs), long press (page, duration, report, pairs)
// An address that is missing or empty reads as 0xFFFF, the address of no write.

#include <QByteArray>
#include <QString>

#include <array>

namespace kestrune {

// Eight (address, value) pairs of an action.
using EncoderPairs = std::array<quint16, 8>;

struct EncoderMode1Item {
    quint16 controlMode = 0;
    EncoderPairs writeAddrs{};
    EncoderPairs writeValues{};
    QString pageGoto;
    QString reportToHost;
};

struct EncoderMode2Item {
    quint16 controlMode = 0;
    quint16 writeAddr = 0;
    qint16 minValue = 0;
    qint16 maxValue = 0;
    qint16 adjStep = 0;
    QString gradation;
    QString loop;
    QString reportToHost;
};

struct EncoderMode3Item {
    quint16 controlMode = 0;
    quint16 writeAddr = 0;
    qint16 minValue = 0;
    qint16 maxValue = 0;
    qint16 adjStep = 0;
    QString reportToHost;
};

struct EncoderMode4Item {
    quint16 controlMode = 0;
    quint8 doubleClickTimeGap = 0;  // 50 ms units
    quint8 longPressDuration = 0;   // 50 ms units
    EncoderPairs singleClickAddrs{}, singleClickValues{};
    EncoderPairs doubleClickAddrs{}, doubleClickValues{};
    EncoderPairs longPressAddrs{}, longPressValues{};
    QString singleClickPageGoto, singleClickReport;
    QString doubleClickPageGoto, doubleClickReport;
    QString longPressPageGoto, longPressReport;
};

// The control mode of an item text: 1 to 4 for a text of more than four UTF-8 bytes that
// begins with that digit; 0 ("NULL", no item) for every other text.
int encoder_itemMode(const QString &item);

// Each parser reads the text in its mode's field order. controlMode is the text's first
// digit; a first character that is no digit 0-4 gives an empty record (controlMode 0).
// Missing fields read empty. Never fails.
EncoderMode1Item encoder_parseItemMode1(const QString &item);
EncoderMode2Item encoder_parseItemMode2(const QString &item);
EncoderMode3Item encoder_parseItemMode3(const QString &item);
EncoderMode4Item encoder_parseItemMode4(const QString &item);

// The compiled item: the mode byte with its report bits, the count of the bytes after the
// first two, then the mode's fields (36, 12, 10 or 106 bytes); empty for an item of mode 0.
QByteArray encoder_compiledItem(const QString &item);

}  // namespace kestrune
