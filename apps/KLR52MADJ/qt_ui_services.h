// Message boxes of the adjust utility as Qt dialogs.
#pragma once

#include "platform/ui_services.h"

class QWidget;

namespace klr {

class QtAdjustUi : public UiServices {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    MsgAnswer MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;
    void ShowFatal(const std::string& title, const std::string& text) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace klr
