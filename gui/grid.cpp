// cuiGrid: layout, scrolling, painting, input events and the in-place editor.
#include "gui/grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "print/qt_text.h"

namespace klr {

namespace {

// While the mouse is held beyond an edge, DragScroll runs once every 60 ms.
constexpr int kDragScrollMs = 60;

// The character a key types, as the cell handler takes it: 8, 13 and the printable codes.
// Keys held with Ctrl or Alt type nothing.
int TypedChar(const QKeyEvent* e) {
    // Return, Enter and Backspace are checked before the Ctrl and Alt test, so Ctrl+Return still
    // gives 13. Anything else must be a single UTF-16 unit in 32..126: 'a' gives 97, 'é' gives 0.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
    if (e->key() == Qt::Key_Backspace) return 8;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString t = e->text();
    if (t.size() != 1) return 0;
    const char16_t u = t[0].unicode();
    return u >= 32 && u <= 126 ? u : 0;
}

// These keys type nothing on their own; keyPressEvent swallows them so they never reach the grid's
// commands.
bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return true;
    default: return false;
    }
}

}  // namespace

cuiGrid::cuiGrid(QWidget* parent) : QAbstractScrollArea(parent), background_(Qt::white) {
    setFocusPolicy(Qt::StrongFocus);
    // With tracking on, the mouseMove hook also gets moves made with no button held.
    viewport()->setMouseTracking(true);
    // PaintCells fills the whole clip itself, so Qt need not erase the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::NoFrame);
    // The owner sizes the grid to its sheet (a selection list to a few rows), never the style.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dragTimer_.setInterval(kDragScrollMs);
    connect(&dragTimer_, &QTimer::timeout, this, [this] { DragScroll(); });
}

cuiGrid::~cuiGrid() = default;

// ---- layout ----

void cuiGrid::SetSize(int cols, int rows) {
    // Every width is reset to 64 and every height to 20, and negative counts become 0.
    colWidths_.assign(static_cast<size_t>(std::max(0, cols)), 64);
    rowHeights_.assign(static_cast<size_t>(std::max(0, rows)), 20);
    // Pulls the current cell back inside the grid: col_ 7 with 5 columns gives 4, and 0 columns
    // gives 0.
    col_ = std::min(col_, std::max(0, cols - 1));
    row_ = std::min(row_, std::max(0, rows - 1));
    UpdateScrollBars();
}

void cuiGrid::SetLayout(const std::vector<int>& colWidths, const std::vector<int>& rowHeights, int fixedCols,
                        int fixedRows) {
    colWidths_ = colWidths;
    rowHeights_ = rowHeights;
    col_ = std::min(col_, std::max(0, ColCount() - 1));
    row_ = std::min(row_, std::max(0, RowCount() - 1));
    // SetFixed comes after the counts change because it clamps against them; it also updates the
    // bars.
    SetFixed(fixedCols, fixedRows);
    viewport()->update();
}

void cuiGrid::SetColWidths(const std::vector<int>& widths) {
    colWidths_ = widths;
    UpdateScrollBars();
    viewport()->update();
}

void cuiGrid::SetRowHeights(const std::vector<int>& heights) {
    rowHeights_ = heights;
    UpdateScrollBars();
    viewport()->update();
}

void cuiGrid::SetFixed(int cols, int rows) {
    // At least one column and one row stay scrollable: 5 columns with 9 fixed gives 4, and an
    // empty grid gives 0.
    fixedCols_ = std::clamp(cols, 0, std::max(0, ColCount() - 1));
    fixedRows_ = std::clamp(rows, 0, std::max(0, RowCount() - 1));
    // The scroll position never points into the fixed band.
    top_ = std::max(top_, fixedRows_);
    left_ = std::max(left_, fixedCols_);
    UpdateScrollBars();
}

void cuiGrid::SetBackground(const QColor& colour) {
    background_ = colour;
    viewport()->update();
}

void cuiGrid::SetScrollBarsShown(bool shown) {
    scrollBars_ = shown;
    // Shown means the bars appear as needed, not always.
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    UpdateScrollBars();
}

// Sums every column, the fixed ones included.
int cuiGrid::ContentWidth() const {
    int sum = 0;
    for (int w : colWidths_) sum += w;
    return sum;
}

int cuiGrid::ContentHeight() const {
    int sum = 0;
    for (int h : rowHeights_) sum += h;
    return sum;
}

int cuiGrid::FixedWidth() const {
    int sum = 0;
    for (int c = 0; c < fixedCols_; ++c) sum += ColWidth(c);
    return sum;
}

int cuiGrid::FixedHeight() const {
    int sum = 0;
    for (int r = 0; r < fixedRows_; ++r) sum += RowHeight(r);
    return sum;
}

// Fixed columns sit from x = 0. Other columns are measured from the end of the fixed band,
// counting from left_; columns scrolled out to the left get offsets to the left of that edge. With
// widths 30, 40, 50, 60, one fixed column and left_ = 2, column 3 is at 80 and column 1 at -10.
QRect cuiGrid::CellRect(int col, int row) const {
    int x = 0;
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c) x += ColWidth(c);
    } else {
        x = FixedWidth();
        if (col >= left_) {
            for (int c = left_; c < col; ++c) x += ColWidth(c);
        } else {
            for (int c = col; c < left_; ++c) x -= ColWidth(c);
        }
    }
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r) y += RowHeight(r);
    } else {
        y = FixedHeight();
        if (row >= top_) {
            for (int r = top_; r < row; ++r) y += RowHeight(r);
        } else {
            for (int r = row; r < top_; ++r) y -= RowHeight(r);
        }
    }
    return QRect(x, y, ColWidth(col), RowHeight(row));
}

// Walks the cells in drawn order, skipping those scrolled out. With the widths above, x = 35 lands
// on column 2 (30..79). A position past the last cell leaves -1 and returns false.
bool cuiGrid::CellAt(const QPoint& pos, int& col, int& row) const {
    col = -1;
    row = -1;
    int x = 0;
    for (int c = 0; c < ColCount() && col < 0; ++c) {
        if (c >= fixedCols_ && c < left_) continue;
        if (pos.x() >= x && pos.x() < x + ColWidth(c)) col = c;
        x += ColWidth(c);
    }
    int y = 0;
    for (int r = 0; r < RowCount() && row < 0; ++r) {
        if (r >= fixedRows_ && r < top_) continue;
        if (pos.y() >= y && pos.y() < y + RowHeight(r)) row = r;
        y += RowHeight(r);
    }
    return col >= 0 && row >= 0;
}

// Finds the largest top row that still fills the space below the fixed band, walking back from the
// last row. With ten 20 px rows, one fixed and a 100 px viewport (room 80), it stops at row 6.
int cuiGrid::MaxTop() const {
    const int room = viewport()->height() - FixedHeight();
    int top = RowCount() - 1;
    int used = top >= 0 ? RowHeight(top) : 0;
    while (top - 1 >= fixedRows_ && used + RowHeight(top - 1) <= room) used += RowHeight(--top);
    return std::max(fixedRows_, top);
}

// Works the same way as MaxTop, but across columns.
int cuiGrid::MaxLeft() const {
    const int room = viewport()->width() - FixedWidth();
    int left = ColCount() - 1;
    int used = left >= 0 ? ColWidth(left) : 0;
    while (left - 1 >= fixedCols_ && used + ColWidth(left - 1) <= room) used += ColWidth(--left);
    return std::max(fixedCols_, left);
}

// Counts a row that is only partly shown. It returns -1 for a grid with no rows.
int cuiGrid::LastVisibleRow() const {
    int y = FixedHeight();
    int last = top_;
    for (int r = top_; r < RowCount() && y < viewport()->height(); ++r) {
        last = r;
        y += RowHeight(r);
    }
    return std::min(last, RowCount() - 1);
}

int cuiGrid::LastVisibleCol() const {
    int x = FixedWidth();
    int last = left_;
    for (int c = left_; c < ColCount() && x < viewport()->width(); ++c) {
        last = c;
        x += ColWidth(c);
    }
    return std::min(last, ColCount() - 1);
}

// Counts only rows wholly shown, but never returns less than top_. With 20 px rows, one fixed, a
// 90 px viewport and top_ 1, this gives 3 while LastVisibleRow gives 4.
int cuiGrid::LastFullRow() const {
    int y = FixedHeight();
    int last = top_;
    for (int r = top_; r < RowCount(); ++r) {
        y += RowHeight(r);
        if (y > viewport()->height()) break;
        last = r;
    }
    return last;
}

int cuiGrid::LastFullCol() const {
    int x = FixedWidth();
    int last = left_;
    for (int c = left_; c < ColCount(); ++c) {
        x += ColWidth(c);
        if (x > viewport()->width()) break;
        last = c;
    }
    return last;
}

void cuiGrid::UpdateScrollBars() {
    // The flag stops the setValue calls below from feeding back through scrollContentsBy into
    // SetTopLeft.
    syncingBars_ = true;
    // A sheet that fits once the bars are gone needs none: without this a bar shown while the
    // grid was small would keep taking the room it needs to disappear.
    const QRect whole = contentsRect();
    // contentsRect still includes the bars' room, unlike the viewport, which shrinks when a bar is
    // shown.
    const bool fits = ContentWidth() <= whole.width() && ContentHeight() <= whole.height();
    // Bar values are row and column indices, not pixels. The page step is the number of wholly
    // shown rows or columns, at least 1.
    verticalScrollBar()->setRange(fixedRows_, fits ? fixedRows_ : MaxTop());
    verticalScrollBar()->setPageStep(std::max(1, LastFullRow() - top_ + 1));
    horizontalScrollBar()->setRange(fixedCols_, fits ? fixedCols_ : MaxLeft());
    horizontalScrollBar()->setPageStep(std::max(1, LastFullCol() - left_ + 1));
    // A resize or a new layout can leave the old scroll position past the new maximum.
    top_ = std::clamp(top_, fixedRows_, std::max(fixedRows_, MaxTop()));
    left_ = std::clamp(left_, fixedCols_, std::max(fixedCols_, MaxLeft()));
    verticalScrollBar()->setValue(top_);
    horizontalScrollBar()->setValue(left_);
    syncingBars_ = false;
}

void cuiGrid::SetTopLeft(int col, int row) {
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, MaxLeft()));
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, MaxTop()));
    // Returns early when nothing moves, so topLeftChanged fires only on a real change.
    if (col == left_ && row == top_) return;
    left_ = col;
    top_ = row;
    syncingBars_ = true;
    verticalScrollBar()->setValue(top_);
    horizontalScrollBar()->setValue(left_);
    syncingBars_ = false;
    if (editorOpen_ && editor_) {
        // The editor rides with its cell.
        const QRect cell = CellRect(editCol_, editRow_);
        // cellTop keeps the cell's top from the last placement, so the editor keeps its offset
        // inside the cell: an editor at 45 in a cell at 40 moves to 25 when the cell moves to 20.
        editor_->move(cell.left(), editor_->y() + cell.top() - editor_->property("cellTop").toInt());
        editor_->setProperty("cellTop", cell.top());
    }
    viewport()->update();
    if (topLeftChanged) topLeftChanged();
}

void cuiGrid::SetTopRow(int row) { SetTopLeft(left_, row); }
void cuiGrid::SetLeftCol(int col) { SetTopLeft(col, top_); }

void cuiGrid::scrollContentsBy(int, int) {
    if (syncingBars_) return;
    // The pixel deltas are ignored; the bars' values are read back as indices.
    SetTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void cuiGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // MaxTop and MaxLeft depend on the viewport size, so the bars are recomputed on every resize.
    UpdateScrollBars();
    if (resized) resized();
}

void cuiGrid::ScrollIntoView(int col, int row) {
    int top = top_;
    int left = left_;
    // Fixed or out-of-range rows leave the vertical position alone.
    if (row >= fixedRows_ && row < RowCount()) {
        if (row < top) top = row;
        // Step down until the row is wholly shown (or is the top row).
        while (top < row) {
            int y = FixedHeight();
            for (int r = top; r <= row; ++r) y += RowHeight(r);
            if (y <= viewport()->height()) break;
            ++top;
        }
    }
    if (col >= fixedCols_ && col < ColCount()) {
        if (col < left) left = col;
        while (left < col) {
            int x = FixedWidth();
            for (int c = left; c <= col; ++c) x += ColWidth(c);
            if (x <= viewport()->width()) break;
            ++left;
        }
    }
    SetTopLeft(left, top);
}

// ---- current cell ----

void cuiGrid::SetCurrent(int col, int row) {
    // Out-of-range cells are ignored without notice, and the select veto is not consulted here.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    col_ = col;
    row_ = row;
    ScrollIntoView(col, row);
    // Tails and joined neighbours in the old and new rows follow the highlight.
    viewport()->update();
}

bool cuiGrid::SelectCell(int col, int row) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return false;
    // The veto is asked only for cells in range. A refusal returns false, so an arrow key against
    // the veto does nothing.
    if (selectCell && !selectCell(col, row)) return false;
    SetCurrent(col, row);
    return true;
}

void cuiGrid::InvalidateCell(int col, int row) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    // Joined cells and tails to the right show this cell's content or highlight.
    QRect rect = CellRect(col, row);
    // Widening to the viewport's right edge covers the tails and joined cells to the right.
    rect.setRight(viewport()->width());
    viewport()->update(rect);
    // cellChanged fires even when the cell is scrolled out of view.
    if (cellChanged) cellChanged();
}

void cuiGrid::RepaintNow() { viewport()->repaint(); }

void cuiGrid::CloseList() {
    // With no hook set, closing the list does nothing.
    if (closeList) closeList();
}

// ---- painting ----

void cuiGrid::PaintCells(QPainter& painter, const QRect& clip) {
    // The background covers the whole clip first, so cells the hook leaves unpainted show it.
    painter.fillRect(clip, background_);
    const int width = viewport()->width();
    const int height = viewport()->height();
    // The editor's focus counts too, so the current cell keeps its focused look while it is being
    // edited.
    const bool focused = hasFocus() || (editor_ && editor_->hasFocus());
    int y = 0;
    for (int r = 0; r < RowCount() && y < height; ++r) {
        // A scrolled-out row is skipped without advancing y, so it takes no space.
        if (r >= fixedRows_ && r < top_) continue;
        const int h = RowHeight(r);
        if (y + h > clip.top() && y <= clip.bottom()) {
            int x = 0;
            for (int c = 0; c < ColCount() && x < width; ++c) {
                if (c >= fixedCols_ && c < left_) continue;
                const int w = ColWidth(c);
                const QRect rect(x, y, w, h);
                if (rect.intersects(clip)) {
                    if (drawCell) {
                        // The clip and save/restore keep a hook from painting over its neighbours
                        // or leaving painter state behind.
                        painter.save();
                        painter.setClipRect(rect);
                        drawCell(painter, c, r, rect, DrawState{c == col_ && r == row_, focused});
                        painter.restore();
                    } else if (c == col_ && r == row_) {
                        // With no drawCell hook, only the current cell is drawn, in the palette's
                        // highlight colour.
                        painter.fillRect(rect, palette().color(QPalette::Highlight));
                    }
                }
                x += w;
            }
        }
        y += h;
    }
}

void cuiGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    PaintCells(painter, event->rect());
}

// ---- keyboard ----

void cuiGrid::keyPressEvent(QKeyEvent* event) {
    if (!enabled_) {
        // A disabled grid ignores the key, so it goes on to the parent.
        event->ignore();
        return;
    }
    // Keys the open editor let through (Shift, a dead key) are part of typing, not commands on
    // the grid: handling them here would close the editor in the middle of a word.
    if ((editorOpen_ && editor_ && editor_->hasFocus()) || IsModifierKey(event->key())) {
        event->accept();
        return;
    }
    // Once a keyDown hook is set, the arrow defaults below are skipped even when the hook does not
    // consume the key.
    bool consumed = keyDown && keyDown(event);
    if (!consumed && !keyDown) {
        int dc = 0;
        int dr = 0;
        switch (event->key()) {
        case Qt::Key_Left: dc = -1; break;
        case Qt::Key_Right: dc = 1; break;
        case Qt::Key_Up: dr = -1; break;
        case Qt::Key_Down: dr = 1; break;
        default: break;
        }
        if (dc || dr) {
            SelectCell(col_ + dc, row_ + dr);
            consumed = true;
        }
    }
    // The typed character reaches keyPress even when keyDown already consumed the key: a Return
    // taken by keyDown still delivers 13.
    const int ch = TypedChar(event);
    if (ch && keyPress) {
        keyPress(ch);
        consumed = true;
    }
    if (consumed) {
        event->accept();
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void cuiGrid::keyReleaseEvent(QKeyEvent* event) {
    // keyUp runs only while the grid is enabled; the base class always gets the release.
    if (keyUp && enabled_) keyUp(event);
    QAbstractScrollArea::keyReleaseEvent(event);
}

// ---- mouse ----

void cuiGrid::mousePressEvent(QMouseEvent* event) {
    // Focus is taken even while the grid is disabled.
    setFocus(Qt::MouseFocusReason);
    if (!enabled_) return;
    int col;
    int row;
    const bool inside = CellAt(event->position().toPoint(), col, row);
    if (event->button() == Qt::LeftButton) {
        if (inside) SelectCell(col, row);
        // A left press starts a drag even outside the cells.
        dragging_ = true;
        dragPos_ = event->position().toPoint();
    }
    if (mouseDown) mouseDown(event, inside ? col : -1, inside ? row : -1);
}

void cuiGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The drag ends even while the grid is disabled, so disabling it in mid-drag cannot leave
        // the timer running.
        dragging_ = false;
        dragTimer_.stop();
    }
    if (!enabled_) return;
    int col;
    int row;
    const bool inside = CellAt(event->position().toPoint(), col, row);
    if (mouseUp) mouseUp(event, inside ? col : -1, inside ? row : -1);
}

void cuiGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!enabled_) return;
    int col;
    int row;
    const QPoint pos = event->position().toPoint();
    const bool inside = CellAt(pos, col, row);
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        dragPos_ = pos;
        // Inside the viewport, the selection follows the pointer; outside it, the timer scrolls
        // using the last position.
        if (viewport()->rect().contains(pos)) {
            dragTimer_.stop();
            // The veto is asked only when the pointer enters a different cell.
            if (inside && (col != col_ || row != row_)) SelectCell(col, row);
        } else if (!dragTimer_.isActive()) {
            dragTimer_.start();
        }
    }
    if (mouseMove) mouseMove(event, inside ? col : -1, inside ? row : -1);
}

void cuiGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!enabled_) return;
    int col;
    int row;
    const bool inside = CellAt(event->position().toPoint(), col, row);
    if (doubleClick) {
        doubleClick(event, inside ? col : -1, inside ? row : -1);
    } else {
        // With no doubleClick hook, the second click counts as another press.
        mousePressEvent(event);
    }
}

void cuiGrid::DragScroll() {
    const QRect area = viewport()->rect();
    int directions = 0;
    // With the pointer above and to the right, the flags are kScrollUp | kScrollRight = 6, which
    // steps top by -1 and left by +1.
    if (dragPos_.x() < area.left()) directions |= kScrollLeft;
    if (dragPos_.x() > area.right()) directions |= kScrollRight;
    if (dragPos_.y() < area.top()) directions |= kScrollUp;
    if (dragPos_.y() > area.bottom()) directions |= kScrollDown;
    // The timer stops once the drag ends or the pointer returns inside the viewport.
    if (!dragging_ || directions == 0) {
        dragTimer_.stop();
        return;
    }
    if (timedScroll) {
        timedScroll(directions);
        return;
    }
    const int dx = ((directions & kScrollRight) ? 1 : 0) - ((directions & kScrollLeft) ? 1 : 0);
    const int dy = ((directions & kScrollDown) ? 1 : 0) - ((directions & kScrollUp) ? 1 : 0);
    // SetTopLeft clamps, so at an edge the step does nothing while the timer keeps running.
    SetTopLeft(left_ + dx, top_ + dy);
}

void cuiGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Repaints because DrawState's focused flag changes the look of the current cell.
    viewport()->update();
}

void cuiGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- editor ----

void cuiGrid::EnsureEditor() {
    if (editor_) return;
    // Created once. As a child of the viewport, its geometry uses the same pixels as CellRect.
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    editor_->setMaxLength(kEditorMaxLength);
    editor_->setContentsMargins(0, 0, 0, 0);
    editor_->setTextMargins(0, 0, 0, 0);
    editor_->hide();
    // The filter sends the editor's keys and focus loss through eventFilter.
    editor_->installEventFilter(this);
    if (editorCreated) editorCreated(editor_);
}

void cuiGrid::OpenEditor(int col, int row, const std::string& text, int selStart, int selLength) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    const QRect cell = CellRect(col, row);
    // A cell narrower than 1 px or at most 1 px high gets no editor.
    if (cell.width() < 1 || cell.height() <= 1) return;
    EnsureEditor();
    EditorStyle style;
    style.font = font();
    if (editorStyle) style = editorStyle(col, row);
    editor_->setFont(style.font);
    const int lineHeight = QFontMetrics(style.font).boundingRect(QStringLiteral("A")).height();
    QRect place = cell;
    // When a line fits in the cell less one pixel, the editor takes the font's height, aligned by
    // vAlign. A 40 px cell with a 16 px font centred puts it 12 px below the top. Otherwise the
    // editor fills the cell less one pixel.
    if (lineHeight < cell.height() - 1) {
        const int h = QFontMetrics(style.font).height();
        const int editorHeight = std::min(h, cell.height() - 1);
        int y = cell.top();
        if (style.vAlign == 1) y = cell.top() + (cell.height() - editorHeight) / 2;
        if (style.vAlign == 2) y = cell.bottom() - editorHeight;  // 1 pixel above the bottom edge
        place = QRect(cell.left(), y, cell.width(), editorHeight);
    } else {
        place.setHeight(cell.height() - 1);
    }
    editCol_ = col;
    editRow_ = row;
    editor_->setGeometry(place);
    // Recorded for SetTopLeft, which moves the editor with its cell.
    editor_->setProperty("cellTop", cell.top());
    editor_->setText(ToQString(text));  // clears the undo history too
    const int length = static_cast<int>(editor_->text().size());
    // The selection is clamped to the text. For "abc", start 5 becomes a caret at 3, and start 1
    // with length 10 selects "bc".
    const int start = std::clamp(selStart, 0, length);
    const int count = std::clamp(selLength, 0, length - start);
    if (count > 0) {
        editor_->setSelection(start, count);
    } else {
        editor_->setCursorPosition(start);
    }
    editorOpen_ = true;
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

// Returns the last text even after the editor is hidden, and an empty string before any editor
// exists.
std::string cuiGrid::EditorText() const { return editor_ ? FromQString(editor_->text()) : std::string(); }

void cuiGrid::HideEditor() {
    if (!editorOpen_) return;
    editorOpen_ = false;  // first, so the focus change below commits nothing
    const bool hadFocus = editor_->hasFocus();
    // The grid takes the focus before the editor hides, so the focus does not move on to another
    // widget.
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    editor_->hide();
    viewport()->update();
}

bool cuiGrid::viewportEvent(QEvent* event) {
    // Tooltips are handled only when the hook is set. Empty text hides any tip; a shown tip is
    // tied to the cell's rectangle and goes when the pointer leaves it.
    if (event->type() == QEvent::ToolTip && toolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int col;
        int row;
        const QString text = CellAt(help->pos(), col, row) ? toolTip(col, row) : QString();
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport(), CellRect(col, row));
        }
        // Both branches return true, so the base class shows no tooltip of its own.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool cuiGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress && editorOpen_) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (editorKeyDown && editorKeyDown(key)) return true;
            // Once an editorKeyDown hook is set, the default Escape and Return handling below is
            // skipped even when the hook returns false.
            if (!editorKeyDown) {
                if (key->key() == Qt::Key_Escape) {
                    HideEditor();
                    return true;
                }
                // Return commits through the same hook that focus loss uses; Escape hides the
                // editor with no commit.
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    if (editorFocusLost) editorFocusLost();
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut && editorOpen_) {
            if (editorFocusLost) editorFocusLost();
        }
    }
    // Events, focus loss included, still reach the editor after the hooks run.
    return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace klr
