// UI services for tests: records every message box and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ui_services.h"

namespace klr::test {

class ScriptedUi : public UiServices {
public:
    struct Box {
        std::string title;
        std::string text;
        MsgIcon icon;
        MsgButtons buttons;
    };

    ScriptedUi();   // installs itself
    ~ScriptedUi();  // back to the default services
    // Answers given in turn; once they run out every question is answered Ok/Yes.
    void Answer(MsgAnswer answer) { answers_.push_back(answer); }
    const std::vector<Box>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

    MsgAnswer MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;
    void ShowFatal(const std::string& title, const std::string& text) override;

private:
    std::vector<Box> boxes_;
    std::deque<MsgAnswer> answers_;
};

}  // namespace klr::test
