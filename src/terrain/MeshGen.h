// Keeps an endless, procedurally shaped strip of ground under the main camera: the x axis
// is cut into equal segments, and each segment in view is drawn by a mesh taken from a
// fixed pool of copies of one template, rebuilt in place. Nothing is created while the
// scene runs.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "terrain/TerrainSegments.h"

namespace platform {
class MeshFilter;
}  // namespace platform

namespace kelkka {

class MeshGen : public platform::Component {
public:
    using Pool = SegmentPool<platform::MeshFilter*>;

    float SegmentLength = 5.0f;   // world units per segment
    int SegmentResolution = 32;   // vertex columns per segment, at least 2
    int MeshCount = 4;            // pool size, fixed at creation
    int VisibleMeshes = 4;        // segments around the camera's one filled every frame
    // Copied MeshCount times; the copy's root carries the MeshFilter (and its renderer).
    std::shared_ptr<platform::Template> SegmentPrefab;

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Update() override;

    const Pool& pool() const { return pool_; }

private:
    // Filled for one segment, then copied into that segment's mesh.
    std::vector<glm::vec3> _vertexArray;
    std::vector<int> triangles_;
    Pool pool_;
    bool streaming_ = false;  // the settings and the template made a pool
    bool warnedPoolEmpty_ = false;
};

}  // namespace kelkka
