// cuiFlector: building the list sheet, sizing and placing its window, closing it.
#include "gui/flector.h"

#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/grid.h"
#include "gui/image_list.h"
#include "gui/sheet_view.h"
#include "sheets/cell_names.h"
#include "sheets/list_placement.h"

namespace klr {

cuiFlector* cuiFlector::Open(const cmcCellCapsule& request, cmcGTex& texts, const std::string& listName,
                             int value, CellHandler* handler) {
    auto* grid = dynamic_cast<cuiGrid*>(request.grid);
    // Nothing is created when the request's grid is not a cuiGrid.
    if (!grid) return nullptr;
    auto* flector = new cuiFlector(grid, request, texts, listName, value, handler);

    // The cell's place on screen; the request's rectangle is in unscrolled sheet pixels.
    QRect cell = grid->CellRect(grid->CurrentCol(), grid->CurrentRow());
    // Only the corner is mapped; the width and height stay those of the viewport cell.
    cell.moveTopLeft(grid->viewport()->mapToGlobal(cell.topLeft()));
    QScreen* screen = grid->screen();
    // Without a screen, a 1024×768 work area is assumed.
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);

    cuiGrid& listGrid = flector->view_->Grid();
    // The bars are turned off before the list is measured, then turned back on only when the
    // placement asks for them.
    listGrid.SetScrollBarsShown(false);
    const QSize size = flector->view_->RequiredSize();
    auto toRect = [](const QRect& r) {
        // The right and bottom edges are one past the last pixel, as left + width.
        return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    };
    const ListPlacement place =
        PlaceSelectionList(toRect(cell), size.width(), size.height(), toRect(workArea));
    listGrid.SetScrollBarsShown(place.scrollBars);
    flector->setGeometry(place.window.left, place.window.top, place.window.Width(), place.window.Height());
    // The list is scrolled home only after the final geometry is set.
    flector->view_->Sheet().ScrollHome();
    flector->show();
    flector->activateWindow();
    // Focus goes to the list's grid, where the Escape filter is installed.
    flector->view_->Grid().setFocus(Qt::PopupFocusReason);
    return flector;
}

cuiFlector::cuiFlector(QWidget* parent, const cmcCellCapsule& request, cmcGTex& texts,
                       const std::string& listName, int value, CellHandler* handler)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint) {
    // Every close(), from Cancel or from the sheet's onCloseList, frees the popup.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new cuiSheetView(this, &request, Flex0, value, texts, listName, &cuiImageList::Tree());
    layout->addWidget(view_);
    cuiSheet& sheet = view_->Sheet();
    sheet.SetListMode(true);
    // A null handler leaves the sheet's own handler in place.
    if (handler) sheet.SetHandler(handler);
    view_->onCloseList = [this] { close(); };
    view_->Show();
    // The filter sees keys before the list grid does, so Escape is caught here.
    view_->Grid().installEventFilter(this);
}

void cuiFlector::Cancel() { close(); }

void cuiFlector::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Losing the activation hides a popup without close(): it is gone either way.
    deleteLater();
}

bool cuiFlector::eventFilter(QObject* watched, QEvent* event) {
    // Escape is eaten and cancels the list; every other event goes on unchanged.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace klr
