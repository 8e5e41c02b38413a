/*
 * Cuts a frame's hex text into table columns by inserting '/' marks at fixed character positions
 * and splitting on them; isZeroPadding recognises report padding.
 */
#include "debugger/messagecells.h"

#include <QStringList>

namespace talquist {

namespace {

void insertCut(QString *text, int position)
{
    (*text).insert(qBound(0, position, text->size()), QLatin1Char('/'));
}

}  // namespace

FrameCells cutFrameText(const QString &text, bool crcEnabled)
{
    // Each byte takes three characters, so more than 21 characters means at least 8 bytes; only
    // such frames get an address column.
    const bool longText = text.size() > 21;
    QString cut = text;
    insertCut(&cut, 5);
    insertCut(&cut, 9);
    insertCut(&cut, 13);
    if (longText)
        insertCut(&cut, 20);
    // The last mark splits off the final six characters, the two CRC bytes; with the CRC off they
    // are joined back onto the data.
    insertCut(&cut, cut.size() - 6);
    const QStringList pieces = cut.split(QLatin1Char('/'));
    // Missing pieces become empty strings, so a short text leaves the later columns blank.
    const auto piece = [&](int i) { return i < pieces.size() ? pieces.at(i) : QString(); };

    FrameCells cells;
    cells.header = piece(0);
    cells.length = piece(1);
    cells.cmd = piece(2);
    int next = 3;
    if (longText) {
        cells.addr = piece(3);
        cells.addr.remove(QLatin1Char(' '));
        next = 4;
    }
    if (crcEnabled) {
        cells.data = piece(next);
        cells.crc = piece(next + 1);
    } else {
        cells.data = piece(next) + piece(next + 1);
    }
    return cells;
}

bool isZeroPadding(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('0') && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

}  // namespace talquist
