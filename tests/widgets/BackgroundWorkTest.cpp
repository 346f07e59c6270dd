// The shared background run: progress reaches the bar while the work still runs, the finishing
// step runs on the window's thread, Cancel reaches the work, Abandon drops the finishing step.

#include "app/widgets/BackgroundWork.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace tesseron;

class BackgroundWorkTest : public QObject {
    Q_OBJECT
private slots:
    void progressArrivesWhileTheWorkRunsAndTheFinishRunsOnTheWindowsThread() {
        QProgressBar bar;
        // The bar is handed in as the progress display, and the checks below show it is visible
        // during the run and hidden once the finishing step has run.
        BackgroundWork work(&bar, nullptr);
        QSignalSpy started(&work, &BackgroundWork::Started);
        QSignalSpy finished(&work, &BackgroundWork::Finished);
        // Keeps the work in its loop so the test can inspect the bar and IsRunning part way
        // through; it is atomic because the worker thread reads it while this thread writes it.
        std::atomic<bool> release{false};
        QThread* workThread = nullptr;
        QThread* finishThread = nullptr;
        work.Start(
            [&](WorkProgress& progress) {
                workThread = QThread::currentThread();
                const auto report = ProgressInto(progress);
                report(250, 1000);
                report(251, 1000);  // under a thousandth more: the bar is not told again
                report(500, 1000);
                while (!release) QThread::msleep(1);
            },
            [&] { finishThread = QThread::currentThread(); });
        // Started has already fired once when Start returns, before any event processing.
        QCOMPARE(started.size(), 1);
        QVERIFY(work.IsRunning());
        QVERIFY(!bar.isHidden());
        // QTRY_COMPARE keeps the event loop turning, so progress reaches the bar while the work is
        // still held in its loop.
        QTRY_COMPARE(bar.value(), 500);
        QVERIFY(work.IsRunning());
        release = true;
        // The finishing step is delivered through this thread's event loop, which the spy's wait
        // keeps running for up to five seconds.
        QVERIFY(finished.wait(5000));
        QVERIFY(!work.IsRunning());
        QVERIFY(workThread != nullptr && workThread != QThread::currentThread());
        QCOMPARE(finishThread, QThread::currentThread());
        QVERIFY(bar.isHidden());
    }

    void cancelReachesTheWorkAndWaitReturnsAfterTheFinish() {
        BackgroundWork work(nullptr, nullptr);
        bool finishedFlagSeen = false;
        work.Start(
            [](WorkProgress& progress) {
                while (!progress.cancel) QThread::msleep(1);
            },
            [&] { finishedFlagSeen = work.CancelRequested(); });
        // The work leaves its loop only through the cancel flag, so finishing at all proves that
        // Cancel reached it.
        work.Cancel();
        // Wait returns only once the finishing step has run, because the flag is checked straight
        // after it without any event processing.
        work.Wait();
        QVERIFY(!work.IsRunning());
        QVERIFY(finishedFlagSeen);

        // A second run on the same object starts clean.
        int runs = 0;
        // Counts the run only if the new Start cleared the previous cancel flag.
        work.Start([&](WorkProgress& progress) { runs += progress.cancel ? 0 : 1; }, [] {});
        work.Wait();
        QCOMPARE(runs, 1);
        QVERIFY(!work.CancelRequested());
    }

    void abandonWaitsForTheThreadWithoutTheFinish() {
        BackgroundWork work(nullptr, nullptr);
        QSignalSpy finished(&work, &BackgroundWork::Finished);
        std::atomic<bool> ended{false};
        bool finishRan = false;
        work.Start(
            [&](WorkProgress& progress) {
                while (!progress.cancel) QThread::msleep(1);
                ended = true;
            },
            [&] { finishRan = true; });
        // Abandon blocks until the worker has returned, so ended is already true on the next line,
        // and the worker's loop shows that Abandon also sets the cancel flag.
        work.Abandon();
        QVERIFY(ended);
        QVERIFY(!work.IsRunning());
        // Drains anything queued on this thread, so a dropped finishing step cannot simply be
        // waiting in the queue.
        QCoreApplication::processEvents();
        QVERIFY(!finishRan);
        QCOMPARE(finished.size(), 0);
    }
};

QTEST_MAIN(BackgroundWorkTest)
#include "BackgroundWorkTest.moc"
