/*
 * Converts a QR code widget between its record and its configuration line, draws its preview from
 * the content's UTF-8 bytes, and compiles it into a display element plus, when a parameter area is
 * present, the content written into the widget's variable and its parameter block. Compiling
 * parses the line again, so it depends only on the line's text.
 */
#include "designer/kinds/qrcode/qrcode.h"

#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/qrsymbol.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void qrcode_toCfgLine(QString &line, const QrcodeRecord &r)
{
    // The field order here must match the reads in qrcode_fromCfgLine.
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .number(r.reservedNumber)
               .address(r.writeAddr)
               .number(r.byteLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.size)
               .plainText(r.content)
               .plainText(r.name)
               .finish(r.lockState);
}

void qrcode_fromCfgLine(QrcodeRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.reservedNumber = quint16(in.number());
    r.writeAddr = quint16(in.hex());
    r.byteLength = quint16(in.number());
    r.x = qint16(in.number(true));
    r.y = qint16(in.number(true));
    r.w = qint16(in.number(true));
    r.h = qint16(in.number(true));
    // Clamped to 50 before the cast, so a larger number cannot wrap in eight bits; 60 becomes 50.
    r.size = quint8(qMin(in.number(true), qrcodeMaxSize));
    r.content = in.plainText(true);
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.lockState = readLockField(in);
}

bool qrcode_fits(const QString &content)
{
    return pelmora::qr::symbolFits(content.toUtf8());
}

QImage qrcode_drawPreview(const QString &content, int w, int h)
{
    const QSize size = previewSize(w, h);
    return pelmora::qr::renderSymbol(content.toUtf8(), size.width(), size.height());
}

QImage qrcode_previewOfLine(const QString &line)
{
    QrcodeRecord r;
    qrcode_fromCfgLine(r, line);
    if (r.content.isEmpty())
        return QImage();
    return qrcode_drawPreview(r.content, r.w, r.h);
}

int qrcode_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    QrcodeRecord r;
    qrcode_fromCfgLine(r, line);
    namespace f = pelmora::records::qrcode;
    writeDisplayHeader(out, *displayKind(Qrcode), c.pagePassFlag, r.parameterAddr, qrcodePayloadLength);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::byteLength, r.byteLength);
    int x, y, w, h;
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::x, quint32(x));
    putField(p, f::y, quint32(y));
    putField(p, f::size, r.size);
    // Without a parameter area only the element is produced; the content checks and the variable
    // write need the area.
    if (!c.area)
        return qrcodeElementSize;
    ParameterArea &area = *c.area;
    if (!qrcode_fits(r.content))
        area.log(r.objectName, QStringLiteral(": content is too long for a QR code"));

    // The variable holds byteLength bytes: the text and its zero byte stay inside it.
    QString content = r.content;
    // The text stops at its first NUL character, so the written bytes hold no zero before the
    // terminator.
    const int nul = content.indexOf(QChar(0));
    if (nul >= 0)
        content.truncate(nul);
    bool cut = false;
    // At most byteLength - 1 bytes leave room for the terminator: byteLength 200 allows 199
    // content bytes, and byteLength 0 gives a budget of 0.
    const QByteArray bytes = utf8BytesCut(content, qMax(0, int(r.byteLength) - 1), &cut);
    if (cut)
        area.log(r.objectName, QStringLiteral(": content is longer than %1 bytes, cut to %2 bytes")
                                   .arg(r.byteLength).arg(bytes.size()));
    // writeAddr counts two-byte words, so word 0x100 starts at byte 512.
    const qint64 start = 2 * qint64(r.writeAddr);
    if (r.byteLength == 0) {
        // No room even for the zero byte: nothing is written.
    } else if (start + bytes.size() >= area.limit || start + bytes.size() >= area.bytes.size()) {
        // Reached when the zero byte at start + bytes.size() would fall at or past the area's
        // limit or the end of its buffer.
        area.log(r.objectName, QStringLiteral(":  more than Max value"));
    } else {
        std::memcpy(area.bytes.data() + start, bytes.constData(), size_t(bytes.size()));
        area.bytes[int(start + bytes.size())] = '\0';
    }
    area.placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName, "PRCode");
    return qrcodeElementSize;
}

}  // namespace kestrune
