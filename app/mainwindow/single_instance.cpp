#include "app/mainwindow/single_instance.h"

#include "core/base/tick.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <memory>

#include <pwd.h>
#include <unistd.h>

namespace kiln {

namespace {

constexpr int kHeaderBytes = 8;
// How often waiting connections are looked at: a stale one goes at most this late.
constexpr int kStaleCheckMs = 500;

} // namespace

QByteArray EncodeHandOver(const QString& path) {
    QByteArray text(reinterpret_cast<const char*>(path.utf16()), path.size() * 2);
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
        for (qsizetype i = 0; i + 1 < text.size(); i += 2) std::swap(text[i], text[i + 1]);
    QByteArray message(kHeaderBytes, '\0');
    qToLittleEndian<quint32>(kHandOverWord, message.data());
    qToLittleEndian<quint32>(static_cast<quint32>(text.size()), message.data() + 4);
    return message + text;
}

bool DecodeHandOver(const QByteArray& message, QString* path) {
    if (message.size() < kHeaderBytes) return false;
    if (qFromLittleEndian<quint32>(message.constData()) != kHandOverWord) return false;
    const quint32 count = qFromLittleEndian<quint32>(message.constData() + 4);
    if (count % 2 != 0 || count > kMaxHandOverBytes || message.size() - kHeaderBytes != qsizetype(count))
        return false;
    QString text(static_cast<qsizetype>(count / 2), Qt::Uninitialized);
    for (quint32 i = 0; i < count / 2; ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(message.constData() + kHeaderBytes + 2 * i));
    // A NUL ends the path, as it would end a C string.
    const qsizetype nul = text.indexOf(QChar(0));
    *path = nul < 0 ? text : text.left(nul);
    return true;
}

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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { StopWaiting(socket); });
        m_waiting.push_back({socket, NTick()});
        m_staleTimer.start();
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() < kHeaderBytes) return;
            const quint32 count = qFromLittleEndian<quint32>(buffer->constData() + 4);
            // A sender that claims more than a path takes, or sends past its count, is cut off.
            const bool bad = count > kMaxHandOverBytes || buffer->size() > kHeaderBytes + qsizetype(count);
            if (!bad && buffer->size() < kHeaderBytes + qsizetype(count)) return;
            const QByteArray message = bad ? QByteArray() : *buffer;
            buffer->clear();
            StopWaiting(socket);
            socket->disconnectFromServer();
            if (!message.isEmpty()) emit HandedOver(message);
        });
    }
}

void CSingleInstance::StopWaiting(const QLocalSocket* socket) {
    std::erase_if(m_waiting, [socket](const TWaiting& w) { return w.socket == socket || !w.socket; });
    if (m_waiting.empty()) m_staleTimer.stop();
}

void CSingleInstance::DropStale(uint32_t now) {
    std::vector<QPointer<QLocalSocket>> stale;
    for (const TWaiting& w : m_waiting)
        if (w.socket && now - w.since >= kHandOverWaitMs) stale.push_back(w.socket); // wraps as NTick does
    for (const QPointer<QLocalSocket>& socket : stale) {
        if (!socket) continue;
        StopWaiting(socket);
        socket->abort();
        socket->deleteLater();
    }
    StopWaiting(nullptr); // and any that went on their own
}

bool CSingleInstance::HandOver(const QString& path, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The first start may hold the lock a moment before it listens.
    for (;;) {
        socket.connectToServer(m_name);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) break;
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    socket.write(EncodeHandOver(path));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1))))
            return false;
    // The receiver closes once it has the whole message.
    if (socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    return true;
}

} // namespace kiln
