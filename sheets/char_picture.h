// The character editor's picture without pixels: committed dots, the shape being drawn, the
// pen, rectangle and shift tools with both mouse buttons, and the answer text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace klr {

class cmcCharPicture {
public:
    enum class Tool { Pen = 0, Rectangle = 1, Shift = 2 };
    enum class Mode { Or = 0, AndNot = 1, OverlayOnly = 2 };

    // w by h dots of side zoom pixels; initial holds at least w*h values (0 clear, else set).
    cmcCharPicture(int w, int h, int zoom, const std::vector<std::uint8_t>& initial);

    int Width() const { return w_; }
    int Height() const { return h_; }
    int Zoom() const { return zoom_; }
    // The dot area in pixels: dots of side zoom, 1-pixel lines between, a frame around.
    int AreaWidth() const { return w_ * (zoom_ + 1) + 2; }
    int AreaHeight() const { return h_ * (zoom_ + 1) + 2; }
    int DotLeft(int x) const { return x * (zoom_ + 1) + 2; }
    int DotTop(int y) const { return y * (zoom_ + 1) + 2; }
    // The dot under an area position; false outside the dots.
    bool DotAt(int px, int py, int& x, int& y) const;

    Tool CurrentTool() const { return tool_; }
    void SetTool(Tool tool) { tool_ = tool; }
    Mode DisplayMode() const { return mode_; }

    // Mouse events in area pixels with the buttons held after the event.
    void Press(bool leftButton, int px, int py, bool heldLeft, bool heldRight);
    void Move(int px, int py, bool heldLeft, bool heldRight);
    void Release(bool heldLeft, bool heldRight);
    bool LeftFlag() const { return left_; }
    bool RightFlag() const { return right_; }

    // All committed dots cleared.
    void Clear();
    // Commits and gives w*h characters "0"/"1", rows from the top, left to right.
    std::string Answer();

    // What is shown.
    bool Dot(int x, int y) const { return current_[Index(x, y)] != 0; }
    bool BaseDot(int x, int y) const { return base_[Index(x, y)] != 0; }
    // Recomputes what is shown; returns the dots that changed (all with force), as indexes.
    std::vector<int> Redraw(bool force = false);
    // Dots changed since the last call (what the views must repaint).
    std::vector<int> TakeChanged();

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * w_ + x); }
    void Commit();
    void Apply();

    int w_;
    int h_;
    int zoom_;
    std::vector<std::uint8_t> current_;
    std::vector<std::uint8_t> base_;
    std::vector<std::uint8_t> overlay_;
    std::vector<int> changed_;
    Mode mode_ = Mode::Or;
    Tool tool_ = Tool::Pen;
    bool left_ = false;
    bool right_ = false;
    int startX_ = 0;
    int startY_ = 0;
};

}  // namespace klr
