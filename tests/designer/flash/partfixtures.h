#pragma once
// Small resource files and readers for the tests of the flash image's resource parts:
// pictures with known pixels, a one-pixel GIF, and the expected RGB565 words of a picture.

#include "designer/flash/partbuild.h"
#include "designer/project/storagelog.h"
#include "tests/support/fstree.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QVector>
#include <QtEndian>

namespace partfixture {

// A picture of flat bands (compresses well).
inline QImage bands(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
    return image;
}

// Every one of the 65,536 RGB565 colours once: more palette segments than a ZipPicture
// holds, so it never compresses.
inline QImage allColours()
{
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int v = y * 256 + x;
            image.setPixel(x, y, qRgb((v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3));
        }
    }
    return image;
}

// A picture in which neighbouring pixels differ.
inline QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            state = state * 1103515245u + 12345u;
            image.setPixel(x, y, qRgb(int(state >> 24), int((state >> 16) & 0xFF), int((state >> 8) & 0xFF)));
        }
    }
    return image;
}

// Opaque pixels with one fully transparent column.
inline QImage withAlpha(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x == 0 ? qRgba(0, 0, 0, 0) : qRgba(0, 255, 0, 255));
    }
    return image;
}

inline void savePng(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
}

// A 1 x 1 GIF of one white pixel.
inline QByteArray onePixelGif()
{
    return pelmora::test::hexBytes("47 49 46 38 39 61 01 00 01 00 80 00 00 FF FF FF 00 00 00 2C 00 00 00 00 01 00 01 00"
                                   " 00 02 02 44 01 00 3B");
}

inline quint16 rgb565(QRgb p)
{
    return quint16(((qRed(p) >> 3) << 11) | ((qGreen(p) >> 2) << 5) | (qBlue(p) >> 3));
}

inline quint16 softpng(QRgb p)
{
    if (qAlpha(p) < 128)
        return 0;
    const quint16 v = rgb565(p);
    return v == 0 ? quint16(0x0821) : v;
}

// The words of a picture as the module stores them (code 0 or 1, no padding).
inline QVector<quint16> expectedWords(const QImage &image, bool soft)
{
    QVector<quint16> words;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            words.append(soft ? softpng(argb.pixel(x, y)) : rgb565(argb.pixel(x, y)));
    }
    return words;
}

inline QVector<quint16> wordsOf(const QByteArray &bytes)
{
    QVector<quint16> words;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        words.append(qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData() + i)));
    return words;
}

inline kestrune::PartContext context(const QString &projectDir, quint32 start, kestrune::StorageLog *log)
{
    kestrune::PartContext ctx;
    ctx.projectDir = projectDir;
    ctx.startAddress = start;
    ctx.log = log;
    return ctx;
}

}  // namespace partfixture
