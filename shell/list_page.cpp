// An empty list page: every value cell blank, neither text nor anything drawn.
#include "shell/list_page.h"

#include "sheets/canvas.h"
#include "sheets/list_bounds.h"
#include "sheets/sheet.h"

namespace klr {

namespace {

// Notes whether a display request drew anything (pictures such as user characters).
class DrawnCanvas : public NullCanvas {
public:
    bool drawn = false;
    void FillRect(const Rect&, Colour) override { drawn = true; }
    void DrawText(int, int, std::string_view) override { drawn = true; }
};

bool ShowsSomething(cuiSheet& sheet, int col, int row) {
    if (sheet.CellText(col, row).text.find_first_not_of(" \n") != std::string::npos) return true;
    DrawnCanvas canvas;
    sheet.CellDisplay(col, row, &canvas);
    return canvas.drawn;
}

}  // namespace

bool IsEmptyListPage(cuiSheet& sheet) {
    bool listCells = false;
    for (int r = 0; r < sheet.RowCount(); ++r) {
        for (int c = 0; c < sheet.ColCount(); ++c) {
            const cmcCellObj& cell = sheet.Cell(c, r);
            // Values only: the number column of a counted list says "New" on its free entry.
            if (!cell.HasId() || !cell.Selectable()) continue;
            // A setting shown beside the list (DTMF timing, ...) keeps the page.
            if (ShowsSomething(sheet, c, r)) return false;
            if (ListEntries(cell.category) != 0) listCells = true;
        }
    }
    return listCells;
}

}  // namespace klr
