/*
 * Parses encoder item texts into their mode records and compiles them into the bytes of the
 * encoder record. encoder_compiledItem picks the mode with encoder_itemMode, parses the text with
 * that mode's parser, and starts a zeroed buffer with the mode and length through itemBytes. It
 * then writes the action or adjust fields into that buffer. ItemFields splits an item into its
 * fields and hands them out in order, so each parser's reads must follow the mode's field order.
 */
#include "designer/kinds/encoder/encoderitems.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "shared/kindrecords.h"

#include <QVector>

namespace kestrune {

namespace f = pelmora::records::encoder;
using pelmora::records::putField;

namespace {

const QString kEnable = QStringLiteral("Enable");
const QString kDisable = QStringLiteral("Disable");

// The fields of an item after its mode digit and the separator that follows it; each field
// ends at "," or ";". `mode` is the digit, or -1 when the text does not begin with 0-4.
struct ItemFields {
    int mode = -1;
    QVector<QByteArray> fields;
    int next = 0;

    explicit ItemFields(const QString &item)
    {
        // A leading 0 is accepted here, though encoder_itemMode counts it as no item.
        if (item.isEmpty() || item.at(0) < QLatin1Char('0') || item.at(0) > QLatin1Char('4'))
            return;
        mode = item.at(0).unicode() - '0';
        // The separator is passed over whatever character it is.
        int start = 1;
        if (start < item.size())
            start += item.at(start).isHighSurrogate() && start + 1 < item.size() ? 2 : 1;
        const QByteArray bytes = item.mid(start).toUtf8();
        int from = 0;
        // Running i up to the size appends the last field, too. For example, the rest "p,5" gives
        // "p" and "5", and an empty rest gives one empty field.
        for (int i = 0; i <= bytes.size(); ++i) {
            if (i == bytes.size() || bytes.at(i) == ',' || bytes.at(i) == ';') {
                fields.append(bytes.mid(from, i - from));
                from = i + 1;
            }
        }
    }
    bool valid() const { return mode >= 0; }
    // The next field; empty beyond the last.
    QByteArray take() { return next < fields.size() ? fields.at(next++) : QByteArray(); }
    QString text() { return QString::fromUtf8(take()); }
    // An address: 0xFFFF (no write) when missing or empty.
    quint16 address()
    {
        const QByteArray field = take();
        // For example, "" or a missing field gives 0xFFFF, while "12A" is parsed as hex.
        return field.isEmpty() ? quint16(0xFFFF) : quint16(parseHexField(QString::fromUtf8(field)));
    }
    quint16 hexValue() { return quint16(parseHexField(text())); }
    qint16 signedValue() { return qint16(signedDigitsValue(take())); }
    // Only the low byte is kept, so 300 gives 44.
    quint8 digitsByte() { return quint8(digitsToInt(text()) & 0xFF); }
    // Only the exact text "Enable" counts, and a missing field reads as Disable.
    QString report() { return take() == "Enable" ? kEnable : kDisable; }
    void pairs(EncoderPairs &addrs, EncoderPairs &values)
    {
        // The fields alternate between address and value for eight pairs, consuming sixteen
        // fields.
        for (size_t i = 0; i < addrs.size(); ++i) {
            addrs[i] = address();
            values[i] = hexValue();
        }
    }
};

void putAction(uchar *at, const QString &page, const EncoderPairs &addrs, const EncoderPairs &values)
{
    // The page text is stored as the word that pageIdWord gives it, followed by the eight indexed
    // pairs.
    putField(at, f::actionPage, pageIdWord(page));
    for (int i = 0; i < f::kActionPairs; ++i) {
        putField(at, f::actionAddr, addrs[size_t(i)], i);
        putField(at, f::actionValue, values[size_t(i)], i);
    }
}

quint32 bitIf(bool on, int bit) { return on ? quint32(bit) : 0u; }

QByteArray itemBytes(int mode, quint32 reportBits)
{
    // The buffer starts zeroed, so every field a mode does not write stays 0.
    QByteArray bytes(2 + f::kItemLength[mode], '\0');
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    // The report bits are ORed into the same field as the mode number.
    putField(p, f::itemMode, quint32(mode) | reportBits);
    putField(p, f::itemLength, quint32(f::kItemLength[mode]));
    return bytes;
}

void putAdjust(uchar *p, quint16 writeAddr, qint16 maxValue, qint16 minValue, qint16 step)
{
    putField(p, f::adjWriteAddr, writeAddr);
    // The signed values are stored as their 16-bit pattern, so -5 is written as 0xFFFB.
    putField(p, f::adjMaxValue, quint16(maxValue));
    putField(p, f::adjMinValue, quint16(minValue));
    putField(p, f::adjStep, quint16(step));
}

}  // namespace

int encoder_itemMode(const QString &item)
{
    // "NULL" and any other text of four UTF-8 bytes or fewer count as mode 0.
    if (item.toUtf8().size() <= 4)
        return 0;
    const QChar first = item.at(0);
    // A longer text beginning with 0 or with a non-digit is also mode 0.
    return first >= QLatin1Char('1') && first <= QLatin1Char('4') ? first.unicode() - '0' : 0;
}

EncoderMode1Item encoder_parseItemMode1(const QString &item)
{
    EncoderMode1Item r;
    ItemFields in(item);
    // An invalid first character returns the default record, so controlMode stays 0.
    if (!in.valid())
        return r;
    r.controlMode = quint16(in.mode);
    r.pageGoto = in.text();
    // The page field comes first, then the sixteen pair fields, then the report flag.
    in.pairs(r.writeAddrs, r.writeValues);
    r.reportToHost = in.report();
    return r;
}

EncoderMode2Item encoder_parseItemMode2(const QString &item)
{
    EncoderMode2Item r;
    ItemFields in(item);
    if (!in.valid())
        return r;
    r.controlMode = quint16(in.mode);
    r.writeAddr = in.address();
    // In the text the minimum comes before the maximum, while putAdjust takes them in the other
    // order.
    r.minValue = in.signedValue();
    r.maxValue = in.signedValue();
    r.adjStep = in.signedValue();
    r.gradation = in.text();
    r.loop = in.text();
    r.reportToHost = in.report();
    return r;
}

EncoderMode3Item encoder_parseItemMode3(const QString &item)
{
    EncoderMode3Item r;
    ItemFields in(item);
    if (!in.valid())
        return r;
    r.controlMode = quint16(in.mode);
    r.writeAddr = in.address();
    r.minValue = in.signedValue();
    r.maxValue = in.signedValue();
    r.adjStep = in.signedValue();
    r.reportToHost = in.report();
    return r;
}

EncoderMode4Item encoder_parseItemMode4(const QString &item)
{
    EncoderMode4Item r;
    ItemFields in(item);
    if (!in.valid())
        return r;
    r.controlMode = quint16(in.mode);
    // Each press is read in turn: its page, then the time gap or duration byte for the double and
    // long presses, then its report and its pairs.
    r.singleClickPageGoto = in.text();
    r.singleClickReport = in.text();
    in.pairs(r.singleClickAddrs, r.singleClickValues);
    r.doubleClickPageGoto = in.text();
    r.doubleClickTimeGap = in.digitsByte();
    r.doubleClickReport = in.text();
    in.pairs(r.doubleClickAddrs, r.doubleClickValues);
    r.longPressPageGoto = in.text();
    r.longPressDuration = in.digitsByte();
    r.longPressReport = in.text();
    in.pairs(r.longPressAddrs, r.longPressValues);
    return r;
}

QByteArray encoder_compiledItem(const QString &item)
{
    // Only the mode digit chooses the branch, and the matching parser reads the fields again from
    // the start.
    const int mode = encoder_itemMode(item);
    switch (mode) {
    case 1: {
        const EncoderMode1Item r = encoder_parseItemMode1(item);
        QByteArray bytes = itemBytes(mode, bitIf(r.reportToHost == kEnable, f::kReportBit));
        putAction(reinterpret_cast<uchar *>(bytes.data()) + f::kSingleAction, r.pageGoto, r.writeAddrs,
                  r.writeValues);
        return bytes;
    }
    case 2: {
        const EncoderMode2Item r = encoder_parseItemMode2(item);
        QByteArray bytes = itemBytes(mode, bitIf(r.reportToHost == kEnable, f::kReportBit));
        auto *p = reinterpret_cast<uchar *>(bytes.data());
        putAdjust(p, r.writeAddr, r.maxValue, r.minValue, r.adjStep);
        // Only "+" sets gradation, and only "Enable" sets loop; any other text writes 0.
        putField(p, f::gradation, r.gradation == QLatin1String("+") ? 1 : 0);
        putField(p, f::loop, r.loop == kEnable ? 1 : 0);
        return bytes;
    }
    case 3: {
        const EncoderMode3Item r = encoder_parseItemMode3(item);
        QByteArray bytes = itemBytes(mode, bitIf(r.reportToHost == kEnable, f::kReportBit));
        putAdjust(reinterpret_cast<uchar *>(bytes.data()), r.writeAddr, r.maxValue, r.minValue, r.adjStep);
        return bytes;
    }
    case 4: {
        const EncoderMode4Item r = encoder_parseItemMode4(item);
        // Each of the three presses has its own report bit, all in the mode field.
        QByteArray bytes = itemBytes(mode, bitIf(r.singleClickReport == kEnable, f::kReportBit)
                                               | bitIf(r.doubleClickReport == kEnable, f::kDoubleReportBit)
                                               | bitIf(r.longPressReport == kEnable, f::kLongReportBit));
        auto *p = reinterpret_cast<uchar *>(bytes.data());
        putAction(p + f::kSingleAction, r.singleClickPageGoto, r.singleClickAddrs, r.singleClickValues);
        putField(p, f::doubleClickTimeGap, r.doubleClickTimeGap);
        putAction(p + f::kDoubleAction, r.doubleClickPageGoto, r.doubleClickAddrs, r.doubleClickValues);
        putField(p, f::longPressDuration, r.longPressDuration);
        putAction(p + f::kLongAction, r.longPressPageGoto, r.longPressAddrs, r.longPressValues);
        return bytes;
    }
    default:
        // Mode 0 compiles to nothing, so encoder_compilePage adds no bytes for this place.
        return QByteArray();
    }
}

}  // namespace kestrune
