// cuiMenu: a menu bar or popup menu built from an outline. Items carry their cells; the cell
// handler reports checked, hidden and disabled states and replacement captions.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sheets/cell_capsule.h"
#include "sheets/outline.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace klr {

class CellHandler;
class cmcGTex;

class cuiMenu : public QObject {
    Q_OBJECT
public:
    // A click on an item; without one, the default sends Enter to the handler and refreshes.
    using ClickFn = std::function<void(cmcCellObj& cell)>;

    cuiMenu(QWidget* window, QMenuBar* bar, cmcGTex& texts, std::string name, CellHandler* handler,
            ClickFn click = {});
    cuiMenu(QWidget* window, QMenu* menu, cmcGTex& texts, std::string name, CellHandler* handler,
            ClickFn click = {});
    ~cuiMenu() override;

    // The owner of the menu-state queries (the current cell for a context menu); none by default.
    void SetOwner(const cmcCellCapsule* owner) { owner_ = owner; }
    void Build();
    // The cell of the item an action belongs to; null for actions not built here.
    cmcCellObj* FindItem(const QAction* action);
    // Queries the states of an item and every item below it (null: the whole menu).
    void RefreshStates(QAction* from = nullptr);

    int Count() const { return static_cast<int>(actions_.size()); }
    // The action of body line i (a sub-menu's menuAction for items with children).
    QAction* Action(int i) const { return actions_[static_cast<size_t>(i)]; }
    // Direct children of an item (null: the top level), in order.
    std::vector<QAction*> Children(const QAction* item) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh(int i);
    void Clicked(int i);

    QWidget* window_;
    QMenuBar* bar_ = nullptr;
    QMenu* menu_ = nullptr;
    cmcGTex& texts_;
    std::string name_;
    CellHandler* handler_;
    ClickFn click_;
    const cmcCellCapsule* owner_ = nullptr;
    std::unique_ptr<cmcOutline> outline_;
    std::vector<QAction*> actions_;
};

}  // namespace klr
