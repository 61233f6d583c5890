#pragma once
// Events for the game's static notifications. Subscribe returns a Subscription that
// unsubscribes when it is dropped, so a component that keeps its subscription as a member
// can never be called after it is gone. Handlers may subscribe or unsubscribe while the
// event is being raised; a handler added during a raise is called from the next raise on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    ~Subscription() { reset(); }
    void reset() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }
    explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = ++state_->nextId;
        state_->slots.push_back({id, std::move(handler)});
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock())
                for (auto& slot : s->slots)
                    if (slot.id == id) slot.handler = nullptr;
        });
    }

    bool HasSubscribers() const {
        for (auto& slot : state_->slots)
            if (slot.handler) return true;
        return false;
    }

    void Invoke(Args... args) {
        auto keep = state_; // a handler may drop the last owner of the event's holder
        ++keep->raising;
        size_t n = keep->slots.size();
        for (size_t i = 0; i < n; ++i)
            if (keep->slots[i].handler) {
                auto h = keep->slots[i].handler; // the slot may be cleared by the call
                h(args...);
            }
        if (--keep->raising == 0) std::erase_if(keep->slots, [](const Slot& s) { return !s.handler; });
    }

    void Clear() { state_->slots.clear(); }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
    };
    struct State {
        std::vector<Slot> slots;
        uint64_t nextId = 0;
        int raising = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace engine
