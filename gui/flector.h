// cuiFlector: the drop-down selection list. A borderless popup holding a list sheet, sized to
// it, kept inside the screen's work area and placed below or above the requesting cell. A pick
// goes back to the cell handler as a list pick; Escape or losing the activation cancels.
#pragma once

#include <QFrame>
#include <string>

#include "sheets/cell_capsule.h"

namespace klr {

class CellHandler;
class cmcGTex;
class cuiSheetView;

class cuiFlector : public QFrame {
    Q_OBJECT
public:
    // Opens list listName for the request's cell, value marked. The request must come from a
    // cuiGrid (request.grid); otherwise nothing opens and null is returned. handler: the list
    // sheet's handler (null: the sheets' default). The flector deletes itself when it closes.
    static cuiFlector* Open(const cmcCellCapsule& request, cmcGTex& texts, const std::string& listName,
                            int value, CellHandler* handler = nullptr);

    cuiSheetView& View() { return *view_; }
    // Closes without a pick.
    void Cancel();

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    cuiFlector(QWidget* parent, const cmcCellCapsule& request, cmcGTex& texts, const std::string& listName,
               int value, CellHandler* handler);

    cuiSheetView* view_;
};

}  // namespace klr
