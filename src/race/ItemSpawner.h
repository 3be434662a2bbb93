// Settings for laying out pickups along a course. Kept for the scenes; it has no behaviour.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kelkka {

class ItemSpawner : public platform::Component {
public:
    std::vector<platform::Handle<platform::Object>> Items;
    platform::Handle<platform::Transform> parent;
    platform::Handle<platform::Transform> mover;
    float distance = 1000.0f;
    std::string itemName = "Item";
    float betweenItems = 1.4f;
    float betweenEachItemSet = 14.0f;
    float itemsDurationOnEachSet = 14.0f;

    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
