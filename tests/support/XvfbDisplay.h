#pragma once

// An X server of its own for a test that needs a real display: Xvfb, started before the
// application object exists, on a display number Xvfb picks itself (-displayfd), so that tests
// running side by side never share or fight over one, or on the one RIVO_XVFB_DISPLAY names. The
// server ends with this object.

#include <QByteArray>
#include <QSize>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class XvfbDisplay
{
public:
    XvfbDisplay() = default;
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;
    ~XvfbDisplay() { stop(); }

    static bool installed()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
    }

    // Starts Xvfb with one screen of `size` (24-bit colour); false when it did not come up
    // within a few seconds. name() is then the display, ":N".
    bool start(QSize size)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        const QByteArray screen =
            QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()) + "x24";
        const QByteArray fd = QByteArray::number(fds[1]);
        m_pid = fork();
        if (m_pid == 0) {
            fcntl(fds[1], F_SETFD, 0); // the one descriptor Xvfb keeps
            // RIVO_XVFB_DISPLAY (":65") names the display where the machine's displays are shared
            // out; Xvfb then writes that number to the descriptor.
            const QByteArray fixed = qgetenv("RIVO_XVFB_DISPLAY");
            if (!fixed.isEmpty())
                execlp("Xvfb", "Xvfb", fixed.constData(), "-displayfd", fd.constData(), "-screen",
                       "0", screen.constData(), "-nolisten", "tcp", "-noreset",
                       static_cast<char *>(nullptr));
            execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
                   "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        QByteArray number;
        pollfd reader{fds[0], POLLIN, 0};
        while (m_pid > 0 && !number.endsWith('\n') && poll(&reader, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1)
                break;
            number.append(c);
        }
        close(fds[0]);
        if (!number.endsWith('\n')) {
            stop();
            return false;
        }
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return true;
    }

    QString name() const { return m_name; }

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    QString m_name;
};
