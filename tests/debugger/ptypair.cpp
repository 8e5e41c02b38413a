/*
 * Runs socat as a child process to link two pseudo-terminals under fixed names in a folder, and
 * drives a module on one end that works through a script of expected requests byte by byte.
 * start() must come before either end is used. The destructor calls stop(), which asks socat to
 * terminate and kills it only when it has not finished within three seconds.
 * ScriptedModule::open() sets up the port and starts the clock that completedAt() measures from.
 * onReadyRead() matches each received byte against the first script step and records any mismatch;
 * on a step's last byte it logs the time, sends the step's answer and moves on to the next step.
 */
#include "ptypair.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

PtyPair::~PtyPair()
{
    stop();
}

bool PtyPair::socatAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
}

bool PtyPair::start(const QString &folder)
{
    m_near = folder + QStringLiteral("/near");
    m_far = folder + QStringLiteral("/far");
    m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_socat.start(QStringLiteral("socat"),
                  {QStringLiteral("pty,raw,echo=0,link=") + m_near, QStringLiteral("pty,raw,echo=0,link=") + m_far});
    if (!m_socat.waitForStarted(5000))
        return false;
    // socat creates the link files only after it has started, so this polls for both of them 200
    // times at 10 ms, about two seconds, before giving up.
    for (int i = 0; i < 200; ++i) {
        if (QFileInfo::exists(m_near) && QFileInfo::exists(m_far))
            return true;
        QThread::msleep(10);
    }
    return false;
}

void PtyPair::stop()
{
    if (m_socat.state() == QProcess::NotRunning)
        return;
    m_socat.terminate();
    if (!m_socat.waitForFinished(3000)) {
        m_socat.kill();
        m_socat.waitForFinished(3000);
    }
}

bool ScriptedModule::open(const QString &port)
{
    m_port.setPortName(port);
    m_port.setBaudRate(115200);
    // UniqueConnection keeps a second open() on the same module from adding a second connection to
    // the slot.
    connect(&m_port, &QSerialPort::readyRead, this, &ScriptedModule::onReadyRead, Qt::UniqueConnection);
    m_clock.start();
    return m_port.open(QIODevice::ReadWrite);
}

void ScriptedModule::expect(const QByteArray &request, const QByteArray &answer)
{
    m_script.append({request, answer});
}

void ScriptedModule::send(const QByteArray &bytes)
{
    m_port.write(bytes);
    m_port.flush();
}

void ScriptedModule::onReadyRead()
{
    const QByteArray bytes = m_port.readAll();
    m_received.append(bytes);
    for (const char byte : bytes) {
        if (m_script.isEmpty()) {
            m_mismatches.append(QStringLiteral("unexpected byte %1").arg(quint8(byte), 2, 16, QLatin1Char('0')));
            continue;
        }
        const Step &step = m_script.first();
        const int at = m_partial.size();
        // A wrong byte is logged but still counted, so the step still completes after
        // request.size() bytes and the script stays in step with the stream.
        if (step.request.at(at) != byte) {
            m_mismatches.append(QStringLiteral("byte %1 of request: got %2, expected %3")
                                    .arg(at)
                                    .arg(quint8(byte), 2, 16, QLatin1Char('0'))
                                    .arg(quint8(step.request.at(at)), 2, 16, QLatin1Char('0')));
        }
        m_partial.append(byte);
        if (m_partial.size() == step.request.size()) {
            m_completedAt.append(m_clock.elapsed());
            if (!step.answer.isEmpty())
                send(step.answer);
            m_partial.clear();
            m_script.removeFirst();
        }
    }
}
