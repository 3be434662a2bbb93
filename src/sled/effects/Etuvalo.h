// The sled's headlight: lit bright and far once, at start.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Light.h"

namespace kelkka {

class Etuvalo : public platform::Component {
public:
    platform::Handle<platform::Light> etuvaloPalaa;  // on the own object

    void Reflect(platform::Reflector& r) override;
    void Start() override;
};

}  // namespace kelkka
