// KLR52MADJ: one instance per machine, settings beside the program, the window and its timer.
#include <QApplication>
#include <QMessageBox>

#include "adjust/adjust_app.h"
#include "adjust/com_form.h"
#include "adjust_gui/frm_main.h"
#include "platform/exe_path.h"
#include "platform/instance_lock.h"
#include "platform/qt/qt_ui_services.h"

int main(int argc, char** argv) {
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
