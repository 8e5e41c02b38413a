#pragma once
// A pseudo-terminal pair made by socat, and a scripted module on its far end that
// checks every byte it receives against the requests it expects and answers each
// one with its frames.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSerialPort>
#include <QString>

class PtyPair
{
public:
    ~PtyPair();
    static bool socatAvailable();
    // Starts socat with the two ends linked in folder; false when they do not appear.
    bool start(const QString &folder);
    void stop();
    QString nearEnd() const { return m_near; }
    QString farEnd() const { return m_far; }

private:
    QProcess m_socat;
    QString m_near;
    QString m_far;
};

class ScriptedModule : public QObject
{
    Q_OBJECT
public:
    bool open(const QString &port);
    void close() { m_port.close(); }
    // The next request expected, and what the module sends back once it is complete.
    void expect(const QByteArray &request, const QByteArray &answer = QByteArray());
    // Sends bytes unasked (garbled frames, bytes between frames).
    void send(const QByteArray &bytes);

    QByteArray received() const { return m_received; }
    QStringList mismatches() const { return m_mismatches; }
    int pendingRequests() const { return m_script.size(); }
    // Milliseconds since open() at which each expected request was complete.
    QList<qint64> completedAt() const { return m_completedAt; }

private:
    void onReadyRead();

    struct Step {
        QByteArray request;
        QByteArray answer;
    };
    QSerialPort m_port;
    QList<Step> m_script;
    QByteArray m_partial;
    QByteArray m_received;
    QStringList m_mismatches;
    QElapsedTimer m_clock;
    QList<qint64> m_completedAt;
};
