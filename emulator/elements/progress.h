#pragma once
// The progress bars: the straight bar (progress, display type 11) uncovers a share of a bar
// picture from one of four edges; the ring (rProgress, display type 12) uncovers the sector of
// a ring picture from straight down, clockwise, to the angle of its value, and can write the
// value beside it in a flash font or in digit icons. Neither keeps state: each show composes
// the element in composeLayer from its pictures and copies it to the screen.

#include <QByteArray>
#include <QImage>
#include <QVector>
#include <QtGlobal>

namespace vimbrel::elements {

void progress_show(quint8 mode, const QByteArray &record);
void rProgress_show(quint8 mode, const QByteArray &record);

// The most characters of a value text (its buffer holds 20 bytes with the closing zero).
constexpr int kGaugeTextLimit = 19;

// The ring's "FontNum" text of a signed value: a negative value shows its whole magnitude
// after "-", a positive one is reduced to integerDigits + decimalDigits digits; the point
// stands before the last decimalDigits digits ("0." and zeros in front when the value has
// fewer). Cut to kGaugeTextLimit characters.
QByteArray gaugeFontText(qint64 value, int integerDigits, int decimalDigits);

// Digit icon offsets of a value (0-9 digits, 10 the point, 11 the minus sign): the minus
// sign first when negative, the integer digits without leading zeros unless leadingZero (at
// least one digit), then the point and exactly decimalDigits digits. Cut to kGaugeTextLimit.
QVector<int> gaugeIconDigits(bool negative, quint64 magnitude, int integerDigits, int decimalDigits,
                             bool leadingZero);

// The ring's angle for a value word: at or below minValue (signed) startAngle, at or above
// maxValue finalAngle, between them the share of the way, in 16 bits.
quint16 rProgressAngle(quint16 value, qint16 minValue, qint16 maxValue, quint16 startAngle, quint16 finalAngle);

// Puts the sector of a ring picture (drawn whole into `ring`) from straight down, clockwise,
// to `angle` over composeLayer at (0, 0); 360 puts the whole ring.
void composeSector(const QImage &ring, int angle);

// A signed value shown beside a ring in composeLayer: numberMode 1 as text in a flash font
// (alignment 0-2 about x), 2 as digit icons from firstIcon, 0 not at all; (x, y) and the box
// are in the layer.
struct GaugeValue {
    qint16 value = 0;
    quint8 numberMode = 0;
    int integerDigits = 0, decimalDigits = 0, alignment = 0;
    quint8 fontID = 0;
    quint32 fontColor = 0;
    int firstIcon = 0;
    int x = 0, y = 0, width = 0, height = 0;
};
void drawGaugeValue(const GaugeValue &value);

}  // namespace vimbrel::elements
