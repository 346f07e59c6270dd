#pragma once
// Long work off the window's thread: the work runs on a thread of its own while a timer
// moves the progress bar, the window keeps painting, and Cancel sets a flag the work reads.
// The finishing step runs back on the window's thread.

#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

class QProgressBar;
class QTimer;

namespace tesseron {

struct WorkProgress {
    std::atomic<bool> cancel{false};
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};
};

// The progress callback of a core run, (done, total), moving the bar of the work it runs in.
inline std::function<void(std::int64_t, std::int64_t)> ProgressInto(WorkProgress& progress) {
    return [&progress](std::int64_t done, std::int64_t total) {
        progress.total = total;
        progress.done = done;
    };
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
    void Poll();

    QPointer<QProgressBar> bar_;
    QTimer* timer_;
    WorkProgress progress_;
    std::thread thread_;
    std::atomic<bool> workDone_{false};
    bool running_ = false;
    std::function<void()> finish_;
};

}  // namespace tesseron
