// The cloning program's own icon, for its windows and the about box.
#pragma once

#include <QIcon>

namespace klr {

// The sizes installed in the data folder, else the desktop theme's icon of the program's id;
// a null icon when neither exists.
QIcon ProgramIcon();

}  // namespace klr
