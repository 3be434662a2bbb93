// Puts the selected sled into the race scene at the start.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace kelkka {

class StartPoint : public platform::Component {
public:
    // Indexed by the selected sled number; named "Car" + index, as the clean-up finds the
    // copy by that name.
    std::vector<std::shared_ptr<platform::Template>> cars;

    void Start() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
