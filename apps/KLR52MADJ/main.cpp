// KLR52MADJ: one instance per user, its settings in the user's settings folder, the window and its
// timer.
#include <QApplication>

#include "adjust/adjust_app.h"
#include "adjust/change_log.h"
#include "adjust/com_form.h"
#include "adjust_gui/adjust_start.h"
#include "adjust_gui/frm_main.h"
#include "platform/exe_path.h"
#include "platform/instance_lock.h"
#include "platform/program_info.h"
#include "platform/qt/qt_ui_services.h"

namespace {

const char* kHelp =
    "Usage: KLR52MADJ [OPTIONS]\n"
    "The adjust utility of the TR-R52M trunked radio, in a window: reads and sets the radio's\n"
    "adjustment values (frequency, power, deviation, signal levels) through its cable.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "  Qt's own options are taken as well, for example -platform offscreen.\n"
    "\n"
    "Ports:\n"
    "  The port form chooses port N (1-99). Port N is the device named by the environment\n"
    "  variable KLR52M_COM<N>, else /dev/ttyUSB<N-1>.\n"
    "\n"
    "Files:\n"
    "  $XDG_CONFIG_HOME/klr52m/KLR52MADJ.ini (default ~/.config/klr52m/KLR52MADJ.ini): its\n"
    "  settings (port, automatic release). A Profile.INI beside the program, from earlier\n"
    "  versions, is copied there once and left in place.\n"
    "  $XDG_DATA_HOME/klr52m/adjust-log/ (default ~/.local/share/klr52m/adjust-log/): the\n"
    "  change log, one file per day.\n"
    "\n"
    "Exit status:\n"
    "  0  the window was closed (or a second copy found the first one running)\n"
    "  3  an internal fault\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts: no window, no display needed.
    if (klr::AnswerInfoOptions(argc, argv, "KLR52MADJ", kHelp)) return 0;
    QApplication qt(argc, argv);
    // The UI services are installed before the instance check, and withdrawn on both return paths
    // while ui still exists.
    klr::QtUiServices ui;
    klr::SetUi(&ui);
    klr::InstanceLock lock("KLR52MADJ");
    // A second instance ends here without touching the settings.
    if (!klr::AdjustFirstInstance(lock)) {
        klr::SetUi(nullptr);
        return 0;
    }
    // The settings are adopted before AdjustApp is built with their path.
    klr::clsCmcProfileIO settings;
    klr::AdoptOldSettings(klr::ExecutableFolder(), settings.GetMyProfile());
    // Declaration order keeps port and app alive longer than window, which holds a reference to
    // app; locals are destroyed in the order window, app, port, settings, lock, ui, qt.
    klr::frmCom port;
    klr::AdjustApp app(port, settings.Path(), klr::DefaultChangeLogFolder());
    klr::frmMain window(app);
    // Message boxes are parented to the main window from here on.
    ui.SetParent(&window);
    window.show();
    // qt.exec() returns the application's exit status when the event loop ends.
    int status = qt.exec();
    klr::SetUi(nullptr);
    return status;
}
