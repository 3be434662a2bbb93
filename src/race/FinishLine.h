// The finish line: once the sled touches it, the sled's drive brings it to a stop.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace kelkka {

class FinishLine : public platform::Component {
public:
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    std::string Maali;  // set when the sled touches the line

    static bool Maalissa();
    static void SetMaalissa(bool value);

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
