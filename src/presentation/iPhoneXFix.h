// Shrinks its interface panel on the one notched phone screen (2436 x 1125) whose corners
// would cut it, once, when it is created.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class iPhoneXFix : public platform::Component {
public:
    void Awake() override;
};

}  // namespace kelkka
