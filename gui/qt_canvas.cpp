// Display-request drawing kept for replay: fills and transparent text in the cell's font.
#include "gui/qt_canvas.h"

#include "gui/qt_colours.h"
#include "gui/qt_text_metrics.h"
#include "print/qt_text.h"

namespace klr {

// Fills are only recorded here. Nothing is drawn until Replay.
void QtCanvas::FillRect(const Rect& rect, Colour colour) { ops_.push_back({true, rect, colour, {}}); }

void QtCanvas::DrawText(int x, int y, std::string_view text) {
    // A text op stores its point as a zero-size rectangle and takes the colour current at the time
    // of the call.
    ops_.push_back({false, Rect{x, y, x, y}, colour_, std::string(text)});
}

void QtCanvas::Replay(QPainter& painter) const {
    for (const Op& op : ops_) {
        if (op.fill) {
            painter.fillRect(QRect(op.rect.left, op.rect.top, op.rect.Width(), op.rect.Height()),
                             QtColour(op.colour));
        } else {
            // Every text op uses the font that is current at replay time, not the font that was
            // current when DrawText was called.
            painter.setFont(metrics_.Font(font_));
            painter.setPen(QtColour(op.colour));
            // The stored y is the top of the text. Adding the ascent turns it into the baseline
            // that drawText expects.
            painter.drawText(op.rect.left, op.rect.top + metrics_.Metrics(font_).ascent(),
                             ToQString(op.text));
        }
    }
}

}  // namespace klr
