/*
 * Resolves the socket name once, in the constructor, into an address and a datagram descriptor, so
 * that send() needs no connection and no further set-up. A rejected name leaves the descriptor at
 * -1, the state that send() and the destructor test for. One object owns the descriptor at a time,
 * and a move hands it over.
 */
#include "app/SystemdNotifier.h"

#include <QtGlobal>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <unistd.h>

SystemdNotifier::SystemdNotifier(const QByteArray &socketName)
{
    const bool abstract = socketName.startsWith('@');
    // A path must be absolute; both kinds must fit sun_path (an abstract name after its NUL).
    if (socketName.size() < 2 || (!abstract && !socketName.startsWith('/')) ||
        socketName.contains('\0') || size_t(socketName.size()) >= sizeof(m_address.sun_path))
        return;
    m_address.sun_family = AF_UNIX;
    std::memcpy(m_address.sun_path, socketName.constData(), size_t(socketName.size()));
    if (abstract)
        m_address.sun_path[0] = '\0';
    // The length marks where the name ends: "@ab" counts 3 name bytes, its leading NUL included,
    // while "/ab" counts 4 with the terminator. A byte too many would become part of an abstract
    // name.
    m_addressLength =
        socklen_t(offsetof(sockaddr_un, sun_path) + size_t(socketName.size()) + (abstract ? 0 : 1));
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

SystemdNotifier SystemdNotifier::fromEnvironment()
{
    SystemdNotifier notifier(qgetenv("NOTIFY_SOCKET"));
    qunsetenv("NOTIFY_SOCKET");
    return notifier;
}

SystemdNotifier::SystemdNotifier(SystemdNotifier &&other) noexcept
    : m_fd(other.m_fd), m_address(other.m_address), m_addressLength(other.m_addressLength)
{
    // Otherwise both destructors would close the same descriptor.
    other.m_fd = -1;
}

SystemdNotifier::~SystemdNotifier()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SystemdNotifier::send(QByteArrayView message) const
{
    if (m_fd < 0 || message.isEmpty())
        return false;
    ssize_t sent;
    do {
        sent = ::sendto(m_fd, message.data(), size_t(message.size()), MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr *>(&m_address), m_addressLength);
    } while (sent < 0 && errno == EINTR);
    return sent == message.size();
}
