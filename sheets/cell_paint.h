// What drawing one cell of a sheet means, worked out without pixels: which cell's content is
// drawn, colours, highlight, the text lines' positions and the warning marker. The GUI's grid
// and the printer path paint the plan as it stands.
#pragma once

#include <string>
#include <vector>

#include "sheets/colour_names.h"
#include "sheets/geometry.h"

namespace klr {

class Canvas;
class TextMetrics;
class cuiSheet;

// The background of a cell that shows differently in a compared image (light amber).
constexpr Colour kDifferenceColour = 0xA0E0FF;

struct PaintContext {
    bool printing = false;
    int scale = 1;         // the printer's scale; 1 on screen
    bool focused = false;  // the grid has the focus
    bool editorOpen = false;
    bool hasImages = false;     // the sheet has an image list (warning markers)
    int markerImageWidth = 16;  // width of image 5 on screen
};

struct PaintLine {
    int x;
    int y;
    std::string text;
};

struct CellPaintPlan {
    int sourceCol = 0;  // the cell whose content is drawn (joined cells draw their left cell's)
    Rect fillRect;      // the cell's own rectangle
    Rect textRect;      // the whole span: widened over the joined columns on both sides
    bool highlighted = false;
    Colour background = 0;
    Colour textColour = 0;
    bool bottomLine = false;
    Colour bottomLineColour = 0;
    std::vector<PaintLine> lines;
    bool marker = false;
    Rect markerRect;  // d by d
    bool repaintRightTail = false;
};

// rect is the cell's rectangle (right and bottom the first pixels outside). canvas is handed to
// the display request (its font colour is preset to the plan's text colour). Cell contents come
// from cuiSheet::CellDisplay.
CellPaintPlan PlanCellPaint(cuiSheet& sheet, int col, int row, const Rect& rect, const PaintContext& context,
                            const TextMetrics& metrics, Canvas& canvas);

}  // namespace klr
