// Message boxes of both window programs: QMessageBox with the given title, icon and buttons.
#pragma once

#include "platform/ui_services.h"

class QWidget;

namespace klr {

class QtUiServices : public UiServices {
public:
    // Boxes are parented to the window given (the main window once it exists).
    void SetParent(QWidget* parent) { parent_ = parent; }
    MsgAnswer MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;
    void ShowFatal(const std::string& title, const std::string& text) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace klr
