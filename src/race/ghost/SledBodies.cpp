#include "race/ghost/SledBodies.h"

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelkka {

namespace {

void Collect(platform::Object& o, const std::string& path, std::vector<SledBody>& out) {
    if (auto* body = o.GetComponent<platform::Rigidbody2D>()) out.push_back({path, body});
    for (platform::Transform* child : o.transform().children()) {
        platform::Object& c = child->object();
        Collect(c, path.empty() ? c.name : path + "/" + c.name, out);
    }
}

}  // namespace

std::vector<SledBody> SledBodies(platform::Object& sled) {
    std::vector<SledBody> out;
    Collect(sled, "", out);
    // A root without a body of its own has nothing to hang the others on.
    if (!out.empty() && !out.front().path.empty()) out.clear();
    return out;
}

}  // namespace kelkka
