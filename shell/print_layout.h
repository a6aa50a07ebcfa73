// Page geometry of a printout: the page rectangle from the margins, the printer's font heights,
// the frame around a sheet, the fitting step that shrinks the font, and the progress window.
#pragma once

#include <optional>
#include <string_view>

#include "sheets/geometry.h"

namespace klr {

// Margins in millimetres: left, top, right, bottom.
struct PrintMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Four decimal numbers separated by commas, blanks around them ignored. A missing or unreadable
// number counts as 0; a negative one too, so the page never grows past the paper.
PrintMargins ParseMargins(std::string_view text);

// The page rectangle in printer pixels. The vertical resolution serves for all four margins.
Rect PageRect(const PrintMargins& margins, int pageWidth, int pageHeight, int dpiY);

// A font of the given point size on a printer of dpiY dots per inch, as a character height
// (negative, the platform's convention).
int PrinterFontHeight(int points, int dpiY);

// The frame of one page for the frame font's height fh (in pixels, positive).
struct PrintFrame {
    int fh = 0;
    int a = 0;       // bar thickness and spacing unit
    int titleX = 0;  // the sheet's title, top-left
    int titleY = 0;
    int headingX = 0;   // file, date and page number, top-left (right-aligned on the title's line)
    int revisionX = 0;  // the program's title with revision, top-left (left on the maker's line)
    int makerX = 0;     // the maker line, top-left (right-aligned)
    int makerY = 0;
    Rect topBar;
    Rect bottomBar;
    Rect body;
};

// Top: the sheet's title left, the heading (file, date, page n of m) right; bottom: the
// program's title with revision left, the maker line right.
PrintFrame LayOutFrame(const Rect& page, int fh, int headingWidth, int makerWidth);

// One fitting test: the grid of gridWidth x gridHeight laid out from the body's top-left corner.
// Empty when it fits; otherwise the shrunk font height (positive, at least 1).
std::optional<int> FitFontHeight(int h, const Rect& body, int gridWidth, int gridHeight);

// The progress window's client area and its two controls.
struct ProgressLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    Rect message;
    Rect button;
};

ProgressLayout LayOutProgress(int messageWidth, int messageHeight, int buttonHeight);

}  // namespace klr
