// Triangle mesh data in the mesh's own space: positions, triangle indices, texture
// coordinates, normals, and for skinning the bone weights and bind poses.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace platform {

// Up to four bones move a vertex; unused slots have weight 0.
struct BoneWeight {
    glm::ivec4 boneIndex{0};
    glm::vec4 weight{0.0f};
};

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
};

class Mesh {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> normals;
    std::vector<BoneWeight> boneWeights;
    // Per bone: mesh space to the bone's space at rest.
    std::vector<glm::mat4> bindposes;
    Bounds bounds;

    // Empties every array, keeping their storage for reuse.
    void Clear();
    void RecalculateBounds();
    // Each vertex gets the normalised sum of its triangles' area-weighted normals.
    void RecalculateNormals();
};

}  // namespace platform
