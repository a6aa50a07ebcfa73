// Creating and tearing down the cloning program's objects in order.
#include "gui/app_session.h"

#include <QApplication>
#include <QTimer>

#include "gui/dialog_host.h"
#include "gui/instance_channel.h"
#include "gui/main_window.h"
#include "gui/port_menu.h"
#include "gui/print_host.h"
#include "gui/qt_scheduler.h"
#include "model/active_cell.h"
#include "platform/exe_path.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/ui_services.h"
#include "sheets/sheet.h"
#include "shell/controller.h"
#include "shell/environ.h"
#include "shell/maker_mode.h"
#include "shell/overlay_check.h"
#include "shell/start_arguments.h"
#include "shell/text_format.h"
#include "texts/overlay_texts.h"

namespace klr {

AppSession::AppSession(QSize screen, Options options) {
    if (options.ownMessageBoxes) {
        ui_ = std::make_unique<QtUiServices>();
        SetUi(ui_.get());
    }
    // The same kInstanceLockName is used by the channel in Start and by HandToRunning, and a later
    // start can only reach this instance if all three match.
    env_ = std::make_unique<indEnviron>(kInstanceLockName, kSettingsKeyPath, screen.width(), screen.height(),
                                        options.settingsPath);
    texts_ = std::make_unique<cmcGTex>(OverlayPath());
    cmcGTex::SetCurrent(texts_.get());
    CheckOverlayNumbers(*texts_);
    scheduler_ = std::make_unique<QtTaskScheduler>();
    // main_ keeps references to texts_, env_ and scheduler_, so it is built after them and reset
    // before them in the destructor.
    main_ = std::make_unique<indMain>(*texts_, *env_, *scheduler_);
}

// Teardown undoes the constructor and Start in reverse order of dependency, and each step runs
// before the object it guards is freed. The channel goes first because its callback captures this
// and window_. The print service is unhooked from main_ before it is destroyed. The UI services
// lose their parent before window_ is destroyed.
AppSession::~AppSession() {
    channel_.reset();
    if (main_) main_->SetPrintService(nullptr);
    print_.reset();
    window_.reset();
    if (ui_) ui_->SetParent(nullptr);
    // The default factory's lambda holds raw pointers to main_ and dialogs_, so it is cleared
    // before handler_, dialogs_ and main_ are reset.
    cuiSheet::SetDefaultHandlerFactory(nullptr);
    handler_.reset();
    dialogs_.reset();
    main_.reset();
    scheduler_.reset();
    // Clearing the global current texts before texts_ is reset keeps the global from pointing at a
    // freed object.
    cmcGTex::SetCurrent(nullptr);
    texts_.reset();
    env_.reset();
    // When ownMessageBoxes was false, ui_ is null, so the caller's installed UI services are left
    // in place here, as in the constructor and Start.
    if (ui_) SetUi(nullptr);
}

bool AppSession::FirstInstance() const { return env_->FirstInstance(); }

// Must run once after the constructor; Handler, Window and PrintService dereference pointers that
// stay null until this has run.
void AppSession::Start(const std::vector<std::string>& args) {
    env_->SetMessageTitle(texts_->GetText("GI_Sys_AppTitle", 0));
    window_ = std::make_unique<cuiMainWindow>(*main_, *texts_);
    if (ui_) ui_->SetParent(window_.get());
    dialogs_ = std::make_unique<QtDialogHost>(*main_, *texts_, window_.get());
    handler_ = std::make_unique<indActiveCell>(*main_, dialogs_.get(), main_.get());
    // The dialog host and the cell handler point at each other: the host is built first, the
    // handler is given the host, then the host is told of the handler.
    dialogs_->SetHandler(handler_.get());
    // Sheets made outside the main window (selection lists, dialogs) answer through the same
    // handler.
    indMain* m = main_.get();
    QtDialogHost* d = dialogs_.get();
    cuiSheet::SetDefaultHandlerFactory([m, d] { return std::make_unique<indActiveCell>(*m, d, m); });
    main_->SetHandler(handler_.get());
    window_->SetHandler(handler_.get());
    print_ = std::make_unique<QtPrintService>(window_.get());
    main_->SetPrintService(print_.get());
    window_->Start();
    AttachPortChoice(window_.get(), *window_->Menu(), *main_, *texts_);
    window_->show();
    main_->StartTicking();
    if (HasMakerSwitch(args)) main_->EnterMakerMode();
    if (auto file = FileArgument(args)) main_->OpenFile(*file);
    // The command-line file is already opened when this check runs, so a lock problem still opens
    // it but creates no channel, and later starts calling HandToRunning get no answer.
    if (!env_->LockProblem().empty()) {
        // Without the lock the socket beside it may be another copy's: leave it alone.
        Ui().MessageBox(texts_->GetText("GI_Sys_AppTitle", 0),
                        FormatText(texts_->GetWholeText("GI_Mess_InstanceLock_Problem"), env_->LockProblem()),
                        MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    channel_ = std::make_unique<cuiInstanceChannel>(kInstanceLockName, [this](const std::string& file) {
        // Out of the socket's signal: opening may ask questions in a dialog of its own.
        QTimer::singleShot(0, window_.get(), [this, file] { Present(file); });
    });
}

bool AppSession::HandToRunning(const std::vector<std::string>& args) {
    // With no file argument an empty string is sent, which Present treats as "only raise the
    // window".
    return cuiInstanceChannel::SendToRunning(kInstanceLockName, FileArgument(args).value_or(""));
}

void AppSession::Present(const std::string& file) {
    // Clears only the minimised bit, so a maximised or full-screen state survives the restore.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (!file.empty()) OpenWhenFree(file);
}

void AppSession::OpenWhenFree(const std::string& file) {
    // A clone or another dialog runs: the file waits until it is closed.
    if (QApplication::activeModalWidget()) {
        // Retries every 250 ms while any modal widget is active. Each retry carries its own copy
        // of the path. The timer's context is window_, so a pending retry is dropped if the window
        // is destroyed first.
        QTimer::singleShot(250, window_.get(), [this, file] { OpenWhenFree(file); });
        return;
    }
    main_->OpenFile(file);
}

}  // namespace klr
