// Recording UI services.
#include "tests/support/scripted_ui.h"

#include <cstdio>

namespace klr::test {

// Installs itself as the current UI services; the destructor hands back with SetUi(nullptr).
ScriptedUi::ScriptedUi() { SetUi(this); }
ScriptedUi::~ScriptedUi() { SetUi(nullptr); }

MsgAnswer ScriptedUi::MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                 MsgButtons buttons) {
    boxes_.push_back({title, text, icon, buttons});
    if (!answers_.empty()) {
        MsgAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // With no scripted answer left, Ok or OkCancel buttons answer Ok, and any other buttons answer
    // Yes.
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
}

// Only prints; it does not end the process.
void ScriptedUi::ShowFatal(const std::string& title, const std::string& text) {
    // Death tests match on stderr.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace klr::test
