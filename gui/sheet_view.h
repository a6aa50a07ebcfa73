// cuiSheetView: a cuiSheet on screen. Owns the sheet, its grid, title bar and context menu;
// turns the grid's Qt events into the sheet's calls and draws what the sheet says.
//
// Use: create, set the sheet up through Sheet() (handler, saved position, font size, list
// mode), then Show(). The view must outlive nothing it hands out: requests carry pointers to
// its cells and grid.
#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "gui/cell_painter.h"
#include "gui/grid.h"
#include "gui/qt_text_metrics.h"
#include "sheets/sheet.h"

class QLabel;
#include <QMenu>

namespace klr {

class cuiImageList;
class cuiMenu;
class cmcGTex;

class cuiSheetView : public QFrame {
    Q_OBJECT
public:
    // images: the list whose image 5 marks warnings (null: no markers).
    cuiSheetView(QWidget* parent, const cmcCellCapsule* owner, int initialId, int initialIndex,
                 cmcGTex& texts, std::string name, const cuiImageList* images);
    ~cuiSheetView() override;

    cuiSheet& Sheet() { return *sheet_; }
    cuiGrid& Grid() { return *grid_; }
    // Builds the sheet, lays out the grid and wires its events. Definition faults end the program.
    // The view option "FontSize Percentage", for every sheet shown from now on.
    static void SetScreenFontPercentage(int percent);
    void Show();
    // Width and height that show every column and row without scrolling.
    QSize RequiredSize() const;
    // The context menu as last opened (null before the first opening).
    QMenu* ContextMenu() const { return contextMenu_; }
    // Opens the context menu of the current cell at a global position.
    void OpenContextMenu(const QPoint& globalPos);
    // The view's own font metrics, shared with whoever measures for it.
    const QtTextMetrics& Metrics() const { return metrics_; }

    // Called when a list sheet asks to be closed after a pick.
    std::function<void()> onCloseList;

    // Lays the columns out again for the texts shown now and the grid's width (pages only:
    // selection lists and dialogs size themselves to the texts).
    void FitToTexts();

private:
    void Wire();

    std::unique_ptr<cuiSheet> sheet_;
    cmcGTex& texts_;
    const cuiImageList* images_;
    QtTextMetrics metrics_;
    cuiCellPainter painter_;
    QLabel* title_ = nullptr;
    cuiGrid* grid_;
    QPointer<QMenu> contextMenu_;
    cuiMenu* contextItems_ = nullptr;
    cmcCellCapsule contextOwner_;
    bool fitPending_ = false;
};

}  // namespace klr
