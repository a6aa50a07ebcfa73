// frmMain: the adjust utility's main window. It forwards clicks, keys and menu choices to
// AdjustApp and, after every heartbeat, shows what the console and the radio class hold.
#pragma once

#include <QMainWindow>
#include <memory>
#include <vector>

#include "adjust/adjust_app.h"

class QAction;
class QDockWidget;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSocketNotifier;
class QStackedWidget;
class QTimer;

namespace klr {

class PortChoice;
class SweepPlot;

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
    QPushButton* StopButton() const { return stop_; }
    QPlainTextEdit* ChangeLogPanel() const { return changeLog_; }
    QDockWidget* ChangeLogDock() const { return changeLogDock_; }
    SweepPlot* SweepPlotWidget() const { return plot_; }
    QDockWidget* SweepPlotDock() const { return plotDock_; }
    QAction* LiveMonitorAction() const { return liveMonitor_; }

    // The File menu's commands once the file is chosen; each reports its own failure.
    bool SaveAlignmentTo(const QString& path);
    bool LoadAlignmentFrom(const QString& path);
    bool SaveSweepPng(const QString& path);
    bool SaveSweepCsv(const QString& path);
    QAction* PortAction(int portNo) const { return portActions_.at(portNo - 1); }
    QAction* ReleaseAction(int seconds) const { return releaseActions_.at(seconds); }
    QTimer* Heartbeat() const { return timer_; }
    PortChoice* Ports() const { return portChoice_; }
    // Heartbeats run so far, from the timer and from the port's notifications.
    unsigned HeartbeatCount() const { return heartbeats_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildDocks();
    void WatchPort();
    void StopProcedure();
    void RefreshPanels();
    // The file chosen in a dialog; empty when cancelled.
    QString AskFile(bool save, const QString& caption, const QString& filter, const QString& suffix);

    AdjustApp& app_;
    QLabel* title_ = nullptr;
    std::vector<QPushButton*> buttons_;
    QListWidget* console_ = nullptr;
    QListWidget* monitor_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPlainTextEdit* para_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* portStatus_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPlainTextEdit* changeLog_ = nullptr;
    QDockWidget* changeLogDock_ = nullptr;
    SweepPlot* plot_ = nullptr;
    QDockWidget* plotDock_ = nullptr;
    QAction* liveMonitor_ = nullptr;
    std::size_t logShown_ = 0;
    bool sweepWasRunning_ = false;
    std::vector<QAction*> portActions_;
    std::vector<QAction*> releaseActions_;
    PortChoice* portChoice_ = nullptr;
    QTimer* timer_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    int watchedFd_ = -1;
    unsigned consoleRevision_ = ~0u;
    unsigned beeps_ = 0;
    unsigned heartbeats_ = 0;
    bool inHeartbeat_ = false;
    bool closed_ = false;
};

// "Courier New" when installed, else the desktop's fixed-pitch font.
QFont ConsoleFont();

}  // namespace klr
