// The port choice of both window programs: every numbered port of the Port menu shows its
// device and what that device is, and the menu offers "Choose device...", "Find my cable" and
// "Record serial trace...".
#pragma once

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/port_finder.h"
#include "platform/serial_port_list.h"
#include "platform/serial_trace.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace klr {

// The words of the port choice; the cloning program takes them from its overlay.
struct PortChoiceTexts {
    std::string chooseDevice = "Choose &device...";
    std::string findCable = "&Find my cable...";
    std::string recordTrace = "Record serial &trace...";
    std::string notConnected = "(not connected)";
    std::string chooseTitle = "Device for COM%d";
    std::string noDevices = "No serial device is connected to this computer.";
    std::string findTitle = "Find my cable";
    std::string useFound = "Use %s as COM%d?";
    std::string traceNotWritten = "The serial trace was not written: %s.";
    std::string traceWritten = "The serial trace was written to %s.";
    std::string mapNotSaved = "The choice of device could not be saved in %s.";
};

// "COM&1  /dev/ttyUSB0  FT232R USB UART": the menu caption, the device port n maps to and what
// the system knows of it. A device that is not there says so.
std::string PortCaption(const std::string& caption, const std::string& device,
                        const std::vector<SerialPortInfo>& ports, const std::string& notConnected);

// The discovered ports to choose from; the current device is selected.
class PortDeviceDialog : public QDialog {
    Q_OBJECT
public:
    PortDeviceDialog(QWidget* parent, const std::string& title, const std::string& noDevices,
                     std::vector<SerialPortInfo> ports, const std::string& current);
    // The chosen port once the dialog was accepted.
    std::optional<SerialPortInfo> Chosen() const;
    QListWidget* List() const { return list_; }

private:
    std::vector<SerialPortInfo> ports_;
    QListWidget* list_ = nullptr;
};

// The unplug-and-replug finder in a window with Cancel; accepted when a cable was found.
class CableFinderDialog : public QDialog {
    Q_OBJECT
public:
    CableFinderDialog(QWidget* parent, const std::string& title, SerialSystem& system, int timeoutMs = 60000);
    const PortFinder& Finder() const { return finder_; }
    QLabel* Prompt() const { return prompt_; }

private:
    void Poll();

    PortFinder finder_;
    QLabel* prompt_ = nullptr;
    QPushButton* button_ = nullptr;
    QTimer* timer_ = nullptr;
};

class PortChoice : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<int()> currentPort;
        // The device port n maps to now.
        std::function<std::string(int port)> deviceOf;
        // Stores the choice for port n; false when it could not be saved.
        std::function<bool(int port, const std::string& device)> mapPort;
        // Where the choice is kept, for the message when it could not be saved.
        std::string mapStore;
        // The trace to hand to the port (null: recording ends).
        std::function<void(SerialTrace* trace)> setTrace;
        // The name and version a trace carries.
        std::string program;
        // Stand-ins for the system and the save dialog (tests).
        std::function<std::unique_ptr<SerialSystem>()> system;
        std::function<std::optional<std::string>()> askTracePath;
    };

    // comActions[n-1] is the menu item of port n; their captions now are the base captions.
    PortChoice(QWidget* window, QMenu* portMenu, std::vector<QAction*> comActions, PortChoiceTexts texts,
               Hooks hooks);
    ~PortChoice() override;

    // Captions of the numbered ports from the devices there are now.
    void Refresh();
    void ChooseDevice();
    void FindCable();
    // Starts a trace in a file the user names, or ends the one running.
    void ToggleTrace();

    // Stand-ins for the machine's serial devices and the trace file dialog.
    void SetSystem(std::function<std::unique_ptr<SerialSystem>()> system) {
        hooks_.system = std::move(system);
    }
    void SetTracePathQuestion(std::function<std::optional<std::string>()> ask) {
        hooks_.askTracePath = std::move(ask);
    }

    QAction* ChooseAction() const { return choose_; }
    QAction* FindAction() const { return find_; }
    QAction* TraceAction() const { return trace_; }
    const SerialTrace& Trace() const { return *traceFile_; }

private:
    void Map(int port, const SerialPortInfo& device);
    std::unique_ptr<SerialSystem> System() const;

    QWidget* window_;
    std::vector<QAction*> comActions_;
    std::vector<std::string> baseCaptions_;
    PortChoiceTexts texts_;
    Hooks hooks_;
    QAction* choose_ = nullptr;
    QAction* find_ = nullptr;
    QAction* trace_ = nullptr;
    std::unique_ptr<SerialTrace> traceFile_;
};

}  // namespace klr
