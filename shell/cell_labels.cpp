// Showing a cell into a recording canvas, and finding the captions that name it.
#include "shell/cell_labels.h"

#include <algorithm>

#include "sheets/canvas.h"
#include "sheets/cell_handler.h"
#include "sheets/cell_obj.h"
#include "sheets/sheet.h"

namespace klr {

namespace {

// Keeps a fingerprint of what a display request draws.
class RecordingCanvas : public Canvas {
public:
    // Colour changes are mixed into the fingerprint as well as kept, so two cells that differ only
    // in colour compare unequal.
    Colour FontColour() const override { return colour_; }
    void SetFontColour(Colour colour) override {
        colour_ = colour;
        Mix('c', colour);
    }
    void FillRect(const Rect& r, Colour colour) override {
        Mix('f', r.left, r.top, r.right, r.bottom, colour);
    }
    // The position is mixed before the bytes, so the same text drawn elsewhere gives another
    // fingerprint.
    void DrawText(int x, int y, std::string_view text) override {
        Mix('t', x, y);
        for (char ch : text) Mix(static_cast<unsigned char>(ch));
    }
    // Starts from a fixed seed. A canvas nothing drew on keeps that seed, and ShowCell compares
    // against it.
    std::uint64_t drawing_ = 14695981039346656037ull;

private:
    template <typename... T>
    void Mix(T... values) {
        // Each value is widened to 64 bits, xored in, then multiplied, in argument order, so the
        // order of drawing calls changes the result.
        for (std::uint64_t v : {static_cast<std::uint64_t>(values)...})
            drawing_ = (drawing_ ^ v) * 1099511628211ull;
    }
    Colour colour_ = kClWindowText;
};

// The text of the cell a joined cell belongs to.
std::string TextAt(cuiSheet& sheet, CellHandler& handler, int col, int row) {
    while (col > 0 && sheet.Cell(col, row).Joined()) --col;
    // Reached after walking left past Joined cells to the cell owning the span; the walk stops at
    // column 0.
    return ShowCell(sheet, handler, col, row).text;
}

}  // namespace

ShownCell ShowCell(cuiSheet& sheet, CellHandler& handler, int col, int row) {
    sheet.SetHandler(&handler);
    RecordingCanvas canvas;
    ShownCell shown;
    shown.text = sheet.CellDisplay(col, row, &canvas).text;
    shown.drawing = canvas.drawing_;
    // Comparing with a fresh canvas's seed tells whether the cell drew anything at all. Only such
    // a cell with an id, yet no text, is asked directly.
    if (shown.text.empty() && shown.drawing != RecordingCanvas().drawing_ && sheet.Cell(col, row).HasId()) {
        // Cells of the radio's characters draw glyphs on a canvas and give their text without one.
        cmcCellObj cell = sheet.Cell(col, row);
        cmcCellCapsule request;
        request.cell = &cell;
        handler.Handle(request, false);
        shown.text = std::move(request.outText);
    }
    // Line breaks become spaces, then leading and trailing spaces are cut, and all-space text
    // becomes empty: " A\nB " gives "A B".
    std::replace(shown.text.begin(), shown.text.end(), '\n', ' ');
    const size_t first = shown.text.find_first_not_of(' ');
    shown.text = first == std::string::npos
                     ? ""
                     : shown.text.substr(first, shown.text.find_last_not_of(' ') - first + 1);
    return shown;
}

std::string CellLabel::Name() const {
    std::string name;
    // Joins the non-empty parts with single spaces, in page, row, column order; all parts empty
    // gives "".
    for (const std::string* part : {&page, &row, &column}) {
        if (part->empty()) continue;
        if (!name.empty()) name += ' ';
        name += *part;
    }
    return name;
}

CellLabel LabelCell(cuiSheet& sheet, CellHandler& handler, int col, int row, const std::string& pageCaption) {
    CellLabel label;
    // The sheet's own non-empty title wins over pageCaption.
    label.page = sheet.Title() && !sheet.Title()->empty() ? *sheet.Title() : pageCaption;
    const int fixedCols = sheet.FixedCols();
    // Right of the fixed columns, the last fixed column gives the row label. If that is empty, or
    // there are none, the loop scans left from col-1 to the first non-empty text.
    if (fixedCols > 0 && col >= fixedCols) label.row = TextAt(sheet, handler, fixedCols - 1, row);
    for (int k = col - 1; k >= 0 && label.row.empty(); --k) label.row = TextAt(sheet, handler, k, row);
    // Looks upward within the fixed rows only. Row 5 with 2 fixed rows tries rows 1 then 0; a cell
    // on row 1 tries row 0; no fixed rows leaves column empty.
    for (int k = std::min(row, sheet.FixedRows()) - 1; k >= 0 && label.column.empty(); --k)
        label.column = TextAt(sheet, handler, col, k);
    return label;
}

}  // namespace klr
