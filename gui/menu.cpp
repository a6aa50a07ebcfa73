// Building menus from outlines, item states from menu-state queries, the default click.
#include "gui/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "print/qt_text.h"
#include "sheets/cell_handler.h"
#include "texts/overlay_texts.h"

namespace klr {

// The menu's QObject parent is the bar, so the menu is destroyed with the bar. Only this bar form
// installs the application-wide filter, so only bar menus refresh their states when a shortcut is
// pressed.
cuiMenu::cuiMenu(QWidget* window, QMenuBar* bar, cmcGTex& texts, std::string name, CellHandler* handler,
                 ClickFn click)
    : QObject(bar),
      window_(window),
      bar_(bar),
      texts_(texts),
      name_(std::move(name)),
      handler_(handler),
      click_(std::move(click)) {
    // A shortcut must see the state its command has now, not the one of the menu's last opening.
    if (qApp) qApp->installEventFilter(this);
}

cuiMenu::cuiMenu(QWidget* window, QMenu* menu, cmcGTex& texts, std::string name, CellHandler* handler,
                 ClickFn click)
    : QObject(menu),
      window_(window),
      menu_(menu),
      texts_(texts),
      name_(std::move(name)),
      handler_(handler),
      click_(std::move(click)) {
    // Tooltips must be visible on a popup, because Refresh places a disabled item's reason in its
    // tooltip.
    menu_->setToolTipsVisible(true);
}

cuiMenu::~cuiMenu() = default;

// Build assumes the outline lists each parent before its children. subMenus[e.parent] must already
// hold the sub-menu by the time a child is reached.
void cuiMenu::Build() {
    outline_ = std::make_unique<cmcOutline>(texts_, name_, OutlineKind::Menu);
    const int n = outline_->Size();
    actions_.assign(static_cast<size_t>(n), nullptr);
    std::vector<QMenu*> subMenus(static_cast<size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        const cmcOutline::Entry& e = outline_->Entries()[static_cast<size_t>(i)];
        // An entry counts as having children only when the entry right after it names it as
        // parent. For entries File(parent -1), Open(parent 0), Quit(parent -1), File gets a
        // sub-menu and Quit does not.
        const bool hasChildren = i + 1 < n && outline_->Entries()[static_cast<size_t>(i) + 1].parent == i;
        // A child goes into its parent's sub-menu. A top-level entry goes into the bar if there is
        // one, otherwise into the popup.
        QWidget* container = e.parent >= 0
                                 ? static_cast<QWidget*>(subMenus[static_cast<size_t>(e.parent)])
                                 : (bar_ ? static_cast<QWidget*>(bar_) : static_cast<QWidget*>(menu_));
        const cmcCellObj& cell = *e.cell;
        const QString caption = ToQString(cell.Caption());
        QAction* action;
        if (hasChildren) {
            auto* sub = new QMenu(caption, container);
            sub->setToolTipsVisible(true);  // a disabled item's reason
            subMenus[static_cast<size_t>(i)] = sub;
            action = sub->menuAction();
            // An item with a sub-menu clicks as it opens, so the sub-menu's states are current.
            connect(sub, &QMenu::aboutToShow, this, [this, i] {
                if (click_) {
                    RefreshStates(actions_[static_cast<size_t>(i)]);
                } else {
                    Clicked(i);
                }
            });
        } else {
            // A caption of exactly "-" becomes a separator with no text.
            action = new QAction(cell.Caption() == "-" ? QString() : caption, container);
            if (cell.Caption() == "-") action->setSeparator(true);
            if (cell.parameter && !cell.parameter->empty()) {
                // "Ctrl+Shift+Z; Ctrl+Y": several shortcuts for one item.
                action->setShortcuts(QKeySequence::listFromString(ToQString(*cell.parameter)));
            }
            connect(action, &QAction::triggered, this, [this, i] { Clicked(i); });
        }
        container->addAction(action);
        // actions_[i] always matches outline entry i. FindItem, Refresh and Clicked depend on this
        // shared index.
        actions_[static_cast<size_t>(i)] = action;
    }
}

// FindItem searches linearly. An action that Build did not create returns null.
cmcCellObj* cuiMenu::FindItem(const QAction* action) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i] == action) return &outline_->Cell(static_cast<int>(i));
    }
    return nullptr;
}

// A null item leaves parent at -1, which gives the top-level items. An action that is not in the
// menu gives an empty list.
std::vector<QAction*> cuiMenu::Children(const QAction* item) const {
    int parent = -1;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i] == item) parent = static_cast<int>(i);
    }
    std::vector<QAction*> out;
    if (item && parent < 0) return out;
    for (int child : outline_->Children(parent)) out.push_back(actions_[static_cast<size_t>(child)]);
    return out;
}

// Without a handler the action stays as Build made it.
void cuiMenu::Refresh(int i) {
    if (!handler_) return;
    QAction* action = actions_[static_cast<size_t>(i)];
    const MenuItemState state = QueryMenuState(*handler_, outline_->Cell(i), owner_, window_);
    // An item that is not checked also becomes non-checkable, so it shows no tick box at all.
    action->setCheckable(state.checked);
    action->setChecked(state.checked);
    action->setVisible(!state.hidden);
    action->setEnabled(!state.disabled);
    action->setToolTip(ToQString(state.reason));
    if (state.caption) {
        const QString caption = ToQString(*state.caption);
        // The text is set only when it differs, which avoids needless updates of the action.
        if (action->text() != caption) action->setText(caption);
    }
}

// With no action given, every item is refreshed. With an action, that item is refreshed and then
// its children recursively, depth-first.
void cuiMenu::RefreshStates(QAction* from) {
    if (!from) {
        for (size_t i = 0; i < actions_.size(); ++i) Refresh(static_cast<int>(i));
        return;
    }
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i] != from) continue;
        Refresh(static_cast<int>(i));
        for (QAction* child : Children(from)) RefreshStates(child);
    }
}

// ShortcutOverride arrives before the shortcut fires. Refreshing at this point means a command
// that has just become disabled will not trigger. The event is always passed on, never consumed.
bool cuiMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && handler_ && !click_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl or Alt chords and the keys F1 to F35 count as commands, so plain typing does
        // not trigger a refresh of the whole menu.
        const bool command = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
                             (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35);
        if (command && window_ && window_->isVisible()) RefreshStates();
    }
    return QObject::eventFilter(watched, event);
}

void cuiMenu::Clicked(int i) {
    cmcCellObj& cell = outline_->Cell(i);
    if (click_) {
        click_(cell);
        return;
    }
    if (!handler_) return;
    // The item's state is queried again before the enabled check, so a click uses the current
    // state rather than the state from when the menu was opened.
    Refresh(i);
    if (!actions_[static_cast<size_t>(i)]->isEnabled()) return;
    SendMenuClick(*handler_, cell, window_);
    // The whole menu is refreshed after the click, because a command can change the state of items
    // other than its own.
    RefreshStates();
}

}  // namespace klr
