// KLR52M: the cloning program. Start-up runs in this order: settings store with the single-
// instance lock, overlay texts, controller, then the main window; shut-down the other way.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <memory>

#include "gui/app_session.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                    : QRect(0, 0, 1024, 768);
    klr::AppSession session(screen.size());
    std::vector<std::string> args(argv, argv + argc);
    // A later start hands its file to the running instance, which keeps the settings.
    if (!session.FirstInstance()) {
        if (!klr::AppSession::HandToRunning(args))
            std::fprintf(stderr, "KLR52M: the running copy did not answer\n");
        return 0;
    }
    session.Start(args);
    return app.exec();
}
