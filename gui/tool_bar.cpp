// cuiToolBar: rows of buttons and separators, clicks and pressed states.
#include "gui/tool_bar.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/image_list.h"
#include "print/qt_text.h"
#include "sheets/cell_handler.h"

namespace klr {

cuiToolBar::cuiToolBar(QWidget* parent, cmcGTex& texts, std::string name, const cuiImageList* images)
    : QWidget(parent), texts_(texts), name_(std::move(name)), images_(images) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

cuiToolBar::~cuiToolBar() = default;

void cuiToolBar::Build(CellHandler* handler, ClickFn click) {
    handler_ = handler;
    // Build may run again, so the previous buttons and layout are deleted first: a widget with a
    // layout still set cannot take the new QVBoxLayout. The old layout must go before rows is
    // created.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete layout();
    buttons_.clear();
    rows_.clear();
    // Outline cell i, buttons_[i] and rows_[i] stay aligned because every outline line pushes
    // exactly one entry into buttons_ and one into rows_.
    outline_ = std::make_unique<cmcOutline>(texts_, name_, OutlineKind::ToolBar);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 2, 2);
    rows->setSpacing(2);
    auto newRow = [rows] {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 0, 0);
        rows->addLayout(row);
        return row;
    };
    QHBoxLayout* row = newRow();
    rowCount_ = 1;
    for (size_t i = 0; i < static_cast<size_t>(outline_->Size()); ++i) {
        cmcCellObj& cell = outline_->Cell(static_cast<int>(i));
        const std::string& caption = cell.Caption();
        // A "/" line closes the current row with a stretch, which keeps its buttons to the left,
        // and starts a new row. The break itself counts in the new row: captions A, "/", B give
        // buttons_ {A, null, B}, rows_ {0, 1, 1} and rowCount_ 2.
        if (caption == "/") {
            row->addStretch(1);
            row = newRow();
            ++rowCount_;
            buttons_.push_back(nullptr);
            rows_.push_back(rowCount_ - 1);
            continue;
        }
        rows_.push_back(rowCount_ - 1);
        // A "-" line adds an 8-pixel gap inside the same row and has no button.
        if (caption == "-") {
            row->addSpacing(8);
            buttons_.push_back(nullptr);
            continue;
        }
        auto* button = new QToolButton(this);
        // Toolbar buttons are clicked, never tabbed to: Tab moves between the tree and the page.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        button->setCheckable(true);
        if (images_) {
            button->setIcon(QIcon(images_->Image(cell.imageIndex)));
            button->setIconSize(QSize(images_->Width(), images_->Width()));
        }
        button->setToolTip(ToQString(caption));
        // The lambda captures the index, not the button, and reads the cell again on each click,
        // so it works on whatever outline_ holds at click time.
        connect(button, &QToolButton::clicked, this, [this, i, click] {
            cmcCellObj& c = outline_->Cell(static_cast<int>(i));
            // The pressed look follows the handler's state, not the click.
            buttons_[i]->setChecked(c.Checked());
            // A given click function replaces the handler. With neither, a click only resets the
            // pressed look.
            if (click) {
                click(c);
            } else if (handler_) {
                SendMenuClick(*handler_, c, window());
            }
        });
        row->addWidget(button);
        buttons_.push_back(button);
    }
    row->addStretch(1);
}

void cuiToolBar::RefreshStates() {
    // Before Build there is no outline, and buttons_ is empty as well.
    if (!outline_) return;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]) continue;
        // With no handler, every button shows released.
        const bool pressed =
            handler_ &&
            QueryMenuState(*handler_, outline_->Cell(static_cast<int>(i)), nullptr, window()).checked;
        buttons_[i]->setChecked(pressed);
    }
}

}  // namespace klr
