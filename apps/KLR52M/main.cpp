// KLR52M: the cloning program. Start-up runs in this order: settings store with the single-
// instance lock, overlay texts, controller, then the main window; shut-down the other way.
#include <QApplication>
#include <QScreen>
#include <memory>

#include "gui/app_session.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                    : QRect(0, 0, 1024, 768);
    klr::AppSession session(screen.size());
    // A second instance ends here, silently.
    if (!session.FirstInstance()) return 0;
    std::vector<std::string> args(argv, argv + argc);
    session.Start(args);
    return app.exec();
}
