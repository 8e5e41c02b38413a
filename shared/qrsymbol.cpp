#include "shared/qrsymbol.h"

#include <QPainter>

#include <qrcodegen.hpp>

#include <stdexcept>
#include <vector>

namespace pelmora::qr {

namespace {

using qrcodegen::QrCode;
using qrcodegen::QrSegment;

// The library reads a zero-terminated text; bytes after a zero byte are not part of it.
std::vector<QrSegment> segmentsOf(const QByteArray &bytes)
{
    return QrSegment::makeSegments(bytes.constData());
}

bool segmentsFit(const std::vector<QrSegment> &segments)
{
    const int bits = QrSegment::getTotalBits(segments, QrCode::MAX_VERSION);
    return bits >= 0 && bits <= kMaxDataBitsHigh;
}

}  // namespace

bool symbolFits(const QByteArray &bytes)
{
    return segmentsFit(segmentsOf(bytes));
}

QImage symbolModules(const QByteArray &bytes)
{
    const std::vector<QrSegment> segments = segmentsOf(bytes);
    // The library throws for data it cannot hold; the length is checked first, and the
    // one call into it is the only place where anything could still be thrown.
    if (!segmentsFit(segments))
        return QImage();
    try {
        const QrCode code = QrCode::encodeSegments(segments, QrCode::Ecc::HIGH, QrCode::MIN_VERSION,
                                                   QrCode::MAX_VERSION, 2, false);
        const int n = code.getSize();
        QImage modules(n, n, QImage::Format_RGB888);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                modules.setPixel(x, y, code.getModule(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        return modules;
    } catch (const std::exception &) {
        return QImage();
    }
}

QImage renderSymbol(const QByteArray &bytes, int w, int h)
{
    QImage result(qMax(0, w), qMax(0, h), QImage::Format_RGB888);
    if (result.isNull())
        return result;
    result.fill(Qt::white);
    const QImage modules = symbolModules(bytes);
    if (modules.isNull())
        return result;
    int margin = 20;
    int offset = 10;
    if (w == 50) {
        margin = 6;
        offset = 3;
    } else if (w == 100) {
        margin = 10;
        offset = 5;
    }
    if (w - margin <= 0 || h - margin <= 0)
        return result;
    const QImage scaled = modules.scaled(w - margin, h - margin, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter painter(&result);
    painter.drawImage(offset, offset, scaled);
    return result;
}

}  // namespace pelmora::qr
