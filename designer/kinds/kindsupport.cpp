/*
 * Shared helpers for widget kinds: they read overlay, lock and number fields from a line reader,
 * bound digit counts, size previews and pictures to the page the canvas shows, store typed initial
 * values high byte first into a parameter area, cut texts to a byte limit at character boundaries,
 * and build edited table lines from model cells. previewSize bounds by shownPageSize, which falls
 * back from the canvas page to the design size and then to a fixed side.
 */
#include "designer/kinds/kindsupport.h"

#include "designer/common/designerstate.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindtable.h"

#include "shared/datatypes.h"
#include "shared/fonttextbytes.h"

#include <QPainter>
#include <QStandardItemModel>

namespace kestrune {

using pelmora::elements::ParameterArea;

quint16 readOverlayField(CfgLineReader &in)
{
    const QByteArray field = in.nextField(true);
    if (field.isEmpty())
        return 0xFFFF;
    const int v = parseHexAddrField(QString::fromUtf8(field));
    // Both an empty field and a written 0xFFFF come out as 0xFFFF.
    return quint16(v > 0x7FFF && v != 0xFFFF ? 0x7FFF : v);
}

quint16 readLockField(CfgLineReader &in, bool endsAtSemicolon)
{
    // The cast to 16 bits comes before the zero test, so 0x10000 also reads as lock 1.
    const quint16 lock = quint16(in.number(endsAtSemicolon));
    return lock == 0 ? 1 : lock;
}

quint16 readWholeNumberField(CfgLineReader &in, bool endsAtSemicolon)
{
    bool ok = false;
    const qint64 v = QString::fromUtf8(in.nextField(endsAtSemicolon)).trimmed().toLongLong(&ok);
    // Only the low 16 bits are kept: 65537 gives 1 and -1 gives 0xFFFF.
    return ok ? quint16(v & 0xFFFF) : 0;
}

QString numberTextOf(const QByteArray &field)
{
    QString out;
    bool dot = false;
    // Worked examples: "-1.2.3" gives "-1.2"; "a-5" gives "-5" because the skipped "a" leaves the
    // output empty; "5-3" gives "53".
    for (const char c : field) {
        if (c >= '0' && c <= '9') {
            out += QLatin1Char(c);
        } else if (c == '.') {
            if (dot)
                break;
            dot = true;
            out += QLatin1Char(c);
        } else if (c == '-' && out.isEmpty()) {
            out += QLatin1Char(c);
        }
    }
    return out;
}

void boundDigitCounts(quint8 &integerDigits, quint8 &decimalDigits)
{
    decimalDigits = quint8(qMin(int(decimalDigits), pelmora::elements::kMaxShownDecimals));
    // Decimals are capped first so that the integer cap uses the already bounded decimal count.
    integerDigits = quint8(qMin(int(integerDigits), pelmora::elements::kMaxShownDigits - decimalDigits));
}

QSize shownPageSize()
{
    // A page side of 0 or less falls back to the design size for that side.
    const int pageWidth = canvasPageWidth > 0 ? canvasPageWidth : designWidth;
    const int pageHeight = canvasPageHeight > 0 ? canvasPageHeight : designHeight;
    if (pageWidth <= 0 || pageHeight <= 0)
        return QSize(previewSideWithoutPage, previewSideWithoutPage);
    return QSize(pageWidth, pageHeight);
}

QRect partOnPage(const QRect &rect, const QSize &page)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return QRect();
    // The page spans from 0, 0, so a rectangle at -10, -10 of 50x50 on a 100x100 page gives 0, 0,
    // 40x40.
    const QRect part = rect & QRect(QPoint(0, 0), page);
    return part.isEmpty() ? QRect() : part;
}

QImage laidFromCorner(const QImage &source, const QRect &part, const QPoint &at, const QSize &bound)
{
    // For example, at 10, 0 with a 40x40 part and a 30x100 bound gives a 30x40 picture, which
    // clips the part's right side.
    const QSize size = QSize(at.x() + part.width(), at.y() + part.height()).boundedTo(bound);
    if (size.width() <= 0 || size.height() <= 0)
        return QImage();
    QImage laid = transparentImage(size.width(), size.height());
    if (laid.isNull())
        return laid;
    QPainter painter(&laid);
    // Source mode copies the part's pixels, alpha included, instead of blending them over the
    // transparent fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, source, part);
    return laid;
}

QSize previewSize(int w, int h)
{
    const QSize page = shownPageSize();
    return QSize(qBound(0, w, page.width()), qBound(0, h, page.height()));
}

int anchorX(int x, int w, int alignment)
{
    if (alignment == 1)
        return x + w / 2;
    if (alignment == 2)
        return x + w;
    return x;
}

int typedValueWidth(int dataTypeCode)
{
    switch (dataTypeCode & 0x7F) {
    case 0:
    case 4:
        return 1;
    case 1:
        return 2;
    case 2:
        return 4;
    default:
        return 8;
    }
}

int dataTypeWordWidth(const QString &dataType)
{
    switch (pelmora::dataTypeCode(dataType) & 0x7F) {
    case 0:
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 4;
    }
}

bool storeTypedValue(ParameterArea &area, int writeAddr, int dataTypeCode, qint64 value)
{
    const int code = dataTypeCode & 0x7F;
    const qint64 a = 2 * qint64(writeAddr);
    const int width = typedValueWidth(code);
    // One-byte values use one byte of the word; the last byte written must lie below the limit.
    const qint64 last = code == 0 ? a + 1 : a + width - 1;
    // Worked case: writeAddr 10 with code 2 gives a = 20 and last = 23, so the limit must exceed
    // 23. The 64-bit arithmetic keeps 2 * writeAddr from overflowing.
    if (a < 0 || last >= area.limit || last >= area.bytes.size())
        return false;
    if (code == 0) {
        area.bytes[int(a + 1)] = char(value & 0xFF);
    } else if (code == 4) {
        area.bytes[int(a)] = char(value & 0xFF);
    } else {
        for (int i = 0; i < width; ++i)
            area.bytes[int(a + i)] = char((quint64(value) >> (8 * (width - 1 - i))) & 0xFF);
    }
    return true;
}

bool storeWord(ParameterArea &area, int wordAddr, quint16 value)
{
    const qint64 a = 2 * qint64(wordAddr);
    if (a < 0 || a + 1 >= area.limit || a + 1 >= area.bytes.size())
        return false;
    area.bytes[int(a)] = char(value >> 8);
    area.bytes[int(a + 1)] = char(value & 0xFF);
    return true;
}

QByteArray fontTextBytesCut(const QString &text, int encoding, int maxBytes, bool *cut)
{
    QByteArray bytes = pelmora::fontTextBytes(text, encoding);
    *cut = bytes.size() > maxBytes;
    if (!*cut)
        return bytes;
    // Grow a prefix character by character (a surrogate pair counts as one) while it fits.
    QByteArray fitting;
    int i = 0;
    while (i < text.size()) {
        // A high surrogate in last place is taken alone.
        const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // The encoded size of a character depends on the encoding, so each longer prefix is
        // encoded whole and compared again.
        const QByteArray longer = pelmora::fontTextBytes(text.left(i + n), encoding);
        if (longer.size() > maxBytes)
            break;
        fitting = longer;
        i += n;
    }
    return fitting;
}

QByteArray utf8BytesCut(const QString &text, int maxBytes, bool *cut)
{
    QByteArray bytes = text.toUtf8();
    *cut = bytes.size() > maxBytes;
    if (!*cut)
        return bytes;
    // bytes.size() exceeds maxBytes here, so bytes.at(end) exists. Example: "aé" (61 C3 A9) with
    // maxBytes 2 steps back from the A9 byte and keeps "a". A negative maxBytes gives an empty
    // result.
    int end = qMax(0, maxBytes);
    // Step back over continuation bytes so that no character is split.
    while (end > 0 && (uchar(bytes.at(end)) & 0xC0) == 0x80)
        --end;
    bytes.truncate(end);
    return bytes;
}

quint16 takeWriteAddress(const NewWidgetRequest &request, int words)
{
    if (!request.nextWriteAddress)
        return 0;
    // The counter is shared through the request, so successive widgets get consecutive ranges: at
    // 100 with words 2 this returns 100 and leaves 102.
    const quint16 address = *request.nextWriteAddress;
    *request.nextWriteAddress = quint16(address + words);
    return address;
}

QString cellText(const QStandardItemModel *model, int row)
{
    if (!model || row < 0 || row >= model->rowCount())
        return QString();
    return model->index(row, 1).data(Qt::DisplayRole).toString();
}

int promptNumberLeft(int x, int width, const QString &alignment)
{
    if (alignment == QLatin1String("Middle"))
        return x - width / 2;
    if (alignment == QLatin1String("Right"))
        return x - width;
    return x;
}

QString plainCell(const QStandardItemModel *model, int row, const QString &old)
{
    const QString text = cellText(model, row);
    return holdsSeparator(text) ? old : text;
}

QStringList cellsWithNameAt(const QStandardItemModel *model, const QStringList &old, int nameAt, int lastRow)
{
    QStringList fields;
    // old must hold an entry for every row read. Example: nameAt 3 and lastRow 4 give rows 1, 2,
    // 0, 3, 4.
    for (int row = 1; row < nameAt; ++row)
        fields << plainCell(model, row, old.at(row));
    fields << plainCell(model, 0, old.at(0));
    for (int row = nameAt; row <= lastRow; ++row)
        fields << plainCell(model, row, old.at(row));
    return fields;
}

QString tableLine(const QString &objectName, const QStringList &fields)
{
    // For example, "Btn_1" with fields "a" and "b" gives "Btn_1:a,b;".
    return objectName + QLatin1Char(':') + fields.join(QLatin1Char(',')) + QLatin1Char(';');
}

void placeCanvasLabel(const KindDescriptor &kind, int slot, const QRect &design, float zoom)
{
    // An empty slot moves nothing. Example: x 15 at zoom 1.5 places the label at 22.
    if (QLabel *label = canvasWidgetAt(kind, slot))
        label->setGeometry(truncated(design.x() * double(zoom)), truncated(design.y() * double(zoom)),
                           truncated(design.width() * double(zoom)), truncated(design.height() * double(zoom)));
}

}  // namespace kestrune
