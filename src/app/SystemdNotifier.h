#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/socket.h>
#include <sys/un.h>

// Tells the service manager about the program's state, as sd_notify() does, without libsystemd:
// each message ("READY=1", "WATCHDOG=1", ...) is one datagram to the AF_UNIX socket named by
// $NOTIFY_SOCKET, a file path or, with a leading '@', an abstract socket name. The socket is
// non-blocking: a manager that stops reading never holds up the caller, the message is lost.
// Not open (and every send a no-op returning false) when there is no usable socket name.
class SystemdNotifier
{
public:
    // `socketName` as $NOTIFY_SOCKET holds it; empty for none.
    explicit SystemdNotifier(const QByteArray &socketName);
    // The socket named by $NOTIFY_SOCKET, which is then removed from the environment so that
    // programs started from here do not talk to the manager in the board's name.
    static SystemdNotifier fromEnvironment();
    ~SystemdNotifier();

    SystemdNotifier(SystemdNotifier &&other) noexcept;
    SystemdNotifier(const SystemdNotifier &) = delete;
    SystemdNotifier &operator=(const SystemdNotifier &) = delete;
    SystemdNotifier &operator=(SystemdNotifier &&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Sends one message; false when there is no socket or the datagram did not go out.
    bool send(QByteArrayView message) const;

private:
    int m_fd = -1;
    sockaddr_un m_address{};
    socklen_t m_addressLength = 0;
};
