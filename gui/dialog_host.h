// The windows a cell opens from a grid: selection lists, the text-entry dialog and the
// character editor, each answering the cell through the application's handler.
#pragma once

#include <QWidget>

#include "model/dialog_host.h"

namespace klr {

class CellHandler;
class cmcGTex;
class indMain;

class QtDialogHost : public DialogHost {
public:
    QtDialogHost(indMain& main, cmcGTex& texts, QWidget* window)
        : main_(main), texts_(texts), window_(window) {}
    void SetHandler(CellHandler* handler) { handler_ = handler; }

    void OpenSelectionList(const cmcCellCapsule& request, const std::string& listName, int value) override;
    void OpenTextEntry(const cmcCellCapsule& request, const std::string& text, bool wholeSelected) override;
    void OpenCharEditor(const cmcCellCapsule& request, const std::array<std::uint8_t, 19>& rows) override;

private:
    indMain& main_;
    cmcGTex& texts_;
    QWidget* window_;
    CellHandler* handler_ = nullptr;
};

}  // namespace klr
