// KLR52M: the cloning program. Start-up runs in this order: settings store with the single-
// instance lock, overlay texts, controller, then the main window; shut-down the other way.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <memory>

#include "gui/app_session.h"
#include "platform/program_info.h"

namespace {

const char* kHelp =
    "Usage: KLR52M [OPTIONS]\n"
    "The cloning program of the TR-R52M trunked radio, in a window: reads the radio's memory\n"
    "through its clone cable, shows and edits it page by page, writes it back, and keeps it in\n"
    "clone data files (.hcf).\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "  Qt's own options are taken as well, for example -platform offscreen.\n"
    "\n"
    "Ports:\n"
    "  The Port menu chooses port N (1-99). Port N is the device set for COM<N> in the\n"
    "  settings file (section [Software\\Zerk\\KL-R52M(MPT)\\Ports], for example\n"
    "  COM3=\"/dev/ttyS0\"), else the environment variable KLR52M_COM<N>, else /dev/ttyUSB<N-1>.\n"
    "\n"
    "Files:\n"
    "  $XDG_CONFIG_HOME/klr52m/settings.ini (default ~/.config/klr52m/settings.ini): settings.\n"
    "  KLR52M.OVL and the initial files beside the program: its texts and default images.\n"
    "\n"
    "Exit status:\n"
    "  0  the window was closed (or a second copy found the first one running)\n"
    "  3  the program's own data files are missing or damaged, or an internal fault\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts: no window, no display needed.
    if (klr::AnswerInfoOptions(argc, argv, "KLR52M", kHelp)) return 0;
    QApplication app(argc, argv);
    QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                    : QRect(0, 0, 1024, 768);
    klr::AppSession session(screen.size());
    std::vector<std::string> args(argv, argv + argc);
    // A later start hands its file to the running instance, which keeps the settings.
    if (!session.FirstInstance()) {
        if (!klr::AppSession::HandToRunning(args))
            std::fprintf(stderr, "KLR52M: the running copy did not answer\n");
        return 0;
    }
    session.Start(args);
    return app.exec();
}
