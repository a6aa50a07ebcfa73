// cuiToolBar: toolbar buttons built from an outline, in rows broken by "/" lines, with the
// caption as hint and the checked state shown pressed.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sheets/outline.h"

class QToolButton;
class QHBoxLayout;

namespace klr {

class CellHandler;
class cmcGTex;
class cuiImageList;

class cuiToolBar : public QWidget {
    Q_OBJECT
public:
    using ClickFn = std::function<void(cmcCellObj& cell)>;

    cuiToolBar(QWidget* parent, cmcGTex& texts, std::string name, const cuiImageList* images);
    ~cuiToolBar() override;

    // Builds the buttons. A click sends Enter with the button's cell to handler unless click is
    // given. handler also answers the state queries.
    void Build(CellHandler* handler, ClickFn click = {});
    void RefreshStates();
    void SetShown(bool shown) { setVisible(shown); }

    int Count() const { return static_cast<int>(buttons_.size()); }
    // Button of body line i; null for separators and row breaks.
    QToolButton* Button(int i) const { return buttons_[static_cast<size_t>(i)]; }
    // Row (0 first) that body line i stands in.
    int RowOf(int i) const { return rows_[static_cast<size_t>(i)]; }
    int RowCount() const { return rowCount_; }

private:
    cmcGTex& texts_;
    std::string name_;
    const cuiImageList* images_;
    CellHandler* handler_ = nullptr;
    std::unique_ptr<cmcOutline> outline_;
    std::vector<QToolButton*> buttons_;
    std::vector<int> rows_;
    int rowCount_ = 0;
};

}  // namespace klr
