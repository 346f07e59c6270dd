/*
 * Runs one piece of work at a time on a fresh QThread and brings its progress and its end back to
 * this object's thread as queued calls. Start resets the shared WorkProgress, stamps the run with
 * a new run_ number and connects the thread's finished signal. ThreadEnded then deletes the thread
 * and runs the finishing step. Abandon cancels, waits, drops the finishing step and bumps run_, so
 * progress still queued from the old run is ignored. Wait spins nested event loops until running_
 * clears.
 */
#include "app/widgets/BackgroundWork.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QThread>

#include <utility>

namespace tesseron {

BackgroundWork::BackgroundWork(QProgressBar* bar, QObject* parent) : QObject(parent), bar_(bar) {}

BackgroundWork::~BackgroundWork() { Abandon(); }

void BackgroundWork::Abandon() {
    progress_.cancel = true;
    if (thread_ != nullptr) {
        // The thread's end, already queued or not, must not reach ThreadEnded any more.
        thread_->disconnect(this);
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
    // Bumping the run number makes ShowProgress drop every progress call the abandoned run has
    // already queued.
    ++run_;
    running_ = false;
    finish_ = nullptr;
    if (waiting_ != nullptr) waiting_->quit();
}

void BackgroundWork::Start(std::function<void(WorkProgress&)> work, std::function<void()> finish) {
    // A second Start while work runs is ignored, not queued, and the earlier finishing step stays.
    if (running_) return;
    running_ = true;
    const quint64 run = ++run_;
    progress_.cancel = false;
    progress_.done = 0;
    progress_.total = 0;
    progress_.shown = 0;
    // Runs on the work thread. The queued call carries its run number, so a call from run 3 that
    // arrives after run 4 started fails the check in ShowProgress.
    progress_.moved = [this, run](int permille) {
        QMetaObject::invokeMethod(
            this, [this, run, permille] { ShowProgress(run, permille); }, Qt::QueuedConnection);
    };
    finish_ = std::move(finish);
    if (bar_) {
        bar_->setRange(0, 1000);
        bar_->setValue(0);
        bar_->setVisible(true);
    }
    emit Started();
    QThread* thread = QThread::create([this, work = std::move(work)] { work(progress_); });
    thread_ = thread;
    // QThread::finished is emitted on the ending thread: queued to this object's thread.
    connect(
        thread, &QThread::finished, this, [this, thread] { ThreadEnded(thread); }, Qt::QueuedConnection);
    thread->start();
}

void BackgroundWork::ShowProgress(quint64 run, int permille) {
    if (run == run_ && running_ && bar_) bar_->setValue(permille);
}

void BackgroundWork::ThreadEnded(QThread* thread) {
    // A thread that Abandon already deleted was disconnected first, so only the current thread
    // gets past this check.
    if (thread != thread_) return;
    thread->wait();  // finished is emitted just before the thread returns
    delete thread;
    thread_ = nullptr;
    running_ = false;
    if (bar_) bar_->setVisible(false);
    // running_ is already false and finish_ is emptied before the call, so a finishing step that
    // calls Start again begins a clean run.
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) finish();
    emit Finished();
}

void BackgroundWork::Wait() {
    // The loop re-checks running_ because Abandon also quits the loop, without Finished being
    // emitted.
    while (running_) {
        QEventLoop loop;
        connect(this, &BackgroundWork::Finished, &loop, &QEventLoop::quit);
        // The outer loop is kept and put back afterwards, so Abandon quits only the innermost
        // waiting loop.
        QEventLoop* const outer = std::exchange(waiting_, &loop);
        loop.exec();
        waiting_ = outer;
    }
}

}  // namespace tesseron
