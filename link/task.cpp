// Paced tasks and their schedulers.
#include "link/task.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ms_tick.h"
#include "platform/ui_services.h"

namespace klr {

namespace {
// Wrap-safe "a is at or before b" for the 32-bit millisecond counter.
bool NotAfter(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(b - a) >= 0; }
}  // namespace

cmcTaskScheduler::cmcTaskScheduler(Clock clock) : clock_(std::move(clock)) {}

cmcTaskScheduler::~cmcTaskScheduler() = default;

void cmcTaskScheduler::Add(cmcTask* task) { tasks_.push_back(task); }

// Erases every occurrence, so a destroyed task can never be stepped.
void cmcTaskScheduler::Remove(cmcTask* task) {
    tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), task), tasks_.end());
}

// Due tasks are collected first, so steps that start, stop or destroy tasks do not disturb the
// walk; the sort compares wrap-safely and keeps registration order on ties.
int cmcTaskScheduler::RunDue() {
    std::uint32_t now = Now();
    std::vector<cmcTask*> due;
    for (cmcTask* t : tasks_) {
        if (t->IsRunning() && NotAfter(t->due_, now)) due.push_back(t);
    }
    std::stable_sort(due.begin(), due.end(),
                     [](cmcTask* a, cmcTask* b) { return static_cast<std::int32_t>(a->due_ - b->due_) < 0; });
    int ran = 0;
    for (cmcTask* t : due) {
        // An earlier step may have destroyed or paused this task.
        if (std::find(tasks_.begin(), tasks_.end(), t) == tasks_.end() || !t->IsRunning()) continue;
        // A running task without a step is paused rather than stepped each pass.
        if (!t->step_) {
            t->interval_ = -1;
            continue;
        }
        t->inStep_ = true;
        t->step_(*t);
        t->inStep_ = false;
        // The next due time counts from the step's end: interval 10 with a 3 ms step at 1000 gives
        // due 1013.
        if (t->IsRunning()) t->due_ = Now() + static_cast<std::uint32_t>(t->interval_);
        ++ran;
    }
    // Called even when nothing ran, so a timer-driven scheduler always re-arms.
    Changed();
    return ran;
}

int cmcTaskScheduler::NextDueIn() const {
    std::uint32_t now = Now();
    int best = -1;
    for (const cmcTask* t : tasks_) {
        if (!t->IsRunning()) continue;
        std::int32_t in = static_cast<std::int32_t>(t->due_ - now);
        // An overdue task counts as due now, never as a negative wait.
        int wait = in < 0 ? 0 : in;
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

ManualScheduler::ManualScheduler() : cmcTaskScheduler([this] { return now_; }) {}

void ManualScheduler::RunAllDue() {
    // Steps at interval 0 run again at the same instant; a task that never pauses is a fault.
    for (int pass = 0; RunDue() > 0; ++pass) {
        if (pass > 1000000) Fatal("A task keeps running without letting time pass.");
    }
}

// Time jumps to each due moment inside the window: a task due at 1010 with interval 10 and
// Advance(25) from 1000 runs at 1010 and 1020, then time is set to 1025.
void ManualScheduler::Advance(int ms) {
    std::uint32_t target = now_ + static_cast<std::uint32_t>(ms);
    for (;;) {
        RunAllDue();
        int next = NextDueIn();
        // Stops when all tasks are paused or the next step falls after the target.
        if (next < 0 || !NotAfter(now_ + static_cast<std::uint32_t>(next), target)) break;
        now_ += static_cast<std::uint32_t>(next);
    }
    now_ = target;
    RunAllDue();
}

SleepLoopScheduler::SleepLoopScheduler() : cmcTaskScheduler(TickMs) {}

void SleepLoopScheduler::RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        RunDue();
        if (done()) return;
        int next = NextDueIn();
        // With every task paused nothing could ever make done() true, so it returns without it
        // holding.
        if (next < 0) return;
        if (next > 0) std::this_thread::sleep_for(std::chrono::milliseconds(next));
    }
}

cmcTask::cmcTask(cmcTaskScheduler& scheduler) : scheduler_(scheduler) { scheduler_.Add(this); }

cmcTask::~cmcTask() {
    if (inStep_) Fatal("A task was destroyed from inside its own step.");
    scheduler_.Remove(this);
}

void cmcTask::SetInterval(int n) {
    bool wasRunning = IsRunning();
    // Any negative value is stored as -1.
    interval_ = n < 0 ? -1 : n;
    // Inside a step RunDue sets the next due time after the step; a task already running keeps its
    // old due time.
    if (inStep_ || !IsRunning()) return;
    if (!wasRunning) {
        due_ = scheduler_.Now();
        scheduler_.Changed();
    }
}

}  // namespace klr
