// The character editor's tools on the dot lists.
#include "sheets/char_picture.h"

#include <algorithm>

namespace klr {

namespace {

// The result is never negative, assuming n > 0: Mod(-1, 5) is 4, where plain % would give -1.
int Mod(int a, int n) { return ((a % n) + n) % n; }

}  // namespace

cmcCharPicture::cmcCharPicture(int w, int h, int zoom, const std::vector<std::uint8_t>& initial)
    : w_(std::max(1, w)), h_(std::max(1, h)), zoom_(std::max(1, zoom)) {
    // The sizes were clamped to at least 1 above. Missing initial values leave dots clear, and any
    // nonzero value becomes 1.
    const size_t n = static_cast<size_t>(w_ * h_);
    base_.assign(n, 0);
    for (size_t i = 0; i < n && i < initial.size(); ++i) base_[i] = initial[i] ? 1 : 0;
    current_ = base_;
    overlay_.assign(n, 0);
}

bool cmcCharPicture::DotAt(int px, int py, int& x, int& y) const {
    if (px < 2 || py < 2) return false;
    // Each dot takes zoom+1 pixels after a 2-pixel offset. With zoom 4, px 2 to 6 give x 0 and px
    // 7 gives x 1.
    x = (px - 2) / (zoom_ + 1);
    y = (py - 2) / (zoom_ + 1);
    return x < w_ && y < h_;
}

std::vector<int> cmcCharPicture::Redraw(bool force) {
    std::vector<int> changed;
    for (size_t i = 0; i < base_.size(); ++i) {
        std::uint8_t v = 0;
        switch (mode_) {
        case Mode::Or: v = base_[i] | overlay_[i]; break;
        // !overlay_ is 0 or 1, so in this mode the overlay erases base dots.
        case Mode::AndNot: v = base_[i] & !overlay_[i]; break;
        case Mode::OverlayOnly: v = overlay_[i]; break;
        }
        if (force || v != current_[i]) {
            current_[i] = v;
            changed.push_back(static_cast<int>(i));
        }
    }
    changed_.insert(changed_.end(), changed.begin(), changed.end());
    return changed;
}

std::vector<int> cmcCharPicture::TakeChanged() {
    std::vector<int> out;
    out.swap(changed_);
    return out;
}

void cmcCharPicture::Commit() {
    // The redraw makes current_ include the overlay, which is then folded into base_ before the
    // overlay is emptied.
    Redraw();
    base_ = current_;
    std::fill(overlay_.begin(), overlay_.end(), 0);
}

void cmcCharPicture::Press(bool leftButton, int px, int py, bool heldLeft, bool heldRight) {
    int x = 0;
    int y = 0;
    if (!DotAt(px, py, x, y)) {
        left_ = right_ = false;
        return;
    }
    if (leftButton) {
        left_ = true;
    } else {
        right_ = true;
    }
    // The previous shape is committed before the new drag's anchor is recorded; rectangle and
    // shift measure from startX_/startY_.
    Commit();
    startX_ = x;
    startY_ = y;
    Move(px, py, heldLeft, heldRight);
}

void cmcCharPicture::Move(int px, int py, bool heldLeft, bool heldRight) {
    left_ = heldLeft;
    // The right flag can only fall during a drag, never rise; the left flag follows the held
    // state.
    right_ = right_ && heldRight;
    if (!left_ && !right_) return;
    // The overlay is rebuilt from scratch on each move, so the shape follows the pointer instead
    // of piling up.
    std::fill(overlay_.begin(), overlay_.end(), 0);
    switch (tool_) {
    case Tool::Pen: {
        mode_ = Mode::Or;
        int x = 0;
        int y = 0;
        // The pen writes base_ directly, with the left button setting and the right clearing; the
        // overlay stays empty.
        if (DotAt(px, py, x, y)) base_[Index(x, y)] = left_ ? 1 : 0;
        break;
    }
    case Tool::Rectangle: {
        mode_ = left_ ? Mode::Or : Mode::AndNot;
        // The position is clamped, so a drag past the edge still reaches the border dots.
        int x = std::clamp(px < 2 ? 0 : (px - 2) / (zoom_ + 1), 0, w_ - 1);
        int y = std::clamp(py < 2 ? 0 : (py - 2) / (zoom_ + 1), 0, h_ - 1);
        for (int j = std::min(y, startY_); j <= std::max(y, startY_); ++j)
            for (int i = std::min(x, startX_); i <= std::max(x, startX_); ++i) overlay_[Index(i, j)] = 1;
        break;
    }
    case Tool::Shift: {
        mode_ = Mode::OverlayOnly;
        // Positions beyond the area wrap, so the drag can go on past the edges.
        int mx = Mod(px < 2 ? (px - 2 - zoom_) / (zoom_ + 1) : (px - 2) / (zoom_ + 1), w_);
        int my = Mod(py < 2 ? (py - 2 - zoom_) / (zoom_ + 1) : (py - 2) / (zoom_ + 1), h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                overlay_[Index(x, y)] =
                    base_[Index(Mod(w_ + startX_ + x - mx, w_), Mod(h_ + startY_ + y - my, h_))];
        break;
    }
    }
    Redraw();
}

void cmcCharPicture::Release(bool heldLeft, bool heldRight) {
    left_ = heldLeft;
    right_ = right_ && heldRight;
    Commit();
    // Releasing commits whatever is shown and returns to plain Or display.
    mode_ = Mode::Or;
}

void cmcCharPicture::Clear() {
    std::fill(base_.begin(), base_.end(), 0);
    std::fill(overlay_.begin(), overlay_.end(), 0);
    Redraw();
}

std::string cmcCharPicture::Answer() {
    Commit();
    std::string out;
    out.reserve(current_.size());
    for (std::uint8_t v : current_) out += v ? '1' : '0';
    return out;
}

}  // namespace klr
