#pragma once
// Long work off the window's thread: the work runs on a QThread of its own, the window keeps
// painting, and Cancel sets a flag the work reads. Progress travels to the bar as queued
// calls, one per step of a thousandth; the end of the thread comes back as a queued signal,
// and the finishing step runs on the window's thread.

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>

class QEventLoop;
class QProgressBar;
class QThread;

namespace tesseron {

struct WorkProgress {
    std::atomic<bool> cancel{false};
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};

    // Called by the work (any thread): records the figures and tells the bar when they move
    // it by a thousandth or more.
    void Report(std::int64_t doneNow, std::int64_t totalNow) {
        total = totalNow;
        done = doneNow;
        const int permille =
            totalNow > 0
                ? static_cast<int>(std::min<std::int64_t>(1000, std::max<std::int64_t>(doneNow, 0) * 1000 / totalNow))
                : 0;
        if (permille != shown.exchange(permille) && moved) moved(permille);
    }

    // Set by BackgroundWork before the work starts.
    std::function<void(int)> moved;
    std::atomic<int> shown{0};
};

// The progress callback of a core run, (done, total), moving the bar of the work it runs in.
inline std::function<void(std::int64_t, std::int64_t)> ProgressInto(WorkProgress& progress) {
    return [&progress](std::int64_t done, std::int64_t total) { progress.Report(done, total); };
}

class BackgroundWork final : public QObject {
    Q_OBJECT
public:
    BackgroundWork(QProgressBar* bar, QObject* parent);
    ~BackgroundWork() override;

    bool IsRunning() const { return running_; }
    // Runs `work` on its own thread; `finish` runs on this object's thread when it returns.
    void Start(std::function<void(WorkProgress&)> work, std::function<void()> finish);
    void Cancel() { progress_.cancel = true; }
    // True once Cancel was pressed: work that ended before it saw the flag is still thrown
    // away, since the player asked to keep what was shown.
    bool CancelRequested() const { return progress_.cancel; }
    // Waits for the work to end, finishing step included (tests).
    void Wait();
    // Cancels and waits for the thread without the finishing step: for owners that go away
    // while work still reads their data.
    void Abandon();

signals:
    void Started();
    void Finished();

private:
    void ThreadEnded(QThread* thread);
    void ShowProgress(quint64 run, int permille);

    QPointer<QProgressBar> bar_;
    WorkProgress progress_;
    QThread* thread_ = nullptr;
    // Counts the runs, so that progress queued by an earlier run never moves a later run's bar.
    quint64 run_ = 0;
    bool running_ = false;
    std::function<void()> finish_;
    QEventLoop* waiting_ = nullptr;  // Wait's loop, ended by Abandon too
};

}  // namespace tesseron
