// cuiInstanceChannel: how a later start of the cloning program reaches the running one. The
// first instance, which holds the instance lock and so the settings, listens on a local socket
// beside the lock; a later start sends it one line (the file to open, or an empty line to only
// raise the window) and ends.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QLocalServer;

namespace klr {

class cuiInstanceChannel : public QObject {
public:
    // Called with the file named by the later start, empty when it named none.
    using Receiver = std::function<void(const std::string& file)>;

    cuiInstanceChannel(const std::string& lockName, Receiver receiver, QObject* parent = nullptr);
    ~cuiInstanceChannel() override;
    bool Listening() const;

    // From a later start: hands `file` (made absolute; empty to only raise) to the running
    // instance. False when no running instance answered within `timeoutMs`.
    static bool SendToRunning(const std::string& lockName, const std::string& file, int timeoutMs = 3000);

private:
    void Accept();

    QLocalServer* server_;
    Receiver receiver_;
};

}  // namespace klr
