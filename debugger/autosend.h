#pragma once
// Auto send: the plan taken from the selected rows is run pass after pass. A QTimer
// gives the cycle delay before each pass; inside a pass the runner waits on its clock,
// which tests replace to check the timing of the sends without depending on the load
// of the machine.

#include "debugger/sendplan.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class QTimer;

namespace talquist {

// Milliseconds for the waits of a pass.
class AutoSendClock
{
public:
    virtual ~AutoSendClock() = default;
    virtual qint64 now() = 0;
    // Returns once ms have passed on this clock (at once for 0 or less), handling the
    // window's events meanwhile so that a stop can come in.
    virtual void wait(int ms) = 0;
};

// The monotonic clock of the machine.
class SteadyClock : public AutoSendClock
{
public:
    SteadyClock();
    qint64 now() override;
    void wait(int ms) override;

private:
    qint64 m_origin;
};

// With an interval of 0 the commands between two delays go out as one block.
struct LoopGroup {
    bool delay = false;
    int delayMs = 0;
    QList<QByteArray> frames;  // each frame as it was built
    int size() const;
};

constexpr int kLoopGroupCount = 128;

// The groups of a plan. On failure, message says why and nothing is to be sent;
// leftOut names the rows whose frame does not fit an area of kFrameAreaSize bytes.
struct LoopGroups {
    QList<LoopGroup> groups;
    QList<int> leftOut;
    QString message;
    bool ok = true;
};
using FrameBuilder = std::function<QByteArray(const QString &commandText, bool *tooLong)>;
LoopGroups buildLoopGroups(const QList<PlannedCommand> &plan, const FrameBuilder &build);

class AutoSendRunner : public QObject
{
    Q_OBJECT
public:
    explicit AutoSendRunner(QObject *parent = nullptr);
    ~AutoSendRunner() override;

    // How a pass sends: frames built beforehand (interval 0), or one command text.
    std::function<void(int mode, const QList<QByteArray> &frames)> sendFrames;
    std::function<void(int mode, const QString &commandText)> sendCommand;

    void setClock(std::unique_ptr<AutoSendClock> clock);
    AutoSendClock *clock() const { return m_clock.get(); }
    QTimer *timer() const { return m_timer; }

    // Starts with the plan and the field values taken now; the first pass follows
    // after the cycle delay.
    void start(int mode, const QList<PlannedCommand> &plan, const QList<LoopGroup> &groups, int interval,
               int cycleDelay);
    // A pass that is running goes on to its end, waiting out its delays but sending nothing.
    void stop();
    // One pass, then the timer is re-armed while running.
    void runPass();

    bool isRunning() const { return m_running; }
    bool isPassRunning() const { return m_passRunning; }
    int mode() const { return m_mode; }

signals:
    // Emitted just before each send of a pass, with the clock's time.
    void sending(qint64 atMs);

private:
    std::unique_ptr<AutoSendClock> m_clock;
    QTimer *m_timer;
    bool m_running = false;
    bool m_passRunning = false;
    int m_mode = 0;
    int m_interval = 0;
    int m_cycleDelay = 0;
    QList<PlannedCommand> m_plan;
    QList<LoopGroup> m_groups;
};

}  // namespace talquist
