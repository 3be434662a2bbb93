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
