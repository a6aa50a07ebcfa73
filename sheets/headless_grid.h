// HeadlessGrid: a GridView without pixels, for the CLI, printing and tests. Every column and
// row counts as visible unless a visible range is set.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "sheets/grid_view.h"

namespace klr {

// Current cell, scroll origin, editor and repaint requests are plain fields here; scrolling
// depends only on the visible span.
class HeadlessGrid : public GridView {
public:
    HeadlessGrid(int cols = 0, int rows = 0) : cols_(cols), rows_(rows) {}
    void SetSize(int cols, int rows) {
        cols_ = cols;
        rows_ = rows;
    }
    // Columns and rows shown from the left column and top row on (0 = all).
    void SetVisibleSpan(int cols, int rows) {
        spanCols_ = cols;
        spanRows_ = rows;
    }
    void SetScrollBars(bool shown) { scrollBars_ = shown; }

    int CurrentCol() const override { return col_; }
    int CurrentRow() const override { return row_; }
    // No range check is made: the position is stored and then scrolled into view, as the widget
    // would do.
    void SetCurrent(int col, int row) override {
        col_ = col;
        row_ = row;
        ScrollIntoView(col, row);
    }
    int TopRow() const override { return top_; }
    int LeftCol() const override { return left_; }
    void SetTopRow(int row) override { top_ = row; }
    void SetLeftCol(int col) override { left_ = col; }
    int LastVisibleCol() const override {
        // With 10 columns, left 7 and span 5, this gives min(10, 12) - 1 = 9. With no columns it
        // gives -1.
        return spanCols_ > 0 ? std::min(cols_, left_ + spanCols_) - 1 : cols_ - 1;
    }
    int LastVisibleRow() const override {
        return spanRows_ > 0 ? std::min(rows_, top_ + spanRows_) - 1 : rows_ - 1;
    }
    void ScrollIntoView(int col, int row) override {
        // The view scrolls as little as needed: with span 5 and left 0, col 7 moves left to 3, so
        // columns 3 to 7 are shown. With span 0 nothing moves.
        if (spanCols_ > 0 && col >= left_ + spanCols_) left_ = col - spanCols_ + 1;
        if (spanCols_ > 0 && col < left_) left_ = col;
        if (spanRows_ > 0 && row >= top_ + spanRows_) top_ = row - spanRows_ + 1;
        if (spanRows_ > 0 && row < top_) top_ = row;
    }
    bool HasScrollBars() const override { return scrollBars_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    // The set merges repeated marks of the same cell.
    void InvalidateCell(int col, int row) override { invalid_.insert({col, row}); }
    // Each call counts one repaint and drops the marks, as painting them would.
    void RepaintNow() override {
        ++repaints_;
        invalid_.clear();
    }
    bool EditorOpen() const override { return editorOpen_; }
    std::string EditorText() const override { return editorText_; }
    // The text stays as given until SetEditorText replaces it, which lets tests act as typing.
    void OpenEditor(int col, int row, const std::string& text, int selStart, int selLength) override {
        editorOpen_ = true;
        editorCol_ = col;
        editorRow_ = row;
        editorText_ = text;
        selStart_ = selStart;
        selLength_ = selLength;
    }
    // Hiding keeps the text and position, so they can still be read after the editor closes.
    void HideEditor() override { editorOpen_ = false; }
    // Once set, this flag is never reset by the grid.
    void CloseList() override { listClosed_ = true; }

    // What the sheet asked for, for tests and headless callers.
    bool Enabled() const { return enabled_; }
    const std::set<std::pair<int, int>>& Invalid() const { return invalid_; }
    void ClearInvalid() { invalid_.clear(); }
    int Repaints() const { return repaints_; }
    int EditorCol() const { return editorCol_; }
    int EditorRow() const { return editorRow_; }
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetEditorText(const std::string& text) { editorText_ = text; }
    bool ListClosed() const { return listClosed_; }

private:
    int cols_;
    int rows_;
    int spanCols_ = 0;
    int spanRows_ = 0;
    bool scrollBars_ = true;
    int col_ = 0;
    int row_ = 0;
    int top_ = 0;
    int left_ = 0;
    bool enabled_ = true;
    std::set<std::pair<int, int>> invalid_;
    int repaints_ = 0;
    bool editorOpen_ = false;
    // These stay -1 until the first OpenEditor.
    int editorCol_ = -1;
    int editorRow_ = -1;
    std::string editorText_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool listClosed_ = false;
};

}  // namespace klr
