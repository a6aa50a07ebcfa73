// Drawing one cell of a sheet on screen: joined cells, highlight, background, bottom line,
// the handler's text and colour, line layout and the warning marker.
#pragma once

#include <QPainter>
#include <vector>

namespace klr {

class cuiSheet;
class cuiImageList;
class QtTextMetrics;

class cuiCellPainter {
public:
    cuiCellPainter(cuiSheet& sheet, const QtTextMetrics& metrics, const cuiImageList* images)
        : sheet_(sheet), metrics_(metrics), images_(images) {}

    // Column and row offsets of the built sheet, in sheet pixels (unscrolled).
    void SetLayout(const std::vector<int>& colWidths, const std::vector<int>& rowHeights);

    struct State {
        int currentCol = -1;
        int currentRow = -1;
        bool focused = false;  // the grid has the keyboard focus
        bool editorOpen = false;
    };
    void Paint(QPainter& painter, int col, int row, const QRect& rect, const State& state);

private:
    cuiSheet& sheet_;
    const QtTextMetrics& metrics_;
    const cuiImageList* images_;
    std::vector<int> colLeft_;
    std::vector<int> rowTop_;
};

}  // namespace klr
