#include "app/mainwindow/single_instance.h"

#include "core/base/hand_over_receiver.h"
#include "core/base/tick.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace kiln {

namespace {

// How often waiting connections are looked at: a stale one goes at most this late.
constexpr int kStaleCheckMs = 500;

} // namespace

QString SingleInstanceName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        if (const passwd* entry = getpwuid(getuid())) user = QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("wqd_app") + user;
}

QString SingleInstancePath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(SingleInstanceName());
}

CSingleInstance::CSingleInstance(QString path, QObject* parent)
    : QObject(parent), m_name(std::move(path)), m_lock(m_name + QStringLiteral(".lock")) {
    // A lock left by a program that died is taken over; a running program never gives it up.
    m_lock.setStaleLockTime(0);
    m_staleTimer.setInterval(kStaleCheckMs);
    connect(&m_staleTimer, &QTimer::timeout, this, [this] { DropStale(NTick()); });
}

CSingleInstance::~CSingleInstance() {
    // Its sockets leave the waiting list as they go, while the list is still there.
    delete m_server;
}

CSingleInstance::TStart CSingleInstance::Start() {
    // Two starts at once: only one holds the lock, so only one makes the server.
    if (!m_lock.tryLock(0)) return m_lock.error() == QLockFile::LockFailedError ? Later : Alone;
    // A socket file a crashed program left behind.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        delete m_server;
        m_server = nullptr;
        m_lock.unlock();
        return Alone;
    }
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::TakeConnection);
    return First;
}

void CSingleInstance::TakeConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        StopWaiting(nullptr); // those that went on their own
        if (int(m_waiting.size()) >= kMaxWaiting)
            Drop(m_waiting.front().socket, L"hand-over dropped: too many connections wait");
        // Nothing a message may hold is kept past its limit.
        socket->setReadBufferSize(qint64(kHandOverHeaderBytes + kMaxHandOverBytes) + 1);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { StopWaiting(socket); });
        m_waiting.push_back({socket, NTick()});
        m_staleTimer.start();
        auto receiver = std::make_shared<CHandOverReceiver>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, receiver] {
            const QByteArray piece = socket->readAll();
            switch (receiver->Take(std::string_view(piece.constData(), size_t(piece.size())))) {
            case CHandOverReceiver::TState::Waiting:
                return;
            case CHandOverReceiver::TState::Refused:
                // A sender that claims more than a path takes, or sends past its count, is cut off.
                Drop(socket, HandOverFaultText(receiver->Fault()));
                return;
            case CHandOverReceiver::TState::Whole:
                break;
            }
            const QByteArray message(receiver->Message().data(), qsizetype(receiver->Message().size()));
            StopWaiting(socket);
            socket->disconnectFromServer();
            emit HandedOver(message);
        });
    }
}

void CSingleInstance::Drop(QLocalSocket* socket, const std::wstring& why) {
    if (m_log) m_log(why);
    StopWaiting(socket);
    socket->abort();
    socket->deleteLater();
}

void CSingleInstance::StopWaiting(const QLocalSocket* socket) {
    std::erase_if(m_waiting, [socket](const TWaiting& w) { return w.socket == socket || !w.socket; });
    if (m_waiting.empty()) m_staleTimer.stop();
}

void CSingleInstance::DropStale(uint32_t now) {
    std::vector<QPointer<QLocalSocket>> stale;
    for (const TWaiting& w : m_waiting)
        if (w.socket && now - w.since >= kHandOverWaitMs) stale.push_back(w.socket); // wraps as NTick does
    for (const QPointer<QLocalSocket>& socket : stale)
        if (socket) Drop(socket, L"hand-over dropped: no whole message in time");
    StopWaiting(nullptr); // and any that went on their own
}

bool CSingleInstance::HandOver(const std::wstring& path, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The first start may hold the lock a moment before it listens.
    for (;;) {
        socket.connectToServer(m_name);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) break;
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    const std::string message = EncodeHandOver(path);
    socket.write(message.data(), qint64(message.size()));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1))))
            return false;
    // The receiver closes once it has the whole message.
    if (socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    return true;
}

} // namespace kiln
