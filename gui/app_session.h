// AppSession: the cloning program's objects in their start-up order (settings store, overlay
// texts, scheduler, controller, cell handler, window), torn down the other way. The program's
// main and the window tests both run through it.
#pragma once

#include <QSize>
#include <memory>
#include <string>
#include <vector>

namespace klr {

class QtPrintService;
class cuiInstanceChannel;

class cmcGTex;
class cuiMainWindow;
class indActiveCell;
class indEnviron;
class indMain;
class QtDialogHost;
class QtTaskScheduler;
class QtUiServices;

class AppSession {
public:
    struct Options {
        std::string settingsPath;     // empty: the per-user settings file
        bool ownMessageBoxes = true;  // false: keep the UI services installed by the caller
    };

    AppSession(QSize screen, Options options);
    explicit AppSession(QSize screen) : AppSession(screen, Options{}) {}
    ~AppSession();

    bool FirstInstance() const;
    // Builds and shows the main window, starts the tick, then handles the command line (maker
    // switch, a file to open) and listens for later starts.
    void Start(const std::vector<std::string>& args = {});
    // In a later start: hands the file named on the command line (or none) to the running
    // instance, which opens it and raises its window. False when none answered.
    static bool HandToRunning(const std::vector<std::string>& args);
    // What the running instance does for a later start: raise the window and open `file`
    // (none when empty) once no dialog is in the way.
    void Present(const std::string& file);

    indEnviron& Environ() { return *env_; }
    cmcGTex& Texts() { return *texts_; }
    indMain& Main() { return *main_; }
    indActiveCell& Handler() { return *handler_; }
    cuiMainWindow& Window() { return *window_; }
    QtPrintService& PrintService() { return *print_; }

private:
    std::unique_ptr<QtUiServices> ui_;
    std::unique_ptr<indEnviron> env_;
    std::unique_ptr<cmcGTex> texts_;
    std::unique_ptr<QtTaskScheduler> scheduler_;
    std::unique_ptr<indMain> main_;
    std::unique_ptr<QtDialogHost> dialogs_;
    std::unique_ptr<indActiveCell> handler_;
    std::unique_ptr<cuiMainWindow> window_;
    std::unique_ptr<QtPrintService> print_;
    std::unique_ptr<cuiInstanceChannel> channel_;

    void OpenWhenFree(const std::string& file);
};

}  // namespace klr
