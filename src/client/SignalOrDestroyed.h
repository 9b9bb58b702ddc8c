#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>

// co_await SignalOrDestroyed(sender, &Sender::signal) suspends the coroutine until the first
// emission of the signal or the sender's destruction, whichever comes first, and resumes it
// directly from there. QCoro's signal awaiters resume through the event loop and never resume
// when the sender is deleted, which leaves the coroutine frame behind for good; here the owner of
// the sender ends every waiting coroutine at once by deleting the sender. After the wait the
// coroutine checks whether the sender (or its owner) still exists before it touches either.
template <typename Sender, typename Signal> class SignalOrDestroyed
{
public:
    SignalOrDestroyed(Sender *sender, Signal signal) : m_sender(sender), m_signal(signal) {}
    // Moved only before it is awaited (QCoro takes awaitables by value); it holds no connection
    // yet.
    SignalOrDestroyed(SignalOrDestroyed &&other) noexcept
        : m_sender(other.m_sender), m_signal(other.m_signal)
    {
    }
    SignalOrDestroyed(const SignalOrDestroyed &) = delete;
    SignalOrDestroyed &operator=(const SignalOrDestroyed &) = delete;
    SignalOrDestroyed &operator=(SignalOrDestroyed &&) = delete;
    ~SignalOrDestroyed() { disconnect(); }

    bool await_ready() const noexcept { return m_sender.isNull(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // Nothing may touch `this` after resume(): the coroutine frame may be gone by then.
        auto resume = [this, handle] {
            disconnect();
            handle.resume();
        };
        m_emitted = QObject::connect(m_sender.data(), m_signal, m_sender.data(), resume);
        m_destroyed = QObject::connect(m_sender.data(), &QObject::destroyed, resume);
    }
    void await_resume() const noexcept {}

private:
    void disconnect()
    {
        QObject::disconnect(m_emitted);
        QObject::disconnect(m_destroyed);
    }

    QPointer<Sender> m_sender;
    Signal m_signal;
    QMetaObject::Connection m_emitted;
    QMetaObject::Connection m_destroyed;
};
