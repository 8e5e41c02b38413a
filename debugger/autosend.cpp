/*
 * Runs auto send in three parts. A steady clock measures time and waits while still handling
 * events. buildLoopGroups packs a plan into groups of prebuilt frames, split at delays.
 * AutoSendRunner replays either those groups or the plan itself, one pass at a time. start stores
 * the plan, groups, interval and cycle delay and arms the timer. runPass stops the timer, runs one
 * pass from copies of that state, then re-arms the timer while m_running holds. m_passRunning
 * keeps a second pass from starting inside the waits of the first.
 */
#include "debugger/autosend.h"

#include "debugger/commandframe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace talquist {

namespace {

// One QElapsedTimer is started on the first call and shared by every SteadyClock, so all clocks
// read the same monotonic origin.
qint64 steadyMilliseconds()
{
    static QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.elapsed();
}

}  // namespace

// Each clock counts from zero at the moment it is made.
SteadyClock::SteadyClock() : m_origin(steadyMilliseconds()) {}

qint64 SteadyClock::now()
{
    return steadyMilliseconds() - m_origin;
}

void SteadyClock::wait(int ms)
{
    // A coarse timer may run out a little early; the wait lasts at least ms.
    const qint64 end = now() + ms;
    // Each slice runs a nested event loop, so window events such as a stop are handled during the
    // wait; for ms of 0 or less, end is not after now and the loop is skipped.
    while (now() < end) {
        QEventLoop loop;
        QTimer::singleShot(int(end - now()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Total bytes of the group's frames, checked against kFrameAreaSize when a frame is added.
int LoopGroup::size() const
{
    int n = 0;
    for (const QByteArray &frame : frames)
        n += frame.size();
    return n;
}

// Walks the plan with one empty frames group open. Each delay closes that group and opens a fresh
// one after it. A delay whose text has only two characters adds no group and no wait.
LoopGroups buildLoopGroups(const QList<PlannedCommand> &plan, const FrameBuilder &build)
{
    LoopGroups result;
    QList<LoopGroup> &groups = result.groups;
    // On any refusal the groups are cleared, so a caller never gets a partial list.
    const auto refuse = [&result](const QString &message) {
        result.ok = false;
        result.message = message;
        result.groups.clear();
        return result;
    };
    groups.append(LoopGroup());
    for (const PlannedCommand &entry : plan) {
        if (entry.delay) {
            if (entry.text.size() == 2)
                continue;
            // A delay adds two groups, hence >= here but > for frames: with 127 groups a delay
            // makes 129, a following frame is then refused, and without one the trailing empty
            // group is dropped below, leaving 128.
            if (groups.size() >= kLoopGroupCount)
                return refuse(QStringLiteral("Too many order!"));
            LoopGroup delay;
            delay.delay = true;
            delay.delayMs = delayMilliseconds(entry.text);
            groups.append(delay);
            groups.append(LoopGroup());  // what follows goes into a fresh frames group
            continue;
        }
        bool tooLong = false;
        const QByteArray frame = build(entry.text, &tooLong);
        // An empty frame means build refused the command; only too-long ones record their rows in
        // leftOut, and any other refusal is skipped silently.
        if (frame.isEmpty()) {
            if (tooLong)
                result.leftOut += entry.rows;
            continue;
        }
        if (groups.size() > kLoopGroupCount)
            return refuse(QStringLiteral("Too many order!"));
        // The byte limit applies per frames group, that is to all commands between two delays
        // together.
        if (groups.last().size() + frame.size() > kFrameAreaSize)
            return refuse(QStringLiteral("Too many order between delay!"));
        groups.last().frames.append(frame);
    }
    if (groups.size() > kLoopGroupCount)
        groups.removeLast();  // the empty frames group after a delay in the last group
    return result;
}

AutoSendRunner::AutoSendRunner(QObject *parent)
    : QObject(parent), m_clock(std::make_unique<SteadyClock>()), m_timer(new QTimer(this))
{
    // The cycle delay is a lower bound between passes, as the waits within one.
    m_timer->setTimerType(Qt::PreciseTimer);
}

AutoSendRunner::~AutoSendRunner() = default;

void AutoSendRunner::setClock(std::unique_ptr<AutoSendClock> clock)
{
    m_clock = std::move(clock);
}

// The plan and groups are copied, so later edits by the caller do not change passes already
// scheduled.
void AutoSendRunner::start(int mode, const QList<PlannedCommand> &plan, const QList<LoopGroup> &groups, int interval,
                           int cycleDelay)
{
    m_mode = mode;
    m_plan = plan;
    m_groups = groups;
    m_interval = interval;
    m_cycleDelay = cycleDelay;
    m_running = true;
    m_timer->start(m_cycleDelay);
}

void AutoSendRunner::stop()
{
    m_running = false;
    m_timer->stop();
}

void AutoSendRunner::runPass()
{
    // Stopping the timer first means no timeout can queue while the pass is running.
    m_timer->stop();
    // A start during a wait re-arms the timer, and its nested timeout would re-enter here;
    // m_passRunning makes that call skip the pass.
    if (m_running && !m_passRunning) {
        m_passRunning = true;
        const int mode = m_mode;
        // The pass walks its own copies: a stop and a new start may come in during a wait.
        if (m_interval == 0) {
            const QList<LoopGroup> groups = m_groups;
            for (const LoopGroup &group : groups) {
                if (group.delay) {
                    m_clock->wait(group.delayMs);
                } else if (m_running && !group.frames.isEmpty()) {
                    emit sending(m_clock->now());
                    sendFrames(mode, group.frames);
                }
            }
        } else {
            const QList<PlannedCommand> entries = m_plan;
            const int interval = m_interval;
            for (const PlannedCommand &entry : entries) {
                if (entry.delay) {
                    // The same two-character rule as in buildLoopGroups: such a delay entry causes
                    // no wait.
                    if (entry.text.size() > 2)
                        m_clock->wait(delayMilliseconds(entry.text));
                } else if (m_running) {
                    emit sending(m_clock->now());
                    sendCommand(mode, entry.text);
                    // With a non-zero interval every command is followed by that wait, even the
                    // last one of the pass.
                    m_clock->wait(interval);
                }
            }
        }
        m_passRunning = false;
    }
    // Pending events, such as a stop, are handled before deciding whether to re-arm for the next
    // cycle.
    QCoreApplication::processEvents();
    if (m_running)
        m_timer->start(m_cycleDelay);
}

}  // namespace talquist
