// Default UI services and the fatal-fault exit.
#include "platform/ui_services.h"

#include <cstdio>
#include <cstdlib>

#include "platform/exe_path.h"

namespace klr {

namespace {

// Program-wide services set by SetUi; not owned, so the program must keep them alive while
// installed.
UiServices* g_services = nullptr;
// Per-thread override, checked before g_services.
thread_local UiServices* t_services = nullptr;

const char* IconName(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return "information";
    case MsgIcon::Warning: return "warning";
    case MsgIcon::Error: return "error";
    case MsgIcon::Question: return "question";
    case MsgIcon::None: break;
    }
    // None, and any value outside the listed ones, print as "message".
    return "message";
}

}  // namespace

MsgAnswer StderrUiServices::MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                       MsgButtons buttons) {
    // Prints every box and answers at once, without waiting for input.
    std::fprintf(stderr, "[%s] %s: %s\n", IconName(icon), title.c_str(), text.c_str());
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    // answerOk_ picks Ok or Yes; otherwise the answer is Cancel for OkCancel and YesNoCancel, and
    // No for YesNo and YesNoDefaultNo.
    case MsgButtons::OkCancel: return answerOk_ ? MsgAnswer::Ok : MsgAnswer::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return answerOk_ ? MsgAnswer::Yes : MsgAnswer::No;
    case MsgButtons::YesNoCancel: return answerOk_ ? MsgAnswer::Yes : MsgAnswer::Cancel;
    }
    return MsgAnswer::Ok;
}

void StderrUiServices::ShowFatal(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "[error] %s: %s\n", title.c_str(), text.c_str());
}

UiServices& Ui() {
    // Built on first use; with its default it answers every question positively.
    static StderrUiServices fallback;
    // Order of precedence: the thread's services, then the program's, then the fallback.
    if (t_services) return *t_services;
    return g_services ? *g_services : fallback;
}

void SetUi(UiServices* services) { g_services = services; }

void SetUiForThread(UiServices* services) { t_services = services; }

void Fatal(const std::string& text) {
    Ui().ShowFatal(ExecutableFileName(), text);
    // _Exit does not flush stdio buffers, so anything printed, the fatal box included, is flushed
    // here first.
    std::fflush(stdout);
    std::fflush(stderr);
    // Abnormal end: no destructors, so no settings are written from a broken state.
    std::_Exit(3);
}

}  // namespace klr
