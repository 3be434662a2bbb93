// A test rig for skinned tracks: at start it builds a two-bone strip on its own object and
// plays a clip named "test" that moves the lower bone.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class Tela : public platform::Component {
public:
    void Start() override;
};

}  // namespace kelkka
