// Canvas: the drawing surface a display request carries. The handler may colour the text or
// draw small glyphs on it; the GUI implements it with its painter.
#pragma once

#include <string_view>

#include "sheets/cell_font.h"
#include "sheets/colour_names.h"
#include "sheets/geometry.h"

namespace klr {

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual Colour FontColour() const = 0;
    virtual void SetFontColour(Colour colour) = 0;
    virtual void FillRect(const Rect& rect, Colour colour) = 0;
    // Text drawn with a transparent background, its top-left corner at (x, y).
    virtual void DrawText(int x, int y, std::string_view text) = 0;
};

// Keeps the font colour and ignores drawing: for headless display requests.
class NullCanvas : public Canvas {
public:
    explicit NullCanvas(Colour colour = kClWindowText) : colour_(colour) {}
    Colour FontColour() const override { return colour_; }
    void SetFontColour(Colour colour) override { colour_ = colour; }
    void FillRect(const Rect&, Colour) override {}
    void DrawText(int, int, std::string_view) override {}

private:
    Colour colour_;
};

}  // namespace klr
