// Puts the advert controller's banner up when its scene starts.
#pragma once

#include "platform/core/Component.h"

namespace ads {

class InitAdmob : public platform::Component {
public:
    void Start() override;
};

}  // namespace ads
