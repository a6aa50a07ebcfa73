// The adjust utility's window: layout, menus, keys and the heartbeat timer.
#include "adjust_gui/frm_main.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QSocketNotifier>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "adjust/alignment_file.h"
#include "adjust/com_form.h"
#include "adjust_gui/alignment_dialog.h"
#include "adjust_gui/sweep_plot.h"
#include "platform/port_map.h"
#include "platform/qt/port_choice.h"
#include "platform/serial_port.h"
#include "platform/settings_file.h"
#include "platform/ui_services.h"

namespace klr {

namespace {

// A sunken horizontal line, placed between the title, the main pages and the status row.
QFrame* Separator() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Number of COM entries in the Port menu, COM 1 up to this number.
constexpr int kMenuPorts = 4;
// Largest auto-release time offered. The menu has OFF plus 1 up to this many seconds, so an index
// in releaseActions_ equals its seconds.
constexpr int kMenuReleaseSeconds = 5;

// Every message of the window goes through the UI services with the program's caption and a single
// Ok button.
void Tell(const std::string& text, MsgIcon icon) {
    Ui().MessageBox(kAdjustAppTitle, text, icon, MsgButtons::Ok);
}

}  // namespace

// Courier New is asked for first. When the font actually matched is not fixed-pitch, the system's
// fixed font is used so that console columns stay aligned.
QFont ConsoleFont() {
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return font;
}

frmMain::frmMain(AdjustApp& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setWindowTitle(kAdjustAppTitle);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);

    title_ = new QLabel(QString("%1\n%2").arg(kAdjustAppTitle, kAdjustSubTitle));
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);
    layout->addWidget(title_);
    layout->addWidget(Separator());

    auto* buttonRow = new QHBoxLayout;
    // There is one button per caption the operator class gives. The F5 shortcut and Refresh
    // address buttons_[0] to buttons_[2] by index.
    const std::vector<std::string> captions = clsIndOp_RigR51M::RigOpFunc_FormResource();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(QString::fromStdString(captions[i]));
        // Each button passes its index to RigOpFunc_ClickCmd00 and then refreshes, so the
        // command's effect shows at once instead of at the next heartbeat.
        connect(button, &QPushButton::clicked, this, [this, i] {
            app_.op.RigOpFunc_ClickCmd00(static_cast<int>(i));
            Refresh();
        });
        buttons_.push_back(button);
        buttonRow->addWidget(button);
    }
    stop_ = new QPushButton("Stop (Esc)");
    stop_->setToolTip("Stops the running procedure and offers to put the values from before it back.");
    connect(stop_, &QPushButton::clicked, this, &frmMain::StopProcedure);
    buttonRow->addWidget(stop_);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);

    const QFont fixed = ConsoleFont();
    // The parameter display is a page of its own in place of the two lists, not a strip below them.
    pages_ = new QStackedWidget;
    auto* listPage = new QWidget;
    auto* lists = new QHBoxLayout(listPage);
    lists->setContentsMargins(0, 0, 0, 0);
    console_ = new QListWidget;
    console_->setFont(fixed);
    // Key presses in the console reach eventFilter first, which turns the arrow and Enter keys
    // into console steps.
    console_->installEventFilter(this);
    monitor_ = new QListWidget;
    monitor_->setFont(fixed);
    // The monitor list only displays readings. It takes neither focus nor selection, so keys stay
    // with the console.
    monitor_->setFocusPolicy(Qt::NoFocus);
    monitor_->setSelectionMode(QAbstractItemView::NoSelection);
    // Stretch factors of 5 to 2 give the console most of the width.
    lists->addWidget(console_, 5);
    lists->addWidget(monitor_, 2);
    // The list page is index 0. Refresh switches to para_ while the parameter display is on and
    // back to index 0 otherwise.
    pages_->addWidget(listPage);

    para_ = new QPlainTextEdit;
    para_->setFont(fixed);
    para_->setReadOnly(true);
    para_->setLineWrapMode(QPlainTextEdit::NoWrap);
    pages_->addWidget(para_);
    layout->addWidget(pages_, 1);

    layout->addWidget(Separator());
    auto* statusRow = new QHBoxLayout;
    progress_ = new QLabel;
    progress_->setFont(fixed);
    portStatus_ = new QLabel;
    statusRow->addWidget(progress_, 1);
    statusRow->addWidget(portStatus_);
    layout->addLayout(statusRow);
    setCentralWidget(central);

    // The docks are built before the menus, because BuildMenus takes their toggle actions for the
    // View menu.
    BuildDocks();
    BuildMenus();

    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    reload->setContext(Qt::WindowShortcut);
    // F5 clicks the second command button, so it does nothing while that button is disabled.
    connect(reload, &QShortcut::activated, this, [this] { buttons_[1]->click(); });
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    stop->setContext(Qt::WindowShortcut);
    // As a window shortcut, Esc stops the procedure whichever child of the window has focus.
    connect(stop, &QShortcut::activated, this, &frmMain::StopProcedure);

    timer_ = new QTimer(this);
    // Each tick runs the heartbeat. Received port data also runs it early, through the notifier
    // that WatchPort sets up.
    timer_->setInterval(kHeartbeatMs);
    connect(timer_, &QTimer::timeout, this, &frmMain::timSolid_Timer);
    timer_->start();

    // Fits a 1024 x 600 screen with its panel and the window frame.
    resize(980, 520);
    // The first Refresh fills the lists, sets the buttons' states and sets up the port notifier.
    Refresh();
}

frmMain::~frmMain() = default;

void frmMain::BuildDocks() {
    changeLog_ = new QPlainTextEdit;
    changeLog_->setReadOnly(true);
    changeLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
    changeLog_->setFont(ConsoleFont());
    changeLogDock_ = new QDockWidget("Change log", this);
    changeLogDock_->setObjectName("changeLog");
    changeLogDock_->setWidget(changeLog_);
    addDockWidget(Qt::BottomDockWidgetArea, changeLogDock_);
    // Both docks start hidden. The View menu opens either one, and RefreshPanels also opens the
    // plot when a sweep starts.
    changeLogDock_->hide();

    plot_ = new SweepPlot;
    plotDock_ = new QDockWidget("Sweep plot", this);
    plotDock_->setObjectName("sweepPlot");
    plotDock_->setWidget(plot_);
    addDockWidget(Qt::BottomDockWidgetArea, plotDock_);
    plotDock_->hide();
}

QString frmMain::AskFile(bool save, const QString& caption, const QString& filter, const QString& suffix) {
    QString path = save ? QFileDialog::getSaveFileName(this, caption, QString(), filter)
                        : QFileDialog::getOpenFileName(this, caption, QString(), filter);
    // A saved name without a suffix gets the given one, e.g. "trace" becomes "trace.csv". An
    // opened path is left as chosen, and an empty path means the dialog was cancelled.
    if (save && !path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += "." + suffix;
    return path;
}

void frmMain::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("Save &alignment...", this, [this] {
        QString path = AskFile(true, "Save alignment", "Alignment files (*.ini);;All files (*)", "ini");
        if (!path.isEmpty()) SaveAlignmentTo(path);
    });
    file->addAction("&Load alignment...", this, [this] {
        QString path = AskFile(false, "Load alignment", "Alignment files (*.ini);;All files (*)", "ini");
        if (!path.isEmpty()) LoadAlignmentFrom(path);
    });
    file->addSeparator();
    file->addAction("Save sweep plot as &PNG...", this, [this] {
        QString path = AskFile(true, "Save sweep plot", "PNG pictures (*.png)", "png");
        if (!path.isEmpty()) SaveSweepPng(path);
    });
    file->addAction("Save sweep plot as &CSV...", this, [this] {
        QString path = AskFile(true, "Save sweep readings", "CSV tables (*.csv)", "csv");
        if (!path.isEmpty()) SaveSweepCsv(path);
    });
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);

    QMenu* view = menuBar()->addMenu("&View");
    QAction* showLog = changeLogDock_->toggleViewAction();
    showLog->setText("&Change log");
    view->addAction(showLog);
    QAction* showPlot = plotDock_->toggleViewAction();
    showPlot->setText("&Sweep plot");
    view->addAction(showPlot);

    QMenu* option = menuBar()->addMenu("&Option");
    QMenu* port = option->addMenu("&Port");
    auto* ports = new QActionGroup(this);
    for (int n = 1; n <= kMenuPorts; ++n) {
        QAction* a = port->addAction(QString("COM &%1").arg(n));
        a->setCheckable(true);
        ports->addAction(a);
        connect(a, &QAction::triggered, this, [this, n] {
            app_.SetComPort(n);
            Refresh();
        });
        portActions_.push_back(a);
    }
    PortChoice::Hooks hooks;
    // The hooks give the port choice the app's current port, the device for a port number through
    // the shared mapping, a way to store a mapping, and a way to attach a trace to the app's port.
    hooks.currentPort = [this] { return app_.ComPort(); };
    // The cable chosen here or in the cloning program serves both.
    hooks.deviceOf = [](int n) {
        return SerialDeviceForPort(n, [](int m) { return MappedPortDevice({}, m); });
    };
    hooks.mapPort = [](int n, const std::string& device) { return MapPortDevice({}, n, device); };
    hooks.mapStore = SettingsFile::DefaultPath();
    hooks.setTrace = [this](SerialTrace* trace) { app_.port.SetTrace(trace); };
    hooks.program = "KLR52MADJ";
    portChoice_ = new PortChoice(this, port, portActions_, PortChoiceTexts{}, std::move(hooks));
    QMenu* release = option->addMenu("&Auto port release");
    auto* releases = new QActionGroup(this);
    for (int s = 0; s <= kMenuReleaseSeconds; ++s) {
        QAction* a = release->addAction(s == 0 ? QString("&OFF") : QString("&%1 sec").arg(s));
        a->setCheckable(true);
        releases->addAction(a);
        // Index s of releaseActions_ stands for s seconds, with 0 meaning OFF; Refresh relies on
        // this to tick the current choice.
        connect(a, &QAction::triggered, this, [this, s] {
            app_.SetAutoRelease(s);
            Refresh();
        });
        releaseActions_.push_back(a);
    }
    liveMonitor_ = option->addAction("&Live monitor");
    liveMonitor_->setCheckable(true);
    liveMonitor_->setToolTip("Reads the A/D and D/A lines again every second while nothing else runs.");
    // The toggle only informs the operator. Refresh never sets this action's check state, so it
    // stays as the user left it.
    connect(liveMonitor_, &QAction::toggled, this, [this](bool on) { app_.op.SetLiveMonitor(on); });
}

void frmMain::StopProcedure() {
    // The window refreshes right after the stop, so Stop and the command buttons show the new
    // state at once.
    app_.op.StopProcedure();
    Refresh();
}

bool frmMain::SaveAlignmentTo(const QString& path) {
    // Saving needs values read from the radio, so without an edit-enabled link the user is told
    // and nothing is written.
    if (!app_.op.RigR51MProp_EditEnabled()) {
        Tell("Connect to the radio first: the alignment file holds the values read from it.",
             MsgIcon::Information);
        return false;
    }
    // The file records the connected model names, the local time of saving and the current values
    // in StoredValues order.
    AlignmentFile file{app_.seq.ansNameM, app_.seq.ansNameS,
                       QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString(),
                       app_.op.CurrentValues()};
    std::string error;
    if (SaveAlignment(path.toStdString(), file, error)) return true;
    Tell(error, MsgIcon::Error);
    return false;
}

bool frmMain::LoadAlignmentFrom(const QString& path) {
    if (!app_.op.RigR51MProp_EditEnabled()) {
        Tell("Connect to the radio first: the alignment's values are compared with it and sent to it.",
             MsgIcon::Information);
        return false;
    }
    AlignmentFile file;
    std::string error;
    if (!LoadAlignment(path.toStdString(), file, error)) {
        Tell(error, MsgIcon::Error);
        return false;
    }
    // A file whose model differs from the connected radio's is refused before anything is compared
    // or sent.
    if (file.model != app_.seq.ansNameM) {
        Tell(path.toStdString() + " holds the alignment of a radio of model " + file.model +
                 "; the connected radio is model " + app_.seq.ansNameM + ". Nothing was sent.",
             MsgIcon::Warning);
        return false;
    }
    // The radio's values come first and the file's second, so each difference's from is the
    // radio's and its to is the file's, as the dialog's wording expects.
    const std::vector<ValueDifference> differences = Differences(app_.op.CurrentValues(), file.values);
    if (differences.empty()) {
        Tell("The radio already holds every value of " + path.toStdString() + ". Nothing was sent.",
             MsgIcon::Information);
        return true;
    }
    AlignmentDialog dialog(path, differences, this);
    // Cancel sends nothing. Send passes on only the ticked differences, tagged as coming from an
    // alignment file.
    if (dialog.exec() != QDialog::Accepted) return false;
    app_.op.SendValues(dialog.Chosen(), ChangeSource::Alignment);
    Refresh();
    return true;
}

bool frmMain::SaveSweepPng(const QString& path) {
    // Empty means no curve has a single sample, so a sweep that has taken at least one reading can
    // already be saved.
    if (app_.op.Sweep().Empty()) {
        Tell("No sweep has run yet: there is nothing to save.", MsgIcon::Information);
        return false;
    }
    // Drawn at a fixed size, whether or not the panel is open.
    SweepPlot copy;
    copy.SetTrace(app_.op.Sweep());
    // The copy is never shown; resize sets the size at which grab renders it.
    copy.resize(720, 320);
    if (copy.grab().save(path, "PNG")) return true;
    Tell("Cannot save the picture " + path.toStdString() + ": the file could not be written.",
         MsgIcon::Error);
    return false;
}

bool frmMain::SaveSweepCsv(const QString& path) {
    if (app_.op.Sweep().Empty()) {
        Tell("No sweep has run yet: there is nothing to save.", MsgIcon::Information);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed step
    // leaves any existing file untouched and errorString gives Qt's cause.
    QSaveFile out(path);
    const std::string csv = app_.op.Sweep().Csv();
    if (out.open(QIODevice::WriteOnly) && out.write(csv.data(), static_cast<qint64>(csv.size())) >= 0 &&
        out.commit())
        return true;
    Tell("Cannot save the table " + path.toStdString() + ": " + out.errorString().toStdString() + ".",
         MsgIcon::Error);
    return false;
}

void frmMain::RefreshPanels() {
    const auto& entries = app_.changeLog.Entries();
    // logShown_ counts the entries already appended, so each refresh appends only the newer ones;
    // entries are taken as only ever added at the end.
    for (; logShown_ < entries.size(); ++logShown_)
        changeLog_->appendPlainText(QString::fromStdString(AdjustChangeLog::Line(entries[logShown_])));
    plot_->SetTrace(app_.op.Sweep());
    // Procedures numbered from kSweepStart up are sweeps. The plot dock is shown only when a sweep
    // begins, not on every refresh, so a user who closes it during the sweep keeps it closed.
    const bool sweeping = app_.op.Procedure() >= kSweepStart;
    if (sweeping && !sweepWasRunning_) plotDock_->show();
    sweepWasRunning_ = sweeping;
}

void frmMain::timSolid_Timer() {
    // An error box runs its own event loop; the timer must not re-enter underneath it.
    if (inHeartbeat_ || closed_) return;
    inHeartbeat_ = true;
    ++heartbeats_;
    // The port may close inside the heartbeat (and an error box may run its own loop): the
    // notifier must not watch a descriptor that is gone.
    if (notifier_) notifier_->setEnabled(false);
    app_.timSolid_Timer();
    inHeartbeat_ = false;
    // Refresh runs after inHeartbeat_ is cleared; through WatchPort it turns the notifier back on,
    // or replaces it if the port's descriptor changed.
    Refresh();
}

void frmMain::WatchPort() {
    // Only a frmCom port has a descriptor; any other port gives -1 and gets no notifier.
    auto* com = dynamic_cast<frmCom*>(&app_.port);
    int fd = com ? com->Fd() : -1;
    // With the same descriptor, the notifier that the heartbeat disabled is simply turned back on.
    if (fd == watchedFd_) {
        if (notifier_) notifier_->setEnabled(true);
        return;
    }
    // A changed or closed descriptor drops the old notifier first, and each new descriptor gets a
    // notifier of its own.
    notifier_.reset();
    watchedFd_ = fd;
    if (fd < 0) return;
    // Received bytes run the heartbeat at once instead of waiting for the next tick.
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { timSolid_Timer(); });
}

void frmMain::Refresh() {
    clsConsole& console = app_.console;
    // The console list is rebuilt only when its revision changed, and even then only rows whose
    // text differs are set, which keeps the selection and the scroll position.
    if (console.revision() != consoleRevision_) {
        consoleRevision_ = console.revision();
        const auto& lines = console.Lines();
        int row = console_->currentRow();
        while (console_->count() > static_cast<int>(lines.size()))
            delete console_->takeItem(console_->count() - 1);
        while (console_->count() < static_cast<int>(lines.size())) console_->addItem(QString());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QString text = QString::fromStdString(lines[i]);
            if (console_->item(static_cast<int>(i))->text() != text)
                console_->item(static_cast<int>(i))->setText(text);
        }
        // The selected row is kept across updates. With none selected the first row is chosen, and
        // a row beyond the shrunken list is left to the list.
        if (row < 0 && console_->count() > 0) row = 0;
        if (row >= 0 && row < console_->count() && console_->currentRow() != row)
            console_->setCurrentRow(row);
    }

    const std::vector<std::string> monitor = app_.op.MonitorLines();
    while (monitor_->count() < static_cast<int>(monitor.size())) monitor_->addItem(QString());
    for (std::size_t i = 0; i < monitor.size(); ++i) {
        QString text = QString::fromStdString(monitor[i]);
        if (monitor_->item(static_cast<int>(i))->text() != text)
            monitor_->item(static_cast<int>(i))->setText(text);
    }

    const bool para = app_.op.RigR51MProp_DispPara();
    // The parameter text is set only when switching to that page, so it is not rewritten on every
    // heartbeat while shown.
    if (para && pages_->currentWidget() != para_) {
        para_->setPlainText(QString::fromStdString(app_.op.ParaText()));
        pages_->setCurrentWidget(para_);
    } else if (!para) {
        pages_->setCurrentIndex(0);
    }

    progress_->setText(QString::fromStdString(app_.op.ProgressText()));
    portStatus_->setText(QString::fromStdString(app_.PortStatusText()));
    QPalette palette = portStatus_->palette();
    // The port status is drawn in the disabled text colour while the port is closed.
    palette.setColor(QPalette::WindowText,
                     app_.PortOpen()
                         ? QApplication::palette().color(QPalette::WindowText)
                         : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    portStatus_->setPalette(palette);

    const bool edit = app_.op.RigR51MProp_EditEnabled();
    const bool shielded = app_.op.RigR51MProp_Shielding();
    const bool procedure = app_.op.ProcedureRunning();
    // buttons_[0] is blocked while shielded, while the parameter page shows or while a procedure
    // runs. buttons_[1] needs an edit-enabled link, and buttons_[2] also works on the parameter
    // page.
    buttons_[0]->setEnabled(!shielded && !para && !procedure);
    buttons_[0]->setToolTip(procedure ? "Stop the running procedure first (Esc)." : QString());
    stop_->setEnabled(procedure);
    buttons_[1]->setEnabled(edit);
    buttons_[2]->setEnabled(edit || para);
    console_->setEnabled(!shielded);

    for (int n = 1; n <= static_cast<int>(portActions_.size()); ++n)
        portActions_[n - 1]->setChecked(app_.ComPort() == n);
    for (int s = 0; s < static_cast<int>(releaseActions_.size()); ++s)
        releaseActions_[s]->setChecked(app_.AutoReleaseSeconds() == s);

    // There is one beep per change of BeepCount seen, so several requests between two refreshes
    // give a single beep.
    if (app_.op.BeepCount() != beeps_) {
        beeps_ = app_.op.BeepCount();
        QApplication::beep();
    }
    // When the operator asks for it, focus moves to buttons_[2].
    if (app_.op.TakeFocusDispPara()) buttons_[2]->setFocus();
    RefreshPanels();
    // WatchPort comes last, so the notifier follows the port as it stands after this refresh.
    WatchPort();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == console_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = console_->currentRow();
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const int k = key->key();
        // Before a Connect the values would go nowhere; the progress label says so.
        if ((k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Return || k == Qt::Key_Enter) &&
            !app_.op.RigR51MProp_EditEnabled())
            return true;
        switch (k) {
        // The current row tells the console which line the key acts on, and the Shift state is
        // passed along.
        case Qt::Key_Left: app_.console.KeyDown(row, ConsoleKey::Left, shift); break;
        case Qt::Key_Right: app_.console.KeyDown(row, ConsoleKey::Right, shift); break;
        case Qt::Key_Return: app_.console.KeyDown(row, ConsoleKey::Enter, shift); break;
        // Return and the keypad Enter reach the console as different keys, Enter and Separator.
        case Qt::Key_Enter: app_.console.KeyDown(row, ConsoleKey::Separator, shift); break;
        // Other keys go on to the list's own handling, such as Up and Down moving between rows.
        default: return QMainWindow::eventFilter(watched, event);
        }
        // A handled key refreshes at once and is consumed, so the list does not act on it as well.
        Refresh();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        // closed_ makes a second close event skip the shutdown and keeps a pending heartbeat from
        // running after it.
        closed_ = true;
        timer_->stop();
        notifier_.reset();
        // The timer and the notifier are stopped before app_.Exit, so no heartbeat runs during or
        // after the shutdown.
        app_.Exit();
    }
    event->accept();
}

}  // namespace klr
