// One stream of advert events and its listeners. An advert service posts events as they
// happen and delivers them once per frame, so a listener is never called from inside a call
// the game made to the service, and an event posted while listeners run waits for the next
// delivery: a listener that asks for another advert cannot recurse.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Keeps a listener subscribed while it lives; moving it hands the subscription over. It may
// outlive the service it came from.
class AdSubscription {
public:
    AdSubscription() = default;
    explicit AdSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    AdSubscription(AdSubscription&& o) noexcept : cancel_(std::exchange(o.cancel_, {})) {}
    AdSubscription& operator=(AdSubscription&& o) noexcept {
        if (this != &o) {
            Cancel();
            cancel_ = std::exchange(o.cancel_, {});
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { Cancel(); }

    void Cancel() {
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }

private:
    std::function<void()> cancel_;
};

template <class Event>
class AdChannel {
public:
    using Handler = std::function<void(const Event&)>;

    [[nodiscard]] AdSubscription Subscribe(Handler handler) {
        auto listener = std::make_shared<Listener>(Listener{std::move(handler), true});
        listeners_->push_back(listener);
        std::weak_ptr<std::vector<std::shared_ptr<Listener>>> list = listeners_;
        std::weak_ptr<Listener> weak = listener;
        return AdSubscription([list, weak] {
            const auto gone = weak.lock();
            if (!gone) return;
            gone->live = false;
            if (const auto l = list.lock()) std::erase(*l, gone);
        });
    }

    void Post(Event event) { pending_.push_back(std::move(event)); }

    // Every event posted before this call, to every listener subscribed when it is handed
    // out. Listeners may subscribe, cancel and post meanwhile.
    void Deliver() {
        std::vector<Event> events = std::exchange(pending_, {});
        for (const Event& event : events) {
            // A copy, so a listener that cancels or subscribes does not disturb the walk and
            // its handler stays alive while it runs.
            const std::vector<std::shared_ptr<Listener>> listeners = *listeners_;
            for (const auto& listener : listeners) {
                if (listener->live) listener->handler(event);
            }
        }
    }

private:
    struct Listener {
        Handler handler;
        bool live;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Listener>>> listeners_ =
        std::make_shared<std::vector<std::shared_ptr<Listener>>>();
    std::vector<Event> pending_;
};

}  // namespace platform
