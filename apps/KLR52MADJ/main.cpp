// KLR52MADJ: one instance per machine, settings beside the program, the window and its timer.
#include <QApplication>
#include <QMessageBox>

#include "adjust/adjust_app.h"
#include "adjust/com_form.h"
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
    "  KLR52MADJ.INI beside the program: its settings (port, automatic release).\n"
    "\n"
    "Exit status:\n"
    "  0  the window was closed (or a second copy found the first one running)\n"
    "  3  an internal fault\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt starts: no window, no display needed.
    if (klr::AnswerInfoOptions(argc, argv, "KLR52MADJ", kHelp)) return 0;
    QApplication qt(argc, argv);
    klr::InstanceLock lock("KLR52MADJ");
    if (!lock.Held()) {
        // A second instance ends here without touching the settings.
        QMessageBox::critical(
            nullptr, klr::kAdjustAppTitle,
            QString("Cannot execute %1 repeatedly.\n%1 is already executing.").arg(klr::kAdjustAppTitle));
        return 0;
    }
    klr::QtUiServices ui;
    klr::SetUi(&ui);
    klr::frmCom port;
    klr::AdjustApp app(port, klr::ExecutableFolder());
    klr::frmMain window(app);
    ui.SetParent(&window);
    window.show();
    int status = qt.exec();
    klr::SetUi(nullptr);
    return status;
}
