// frmMain: the adjust utility's main window. It forwards clicks, keys and menu choices to
// AdjustApp and, after every heartbeat, shows what the console and the radio class hold.
#pragma once

#include <QMainWindow>
#include <memory>
#include <vector>

#include "adjust/adjust_app.h"

class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSocketNotifier;
class QTimer;

namespace klr {

class PortChoice;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(AdjustApp& app, QWidget* parent = nullptr);
    ~frmMain() override;

    // One heartbeat and the refresh after it (the timer's slot; tests call it directly).
    void timSolid_Timer();
    void Refresh();

    QListWidget* ConsoleList() const { return console_; }
    QListWidget* MonitorList() const { return monitor_; }
    QPlainTextEdit* ParaPage() const { return para_; }
    QLabel* TitleLabel() const { return title_; }
    QLabel* ProgressLabel() const { return progress_; }
    QLabel* PortLabel() const { return portStatus_; }
    QPushButton* Button(int index) const { return buttons_.at(index); }
    QAction* PortAction(int portNo) const { return portActions_.at(portNo - 1); }
    QAction* ReleaseAction(int seconds) const { return releaseActions_.at(seconds); }
    QTimer* Heartbeat() const { return timer_; }
    PortChoice* Ports() const { return portChoice_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void WatchPort();

    AdjustApp& app_;
    QLabel* title_ = nullptr;
    std::vector<QPushButton*> buttons_;
    QListWidget* console_ = nullptr;
    QListWidget* monitor_ = nullptr;
    QPlainTextEdit* para_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* portStatus_ = nullptr;
    std::vector<QAction*> portActions_;
    std::vector<QAction*> releaseActions_;
    PortChoice* portChoice_ = nullptr;
    QTimer* timer_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    int watchedFd_ = -1;
    unsigned consoleRevision_ = ~0u;
    unsigned beeps_ = 0;
    bool inHeartbeat_ = false;
    bool closed_ = false;
};

// "Courier New" when installed, else the desktop's fixed-pitch font.
QFont ConsoleFont();

}  // namespace klr
