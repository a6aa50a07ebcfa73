// cuiSheet: building a sheet from its definition (style, basic cell, rows with loops, cells,
// column widths and row heights) and placing the initial selection.
#include "sheets/sheet.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui_services.h"
#include "sheets/cell_spec.h"
#include "sheets/list_bounds.h"
#include "sheets/text_scan.h"
#include "texts/overlay_numbers.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Function-local static: created on first use and shared by every sheet.
cuiSheet::HandlerFactory& DefaultFactory() {
    static cuiSheet::HandlerFactory factory;
    return factory;
}

// substr clamps its length, so a string shorter than the prefix compares unequal and never reads
// past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// What a sheet definition's numbers can mean.
constexpr int kMaxFixed = 1000;  // either way: a negative count means none
constexpr int kMaxRatio = 1000;  // percent
constexpr int kMaxLoop = 1000;   // repeats of a loop body
constexpr int kMaxFontPixels = 1000;

// snprintf truncates output longer than 63 characters.
std::string Format(const char* format, int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

void cuiSheet::SetDefaultHandlerFactory(HandlerFactory factory) { DefaultFactory() = std::move(factory); }

// The owner request is copied, so the caller's capsule need not outlive the sheet. When a factory
// is installed, the sheet owns the handler it makes.
cuiSheet::cuiSheet(const cmcCellCapsule* owner, int initialId, int initialIndex, cmcGTex& texts,
                   std::string name, const void* images)
    : texts_(texts),
      name_(std::move(name)),
      images_(images),
      initialId_(initialId),
      initialIndex_(initialIndex) {
    if (owner) owner_ = *owner;
    if (DefaultFactory()) {
        ownHandler_ = DefaultFactory()();
        handler_ = ownHandler_.get();
    }
}

cuiSheet::~cuiSheet() = default;

// For example, 600 dpi gives scale 5; 96 dpi gives 0, which is raised to 1.
void cuiSheet::SetPrinterTarget(int dpiY) {
    printing_ = true;
    scale_ = std::max(1, dpiY / 120);
}

void cuiSheet::SetSavedPosition(int col, int row, int leftCol, int topRow) {
    savedCol_ = col;
    savedRow_ = row;
    savedLeft_ = leftCol;
    savedTop_ = topRow;
}

// This releases any handler the factory made. The given handler stays owned by the caller, and
// null leaves the sheet without one.
void cuiSheet::SetHandler(CellHandler* handler) {
    ownHandler_.reset();
    handler_ = handler;
}

const cmcCellObj& cuiSheet::Cell(int col, int row) const {
    if (!Inside(col, row)) Fatal("Illegal Cell selection");
    return At(col, row);
}

int cuiSheet::TotalWidth() const {
    int sum = 0;
    for (int w : colWidths_) sum += w;
    return sum;
}

int cuiSheet::TotalHeight() const {
    int sum = 0;
    for (int h : rowHeights_) sum += h;
    return sum;
}

int cuiSheet::TitleBarHeight() const {
    if (!title_) return 0;
    const TextMetrics& m = metrics_ ? *metrics_ : fixedMetrics_;
    // Without a metrics source the fixed metrics measure the title; without a title font a default
    // font is used.
    return m.TextHeight(titleFont_ ? *titleFont_ : cmcFont{}, *title_) + 2 + 8;
}

// The steps run once, in this order: ParseStyle sets printFontRatio_, which BuildBasicCell reads;
// every cell's parent points at basic_, which must be built first.
void cuiSheet::Build() {
    if (built_) return;
    built_ = true;
    ParseStyle();
    BuildBasicCell();
    BuildCells();
}

void cuiSheet::Show(GridView* grid) {
    Build();
    if (grid) {
        grid_ = grid;
    } else {
        // Without a GUI grid, the sheet's own grid is sized to the built counts before selection.
        ownGrid_.SetSize(cols_, rows_);
    }
    PlaceInitialSelection();
}

void cuiSheet::ParseStyle() {
    const std::string line = texts_.GetText(name_ + "_Style", 0);
    // Only "NoPrint" stands alone; every other setting needs '=' and is matched by prefix.
    ForEachGroup(line, [this](std::string_view group) {
        if (group == "NoPrint") {
            noPrint_ = true;
            return;
        }
        size_t eq = group.find('=');
        if (eq == std::string_view::npos) return;
        std::string_view value = group.substr(eq + 1);
        if (StartsWith(group, "TitleString")) {
            // An empty TitleString leaves the sheet without a title, so TitleBarHeight stays 0.
            if (!value.empty()) title_ = std::string(value);
        } else if (StartsWith(group, "TitleColor")) {
            ColourByName(std::string(value), titleColour_);
        } else if (StartsWith(group, "TitleFont")) {
            cmcFont font;
            ApplyFontSpec(font, value);
            titleFont_ = font;
        } else if (StartsWith(group, "FixedCols")) {
            // Counts from -1000 to 1000 are accepted here; BuildCells clamps them into the grid.
            fixedColsWanted_ =
                OverlayNumber(name_ + "_Style", value, -kMaxFixed, kMaxFixed, "a count of fixed columns");
        } else if (StartsWith(group, "FixedRows")) {
            fixedRowsWanted_ =
                OverlayNumber(name_ + "_Style", value, -kMaxFixed, kMaxFixed, "a count of fixed rows");
        } else if (StartsWith(group, "PrintFontRatio")) {
            printFontRatio_ =
                OverlayNumber(name_ + "_Style", value, 1, kMaxRatio, "a font height in percent");
        }
    });
}

void cuiSheet::BuildBasicCell() {
    std::string line = texts_.GetText(name_ + "_BasicCell", 0);
    if (printing_) {
        // The appended font groups come after the definition's own, so they override its height.
        // "%%%d" prints a percent sign before the number; for example 90 becomes
        // "{(Font=,,,%90,,,)}".
        line += Format("{(Font=,,,%d,,,)}", fixedFontHeight_);
        if (printFontRatio_ != 100) line += Format("{(Font=,,,%%%d,,,)}", printFontRatio_);
    } else {
        line += Format("{(Font=,,,%%%d,,,)}", fontPercent_);
    }
    // The basic cell is reset, so nothing from an earlier parse carries over.
    basic_ = cmcCellObj();
    ParseCellSpec(basic_, line, nullptr);
}

void cuiSheet::BuildCells() {
    const std::string cellsName = name_ + "_Cells";
    // First pass: row lines, loops, the widest row.
    lines_.clear();
    rowLines_.clear();
    cols_ = 0;
    // -1 means no loop is open.
    long loopStart = -1;  // first row-table entry of the open loop's body
    int loopCount = 1;
    for (int k = 0;; ++k) {
        std::string line = texts_.GetText(cellsName, k);
        if (!line.empty() && line[0] == '#') break;
        if (!line.empty() && line[0] == ':') {
            ForEachGroup(line, [&](std::string_view group) {
                if (StartsWith(group, "LoopFrom")) {
                    size_t space = group.find(' ');
                    if (space == std::string_view::npos || space + 1 >= group.size()) return;
                    int n = OverlayNumber(cellsName, group.substr(space + 1), -kMaxLoop, kMaxLoop,
                                          "a loop's repeat count");
                    // A count of zero or less keeps the body once.
                    loopCount = n <= 0 ? 1 : n;
                    loopStart = static_cast<long>(rowLines_.size());
                } else if (StartsWith(group, "LoopTo")) {
                    // A LoopTo without an open LoopFrom is ignored.
                    if (loopStart < 0) return;
                    const size_t start = static_cast<size_t>(loopStart);
                    const size_t end = rowLines_.size();
                    // The body's table entries are appended count-1 more times. For example, body
                    // entries 3..4 with count 3 add 3,4,3,4.
                    for (int rep = 1; rep < loopCount; ++rep) {
                        for (size_t i = start; i < end; ++i) rowLines_.push_back(rowLines_[i]);
                    }
                    loopStart = -1;
                }
            });
        } else {
            // The widest row sets the column count; shorter rows are padded with blank cells
            // below.
            cols_ = std::max(cols_, CountCellSpecs(line));
            rowLines_.push_back(k);
        }
        // lines_ keeps every line, ':' lines included, indexed by k, so rowLines_ values index it
        // directly.
        lines_.push_back(std::move(line));
    }
    rows_ = static_cast<int>(rowLines_.size());
    if (cols_ == 0 || rows_ == 0) Fatal("Illegal Cell assign");

    // Second pass: the cells, row by row, so counters advance across loop repetitions.
    cells_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), cmcCellObj());
    // Every column and row starts at scale_ pixels; auto-sized cells can only widen or heighten
    // them.
    colWidths_.assign(static_cast<size_t>(cols_), scale_);
    rowHeights_.assign(static_cast<size_t>(rows_), scale_);
    // Both start past the last column and row, and stay there when no cell is selectable.
    firstSelCol_ = cols_;
    firstSelRow_ = rows_;
    const TextMetrics& metrics = metrics_ ? *metrics_ : fixedMetrics_;
    const cmcFont defaultFont;
    for (int r = 0; r < rows_; ++r) {
        const std::string& line = lines_[static_cast<size_t>(rowLines_[static_cast<size_t>(r)])];
        int c = 0;
        ForEachCellSpec(line, [&](std::string_view spec) {
            cmcCellObj& cell = At(c, r);
            cell.parent = &basic_;
            ParseCellSpec(cell, spec, &counters_);
            CheckCell(cell, c, r);
            if (cell.AutoWidth() || cell.AutoHeight()) {
                const cmcFont* f = cell.EffectiveFont();
                const cmcFont& font = f ? *f : defaultFont;
                if (cell.AutoWidth()) {
                    // 8 * scale_ pixels of padding are added to the caption's width.
                    int w = metrics.TextWidth(font, cell.Caption()) + 8 * scale_;
                    colWidths_[static_cast<size_t>(c)] = std::max(colWidths_[static_cast<size_t>(c)], w);
                }
                if (cell.AutoHeight()) {
                    int h = metrics.TextHeight(font, cell.Caption()) + 2 * scale_;
                    rowHeights_[static_cast<size_t>(r)] = std::max(rowHeights_[static_cast<size_t>(r)], h);
                }
            }
            if (cell.Selectable()) {
                firstSelCol_ = std::min(firstSelCol_, c);
                firstSelRow_ = std::min(firstSelRow_, r);
            }
            ++c;
        });
        // Blank cells: no id, no category, window colour, not selectable, no caption.
        for (; c < cols_; ++c) {
            cmcCellObj& cell = At(c, r);
            cell.parent = &basic_;
            cell.category = CT_None;
        }
    }
    // FitTexts starts again from these copies on each call.
    builtColWidths_ = colWidths_;
    builtRowHeights_ = rowHeights_;
    // At least one column and row stay unfixed. For example, FixedCols=5 on 3 columns gives 2; a
    // negative count gives 0.
    fixedCols_ = std::max(0, std::min(fixedColsWanted_, cols_ - 1));
    fixedRows_ = std::max(0, std::min(fixedRowsWanted_, rows_ - 1));
}

void cuiSheet::CheckCell(const cmcCellObj& cell, int col, int row) const {
    // Rows and columns are reported counting from 1.
    const std::string where = Format("row %d", row + 1) + Format(", column %d: ", col + 1);
    if (auto bound = BrokenListBound(cell.category, cell.id, cell.index)) {
        OverlayError(name_ + "_Cells", where + CellName(cell.id) + Format("[%d]", cell.index) +
                                           " is past the end of " + bound->name +
                                           Format(" (%d entries).", bound->entries));
    }
    if (cell.font && (cell.font->height < -kMaxFontPixels || cell.font->height > kMaxFontPixels)) {
        OverlayError(name_ + "_Cells", where + Format("a font of %d pixels", cell.font->height) +
                                           Format(" is more than a window can show (%d).", kMaxFontPixels));
    }
}

void cuiSheet::MoveTo(int col, int row) {
    // internalMove_ is set only while SetCurrent runs, marking this move as the sheet's own.
    internalMove_ = true;
    grid_->SetCurrent(col, row);
    internalMove_ = false;
}

void cuiSheet::PlaceInitialSelection() {
    // The start is the first unfixed cell, or (0,0) when that cell is selectable. The four arrow
    // moves then run from there: down, up, right, left.
    MoveTo(fixedCols_, fixedRows_);
    if (IsSelectable(0, 0)) MoveTo(0, 0);
    ArrowMove(0, 1);
    ArrowMove(0, -1);
    ArrowMove(1, 0);
    ArrowMove(-1, 0);
    // A saved position wins only if its cell is selectable. The scroll offsets are clamped to the
    // last column and row before the move.
    if (savedCol_ != -1 && savedRow_ != -1 && IsSelectable(savedCol_, savedRow_)) {
        if (savedLeft_ >= 0) grid_->SetLeftCol(std::min(savedLeft_, cols_ - 1));
        if (savedTop_ >= 0) grid_->SetTopRow(std::min(savedTop_, rows_ - 1));
        MoveTo(savedCol_, savedRow_);
    } else if (initialId_ != 0) {
        bool found = false;
        for (int r = 0; r < rows_ && !found; ++r) {
            for (int c = 0; c < cols_ && !found; ++c) {
                const cmcCellObj& cell = At(c, r);
                if (cell.Selectable() && cell.id == initialId_ && cell.index == initialIndex_) {
                    MoveTo(c, r);
                    found = true;
                }
            }
        }
    }
    // The grid is disabled when the selection could not land on a selectable cell.
    enabled_ = IsSelectable(CurrentCol(), CurrentRow());
    grid_->SetEnabled(enabled_);
}

}  // namespace klr
