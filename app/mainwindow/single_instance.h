#pragma once
// One running program per user. The first start holds a lock file and listens on a local
// socket named "wqd_app" plus the user name, in the user's runtime folder and open to that user
// only; a later start finds the lock held, hands its first argument over to the running program
// (hand_over_message.h) and exits. A client that connects and sends no complete message in time
// is dropped, so that it cannot hold a socket for good, and so is the oldest waiting one when
// too many wait at once.
#include "core/base/hand_over_message.h"

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace kiln {

// "wqd_app" followed by the user's name.
QString SingleInstanceName();
// The socket's path: the name in the user's runtime folder (private to the user), else in the
// temporary folder.
QString SingleInstancePath();

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // path: the socket's path; the lock file is the path with ".lock".
    explicit CSingleInstance(QString path = SingleInstancePath(), QObject* parent = nullptr);
    ~CSingleInstance() override;

    // First: this start holds the lock and listens. Later: another program holds the lock, and
    // HandOver sends to it. Alone: neither lock nor socket can be had (a folder that cannot be
    // written), and the program runs on its own.
    enum TStart { First, Later, Alone };
    TStart Start();
    // Sends the path (wide path text) to the running program, waiting at most timeoutMs for it
    // to take it.
    bool HandOver(const std::wstring& path, int timeoutMs = 2000);
    // Where the lines about dropped connections go (the debug log).
    void SetLog(std::function<void(const std::wstring& line)> log) { m_log = std::move(log); }

    // How long a connection may take to send its whole message, from when it was taken.
    static constexpr uint32_t kHandOverWaitMs = 5000;
    // At most this many connections wait at once; a new one drops the oldest.
    static constexpr int kMaxWaiting = 32;
    // Closes the connections whose wait ran out by now (NTick milliseconds); a timer calls it
    // while any connection waits.
    void DropStale(uint32_t now);
    int WaitingConnections() const { return int(m_waiting.size()); }

signals:
    // A complete hand-over from a later start.
    void HandedOver(const QByteArray& message);

private:
    struct TWaiting {
        QPointer<QLocalSocket> socket;
        uint32_t since = 0;
    };

    void TakeConnection();
    void StopWaiting(const QLocalSocket* socket);
    void Drop(QLocalSocket* socket, const std::wstring& why);

    QString m_name;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
    std::vector<TWaiting> m_waiting;
    QTimer m_staleTimer;
    std::function<void(const std::wstring& line)> m_log;
};

} // namespace kiln
