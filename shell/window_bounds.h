// Placing the main window from the remembered bounds: pulled into the work area so that at
// least a strip of it can be grabbed.
#pragma once

#include "shell/main_frame.h"

namespace klr {

constexpr int kMinWindowWidth = 400;
constexpr int kMinWindowHeight = 200;
constexpr int kWorkAreaGrip = 16;

struct WorkArea {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
};

// Left at most work right - 16, top at most work bottom - 16, right edge at least work left + 16,
// top at least work top. Width and height stay as given.
WindowBounds PullIntoWorkArea(WindowBounds bounds, const WorkArea& work);

}  // namespace klr
