// Wiring of the port choice in the cloning program.
#include "gui/port_menu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <map>

#include "gui/menu.h"
#include "platform/port_map.h"
#include "platform/qt/port_choice.h"
#include "platform/serial_port.h"
#include "sheets/cell_names.h"
#include "sheets/cell_obj.h"
#include "shell/controller.h"
#include "shell/environ.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

PortChoiceTexts OverlayTexts(cmcGTex& texts) {
    PortChoiceTexts t;
    std::string* fields[] = {&t.chooseDevice,    &t.findCable,    &t.recordTrace, &t.notConnected,
                             &t.chooseTitle,     &t.noDevices,    &t.findTitle,   &t.useFound,
                             &t.traceNotWritten, &t.traceWritten, &t.mapNotSaved};
    int line = 0;
    for (std::string* field : fields) *field = texts.GetText("GI_Port_Choice", line++);
    return t;
}

}  // namespace

PortChoice* AttachPortChoice(QWidget* window, cuiMenu& menu, indMain& main, cmcGTex& texts) {
    std::map<int, QAction*> ports;
    for (int i = 0; i < menu.Count(); ++i) {
        const cmcCellObj* cell = menu.FindItem(menu.Action(i));
        if (cell && cell->id == CL_Menu_Port_Com) ports[cell->index] = menu.Action(i);
    }
    if (ports.empty()) return nullptr;
    // Build parents each action to its sub-menu, so the parent of the lowest-numbered port is the
    // Port menu itself.
    auto* portMenu = qobject_cast<QMenu*>(ports.begin()->second->parent());
    if (!portMenu) return nullptr;
    std::vector<QAction*> actions;
    // Only an unbroken run starting at 1 is taken. Port indexes {1, 2, 4} give the actions for 1
    // and 2, and with no index 1 the list is empty.
    for (int n = 1; ports.count(n); ++n) actions.push_back(ports[n]);

    indEnviron& env = main.Environ();
    PortChoice::Hooks hooks;
    // The hooks capture env and main by reference, so both must outlive the returned PortChoice.
    hooks.currentPort = [&env] { return static_cast<int>(env.ComPort); };
    hooks.deviceOf = [&env](int port) {
        return SerialDeviceForPort(port, [&env](int n) { return env.PortDevice(n); });
    };
    hooks.mapPort = [&env](int port, const std::string& device) {
        return MapPortDevice(env.SettingsPath(), port, device);
    };
    hooks.mapStore = env.SettingsPath();
    hooks.setTrace = [&main](SerialTrace* trace) { main.CloneMan().Driver().Comm().SetTrace(trace); };
    hooks.program = "KLR52M";
    return new PortChoice(window, portMenu, std::move(actions), OverlayTexts(texts), std::move(hooks));
}

}  // namespace klr
