// Placing the main window from the remembered bounds: fitted to the work area of the screen, so
// that neither a damaged settings file nor a screen that has since shrunk can hide the window.
#pragma once

#include "shell/main_frame.h"

namespace klr {

constexpr int kMinWindowWidth = 400;
constexpr int kMinWindowHeight = 200;
constexpr int kMinSplitterWidth = 8;
// The sheet keeps at least this much of the window beside the tree.
constexpr int kMinSheetWidth = 120;

struct WorkArea {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
};

// Size between the usable minimum and the work area, and the whole window inside the work area
// (a work area smaller than the minimum gets a window of its own size). Any stored numbers,
// however large or negative, give bounds on the screen.
WindowBounds FitToWorkArea(WindowBounds bounds, const WorkArea& work);

// The tree pane's width: at least the splitter's minimum, and leaving the sheet its minimum.
int FitSplitter(long long splitter, int windowWidth);

}  // namespace klr
