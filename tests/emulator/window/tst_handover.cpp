// The hand-over between the window and engine threads: requests queue in order and
// are taken whole; frames and media requests keep only the newest waiting one.
#include "emulator/engine/enginerequests.h"

#include <QThread>
#include <QtTest>

using namespace vimbrel;

// The queue and slots are used here without any window or engine attached; two tests add a second
// thread to post while this one takes.
class TestHandover : public QObject
{
    Q_OBJECT
private slots:
    // takeAll returns everything in push order and leaves the queue empty, so a second takeAll
    // gives nothing.
    void requestsAreDrainedInOrder()
    {
        EngineRequestQueue queue;
        QVERIFY(queue.isEmpty());
        queue.push({EngineRequest::SystemVariableWrite, 0x7001});
        queue.push({EngineRequest::PageSwitch, 0x7000});
        queue.push({EngineRequest::SystemVariableWrite, 0x700A});
        const QVector<EngineRequest> taken = queue.takeAll();
        QCOMPARE(taken.size(), 3);
        QCOMPARE(taken.at(0), (EngineRequest{EngineRequest::SystemVariableWrite, 0x7001}));
        QCOMPARE(taken.at(1), (EngineRequest{EngineRequest::PageSwitch, 0x7000}));
        QCOMPARE(taken.at(2), (EngineRequest{EngineRequest::SystemVariableWrite, 0x700A}));
        QVERIFY(queue.isEmpty());
        QVERIFY(queue.takeAll().isEmpty());
    }

    // The main thread drains while the writer pushes. The loop only ends once the writer is
    // finished and the queue is empty. Checking that addresses 0 to 999 arrive in order shows that
    // no push is lost or reordered across threads.
    void requestsFromAnotherThreadAreAllKept()
    {
        EngineRequestQueue queue;
        QThread *writer = QThread::create([&queue] {
            for (int i = 0; i < 1000; ++i)
                queue.push({EngineRequest::SystemVariableWrite, quint16(i)});
        });
        writer->start();
        QVector<EngineRequest> seen;
        while (!writer->isFinished() || !queue.isEmpty())
            seen += queue.takeAll();
        // QThread::create returns a thread with no parent, so the test waits for it and deletes it
        // itself.
        writer->wait();
        seen += queue.takeAll();
        QCOMPARE(seen.size(), 1000);
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(int(seen.at(i).address), i);
        delete writer;
    }

    // Consecutive device ticks fold into one request whose x is the count, here 3. The SecondTick
    // breaks the run, so the later tick starts a new request with x = 1, making three requests in
    // all.
    void ticksAreCountedInOneRequest()
    {
        EngineRequestQueue queue;
        for (int i = 0; i < 3; ++i)
            queue.push(EngineRequest::deviceTick());
        queue.push(EngineRequest(EngineRequest::SecondTick));
        queue.push(EngineRequest::deviceTick());
        const QVector<EngineRequest> taken = queue.takeAll();
        QCOMPARE(taken.size(), 3);
        QCOMPARE(taken.at(0).kind, EngineRequest::DeviceTick);
        QCOMPARE(int(taken.at(0).x), 3);
        QCOMPARE(taken.at(1).kind, EngineRequest::SecondTick);
        QCOMPARE(int(taken.at(2).x), 1);
    }

    // Touch-down requests are not folded, so capacity of them fill the queue. The next push is
    // refused and counted as dropped, and taking all makes room again.
    void anUndrainedQueueStaysBounded()
    {
        EngineRequestQueue queue;
        for (int i = 0; i < EngineRequestQueue::capacity; ++i)
            QVERIFY(queue.push(EngineRequest::touchDown(i % 800, 1)));
        QVERIFY(!queue.push(EngineRequest(EngineRequest::TouchUp)));
        QCOMPARE(queue.droppedCount(), 1);
        QCOMPARE(queue.takeAll().size(), EngineRequestQueue::capacity);
        QVERIFY(queue.push(EngineRequest(EngineRequest::TouchUp)));
    }

    // post returns true only when no frame was waiting, which is the cue to notify the window.
    // Each later post replaces the waiting frame and counts as dropped, so two are dropped and
    // take returns the third (blue).
    void onlyTheNewestFrameWaits()
    {
        LatestFrame latest;
        QVERIFY(latest.take().isNull());
        QImage first(4, 4, QImage::Format_RGB32);
        first.fill(Qt::red);
        QImage second = first.copy();
        second.fill(Qt::green);
        QImage third = first.copy();
        third.fill(Qt::blue);
        QVERIFY(latest.post(first));    // the window is told once ...
        QVERIFY(!latest.post(second));  // ... and not again while a frame waits
        QVERIFY(!latest.post(third));
        QCOMPARE(latest.droppedCount(), 2);
        const QImage shown = latest.take();
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::blue));
        QVERIFY(latest.take().isNull());
        QVERIFY(latest.post(first));  // taken: the next frame tells the window again
    }

    // The second post returns false and replaces the first whole. Both pcm and repeat come from
    // it, never a mix of the two requests.
    void aSecondSoundReplacesTheFirstWhole()
    {
        SoundRequestSlot slot;
        QVERIFY(!slot.take().has_value());
        QVERIFY(slot.post({QByteArray(100, 'a'), QString(), false}));
        QVERIFY(!slot.post({QByteArray(44100, 'b'), QString(), true}));
        QCOMPARE(slot.replacedCount(), 1);
        const std::optional<SoundRequest> taken = slot.take();
        QVERIFY(taken.has_value());
        QCOMPARE(taken->pcm, QByteArray(44100, 'b'));
        QVERIFY(taken->repeat);
        QVERIFY(!slot.take().has_value());
    }

    // A video request keeps its path, mode and size as posted.
    void videoRequestsArriveWhole()
    {
        VideoRequestSlot slot;
        QVERIFY(slot.post({QStringLiteral("/v/a.mp4"), 3, 1, 2, 300, 200}));
        const std::optional<VideoRequest> taken = slot.take();
        QVERIFY(taken.has_value());
        QCOMPARE(taken->path, QStringLiteral("/v/a.mp4"));
        QCOMPARE(taken->mode, 3);
        QCOMPARE(taken->width, 300);
        QCOMPARE(taken->height, 200);
    }

    // Request i carries pcm of n = i % 97 + 1 bytes (1 to 97), each equal to n. A request whose
    // length and content disagree would therefore fail the comparison. The loop ends only after
    // the engine has finished and at least one request has been taken.
    void soundsPostedWhileTheWindowTakesAreNeverTorn()
    {
        SoundRequestSlot slot;
        QThread *engine = QThread::create([&slot] {
            for (int i = 1; i <= 2000; ++i)
                slot.post({QByteArray(i % 97 + 1, char(i % 97 + 1)), QString(), bool(i % 2)});
        });
        engine->start();
        int taken = 0;
        while (!engine->isFinished() || taken == 0) {
            if (const std::optional<SoundRequest> request = slot.take()) {
                ++taken;
                // Length and content were written together: the request is whole.
                QCOMPARE(request->pcm, QByteArray(request->pcm.size(), char(request->pcm.size())));
            }
        }
        engine->wait();
        delete engine;
        QVERIFY(taken >= 1);
    }
};

QTEST_GUILESS_MAIN(TestHandover)
#include "tst_handover.moc"
