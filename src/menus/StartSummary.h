// The start panel says what is about to start: the chosen course, the chosen sled and the
// course's best time. Filled in the first frame after each opening: the carousel that opens
// the panel stores its choice only after switching the panel on.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace kelkka {

// "Best 01:02.50", or that the course has no time yet (a stored 0).
std::string BestTimeLine(float seconds);

class StartSummary : public platform::Component {
public:
    platform::Handle<platform::Text> courseText;
    platform::Handle<platform::Text> sledText;
    platform::Handle<platform::Text> bestText;

    void OnEnable() override { stale_ = true; }
    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    bool stale_ = true;
};

}  // namespace kelkka
