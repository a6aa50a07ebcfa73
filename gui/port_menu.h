// The cloning program's Port menu: the port choice wired to the controller's settings, its
// serial port and the overlay's texts.
#pragma once

class QWidget;

namespace klr {

class cmcGTex;
class cuiMenu;
class indMain;
class PortChoice;

// Adds the port choice to the Port menu of menu; null when the menu has no numbered ports.
PortChoice* AttachPortChoice(QWidget* window, cuiMenu& menu, indMain& main, cmcGTex& texts);

}  // namespace klr
