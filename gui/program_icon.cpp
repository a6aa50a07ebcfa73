// The program icon from the PNG sizes the build copies into the data folder.
#include "gui/program_icon.h"

#include <QFileInfo>
#include <string>

#include "platform/exe_path.h"

namespace klr {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path =
            QString::fromStdString(DataFolder() + "KLR52M_Icon_" + std::to_string(size) + ".png");
        if (QFileInfo(path).isFile()) icon.addFile(path, QSize(size, size));
    }
    // An installation without the copies still has the icon where desktops look for it.
    return icon.isNull() ? QIcon::fromTheme("org.klr52m.KLR52M") : icon;
}

}  // namespace klr
