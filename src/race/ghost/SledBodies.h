// The sled's rigid bodies (the sled itself, its wheels and ski, the rider's parts) as a
// pose track names them: the root first, then the rest depth first, each by its path below
// the root. The recorder samples them; a ghost finds its own by the same paths.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {
class Object;
class Rigidbody2D;
}  // namespace platform

namespace kelkka {

struct SledBody {
    std::string path;  // "" for the root, "Tela/Rulla0" below it
    platform::Handle<platform::Rigidbody2D> body;
};

// Active or not: a template's copy that never woke has its bodies listed too.
std::vector<SledBody> SledBodies(platform::Object& sled);

}  // namespace kelkka
