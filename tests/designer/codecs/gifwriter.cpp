/*
 * Builds an animated GIF89a file in memory from a list of images and writes it out at the end.
 * Each frame's opaque colours go into a local palette of at most 255 entries, and index 255 is
 * kept for pixels whose alpha is below 128. The indices then pass through BitWriter as literal
 * 9-bit LZW codes, packed lowest bit first, and are cut into length-prefixed sub-blocks. A frame
 * with too many colours returns false before the file is opened.
 */
#include "tests/designer/codecs/gifwriter.h"

#include <QFile>
#include <QHash>

namespace codectest {

namespace {
void putU16(QByteArray &out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

class BitWriter
{
public:
    // ORs the code in above the pending bits and emits each full byte. With 9-bit codes, at most
    // 16 bits are ever pending.
    void put(int code, int width)
    {
        m_acc |= quint32(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    // Call once, after the last put. The partial byte goes out with its unused high bits set to
    // zero.
    QByteArray finish()
    {
        if (m_bits > 0)
            m_bytes.append(char(m_acc & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_bits = 0;
};
}  // namespace

bool writeGif(const QString &path, const QList<QImage> &frames)
{
    if (frames.isEmpty())
        return false;
    const int w = frames.first().width();
    const int h = frames.first().height();
    QByteArray out("GIF89a");
    putU16(out, w);
    putU16(out, h);
    out.append(char(0x00)).append(char(0)).append(char(0));
    for (const QImage &source : frames) {
        const QImage frame = source.convertToFormat(QImage::Format_ARGB32);
        QHash<QRgb, int> index;
        QVector<QRgb> palette;
        QVector<int> pixels;
        bool transparent = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb p = frame.pixel(x, y);
                if (qAlpha(p) < 128) {
                    pixels.append(255);
                    transparent = true;
                    continue;
                }
                const QRgb opaque = p | 0xFF000000u;
                if (!index.contains(opaque)) {
                    if (palette.size() >= 255)
                        return false;
                    index.insert(opaque, palette.size());
                    palette.append(opaque);
                }
                pixels.append(index.value(opaque));
            }
        }
        // Graphic control: restore to background after the frame, transparent index 255.
        out.append("\x21\xF9\x04", 3);
        out.append(char((2 << 2) | (transparent ? 1 : 0)));
        putU16(out, 10);
        out.append(char(255)).append(char(0));
        out.append(char(0x2C));
        putU16(out, 0);
        putU16(out, 0);
        putU16(out, w);
        putU16(out, h);
        out.append(char(0x87));  // local colour table of 256 entries
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < palette.size() ? palette[i] : 0;
            out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
        // Minimum code size 8 makes clear 256 and end 257, with a starting width of 9, so the
        // indices 0..255 are all literal codes.
        out.append(char(8));
        BitWriter bits;
        int sinceClear = 0;
        bits.put(256, 9);
        for (int p : pixels) {
            // After a clear, a decoder adds one entry per code after the first. 258 plus 249 is
            // 507, below 512, so the code width never leaves 9 bits.
            if (sinceClear == 250) {
                bits.put(256, 9);
                sinceClear = 0;
            }
            bits.put(p, 9);
            ++sinceClear;
        }
        bits.put(257, 9);
        const QByteArray data = bits.finish();
        // Sub-blocks hold at most 255 bytes, each with its length first. For example, 600 data
        // bytes become blocks of 255, 255 and 90.
        for (int at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

}  // namespace codectest
