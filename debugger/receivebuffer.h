#pragma once
// Gathers the bytes that arrive from the module and cuts them into frames by their
// header and length byte. Every frame and every stretch of other bytes is handed to
// the sink as hex text (two upper-case digits and a blank per byte).

#include <QByteArray>
#include <QString>
#include <functional>

namespace talquist {

class ReceiveBuffer
{
public:
    static constexpr int kCapacity = 16383;  // bytes held at most

    struct Sink {
        std::function<void(const QString &)> frame;  // one received frame
        std::function<void(const QString &)> raw;    // bytes that are no frame
        // Reads the header text afresh before a split; the arrival's header text when unset.
        std::function<QString()> header;
    };

    // Appends data and hands on every frame that is complete; headerText is the
    // header as hex text without trailing blank ("5A A5").
    void reassemble(const QByteArray &data, const QString &headerText, const Sink &sink);

    int receivedCount() const { return m_bytes.size(); }
    int expectedSize() const { return m_expectedSize; }
    QByteArray held() const { return m_bytes; }
    void clear();

private:
    void cutHeldBytes(const QString &headerText, const Sink &sink);
    bool splitReceivedFrames(const QString &text, const QString &headerText, const Sink &sink);
    void keep(const QString &hexText);

    QByteArray m_bytes;
    int m_expectedSize = 0;
};

}  // namespace talquist
