// cuiCEdit: the character editor for one user-defined display character. A dot area with the
// pen, rectangle and shift tools, a toolbar, a preview and OK/Cancel; OK answers the edited
// cell with one "0"/"1" character per dot.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "sheets/cell_capsule.h"
#include "sheets/cell_obj.h"
#include "sheets/char_picture.h"
#include "sheets/outline.h"

class QPushButton;

namespace klr {

class CellHandler;
class cmcGTex;
class cuiToolBar;

class cuiCEdit : public QDialog {
    Q_OBJECT
public:
    // dots: at least w*h values, rows from the top. The answer goes to handler (interactive).
    cuiCEdit(QWidget* parent, const cmcCellCapsule& request, int zoom, int w, int h,
             const std::vector<std::uint8_t>& dots, cmcGTex& texts, CellHandler* handler);
    ~cuiCEdit() override;

    // Opens non-modally under the edited cell with the parent disabled; deletes itself on close.
    static cuiCEdit* Open(QWidget* parent, const cmcCellCapsule& request, int zoom, int w, int h,
                          const std::vector<std::uint8_t>& dots, cmcGTex& texts, CellHandler* handler);

    cmcCharPicture& Picture() { return picture_; }
    QWidget* DotArea() const { return area_; }
    QWidget* Preview() const { return preview_; }
    cuiToolBar* ToolBar() const { return toolBar_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // A toolbar button by its image index (10 pen, 11 rectangle, 12 shift, 0 clear).
    void ToolClicked(int imageIndex);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Answer();
    void ShowTool();

    cmcCellCapsule request_;
    cmcGTex& texts_;
    CellHandler* handler_;
    cmcCharPicture picture_;
    QWidget* area_;
    QWidget* preview_;
    cuiToolBar* toolBar_;
    std::unique_ptr<cmcOutline> toolCells_;  // the toolbar's cells, to tell its tools apart
    QPushButton* ok_;
    QPushButton* cancel_;
    QWidget* parent_;
};

}  // namespace klr
