// Port menu captions, the device list, the cable finder window and the trace switch.
#include "platform/qt/port_choice.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/port_diagnosis.h"
#include "platform/ui_services.h"

namespace klr {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Replaces each %s or %d of pattern in turn with the next of values.
std::string Fill(std::string pattern, const std::vector<std::string>& values) {
    // at moves past each inserted value, so a value that itself holds %s is never filled in again;
    // extra values are ignored and unfilled markers stay as written.
    std::size_t at = 0;
    for (const std::string& v : values) {
        std::size_t s = pattern.find("%s", at);
        std::size_t d = pattern.find("%d", at);
        // npos is the largest size_t, so the minimum picks whichever marker comes first and is
        // npos only when neither remains. Example: "Use %s as COM%d?" with {"A", "2"} fills %s at
        // 4, then finds %d after "A" and gives "Use A as COM2?".
        std::size_t next = std::min(s, d);
        if (next == std::string::npos) break;
        pattern.replace(next, 2, v);
        at = next + v.size();
    }
    return pattern;
}

// What the list shows of a port, with the reason it may not work.
std::string ListLine(const SerialPortInfo& port) {
    std::string line = DescribePort(port);
    // Reasons are appended so a listed port that cannot be used still shows up, with the cause
    // beside it.
    if (!port.accessible) line += "  [no permission]";
    if (port.Busy()) line += "  [in use by " + DescribeHolders(port.holders) + "]";
    return line;
}

}  // namespace

std::string PortCaption(const std::string& caption, const std::string& device,
                        const std::vector<SerialPortInfo>& ports, const std::string& notConnected) {
    // A mapped device missing from the current list is still named, followed by the not-connected
    // text, so the user can see what the port expects.
    const SerialPortInfo* port = FindListedPort(ports, device);
    if (!port) return caption + "  " + device + "  " + notConnected;
    return caption + "  " + port->path + "  " + port->FriendlyName();
}

PortDeviceDialog::PortDeviceDialog(QWidget* parent, const std::string& title, const std::string& noDevices,
                                   std::vector<SerialPortInfo> ports, const std::string& current)
    : QDialog(parent), ports_(std::move(ports)) {
    setWindowTitle(Q(title));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    // Rows are added in the order of ports_, so a row number is an index into ports_; Chosen
    // depends on this.
    for (const SerialPortInfo& p : ports_) list_->addItem(Q(ListLine(p)));
    layout->addWidget(list_);
    if (ports_.empty()) layout->addWidget(new QLabel(Q(noDevices), this));
    const SerialPortInfo* now = FindListedPort(ports_, current);
    // The pointer difference is the current device's row; a device not in the list selects the
    // first row.
    list_->setCurrentRow(now ? static_cast<int>(now - ports_.data()) : 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With nothing listed, Ok stays disabled, so only Cancel can close the dialog.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!ports_.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a row (double-click or Enter) accepts just as Ok does.
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(buttons);
    list_->setFocus();
}

std::optional<SerialPortInfo> PortDeviceDialog::Chosen() const {
    const int row = list_->currentRow();
    // Gives nothing after Cancel, and when no row is selected, as on an empty list.
    if (result() != QDialog::Accepted || row < 0 || row >= static_cast<int>(ports_.size()))
        return std::nullopt;
    return ports_[static_cast<std::size_t>(row)];
}

CableFinderDialog::CableFinderDialog(QWidget* parent, const std::string& title, SerialSystem& system,
                                     int timeoutMs)
    : QDialog(parent), finder_(system, timeoutMs) {
    setWindowTitle(Q(title));
    auto* layout = new QVBoxLayout(this);
    prompt_ = new QLabel(Q(finder_.Prompt()), this);
    prompt_->setWordWrap(true);
    layout->addWidget(prompt_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    button_ = buttons->button(QDialogButtonBox::Cancel);
    // The finder is told to stop before the dialog closes.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        finder_.Cancel();
        reject();
    });
    layout->addWidget(buttons);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &CableFinderDialog::Poll);
    // Every 100 ms the timer runs Poll, which advances the finder without blocking the event loop.
    timer_->start(100);
}

void CableFinderDialog::Poll() {
    // The timer paces the waiting: each tick takes what has happened without blocking.
    const PortFinder::Stage stage = finder_.Step(0);
    // The prompt is refreshed each tick so it follows the finder's stage, including the time-out
    // message.
    prompt_->setText(Q(finder_.Prompt()));
    if (stage == PortFinder::Stage::Found) {
        timer_->stop();
        // Acceptance happens only at Found, so a caller that sees Accepted can read
        // Finder().Found().
        accept();
    } else if (stage == PortFinder::Stage::TimedOut) {
        // After a time-out the dialog stays open with the final prompt until the user presses
        // Cancel.
        timer_->stop();
    }
}

PortChoice::PortChoice(QWidget* window, QMenu* portMenu, std::vector<QAction*> comActions,
                       PortChoiceTexts texts, Hooks hooks)
    : QObject(portMenu),
      window_(window),
      comActions_(std::move(comActions)),
      texts_(std::move(texts)),
      hooks_(std::move(hooks)),
      traceFile_(std::make_unique<SerialTrace>()) {
    // The captions are captured once so Refresh rebuilds each one from its base instead of
    // appending to the previous text.
    for (QAction* a : comActions_) baseCaptions_.push_back(a->text().toStdString());
    portMenu->addSeparator();
    choose_ = portMenu->addAction(Q(texts_.chooseDevice), this, &PortChoice::ChooseDevice);
    find_ = portMenu->addAction(Q(texts_.findCable), this, &PortChoice::FindCable);
    trace_ = portMenu->addAction(Q(texts_.recordTrace), this, &PortChoice::ToggleTrace);
    trace_->setCheckable(true);
    // Captions are rebuilt each time the menu is about to open, so they describe the devices
    // present at that moment.
    connect(portMenu, &QMenu::aboutToShow, this, &PortChoice::Refresh);
}

PortChoice::~PortChoice() {
    // The port is told to drop the trace pointer, since traceFile_ is destroyed with this object.
    if (traceFile_->Active() && hooks_.setTrace) hooks_.setTrace(nullptr);
}

std::unique_ptr<SerialSystem> PortChoice::System() const {
    // The test hook wins when set; otherwise the machine's own serial system is used.
    return hooks_.system ? hooks_.system() : MakeSystemSerialSystem();
}

void PortChoice::Refresh() {
    std::unique_ptr<SerialSystem> system = System();
    const std::vector<SerialPortInfo> ports = ListSerialPorts(*system);
    // Action i belongs to port i+1: index 0 is port 1.
    for (std::size_t i = 0; i < comActions_.size(); ++i) {
        const int port = static_cast<int>(i) + 1;
        comActions_[i]->setText(
            Q(PortCaption(baseCaptions_[i], hooks_.deviceOf(port), ports, texts_.notConnected)));
    }
}

void PortChoice::Map(int port, const SerialPortInfo& device) {
    // The device is stored under its stable name; on failure a message names mapStore, and the
    // captions are refreshed either way.
    if (!hooks_.mapPort(port, StableName(device))) {
        Ui().MessageBox(window_->windowTitle().toStdString(), Fill(texts_.mapNotSaved, {hooks_.mapStore}),
                        MsgIcon::Error, MsgButtons::Ok);
    }
    Refresh();
}

void PortChoice::ChooseDevice() {
    std::unique_ptr<SerialSystem> system = System();
    const int port = hooks_.currentPort();
    // The title carries the current port number, and the dialog preselects the device that port
    // maps to now.
    PortDeviceDialog dialog(window_, Fill(texts_.chooseTitle, {std::to_string(port)}), texts_.noDevices,
                            ListSerialPorts(*system), hooks_.deviceOf(port));
    dialog.exec();
    // A device is mapped only when the dialog was accepted with a valid row.
    if (auto chosen = dialog.Chosen()) Map(port, *chosen);
}

void PortChoice::FindCable() {
    std::unique_ptr<SerialSystem> system = System();
    CableFinderDialog dialog(window_, texts_.findTitle, *system);
    if (dialog.exec() != QDialog::Accepted) return;
    // Found is read only after acceptance, which Poll gives only at Stage::Found.
    const SerialPortInfo found = dialog.Finder().Found();
    const int port = hooks_.currentPort();
    const std::string name = found.path + " (" + found.FriendlyName() + ")";
    if (Ui().MessageBox(window_->windowTitle().toStdString(),
                        Fill(texts_.useFound, {name, std::to_string(port)}), MsgIcon::Question,
                        MsgButtons::YesNo) == MsgAnswer::Yes) {
        // The mapping changes only if the user answers Yes.
        Map(port, found);
    }
}

void PortChoice::ToggleTrace() {
    const std::string title = window_->windowTitle().toStdString();
    if (traceFile_->Active()) {
        // The port stops recording before the file is finished, so nothing is written into a
        // closed trace.
        hooks_.setTrace(nullptr);
        const bool whole = traceFile_->Finish();
        trace_->setChecked(false);
        Ui().MessageBox(title,
                        whole ? Fill(texts_.traceWritten, {traceFile_->Path()})
                              : Fill(texts_.traceNotWritten, {traceFile_->Problem()}),
                        whole ? MsgIcon::Information : MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    std::optional<std::string> path;
    if (hooks_.askTracePath) {
        path = hooks_.askTracePath();
    } else {
        // The action text doubles as the dialog title with its & accelerator removed: "Record
        // serial &trace..." gives "Record serial trace...".
        const QString chosen = QFileDialog::getSaveFileName(window_, trace_->text().remove('&'), QString(),
                                                            "Serial traces (*.trace);;All files (*)");
        if (!chosen.isEmpty()) path = chosen.toStdString();
    }
    // Triggering a checkable action toggles its check, so it is cleared here and set again only
    // once a trace has really started.
    trace_->setChecked(false);
    // A cancelled file dialog or an empty answer leaves recording off.
    if (!path) return;
    if (!traceFile_->Start(*path, hooks_.program)) {
        Ui().MessageBox(title, Fill(texts_.traceNotWritten, {traceFile_->Problem()}), MsgIcon::Warning,
                        MsgButtons::Ok);
        return;
    }
    trace_->setChecked(true);
    // The port receives a plain pointer; the trace stays owned by traceFile_.
    hooks_.setTrace(traceFile_.get());
}

}  // namespace klr
