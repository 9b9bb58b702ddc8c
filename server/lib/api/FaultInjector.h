#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// Faults that the drill controls place on a path: answer with a given status and body, answer
// late, or drop the connection, for the next N requests or until cleared.
class FaultInjector
{
public:
    struct Fault {
        int status = 0;  // 0: answer normally (after the delay)
        QByteArray body; // the body of a faulted answer; empty gives a failure envelope
        int delayMs = 0;
        bool drop = false;  // close the connection without an answer (after the delay)
        int remaining = -1; // requests left; -1 until cleared
    };

    void set(const QString &path, const Fault &fault) { m_faults.insert(path, fault); }
    void clear(const QString &path) { m_faults.remove(path); }
    void clearAll() { m_faults.clear(); }
    bool isEmpty() const { return m_faults.isEmpty(); }

    // The fault for one request to `path`, counting it against the fault's remaining uses.
    std::optional<Fault> take(const QString &path);

private:
    QHash<QString, Fault> m_faults;
};
