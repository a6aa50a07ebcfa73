// Canvas for display requests on screen. A display request runs before the cell's background
// is known, so what the handler draws is kept and painted over the background afterwards.
#pragma once

#include <QPainter>
#include <string>
#include <vector>

#include "sheets/canvas.h"

namespace klr {

class QtTextMetrics;

class QtCanvas : public Canvas {
public:
    // font is the cell's font; text is drawn in it.
    QtCanvas(const QtTextMetrics& metrics, const cmcFont& font, Colour fontColour)
        : metrics_(metrics), font_(font), colour_(fontColour) {}

    Colour FontColour() const override { return colour_; }
    void SetFontColour(Colour colour) override { colour_ = colour; }
    void FillRect(const Rect& rect, Colour colour) override;
    void DrawText(int x, int y, std::string_view text) override;

    // Paints what was drawn, in order.
    void Replay(QPainter& painter) const;
    bool Empty() const { return ops_.empty(); }

private:
    struct Op {
        bool fill;
        Rect rect;  // fill: the rectangle; text: its top-left corner
        Colour colour;
        std::string text;
    };
    const QtTextMetrics& metrics_;
    const cmcFont& font_;
    Colour colour_;
    std::vector<Op> ops_;
};

}  // namespace klr
