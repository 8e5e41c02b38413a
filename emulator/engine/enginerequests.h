#pragma once
// What crosses between the window thread and the engine thread. The window never
// acts on engine state itself: what it wants of the engine (page switches, system
// variable writes, ...) goes into one EngineRequestQueue that the engine thread
// drains at the start of each frame. In the other direction the engine hands over
// frames and media requests through slots that keep only the newest one: a frame or
// request that the window has not taken yet is replaced (and freed), never queued.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include <atomic>
#include <mutex>
#include <optional>

namespace vimbrel {

// One request of the window to the engine thread.
struct EngineRequest {
    enum Kind {
        PageSwitch,           // the page number was stored in variable 0x7000: switch to it
        SystemVariableWrite,  // a system variable (0x7001..0x71FF) was stored: act on it
        DeviceTick,           // x ticks of 10 ms passed: advance the element tick counters
        SecondTick,           // the 100th device tick: clock, RTC and count-down timers
        TouchDown,            // a point (x, y) of the screen is touched (press or move)
        TouchUp,              // the touch ended (release, or the point left the screen)
        Key,                  // a key was pressed: code 0..4 an encoder code, 0xFF any other key
        VariableWrite,        // bytes stored from variable `address` on (byte 2 x address)
    };
    EngineRequest(Kind kind = PageSwitch, quint16 address = 0, quint16 x = 0, quint16 y = 0, quint8 code = 0xFF)
        : kind(kind), address(address), x(x), y(y), code(code)
    {
    }
    static EngineRequest touchDown(int x, int y) { return EngineRequest(TouchDown, 0, quint16(x), quint16(y)); }
    static EngineRequest deviceTick() { return EngineRequest(DeviceTick, 0, 1); }
    static EngineRequest key(quint8 code) { return EngineRequest(Key, 0, 0, 0, code); }
    static EngineRequest variableWrite(quint16 address, const QByteArray &bytes)
    {
        EngineRequest request(VariableWrite, address);
        request.bytes = bytes;
        return request;
    }

    Kind kind;
    quint16 address;  // the variable written
    quint16 x;
    quint16 y;
    quint8 code;
    QByteArray bytes;  // VariableWrite: the bytes, big-endian words

    bool operator==(const EngineRequest &other) const
    {
        return kind == other.kind && address == other.address && x == other.x && y == other.y
            && code == other.code && bytes == other.bytes;
    }
};

// Requests of the window thread, drained by the engine thread in the order they were made.
// Device ticks that follow each other are counted in one request. The queue is bounded:
// while no engine drains it (no image runs) a request beyond the capacity is dropped and
// counted, so the window never grows it without limit.
class EngineRequestQueue
{
public:
    static constexpr int capacity = 4096;

    // False when the request was dropped because the queue is full.
    bool push(const EngineRequest &request);
    int droppedCount() const;
    // Every waiting request, oldest first; the queue is empty afterwards.
    QVector<EngineRequest> takeAll();
    bool isEmpty() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QVector<EngineRequest> m_requests;
    int m_dropped = 0;
};

// Engine to window: the newest frame only. The engine posts every frame; post()
// answers true when the window has to be told (no notice is waiting yet), so that
// frames arriving faster than the window shows them cost one waiting picture and one
// queued signal at most.
class LatestFrame
{
public:
    bool post(const QImage &frame);
    // The newest frame posted since the last take, or a null image when there is none.
    QImage take();
    // How many posted frames were replaced before the window took them.
    int droppedCount() const { return m_dropped.load(); }

private:
    std::mutex m_mutex;
    QImage m_frame;
    bool m_waiting = false;
    std::atomic<int> m_dropped{0};
};

// A sound that the engine asks the window to play: 16-bit mono PCM at 22050 Hz, or on
// the video model a music file; handed over whole.
struct SoundRequest {
    QByteArray pcm;
    QString musicFilePath;
    bool repeat = false;
};

// A video that the engine asks the window to play, handed over whole.
struct VideoRequest {
    QString path;
    int mode = 0;  // 0 resume, 1 pause, 2 stop, 3 play once, 4 play in a loop
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The camera window the engine asks the window to open, handed over whole.
struct CameraRequest {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int direction = 0;  // 2 mirror left to right, 4 both ways, other top to bottom
};

// The variable memory as the engine last published it (at the end of every frame), for
// the window's variable table: a copy under a lock, so the window never reads the memory
// the engine writes. Writes of the window that the engine has not applied yet are laid
// over the copy, so that a value reads back as written at once; each is numbered in the
// order it was queued, and a publish says how many the engine has applied.
class VariableSnapshot
{
public:
    void publish(const quint8 *bytes, int length, quint64 writesApplied = 0);
    // count bytes from offset; bytes outside what was published read as 0.
    QByteArray read(int offset, int count) const;
    // The window's write number `sequence` (from 1), queued to the engine.
    void addPending(quint64 sequence, int offset, const QByteArray &bytes);
    // Forgets the writes not yet applied and the count (the engine starts again).
    void clearPending();

private:
    struct PendingWrite {
        quint64 sequence;
        int offset;
        QByteArray bytes;
    };
    mutable std::mutex m_mutex;
    QByteArray m_bytes;
    quint64 m_applied = 0;
    QVector<PendingWrite> m_pending;
};

// One waiting request of a kind, handed over whole under a lock. A request posted
// before the window took the previous one replaces it; the replaced one is freed.
template <typename Request>
class RequestSlot
{
public:
    // True when the slot was empty, that is when the window has to be told.
    bool post(Request request)
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        const bool wasEmpty = !m_request.has_value();
        if (!wasEmpty)
            ++m_replaced;
        m_request = std::move(request);
        return wasEmpty;
    }
    std::optional<Request> take()
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        std::optional<Request> taken = std::move(m_request);
        m_request.reset();
        return taken;
    }
    int replacedCount() const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        return m_replaced;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<Request> m_request;
    int m_replaced = 0;
};

using SoundRequestSlot = RequestSlot<SoundRequest>;
using VideoRequestSlot = RequestSlot<VideoRequest>;
using CameraRequestSlot = RequestSlot<CameraRequest>;

}  // namespace vimbrel
