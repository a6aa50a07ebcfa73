// The adjust utility's window: layout, menus, keys and the heartbeat timer.
#include "adjust_gui/frm_main.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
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
#include <QShortcut>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

#include "adjust/com_form.h"
#include "platform/port_map.h"
#include "platform/qt/port_choice.h"
#include "platform/serial_port.h"
#include "platform/settings_file.h"

namespace klr {

namespace {

QFrame* Separator() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

constexpr int kMenuPorts = 4;
constexpr int kMenuReleaseSeconds = 5;

}  // namespace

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
    const std::vector<std::string> captions = clsIndOp_RigR51M::RigOpFunc_FormResource();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(QString::fromStdString(captions[i]));
        connect(button, &QPushButton::clicked, this, [this, i] {
            app_.op.RigOpFunc_ClickCmd00(static_cast<int>(i));
            Refresh();
        });
        buttons_.push_back(button);
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch();
    layout->addLayout(buttonRow);

    const QFont fixed = ConsoleFont();
    auto* lists = new QHBoxLayout;
    console_ = new QListWidget;
    console_->setFont(fixed);
    console_->installEventFilter(this);
    monitor_ = new QListWidget;
    monitor_->setFont(fixed);
    monitor_->setFocusPolicy(Qt::NoFocus);
    monitor_->setSelectionMode(QAbstractItemView::NoSelection);
    lists->addWidget(console_, 5);
    lists->addWidget(monitor_, 2);
    layout->addLayout(lists, 1);

    para_ = new QPlainTextEdit;
    para_->setFont(fixed);
    para_->setReadOnly(true);
    para_->setLineWrapMode(QPlainTextEdit::NoWrap);
    para_->hide();
    layout->addWidget(para_, 1);

    layout->addWidget(Separator());
    auto* statusRow = new QHBoxLayout;
    progress_ = new QLabel;
    progress_->setFont(fixed);
    portStatus_ = new QLabel;
    statusRow->addWidget(progress_, 1);
    statusRow->addWidget(portStatus_);
    layout->addLayout(statusRow);
    setCentralWidget(central);

    BuildMenus();

    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    reload->setContext(Qt::WindowShortcut);
    connect(reload, &QShortcut::activated, this, [this] { buttons_[1]->click(); });

    timer_ = new QTimer(this);
    timer_->setInterval(kHeartbeatMs);
    connect(timer_, &QTimer::timeout, this, &frmMain::timSolid_Timer);
    timer_->start();

    resize(1100, 560);
    Refresh();
}

frmMain::~frmMain() = default;

void frmMain::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("E&xit", this, &QWidget::close);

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
        connect(a, &QAction::triggered, this, [this, s] {
            app_.SetAutoRelease(s);
            Refresh();
        });
        releaseActions_.push_back(a);
    }
}

void frmMain::timSolid_Timer() {
    // An error box runs its own event loop; the timer must not re-enter underneath it.
    if (inHeartbeat_ || closed_) return;
    inHeartbeat_ = true;
    // The port may close inside the heartbeat (and an error box may run its own loop): the
    // notifier must not watch a descriptor that is gone.
    if (notifier_) notifier_->setEnabled(false);
    app_.timSolid_Timer();
    inHeartbeat_ = false;
    Refresh();
}

void frmMain::WatchPort() {
    auto* com = dynamic_cast<frmCom*>(&app_.port);
    int fd = com ? com->Fd() : -1;
    if (fd == watchedFd_) {
        if (notifier_) notifier_->setEnabled(true);
        return;
    }
    notifier_.reset();
    watchedFd_ = fd;
    if (fd < 0) return;
    // Received bytes run the heartbeat at once instead of waiting for the next tick.
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { timSolid_Timer(); });
}

void frmMain::Refresh() {
    clsConsole& console = app_.console;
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
    if (para && para_->isHidden()) para_->setPlainText(QString::fromStdString(app_.op.ParaText()));
    para_->setVisible(para);
    console_->setVisible(!para);
    monitor_->setVisible(!para);

    progress_->setText(QString::fromStdString(app_.op.ProgressText()));
    portStatus_->setText(QString::fromStdString(app_.PortStatusText()));
    QPalette palette = portStatus_->palette();
    palette.setColor(QPalette::WindowText,
                     app_.PortOpen()
                         ? QApplication::palette().color(QPalette::WindowText)
                         : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    portStatus_->setPalette(palette);

    const bool edit = app_.op.RigR51MProp_EditEnabled();
    const bool shielded = app_.op.RigR51MProp_Shielding();
    buttons_[0]->setEnabled(!shielded && !para);
    buttons_[1]->setEnabled(edit);
    buttons_[2]->setEnabled(edit || para);
    console_->setEnabled(!shielded);

    for (int n = 1; n <= static_cast<int>(portActions_.size()); ++n)
        portActions_[n - 1]->setChecked(app_.ComPort() == n);
    for (int s = 0; s < static_cast<int>(releaseActions_.size()); ++s)
        releaseActions_[s]->setChecked(app_.AutoReleaseSeconds() == s);

    if (app_.op.BeepCount() != beeps_) {
        beeps_ = app_.op.BeepCount();
        QApplication::beep();
    }
    if (app_.op.TakeFocusDispPara()) buttons_[2]->setFocus();
    WatchPort();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == console_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = console_->currentRow();
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
        case Qt::Key_Left: app_.console.KeyDown(row, ConsoleKey::Left, shift); break;
        case Qt::Key_Right: app_.console.KeyDown(row, ConsoleKey::Right, shift); break;
        case Qt::Key_Return: app_.console.KeyDown(row, ConsoleKey::Enter, shift); break;
        case Qt::Key_Enter: app_.console.KeyDown(row, ConsoleKey::Separator, shift); break;
        default: return QMainWindow::eventFilter(watched, event);
        }
        Refresh();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        timer_->stop();
        notifier_.reset();
        app_.Exit();
    }
    event->accept();
}

}  // namespace klr
