#include "terrain/MeshGen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace kelkka {

namespace {

// Far more than any view needs; a scene asking for more would exhaust memory building them.
constexpr int kMaxSegmentResolution = 4096;
constexpr int kMaxMeshCount = 1024;

}  // namespace

void MeshGen::Reflect(platform::Reflector& r) {
    r.Field("SegmentLength", SegmentLength);
    r.Field("SegmentResolution", SegmentResolution);
    r.Field("MeshCount", MeshCount);
    r.Field("VisibleMeshes", VisibleMeshes);
    r.Field("SegmentPrefab", SegmentPrefab);
}

void MeshGen::Awake() {
    const std::string where = object().Path() + ": MeshGen: ";
    // Fewer than two columns or a length of zero would make every vertex NaN and every
    // segment number infinite; such a scene draws no ground rather than garbage.
    if (SegmentResolution < 2 || !(SegmentLength > 0.0f) || !std::isfinite(SegmentLength)) {
        platform::LogError(where + "needs SegmentResolution >= 2 and SegmentLength > 0");
        return;
    }
    if (SegmentResolution > kMaxSegmentResolution || MeshCount > kMaxMeshCount) {
        platform::LogError(where + "SegmentResolution above " +
                           std::to_string(kMaxSegmentResolution) + " or MeshCount above " +
                           std::to_string(kMaxMeshCount) + " is more than a pool can hold");
        return;
    }
    if (!SegmentPrefab) {
        platform::LogError(where + "no SegmentPrefab");
        return;
    }
    _vertexArray.assign(2 * static_cast<size_t>(SegmentResolution), glm::vec3(0.0f));
    BuildSegmentTriangles(SegmentResolution, triangles_);
    const int count = std::max(0, MeshCount);
    pool_.Reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        platform::Object& copy = engine().Instantiate(SegmentPrefab->name, glm::vec3(0.0f));
        auto* filter = copy.GetComponent<platform::MeshFilter>();
        if (!filter) {
            platform::LogError(where + "template \"" + SegmentPrefab->name + "\" has no MeshFilter");
            engine().Destroy(copy);
            return;  // every copy is alike, so this is the first one: the pool stays empty
        }
        platform::Mesh& mesh = *filter->mesh;
        mesh.Clear();
        mesh.vertices = _vertexArray;
        mesh.triangles = triangles_;
        copy.SetActive(false);
        pool_.AddFree(filter);
    }
    streaming_ = true;
}

void MeshGen::Update() {
    const platform::Camera* camera = platform::Camera::main(engine());
    if (!streaming_ || !camera) return;
    const ViewSpan view{camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}).x,
                        camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).x,
                        camera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f}).x};
    const int skipped = pool_.Stream(
        view, SegmentLength, VisibleMeshes,
        [this](const Pool::Segment& s) {
            BuildSegmentVertices(s.Index, SegmentLength, _vertexArray);
            platform::Mesh& mesh = *s.MeshFilter->mesh;
            mesh.vertices = _vertexArray;  // same size every time, so the storage is reused
            mesh.RecalculateBounds();
            platform::Object& o = s.MeshFilter->object();
            o.transform().SetPosition({static_cast<float>(s.Index) * SegmentLength, 0.0f, 0.0f});
            o.SetActive(true);
        },
        [](const Pool::Segment& s) { s.MeshFilter->object().SetActive(false); });
    // A view wider than the pool covers leaves some segments bare; say so once, not per frame.
    if (skipped > 0 && !warnedPoolEmpty_) {
        warnedPoolEmpty_ = true;
        platform::LogWarning(object().Path() + ": MeshGen: the view needs more than MeshCount " +
                             std::to_string(MeshCount) + " segments; the rest stay bare");
    }
}

}  // namespace kelkka
