// cuiSheet: a grid page built from a sheet definition of the overlay, with the grid's logic
// (navigation, keys, mouse, the input request loop, repaints) kept free of pixels. A GUI grid
// plugs in through GridView; without one the sheet runs on its own HeadlessGrid.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sheets/cell_capsule.h"
#include "sheets/cell_handler.h"
#include "sheets/cell_obj.h"
#include "sheets/grid_view.h"
#include "sheets/headless_grid.h"
#include "sheets/text_metrics.h"

namespace klr {

class cmcGTex;

// Keys the grid passes on to the sheet.
enum class GridKey {
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    Insert,
    Delete,
    C,
    V,
    Enter,
    Home,
    End,
    Escape,
    F2,  // starts editing, as Enter does
    Other
};

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool CtrlAlone() const { return ctrl && !shift && !alt; }
};

class cuiSheet {
public:
    using HandlerFactory = std::function<std::unique_ptr<CellHandler>()>;
    using SleepFn = std::function<void(int ms)>;

    // Copies what it keeps; nothing is built yet. owner may be null (only list sheets have one).
    cuiSheet(const cmcCellCapsule* owner, int initialId, int initialIndex, cmcGTex& texts, std::string name,
             const void* images = nullptr);
    ~cuiSheet();
    cuiSheet(const cuiSheet&) = delete;
    cuiSheet& operator=(const cuiSheet&) = delete;

    // The handler sheets get unless their creator installs another (the application installs
    // indActiveCell at start-up). Without a factory, sheets have no handler: cells with an id
    // then show empty texts and input does nothing.
    static void SetDefaultHandlerFactory(HandlerFactory factory);

    // Set-up before Show.
    void SetListMode(bool on) { listMode_ = on; }
    // A printer target: scale = vertical dots per inch / 120, at least 1.
    void SetPrinterTarget(int dpiY);
    void SetFixedFontHeight(int height) { fixedFontHeight_ = height; }
    void SetSavedPosition(int col, int row, int leftCol, int topRow);
    void SetHandler(CellHandler* handler);
    // The view option "FontSize Percentage" applied to the basic cell on screen.
    void SetFontPercentage(int percent) { fontPercent_ = percent; }
    void SetMetrics(const TextMetrics* metrics) { metrics_ = metrics; }
    void SetSleep(SleepFn sleep) { sleep_ = std::move(sleep); }
    // The GUI's parent window, handed to the handler with input requests.
    void SetWindow(void* window) { window_ = window; }

    // Builds from the definition once; definition faults end the program. A GUI grid reads
    // the counts, widths, heights and fixed rows and columns after this and before Show.
    void Build();
    // Builds if needed, attaches the grid (null: the sheet's own HeadlessGrid) and places the
    // initial selection.
    void Show(GridView* grid = nullptr);

    // Lays the columns and rows out for the texts the cells show now (data cells their values,
    // not only their templates) and for available pixels of width (0: none given): every
    // auto-width column as wide as its texts; spare width first to the other texts that need it
    // (notes, joined spans), with fillWidth the rest to the last column; texts still too wide
    // wrap and their auto-height rows grow. Starts again from the built widths on every call.
    void FitTexts(int available, bool fillWidth);
    // The last column of the span a cell's text is drawn over (the cell and the joined cells
    // after it), and the span's width.
    int SpanEnd(int col, int row) const;
    int SpanWidth(int col, int row) const;

    // Queries.
    const cmcCellObj& Cell(int col, int row) const;
    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    bool NoPrint() const { return noPrint_; }
    bool ListMode() const { return listMode_; }
    const std::string& Name() const { return name_; }
    const std::vector<int>& ColWidths() const { return colWidths_; }
    const std::vector<int>& RowHeights() const { return rowHeights_; }
    int TotalWidth() const;
    int TotalHeight() const;
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    int FirstSelectableCol() const { return firstSelCol_; }
    int FirstSelectableRow() const { return firstSelRow_; }
    int Scale() const { return scale_; }
    const cmcCellObj& BasicCell() const { return basic_; }
    const std::optional<std::string>& Title() const { return title_; }
    const std::optional<cmcFont>& TitleFont() const { return titleFont_; }
    Colour TitleColour() const { return titleColour_; }
    // Title text height plus the bevel (2) plus 8; 0 without a title.
    int TitleBarHeight() const;
    // The row table: the "_Cells" line number of each grid row.
    const std::vector<int>& RowLines() const { return rowLines_; }
    const CellCounters& Counters() const { return counters_; }
    GridView& Grid() { return *grid_; }
    bool Enabled() const { return enabled_; }
    int RememberedCol() const { return rememberedCol_; }
    int RememberedRow() const { return rememberedRow_; }
    CellHandler* Handler() const { return handler_; }
    const cmcCellCapsule* Owner() const { return owner_ ? &*owner_ : nullptr; }

    // What a cell shows: its caption without an id, else the handler's display text (empty
    // without a handler). canvas may be null.
    struct Display {
        std::string text;
        bool warning = false;
        std::string warningText;
        MarkerPos markerPos = MarkerPos::Default;
    };
    Display CellDisplay(int col, int row, Canvas* canvas = nullptr);
    // The same as text alone: cells the handler draws (the radio's display texts) give their
    // characters instead, as dumps and exports need them.
    Display CellText(int col, int row);

    // Grid behaviour (GUI events forward here).
    // May the current cell move to (col, row)? Commits an open editor first.
    bool SelectCellVeto(int col, int row);
    void ArrowMove(int dx, int dy);
    // The selectable cell that (col, row) stands for: itself, or across tails to its left.
    std::optional<int> TailTarget(int col, int row) const;
    // Makes the tail target of (col, row) current; false when there is none.
    bool SelectWithTail(int col, int row);
    // Handles a key-down; false when the key is passed on to the grid.
    bool KeyDown(GridKey key, KeyModifiers mods);
    // A typed character.
    void KeyPress(int ch);
    // Keys in the open editor; false when the editor keeps the key.
    bool EditorKeyDown(GridKey key, KeyModifiers mods);
    void MouseDownRight(int col, int row);
    // Returns true when the context menu should open at the mouse position.
    bool MouseUp(bool leftButton, int col, int row);
    void DoubleClick(int col, int row);
    void MouseMove(int col, int row, int x, int y);
    // Timed scroll while dragging: 1 left, 2 right, 4 up, 8 down.
    void TimedScroll(int directions);
    // A context-menu item clicked: an input request to the current cell with that command.
    void ContextCommand(int command);
    // The context menu's owner request: a request whose cell is the current cell.
    cmcCellCapsule ContextOwnerRequest();

    // Sends a key, command or text to (col, row) and follows jump, result and repeat keys.
    void InputLoop(int col, int row, int key, int command, const std::string* text);
    // Opens the editor on (col, row) unless the cell is too small.
    void OpenEditor(int col, int row, const std::string& text, int selStart, int selLength);
    // Commits the editor's text to its cell if it is open.
    void CommitEdit();
    // Closes the editor without committing.
    void CancelEdit();
    // Top row and left column back to 0, then the current cell selected again.
    void ScrollHome();
    // Marks every cell up to the last visible ones that matches the flags, compared with cell.
    void RepaintRelated(const cmcCellObj& cell, int flags);

    // Cells (col, row) that show differently in a compared image: drawn marked on screen.
    void SetMarkedCells(std::set<std::pair<int, int>> cells);
    bool Marked(int col, int row) const { return marked_.count({col, row}) > 0; }

private:
    Display Ask(int col, int row, bool drawn, Canvas* canvas);
    void ParseStyle();
    void BuildBasicCell();
    void BuildCells();
    // An index past its list's end or a font no window can show: an overlay error naming the sheet.
    void CheckCell(const cmcCellObj& cell, int col, int row) const;
    void PlaceInitialSelection();
    int SumWidths(int first, int last) const;
    cmcCellObj& At(int col, int row) { return cells_[static_cast<size_t>(row * cols_ + col)]; }
    const cmcCellObj& At(int col, int row) const { return cells_[static_cast<size_t>(row * cols_ + col)]; }
    bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    bool IsSelectable(int col, int row) const { return Inside(col, row) && At(col, row).Selectable(); }
    void MoveTo(int col, int row);
    void SetUpRequest(cmcCellCapsule& request, int col, int row);
    Rect CellRect(int col, int row) const;
    int CurrentCol() const { return grid_->CurrentCol(); }
    int CurrentRow() const { return grid_->CurrentRow(); }

    cmcGTex& texts_;
    std::string name_;
    std::optional<cmcCellCapsule> owner_;
    const void* images_;
    void* window_ = nullptr;
    int initialId_;
    int initialIndex_;
    std::unique_ptr<CellHandler> ownHandler_;
    CellHandler* handler_ = nullptr;
    const TextMetrics* metrics_ = nullptr;
    FixedTextMetrics fixedMetrics_;
    SleepFn sleep_;

    int savedCol_ = -1;
    int savedRow_ = -1;
    int savedLeft_ = -1;
    int savedTop_ = -1;
    bool printing_ = false;
    int scale_ = 1;
    int fixedFontHeight_ = 0;
    int fontPercent_ = 100;

    std::optional<std::string> title_;
    std::optional<cmcFont> titleFont_;
    Colour titleColour_ = kClGrayText;
    int fixedColsWanted_ = 0;
    int fixedRowsWanted_ = 0;
    int printFontRatio_ = 100;
    bool noPrint_ = false;
    bool listMode_ = false;

    cmcCellObj basic_;
    CellCounters counters_{};
    std::vector<int> rowLines_;
    std::vector<std::string> lines_;
    int cols_ = 0;
    int rows_ = 0;
    std::vector<cmcCellObj> cells_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    std::vector<int> builtColWidths_;  // from the definition alone, before FitTexts
    std::vector<int> builtRowHeights_;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    int firstSelCol_ = 0;
    int firstSelRow_ = 0;

    std::set<std::pair<int, int>> marked_;
    HeadlessGrid ownGrid_;
    GridView* grid_ = &ownGrid_;
    bool built_ = false;
    bool enabled_ = true;
    bool internalMove_ = false;
    int rememberedCol_ = 0;
    int rememberedRow_ = 0;
    int lastMouseX_ = -1;
    int lastMouseY_ = -1;
    int editCol_ = -1;
    int editRow_ = -1;
};

}  // namespace klr
