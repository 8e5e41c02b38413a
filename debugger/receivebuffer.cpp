#include "debugger/receivebuffer.h"

#include "debugger/commandframe.h"

namespace talquist {

namespace {

// The length byte of the frame whose header starts at position p of a hex text.
int lengthByteAt(const QString &text, int p)
{
    if (p + 7 >= text.size())
        return 0;
    const QByteArray pair = text.mid(p + 6, 2).toLatin1();
    return hexPairToByte(pair.at(0), pair.at(1));
}

}  // namespace

void ReceiveBuffer::clear()
{
    m_bytes.clear();
    m_expectedSize = 0;
}

void ReceiveBuffer::keep(const QString &hexText)
{
    m_bytes = hexTextToBytes(hexText);
    m_expectedSize = 0;
}

void ReceiveBuffer::reassemble(const QByteArray &data, const QString &headerText, const Sink &sink)
{
    // Room: what cannot be completed any more is logged as it stands.
    if (!m_bytes.isEmpty() && m_bytes.size() + data.size() > kCapacity) {
        sink.raw(bytesToHexText(m_bytes));
        clear();
    }
    // An arrival larger than the area is taken in pieces that fit, each cut into frames
    // before the next is appended, so no byte of it is dropped.
    int offset = 0;
    do {
        if (m_bytes.size() >= kCapacity) {
            sink.raw(bytesToHexText(m_bytes));
            clear();
        }
        const int take = qMin(kCapacity - m_bytes.size(), data.size() - offset);
        m_bytes.append(data.mid(offset, take));
        offset += take;
        cutHeldBytes(headerText, sink);
    } while (offset < data.size());
}

void ReceiveBuffer::cutHeldBytes(const QString &headerText, const Sink &sink)
{
    QString text = bytesToHexText(m_bytes);
    const int headerLength = headerText.size();
    if (!text.startsWith(headerText)) {
        const int p = text.indexOf(headerText);
        if (p < 0) {
            sink.raw(text);
            clear();
            return;
        }
        sink.raw(text.left(p));
        keep(text.mid(p));
        text = bytesToHexText(m_bytes);
    }
    if (m_expectedSize == 0) {
        if (text.size() <= headerLength + 2)
            return;
        m_expectedSize = lengthByteAt(text, 0) + 3;
    }
    if (m_bytes.size() == m_expectedSize) {
        sink.frame(text);
        clear();
    } else if (m_bytes.size() > m_expectedSize) {
        if (splitReceivedFrames(text, sink.header ? sink.header() : headerText, sink))
            clear();
    }
}

bool ReceiveBuffer::splitReceivedFrames(const QString &text, const QString &headerText, const Sink &sink)
{
    const int n = text.size();
    int p = 0;
    int q = text.indexOf(headerText, p + 7);
    while (q >= 0) {
        const int f = 3 * (lengthByteAt(text, p) + 3);
        if (q - p > f) {
            sink.frame(text.mid(p, f));
            sink.raw(text.mid(p + f, q - p - f));
        } else {
            sink.frame(text.mid(p, q - p));
        }
        p = q;
        q = text.indexOf(headerText, p + 7);
    }
    // The tail starts at the last header the walk stopped at. A later occurrence of the
    // header text overlaps that one's header or length byte (a length byte 5A before a
    // payload byte A5, or a header of two equal bytes); starting there would drop the
    // bytes in between.
    const int last = p;
    if (last + 6 >= n) {
        keep(text.mid(last));
        return false;
    }
    const int f = 3 * (lengthByteAt(text, last) + 3);
    const int r = n - last;
    if (r < f) {
        keep(text.mid(last));
        return false;
    }
    if (r == f) {
        sink.frame(text.mid(last));
        return true;
    }
    sink.frame(text.mid(last, f));
    if (r - f <= 6) {
        keep(text.mid(last + f));
        return false;
    }
    sink.raw(text.mid(last + f));
    return true;
}

}  // namespace talquist
