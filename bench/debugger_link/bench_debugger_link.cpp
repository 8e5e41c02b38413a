// Round trips of the debugger over a socat pseudo-terminal pair: the window sends
// command rows (8 data bytes each) through its Send button; a module on the far end,
// on a thread of its own, answers every frame at once. Reports frames per second and
// the 99th-percentile round trip, for a few numbers of frames in flight.
//
//   bench_debugger_link [frames=10000] [in-flight list, e.g. 1,8,32]
#include "debugger/dialog.h"
#include "ui_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

// Answers each complete frame (found by its length byte) with 5A A5 03 82 4F 4B.
class Module : public QObject
{
public:
    // Only the name is kept here. The port is made in start(), which main runs on the module
    // thread after moveToThread, so the port and its readyRead connection belong to that thread.
    explicit Module(const QString &port) : m_name(port) {}
    // Atomic because the module thread increments these counters while main reads them between and
    // after runs.
    std::atomic<int> framesSeen{0};
    std::atomic<int> badBytes{0};

    void start()
    {
        m_port = new QSerialPort(m_name, this);
        m_port->open(QIODevice::ReadWrite);
        connect(m_port, &QSerialPort::readyRead, this, [this] {
            m_pending.append(m_port->readAll());
            QByteArray answers;
            // While at least 3 bytes are buffered, a position not starting with 5A A5 is dropped
            // one byte at a time and counted in badBytes. Once a header is found, byte 2 plus 3
            // gives the frame length, so a 16-byte frame carries 13 there. An incomplete frame
            // stays buffered until the next readyRead.
            while (m_pending.size() >= 3) {
                if (quint8(m_pending.at(0)) != 0x5A || quint8(m_pending.at(1)) != 0xA5) {
                    ++badBytes;
                    m_pending.remove(0, 1);
                    continue;
                }
                const int size = quint8(m_pending.at(2)) + 3;
                if (m_pending.size() < size)
                    break;
                m_pending.remove(0, size);
                ++framesSeen;
                answers.append(QByteArray::fromHex("5AA503824F4B"));
            }
            // The answers for all frames found in one read go out in a single write.
            if (!answers.isEmpty())
                m_port->write(answers);
        });
    }

private:
    QString m_name;
    QSerialPort *m_port = nullptr;
    QByteArray m_pending;
};

struct Result {
    int sent = 0;
    int answered = 0;
    int moduleFrames = 0;
    int rawRows = 0;
    double seconds = 0;
    double p50 = 0;
    double p99 = 0;
};

Result run(talquist::Dialog *dialog, Module *module, int frames, int inFlight)
{
    Ui::Dialog *ui = dialog->form();
    QTableWidget *messages = ui->tableWidget_Message;
    // The Send button is the widget in cell (0, 6) of the register table.
    auto *send = qobject_cast<QPushButton *>(ui->tableWidget_Register->cellWidget(0, 6));
    QVector<qint64> sentAt(frames);
    QVector<qint64> rtt;
    rtt.reserve(frames);
    int answered = 0;
    int raw = 0;
    QElapsedTimer clock;
    // A received frame colours its CMD cell; a raw row only No. and Data.
    const auto conn = QObject::connect(messages, &QTableWidget::itemChanged, [&](QTableWidgetItem *item) {
        const bool received = item->foreground().color() == QColor(0, 130, 255);
        if (item->column() == 3 && received && answered < frames) {
            rtt.append(clock.nsecsElapsed() - sentAt[answered]);
            ++answered;
        } else if (item->column() == 5 && received && messages->item(item->row(), 3)
                   && messages->item(item->row(), 3)->text().isEmpty()) {
            ++raw;
        }
    });
    const int moduleBefore = module->framesSeen.load();
    int sent = 0;
    clock.start();
    QElapsedTimer idle;
    idle.start();
    // Sends while the frames in flight (sent minus answered) are fewer than inFlight; otherwise it
    // pumps events for up to 5 ms. With inFlight 8, up to 8 clicks go out before the first wait.
    // The idle timer restarts on every send and every new answer, so the loop ends when all frames
    // are answered or after 5 s without progress.
    while (answered < frames && idle.elapsed() < 5000) {
        if (sent < frames && sent - answered < inFlight) {
            sentAt[sent++] = clock.nsecsElapsed();
            send->click();
            idle.restart();
        } else {
            const int before = answered;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (answered != before)
                idle.restart();
        }
    }
    Result result;
    // Read before the disconnect, so the time runs up to the last answer or to the idle time-out.
    result.seconds = clock.nsecsElapsed() / 1e9;
    QObject::disconnect(conn);
    result.sent = sent;
    result.answered = answered;
    // Taken as a difference from the count at the start, because the module's counter runs across
    // all windows.
    result.moduleFrames = module->framesSeen.load() - moduleBefore;
    result.rawRows = raw;
    std::sort(rtt.begin(), rtt.end());
    if (!rtt.isEmpty()) {
        result.p50 = rtt.at(rtt.size() / 2) / 1e6;
        // The index is size * 0.99 truncated and capped at the last element: 10000 samples give
        // index 9900, and 50 give 49. With no answers, both percentiles stay 0.
        result.p99 = rtt.at(std::min(rtt.size() - 1, int(rtt.size() * 0.99))) / 1e6;
    }
    return result;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric count becomes 0 frames.
    const int frames = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QList<int> windows{1, 8, 32};
    if (argc > 2) {
        windows.clear();
        for (const QString &w : QString::fromLocal8Bit(argv[2]).split(QLatin1Char(',')))
            windows.append(w.toInt());
    }

    QTemporaryDir dir;
    const QString nearEnd = dir.filePath(QStringLiteral("near"));
    const QString farEnd = dir.filePath(QStringLiteral("far"));
    QProcess socat;
    socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + nearEnd,
                                          QStringLiteral("pty,raw,echo=0,link=") + farEnd});
    if (!socat.waitForStarted(5000)) {
        std::fprintf(stderr, "socat did not start\n");
        return 1;
    }
    // Waits up to 200 x 10 ms = 2 s for socat to create both link files.
    for (int i = 0; i < 200 && !(QFileInfo::exists(nearEnd) && QFileInfo::exists(farEnd)); ++i)
        QThread::msleep(10);

    QThread moduleThread;
    Module module(farEnd);
    module.moveToThread(&moduleThread);
    moduleThread.start();
    // Blocks until start() has run on the module thread, so the far end is listening before the
    // window sends anything.
    QMetaObject::invokeMethod(&module, [&module] { module.start(); }, Qt::BlockingQueuedConnection);

    qputenv("TALQUIST_EXTRA_PORTS", nearEnd.toLocal8Bit());
    talquist::Dialog dialog(nullptr, dir.path());
    dialog.show();
    dialog.Timer1_Out_Event();
    Ui::Dialog *ui = dialog.form();
    ui->comboBox_Comm->setCurrentIndex(ui->comboBox_Comm->findText(nearEnd));
    ui->pushButton_OpenCom->click();
    // If the near end is missing from the combo box, findText gives -1 and no port opens; this
    // check then stops with exit code 1.
    if (!dialog.serial()->isOpen()) {
        std::fprintf(stderr, "the window could not open %s\n", qPrintable(nearEnd));
        return 1;
    }
    QTableWidget *table = ui->tableWidget_Register;
    const QStringList cells{QStringLiteral("10"), QStringLiteral("1000"), QStringLiteral("00 01 02 03 04 05 06 07")};
    for (int c = 0; c < 3; ++c) {
        table->setCurrentCell(0, 2 + c);
        table->item(0, 2 + c)->setText(cells.at(c));
    }

    std::printf("frames %d, 8 data bytes each (16-byte frames with CRC), answer 6 bytes\n", frames);
    std::printf("%-9s %9s %9s %9s %12s %10s %10s\n", "in-flight", "sent", "answered", "raw rows", "frames/s",
                "p50 ms", "p99 ms");
    int failures = 0;
    for (const int inFlight : windows) {
        ui->pushButton_ClearMessage->click();
        const Result r = run(&dialog, &module, frames, inFlight);
        std::printf("%-9d %9d %9d %9d %12.0f %10.2f %10.2f\n", inFlight, r.sent, r.answered, r.rawRows,
                    r.answered / r.seconds, r.p50, r.p99);
        // A window fails unless every frame was answered, the module saw exactly that many frames
        // and no raw row appeared. Any failure makes the exit code 2.
        if (r.answered != frames || r.moduleFrames != frames || r.rawRows != 0)
            ++failures;
    }
    std::printf("module: %d bytes that were no frame\n", module.badBytes.load());
    dialog.serial()->close();
    // The quit is queued onto the module thread, and wait() joins the thread before socat is
    // stopped.
    QMetaObject::invokeMethod(&module, [&moduleThread] { moduleThread.quit(); });
    moduleThread.wait();
    socat.terminate();
    socat.waitForFinished(3000);
    return failures == 0 ? 0 : 2;
}
