#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

// A broadcast stream of values: any number of listeners, hooks when the first listener arrives
// and when the last one leaves, and a close that tells every listener it is done. Values are
// delivered synchronously, in subscription order. It keeps no last value: a new listener gets
// the next value added after it subscribed.
template <typename T> class Broadcast
{
    struct Listener {
        std::function<void(const T &)> onData;
        std::function<void()> onDone;
    };
    struct State {
        std::map<int, Listener> listeners;
        int nextId = 0;
        bool closed = false;
        std::function<void()> onFirstListener;
        std::function<void()> onLastListenerLeft;
    };

public:
    // Ends its listening when cancelled or destroyed (RAII); safe to outlive the stream.
    class Subscription
    {
    public:
        Subscription() = default;
        Subscription(const Subscription &) = delete;
        Subscription &operator=(const Subscription &) = delete;
        Subscription(Subscription &&other) noexcept { *this = std::move(other); }
        Subscription &operator=(Subscription &&other) noexcept
        {
            if (this != &other) {
                cancel();
                m_state = std::move(other.m_state);
                m_id = other.m_id;
                other.m_state.reset();
            }
            return *this;
        }
        ~Subscription() { cancel(); }

        bool isActive() const
        {
            auto state = m_state.lock();
            return state && state->listeners.count(m_id) > 0;
        }
        void cancel()
        {
            auto state = m_state.lock();
            m_state.reset();
            if (!state || state->listeners.erase(m_id) == 0)
                return;
            if (state->listeners.empty() && !state->closed && state->onLastListenerLeft)
                state->onLastListenerLeft();
        }

    private:
        friend class Broadcast;
        Subscription(std::weak_ptr<State> state, int id) : m_state(std::move(state)), m_id(id) {}
        std::weak_ptr<State> m_state;
        int m_id = -1;
    };

    Broadcast(std::function<void()> onFirstListener, std::function<void()> onLastListenerLeft)
        : m_state(std::make_shared<State>())
    {
        m_state->onFirstListener = std::move(onFirstListener);
        m_state->onLastListenerLeft = std::move(onLastListenerLeft);
    }
    ~Broadcast() { close(); }
    Broadcast(const Broadcast &) = delete;
    Broadcast &operator=(const Broadcast &) = delete;

    // Subscribing to a closed stream calls onDone at once and gives an inactive subscription.
    [[nodiscard]] Subscription listen(std::function<void(const T &)> onData,
                                      std::function<void()> onDone = {})
    {
        if (m_state->closed) {
            if (onDone)
                onDone();
            return {};
        }
        const int id = m_state->nextId++;
        const bool first = m_state->listeners.empty();
        m_state->listeners.emplace(id, Listener{std::move(onData), std::move(onDone)});
        if (first && m_state->onFirstListener)
            m_state->onFirstListener();
        return Subscription(m_state, id);
    }

    void add(const T &value)
    {
        if (m_state->closed)
            return;
        // Listeners may cancel (themselves or others) while the value is delivered.
        std::vector<int> ids;
        for (const auto &entry : m_state->listeners)
            ids.push_back(entry.first);
        const auto state = m_state;
        for (int id : ids) {
            auto it = state->listeners.find(id);
            if (it != state->listeners.end() && it->second.onData) {
                auto onData = it->second.onData;
                onData(value);
            }
        }
    }

    void close()
    {
        if (m_state->closed)
            return;
        m_state->closed = true;
        auto listeners = std::move(m_state->listeners);
        m_state->listeners.clear();
        for (auto &entry : listeners)
            if (entry.second.onDone)
                entry.second.onDone();
    }

    bool isClosed() const { return m_state->closed; }

private:
    std::shared_ptr<State> m_state;
};
