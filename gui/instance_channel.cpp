// The running instance's local socket: one line per later start.
#include "gui/instance_channel.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "platform/instance_lock.h"

namespace klr {

namespace {

QString ChannelName(const std::string& lockName) {
    return QString::fromStdString(InstanceLock::ChannelPath(lockName));
}

}  // namespace

cuiInstanceChannel::cuiInstanceChannel(const std::string& lockName, Receiver receiver, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), receiver_(std::move(receiver)) {
    // We hold the instance lock, so a socket left there is from an instance that has ended.
    QLocalServer::removeServer(ChannelName(lockName));
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(ChannelName(lockName));
    connect(server_, &QLocalServer::newConnection, this, &cuiInstanceChannel::Accept);
}

cuiInstanceChannel::~cuiInstanceChannel() { server_->close(); }

bool cuiInstanceChannel::Listening() const { return server_->isListening(); }

void cuiInstanceChannel::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const QByteArray line = socket->readLine().chopped(1);
            socket->write("ok\n");
            socket->flush();
            receiver_(line.toStdString());
        });
    }
}

bool cuiInstanceChannel::SendToRunning(const std::string& lockName, const std::string& file, int timeoutMs) {
    const QString path =
        file.empty() ? QString() : QFileInfo(QString::fromStdString(file)).absoluteFilePath();
    QDeadlineTimer deadline(timeoutMs);
    // The running instance may hold the lock a moment before it listens.
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(ChannelName(lockName));
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            socket.write(path.toUtf8() + '\n');
            if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
            // The answer says the line arrived whole.
            return socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
                   socket.canReadLine();
        }
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
}

}  // namespace klr
