// The advert network's own rewarded-video interface, beside the advert plugin: one video
// for a unit, loaded with a request, and a handler for each thing that happens to it.
// Components reach it as engine().GetSystem<platform::RewardBasedVideoAd>(). As with the
// plugin, events are delivered at the service's Render, never inside a call the game made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/plugin/AdChannel.h"
#include "platform/core/EngineSystem.h"

namespace platform {

// Targeting for a load (keywords, birthday, test devices); the game sends it empty.
struct AdRequest {};

struct AdReward {
    std::string type;
    double amount = 0;
};

class RewardBasedVideoAd : public EngineSystem {
public:
    enum class EventKind {
        Loaded,
        FailedToLoad,
        Opening,
        Started,
        Rewarded,
        Closed,
        LeftApplication
    };
    struct Event {
        EventKind kind = EventKind::Loaded;
        std::string message;  // failed to load: the network's reason
        AdReward reward;      // rewarded
    };

    // Any of them may be left empty.
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> started;
        std::function<void(const AdReward& reward)> rewarded;
        std::function<void()> closed;
        std::function<void()> leftApplication;
    };

    [[nodiscard]] AdSubscription Listen(Handlers handlers);
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;

protected:
    void Post(Event event) { events_.Post(std::move(event)); }
    // Implementations call it at the end of their Render.
    void DeliverEvents() { events_.Deliver(); }

private:
    AdChannel<Event> events_;
};

// For tests and headless runs: loads are counted and left open; the test raises events.
class ScriptedRewardBasedVideoAd : public RewardBasedVideoAd {
public:
    void LoadAd(const AdRequest& request, const std::string& unitId) override;
    // Delivered at the next Render.
    void Raise(Event event) { Post(std::move(event)); }
    // The unit of every load, in order.
    const std::vector<std::string>& loadedUnitIds() const { return unitIds_; }

    void Render(Engine& engine) override;

private:
    std::vector<std::string> unitIds_;
};

}  // namespace platform
