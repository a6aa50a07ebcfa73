// cuiGrid: an owner-drawn scrollable grid with per-column widths, per-row heights, fixed
// leading columns and rows, a current cell guarded by a select veto, a timed scroll while the
// mouse is dragged beyond an edge and an in-place editor. Every hook falls back to the plain
// grid behaviour when its owner sets none. It carries a cuiSheet through GridView.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QTimer>
#include <functional>
#include <vector>

#include "sheets/grid_view.h"

class QLineEdit;

namespace klr {

class cuiGrid : public QAbstractScrollArea, public GridView {
    Q_OBJECT
public:
    explicit cuiGrid(QWidget* parent = nullptr);
    ~cuiGrid() override;

    static constexpr int kEditorMaxLength = 64;
    // Timed-scroll direction flags.
    enum : int { kScrollLeft = 1, kScrollRight = 2, kScrollUp = 4, kScrollDown = 8 };

    struct DrawState {
        bool current = false;  // the cell is the current cell
        bool focused = false;  // the grid has the keyboard focus
    };
    // Where and in what font the editor opens on a cell.
    struct EditorStyle {
        QFont font;
        int vAlign = 0;  // 0 top, 1 centred, 2 bottom
    };

    // Hooks; each may be left empty.
    std::function<bool(int col, int row)> selectCell;  // veto: may (col, row) become current?
    std::function<void(QPainter& painter, int col, int row, const QRect& rect, DrawState state)> drawCell;
    std::function<void(int directions)> timedScroll;
    std::function<void()> topLeftChanged;
    // The viewport's size changed; a cell's content changed (it was invalidated).
    std::function<void()> resized;
    std::function<void()> cellChanged;
    std::function<void(QLineEdit* editor)> editorCreated;
    std::function<EditorStyle(int col, int row)> editorStyle;
    // Events; a key-down hook returns true when it consumed the key.
    std::function<bool(QKeyEvent* event)> keyDown;
    std::function<void(int ch)> keyPress;
    std::function<void(QKeyEvent* event)> keyUp;
    std::function<void(QMouseEvent* event, int col, int row)> mouseDown;
    std::function<void(QMouseEvent* event, int col, int row)> mouseUp;
    std::function<void(QMouseEvent* event, int col, int row)> mouseMove;
    std::function<void(QMouseEvent* event, int col, int row)> doubleClick;
    // Keys in the open editor (true: consumed) and the editor losing the focus while open.
    std::function<bool(QKeyEvent* event)> editorKeyDown;
    std::function<void()> editorFocusLost;
    std::function<void()> closeList;
    // The tooltip of a cell; empty for none.
    std::function<QString(int col, int row)> toolTip;

    // Layout.
    void SetLayout(const std::vector<int>& colWidths, const std::vector<int>& rowHeights, int fixedCols,
                   int fixedRows);
    void SetSize(int cols, int rows);
    void SetColWidths(const std::vector<int>& widths);
    void SetRowHeights(const std::vector<int>& heights);
    void SetFixed(int cols, int rows);
    void SetBackground(const QColor& colour);
    void SetScrollBarsShown(bool shown);
    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    int ColWidth(int col) const { return colWidths_[static_cast<size_t>(col)]; }
    int RowHeight(int row) const { return rowHeights_[static_cast<size_t>(row)]; }
    int ContentWidth() const;
    int ContentHeight() const;
    // The cell's rectangle in viewport pixels (where it is drawn, visible or not).
    QRect CellRect(int col, int row) const;
    // The cell under a viewport position; false outside the cells.
    bool CellAt(const QPoint& pos, int& col, int& row) const;
    // Makes (col, row) current if the select veto allows it.
    bool SelectCell(int col, int row);
    QLineEdit* Editor() const { return editor_; }
    bool GridEnabled() const { return enabled_; }
    // Paints every visible cell on a painter (the view's own paint and off-screen rendering).
    void PaintCells(QPainter& painter, const QRect& clip);

    // GridView.
    int CurrentCol() const override { return col_; }
    int CurrentRow() const override { return row_; }
    void SetCurrent(int col, int row) override;
    int TopRow() const override { return top_; }
    int LeftCol() const override { return left_; }
    void SetTopRow(int row) override;
    void SetLeftCol(int col) override;
    int LastVisibleCol() const override;
    int LastVisibleRow() const override;
    void ScrollIntoView(int col, int row) override;
    bool HasScrollBars() const override { return scrollBars_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void InvalidateCell(int col, int row) override;
    void RepaintNow() override;
    bool EditorOpen() const override { return editorOpen_; }
    std::string EditorText() const override;
    void OpenEditor(int col, int row, const std::string& text, int selStart, int selLength) override;
    void HideEditor() override;
    void CloseList() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int FixedWidth() const;
    int FixedHeight() const;
    int MaxTop() const;
    int MaxLeft() const;
    int LastFullRow() const;
    int LastFullCol() const;
    void UpdateScrollBars();
    void SetTopLeft(int col, int row);
    void DragScroll();
    void EnsureEditor();

    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    int col_ = 0;
    int row_ = 0;
    int top_ = 0;
    int left_ = 0;
    bool enabled_ = true;
    bool scrollBars_ = true;
    bool syncingBars_ = false;
    QColor background_;

    QLineEdit* editor_ = nullptr;
    bool editorOpen_ = false;
    int editCol_ = -1;
    int editRow_ = -1;

    QTimer dragTimer_;
    bool dragging_ = false;
    QPoint dragPos_;
};

}  // namespace klr
