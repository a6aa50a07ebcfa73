// cmcTask: a periodic step paced by a scheduler. Every step runs on the thread that drives the
// scheduler, so steps never overlap each other or the user interface.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace klr {

class cmcTask;

// Decides when due steps run. The clock is injectable so tests can drive time by hand.
class cmcTaskScheduler {
public:
    using Clock = std::function<std::uint32_t()>;
    explicit cmcTaskScheduler(Clock clock);
    virtual ~cmcTaskScheduler();
    cmcTaskScheduler(const cmcTaskScheduler&) = delete;
    cmcTaskScheduler& operator=(const cmcTaskScheduler&) = delete;

    std::uint32_t Now() const { return clock_(); }
    const Clock& GetClock() const { return clock_; }
    // Runs each step that is due now once, earliest first; returns how many ran.
    int RunDue();
    // Milliseconds until the next step is due (0 when one is due now); -1 when all are paused.
    int NextDueIn() const;

protected:
    // The earliest due time may have moved (a timer-driven scheduler re-arms here).
    virtual void Changed() {}

private:
    friend class cmcTask;
    void Add(cmcTask* task);
    void Remove(cmcTask* task);

    Clock clock_;
    std::vector<cmcTask*> tasks_;
};

// Time moves only when a test says so; due steps run at their exact due times.
class ManualScheduler : public cmcTaskScheduler {
public:
    ManualScheduler();
    void Advance(int ms);

private:
    void RunAllDue();
    std::uint32_t now_ = 1000;
};

// Runs steps on the calling thread, sleeping between them (the command-line program).
class SleepLoopScheduler : public cmcTaskScheduler {
public:
    SleepLoopScheduler();
    // Returns when done() holds, or when every task is paused.
    void RunUntil(const std::function<bool()>& done);
};

class cmcTask {
public:
    using Step = std::function<void(cmcTask&)>;
    explicit cmcTask(cmcTaskScheduler& scheduler);
    ~cmcTask();
    cmcTask(const cmcTask&) = delete;
    cmcTask& operator=(const cmcTask&) = delete;

    void SetStep(Step step) { step_ = std::move(step); }
    // n < 0 pauses, n >= 0 runs the step every n ms. A paused task resumes with a step at once;
    // from inside its own step the new interval counts from the step's end.
    void SetInterval(int n);
    int Interval() const { return interval_; }
    bool IsRunning() const { return interval_ >= 0; }

private:
    friend class cmcTaskScheduler;
    cmcTaskScheduler& scheduler_;
    Step step_;
    int interval_ = -1;
    std::uint32_t due_ = 0;
    bool inStep_ = false;
};

}  // namespace klr
