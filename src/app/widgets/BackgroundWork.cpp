#include "app/widgets/BackgroundWork.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

namespace tesseron {

BackgroundWork::BackgroundWork(QProgressBar* bar, QObject* parent) : QObject(parent), bar_(bar), timer_(new QTimer(this)) {
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &BackgroundWork::Poll);
}

BackgroundWork::~BackgroundWork() { Abandon(); }

void BackgroundWork::Abandon() {
    progress_.cancel = true;
    if (thread_.joinable()) thread_.join();
    timer_->stop();
    running_ = false;
    finish_ = nullptr;
}

void BackgroundWork::Start(std::function<void(WorkProgress&)> work, std::function<void()> finish) {
    if (running_) return;
    running_ = true;
    progress_.cancel = false;
    progress_.done = 0;
    progress_.total = 0;
    workDone_ = false;
    finish_ = std::move(finish);
    if (bar_) {
        bar_->setRange(0, 1000);
        bar_->setValue(0);
        bar_->setVisible(true);
    }
    emit Started();
    thread_ = std::thread([this, work = std::move(work)] {
        work(progress_);
        workDone_ = true;
    });
    timer_->start();
}

void BackgroundWork::Poll() {
    if (bar_) {
        const std::int64_t total = progress_.total;
        const std::int64_t done = progress_.done;
        bar_->setValue(total > 0 ? static_cast<int>(std::min<std::int64_t>(1000, done * 1000 / total)) : 0);
    }
    if (!workDone_) return;
    timer_->stop();
    if (thread_.joinable()) thread_.join();
    running_ = false;
    if (bar_) bar_->setVisible(false);
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) finish();
    emit Finished();
}

void BackgroundWork::Wait() {
    while (running_) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
        Poll();
    }
}

}  // namespace tesseron
