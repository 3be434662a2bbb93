// The ears of the scene, usually on the camera: the master volume of every sound.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class AudioListener : public Component {
public:
    void Awake() override;
    void Reflect(Reflector& r) override;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]

private:
    float volume_ = 1.0f;
};

}  // namespace platform
