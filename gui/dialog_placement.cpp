// Placing a cell's dialog with the selection list's rule.
#include "gui/dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "gui/grid.h"
#include "sheets/list_placement.h"

namespace klr {

std::optional<QPoint> PlaceUnderCell(const cmcCellCapsule& request, QSize size) {
    auto* grid = dynamic_cast<cuiGrid*>(request.grid);
    if (!grid) return std::nullopt;
    const Rect& r = request.rect;
    // Maps the request's top-left corner through the grid's viewport to global coordinates; the
    // width and height carry over unchanged.
    QPoint topLeft = grid->viewport()->mapToGlobal(QPoint(r.left, r.top));
    Rect cell{topLeft.x(), topLeft.y(), topLeft.x() + (r.right - r.left), topLeft.y() + (r.bottom - r.top)};
    // Falls back to the primary screen when the grid reports none.
    QScreen* screen = grid->screen() ? grid->screen() : QGuiApplication::primaryScreen();
    QRect work = screen->availableGeometry();
    // QRect's right and bottom are inclusive, so adding 1 gives the one-past-the-end edges of the
    // cell rectangle above: a work area 0..1919 wide becomes right 1920.
    Rect area{work.left(), work.top(), work.right() + 1, work.bottom() + 1};
    ListPlacement place = PlaceSelectionList(cell, size.width(), size.height(), area);
    // Only the window's corner is returned; the placement's scroll-bar choice is dropped here.
    return QPoint(place.window.left, place.window.top);
}

}  // namespace klr
