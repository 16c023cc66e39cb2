#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ruckus {

namespace detail {

/// Connection bookkeeping shared between an event and its subscriptions.
class EventSlots {
public:
    virtual ~EventSlots() = default;
    virtual void Remove(uint64_t id) = 0;
};

} // namespace detail

/// A live connection to an Event. Disconnects when reset or destroyed, so a component that keeps
/// its subscriptions as members is never called after it is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventSlots> slots, uint64_t id) : slots(std::move(slots)), id(id) {}
    /// A copy (made when a template component is instantiated) starts unconnected: the handler
    /// belongs to the original.
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            slots = std::move(other.slots);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Disconnects; safe while the event is being raised and after the event is gone.
    void Reset() {
        if (auto live = slots.lock()) {
            live->Remove(id);
        }
        slots.reset();
        id = 0;
    }

    bool Connected() const { return !slots.expired() && id != 0; }

private:
    std::weak_ptr<detail::EventSlots> slots;
    uint64_t id = 0;
};

/// A typed multicast notification. Handlers run in subscription order; a handler added during a
/// raise is first called by the next raise, and one removed during a raise is not called after.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    /// A copy (made when a template component is instantiated) starts with no handlers.
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;

    /// Connects a handler. Keep the returned subscription for as long as the handler may run.
    [[nodiscard]] Subscription Add(Handler handler) {
        const uint64_t id = ++slots->nextId;
        slots->entries.push_back({id, std::move(handler)});
        return Subscription(slots, id);
    }

    void Raise(Args... args) const {
        const std::shared_ptr<Slots> keepAlive = slots;
        ++keepAlive->raising;
        const size_t count = keepAlive->entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Copy the handler: it may unsubscribe itself, and the entry vector may grow meanwhile.
            if (keepAlive->entries[i].id == 0) {
                continue;
            }
            Handler handler = keepAlive->entries[i].handler;
            handler(args...);
        }
        if (--keepAlive->raising == 0) {
            keepAlive->Compact();
        }
    }

    /// Disconnects every handler.
    void Clear() {
        for (auto& entry : slots->entries) {
            entry.id = 0;
        }
        slots->Compact();
    }

    size_t Count() const {
        size_t live = 0;
        for (const auto& entry : slots->entries) {
            live += entry.id != 0 ? 1 : 0;
        }
        return live;
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };

    struct Slots final : detail::EventSlots {
        std::vector<Entry> entries;
        uint64_t nextId = 0;
        int raising = 0;

        void Remove(uint64_t id) override {
            for (auto& entry : entries) {
                if (entry.id == id) {
                    entry.id = 0;
                }
            }
            if (raising == 0) {
                Compact();
            }
        }

        void Compact() {
            if (raising != 0) {
                return;
            }
            std::erase_if(entries, [](const Entry& entry) { return entry.id == 0; });
        }
    };

    std::shared_ptr<Slots> slots = std::make_shared<Slots>();
};

} // namespace ruckus
