// The task scheduler of the window program: one single-shot QTimer armed for the next due
// step, so every paced step runs on the user-interface thread.
#pragma once

#include <QObject>
#include <QTimer>

#include "link/task.h"

namespace klr {

class QtTaskScheduler : public QObject, public cmcTaskScheduler {
    Q_OBJECT
public:
    explicit QtTaskScheduler(QObject* parent = nullptr);

protected:
    void Changed() override { Arm(); }

private:
    void Arm();

    QTimer timer_;
    bool running_ = false;
};

}  // namespace klr
