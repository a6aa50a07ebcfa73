// Arming the scheduler's timer.
#include "gui/qt_scheduler.h"

#include "platform/ms_tick.h"

namespace klr {

QtTaskScheduler::QtTaskScheduler(QObject* parent) : QObject(parent), cmcTaskScheduler(TickMs) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        running_ = true;
        RunDue();
        running_ = false;
        Arm();
    });
}

void QtTaskScheduler::Arm() {
    // Steps that change intervals while running are picked up once RunDue returns.
    if (running_) return;
    int next = NextDueIn();
    if (next < 0) {
        timer_.stop();
    } else {
        timer_.start(next);
    }
}

}  // namespace klr
