// cuiSheetView: title bar and grid frame, the grid's events forwarded to the sheet, painting,
// the editor's placement and the context menu.
#include "gui/sheet_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/image_list.h"
#include "gui/menu.h"
#include "gui/qt_colours.h"
#include "gui/qt_fonts.h"
#include "print/qt_text.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Return and the keypad's Enter both count as Enter; any other key reaches the sheet as Other.
GridKey ToGridKey(int key) {
    switch (key) {
    case Qt::Key_PageUp: return GridKey::PageUp;
    case Qt::Key_PageDown: return GridKey::PageDown;
    case Qt::Key_Left: return GridKey::Left;
    case Qt::Key_Right: return GridKey::Right;
    case Qt::Key_Up: return GridKey::Up;
    case Qt::Key_Down: return GridKey::Down;
    case Qt::Key_Insert: return GridKey::Insert;
    case Qt::Key_Delete: return GridKey::Delete;
    case Qt::Key_C: return GridKey::C;
    case Qt::Key_V: return GridKey::V;
    case Qt::Key_Return:
    case Qt::Key_Enter: return GridKey::Enter;
    case Qt::Key_Home: return GridKey::Home;
    case Qt::Key_End: return GridKey::End;
    case Qt::Key_Escape: return GridKey::Escape;
    case Qt::Key_F2: return GridKey::F2;
    default: return GridKey::Other;
    }
}

// The keyboard's ways to the context menu, as right-click is the mouse's.
bool IsContextMenuKey(const QKeyEvent* e) {
    // Shift+F10 counts only with Shift alone, since the modifiers are compared for equality;
    // Ctrl+Shift+F10 is passed on as an ordinary key.
    return e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
}

KeyModifiers ToModifiers(Qt::KeyboardModifiers m) {
    KeyModifiers mods;
    mods.ctrl = m & Qt::ControlModifier;
    mods.shift = m & Qt::ShiftModifier;
    mods.alt = m & Qt::AltModifier;
    return mods;
}

}  // namespace

// Members are built in declaration order, so the sheet and the metrics exist before the cell
// painter takes references to them, and the grid comes last as a child owned by this frame.
cuiSheetView::cuiSheetView(QWidget* parent, const cmcCellCapsule* owner, int initialId, int initialIndex,
                           cmcGTex& texts, std::string name, const cuiImageList* images)
    : QFrame(parent),
      sheet_(std::make_unique<cuiSheet>(owner, initialId, initialIndex, texts, std::move(name), images)),
      texts_(texts),
      images_(images),
      painter_(*sheet_, metrics_, images),
      grid_(new cuiGrid(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid_);
    // Focus given to the frame passes to the grid, so callers can focus the view itself.
    setFocusProxy(grid_);
}

cuiSheetView::~cuiSheetView() {
    // The grid's hooks point into this view; silence them before children go.
    grid_->editorFocusLost = nullptr;
    grid_->closeList = nullptr;
    grid_->resized = nullptr;
    grid_->cellChanged = nullptr;
}

namespace {
// Shared by every view and read only in Show, so a new percentage reaches sheets shown afterwards,
// not those already on screen.
int screenFontPercent = 100;
}  // namespace

void cuiSheetView::SetScreenFontPercentage(int percent) { screenFontPercent = percent; }

void cuiSheetView::Show() {
    // Every sheet on screen (pages, selection lists, dialogs) follows the view's font size.
    sheet_->SetFontPercentage(screenFontPercent);
    // The metrics must be set before Build and FitTexts, which measure texts through them.
    sheet_->SetMetrics(&metrics_);
    sheet_->SetWindow(this);
    Wire();
    sheet_->Build();
    // Widths from the texts before anything is placed: lists and dialogs size to them.
    sheet_->FitTexts(0, false);
    grid_->SetLayout(sheet_->ColWidths(), sheet_->RowHeights(), sheet_->FixedCols(), sheet_->FixedRows());
    painter_.SetLayout(sheet_->ColWidths(), sheet_->RowHeights());
    sheet_->Show(grid_);
    if (!sheet_->ListMode()) {
        // Posted to the event loop so the fit runs once the view has its real width; a view placed
        // without a resize would otherwise keep the widths measured for width 0.
        QTimer::singleShot(0, this, [this] { FitToTexts(); });  // a view placed without a resize
        grid_->resized = [this] { FitToTexts(); };
        // Once per turn of the event loop after an edit changed what cells show.
        grid_->cellChanged = [this] {
            // Several edits in one turn of the event loop set the flag once, so they lead to a
            // single refit.
            if (fitPending_) return;
            fitPending_ = true;
            QTimer::singleShot(0, this, [this] {
                fitPending_ = false;
                FitToTexts();
            });
        };
    }

    const cmcCellObj& basic = sheet_->BasicCell();
    static const cmcFont kDefaultFont;
    const cmcFont* font = basic.EffectiveFont();
    // A basic cell without a font of its own takes a default-constructed cell font.
    grid_->setFont(metrics_.Font(font ? *font : kDefaultFont));
    grid_->SetBackground(QtColour(basic.colour));

    if (sheet_->Title()) {
        title_ = new QLabel(ToQString(*sheet_->Title()), this);
        title_->setTextFormat(Qt::PlainText);
        title_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        title_->setLineWidth(2);
        title_->setAutoFillBackground(true);
        QPalette p = title_->palette();
        p.setColor(QPalette::Window, QtColour(sheet_->TitleColour()));
        if (sheet_->TitleFont()) p.setColor(QPalette::WindowText, QtColour(sheet_->TitleFont()->colour));
        title_->setPalette(p);
        if (sheet_->TitleFont()) title_->setFont(metrics_.Font(*sheet_->TitleFont()));
        title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        title_->setFixedHeight(sheet_->TitleBarHeight());
        title_->setIndent(4);
        // Inserted at index 0 of the layout so the title bar sits above the grid.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, title_);
    }
    // Lists get a thin raised frame inside a 2-pixel margin; pages and dialogs a sunken frame 2
    // pixels wide.
    if (sheet_->ListMode()) {
        grid_->setFrameStyle(QFrame::Panel | QFrame::Raised);
        grid_->setLineWidth(1);
        setContentsMargins(2, 2, 2, 2);
    } else {
        grid_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        grid_->setLineWidth(2);
    }
    grid_->viewport()->update();
}

// The old widths and heights are kept so that the grid and the painter are laid out again only
// when the fit really changed something.
void cuiSheetView::FitToTexts() {
    const std::vector<int> widths = sheet_->ColWidths();
    const std::vector<int> heights = sheet_->RowHeights();
    sheet_->FitTexts(grid_->viewport()->width(), true);
    if (sheet_->ColWidths() == widths && sheet_->RowHeights() == heights) return;
    grid_->SetColWidths(sheet_->ColWidths());
    grid_->SetRowHeights(sheet_->RowHeights());
    painter_.SetLayout(sheet_->ColWidths(), sheet_->RowHeights());
}

// For totals of 300 by 200, a frame width of 2 and margins of 2 on each side, the width is 300 + 4
// + 4 = 308; the title bar's height is added to the height only when there is one.
QSize cuiSheetView::RequiredSize() const {
    const int frame = 2 * grid_->frameWidth();
    const QMargins m = contentsMargins();
    const int w = sheet_->TotalWidth() + frame + m.left() + m.right();
    const int h = sheet_->TotalHeight() + frame + m.top() + m.bottom() + (title_ ? title_->height() : 0);
    return QSize(w, h);
}

void cuiSheetView::Wire() {
    cuiSheet& sheet = *sheet_;
    cuiGrid& grid = *grid_;
    // Lambdas given the sheet by reference rely on the sheet living as long as the grid, as both
    // are owned by this view.
    grid.selectCell = [&sheet](int col, int row) { return sheet.SelectCellVeto(col, row); };
    // The current cell and the editor state are read from the grid for each cell drawn, so every
    // repaint shows the latest selection.
    grid.drawCell = [this](QPainter& p, int col, int row, const QRect& rect, cuiGrid::DrawState state) {
        cuiCellPainter::State s;
        s.currentCol = grid_->CurrentCol();
        s.currentRow = grid_->CurrentRow();
        s.focused = state.focused;
        s.editorOpen = grid_->EditorOpen();
        painter_.Paint(p, col, row, rect, s);
    };
    grid.timedScroll = [&sheet](int directions) { sheet.TimedScroll(directions); };
    grid.keyDown = [this, &sheet](QKeyEvent* e) {
        // A pending edit is committed before the menu opens, and the menu appears under the
        // current cell's bottom-left corner since a key has no pointer position; returning true
        // marks the key handled.
        if (IsContextMenuKey(e)) {
            sheet.CommitEdit();
            const QRect cell = grid_->CellRect(grid_->CurrentCol(), grid_->CurrentRow());
            OpenContextMenu(grid_->viewport()->mapToGlobal(cell.bottomLeft()));
            return true;
        }
        return sheet.KeyDown(ToGridKey(e->key()), ToModifiers(e->modifiers()));
    };
    grid.keyPress = [&sheet](int ch) { sheet.KeyPress(ch); };
    grid.mouseDown = [&sheet](QMouseEvent* e, int col, int row) {
        // Only right presses are passed on; left-button work is done on release.
        if (e->button() == Qt::RightButton) sheet.MouseDownRight(col, row);
    };
    grid.mouseUp = [this](QMouseEvent* e, int col, int row) {
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
        const QPoint global = grid_->viewport()->mapToGlobal(e->position().toPoint());
        // The sheet decides on release whether a menu is wanted and, if so, it opens where the
        // button went up.
        if (sheet_->MouseUp(e->button() == Qt::LeftButton, col, row)) OpenContextMenu(global);
    };
    grid.doubleClick = [&sheet](QMouseEvent* e, int col, int row) {
        if (e->button() == Qt::LeftButton) sheet.DoubleClick(col, row);
    };
    grid.mouseMove = [&sheet](QMouseEvent* e, int col, int row) {
        const QPoint p = e->position().toPoint();
        // Moves outside any cell, where the grid gives a negative column or row, are not passed
        // on.
        if (col >= 0 && row >= 0) sheet.MouseMove(col, row, p.x(), p.y());
    };
    grid.editorKeyDown = [&sheet](QKeyEvent* e) {
        return sheet.EditorKeyDown(ToGridKey(e->key()), ToModifiers(e->modifiers()));
    };
    grid.editorFocusLost = [&sheet] { sheet.CommitEdit(); };
    grid.editorStyle = [this](int col, int row) {
        static const cmcFont kDefaultFont;
        const cmcCellObj& cell = sheet_->Cell(col, row);
        const cmcFont* font = cell.EffectiveFont();
        cuiGrid::EditorStyle style;
        style.font = metrics_.Font(font ? *font : kDefaultFont);
        style.vAlign = static_cast<int>(cell.VerticalAlign());
        return style;
    };
    grid.toolTip = [this](int col, int row) {
        const cuiSheet::Display d = sheet_->CellDisplay(col, row);
        // An empty string means no tooltip for cells without a warning.
        if (!d.warning) return QString();
        std::string why = d.warningText;
        // A warned cell without its own reason uses the general note, when the texts define it.
        if (why.empty() && texts_.Exists("GI_AppNote_WarnedCell"))
            why = texts_.GetText("GI_AppNote_WarnedCell", 0);
        return QString::fromStdString(why);
    };
    grid.closeList = [this] {
        // Forwarded only when the owner set a callback; otherwise the request is dropped.
        if (onCloseList) onCloseList();
    };
}

void cuiSheetView::OpenContextMenu(const QPoint& globalPos) {
    // The previous menu is freed through deleteLater, so it is not deleted while one of its own
    // actions may still be running.
    if (contextMenu_) contextMenu_->deleteLater();
    contextMenu_ = new QMenu(this);
    contextItems_ = nullptr;
    const cmcCellObj& cell = sheet_->Cell(grid_->CurrentCol(), grid_->CurrentRow());
    const std::string name = cell.EffectivePopupMenu();
    // The empty menu is already stored, so for a cell without a popup menu ContextMenu returns a
    // menu with no actions and nothing is shown.
    if (name.empty()) return;
    // Kept in a member because the menu gets a pointer to it and must be able to use it as long as
    // the menu exists.
    contextOwner_ = sheet_->ContextOwnerRequest();
    contextItems_ = new cuiMenu(this, contextMenu_.data(), texts_, name, sheet_->Handler(),
                                [this](cmcCellObj& item) { sheet_->ContextCommand(item.id); });
    contextItems_->SetOwner(&contextOwner_);
    contextItems_->Build();
    contextItems_->RefreshStates();
    // A menu whose build left no actions is not popped up.
    if (!contextMenu_->actions().isEmpty()) contextMenu_->popup(globalPos);
}

}  // namespace klr
