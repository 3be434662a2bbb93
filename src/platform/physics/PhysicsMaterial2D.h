// Friction and bounciness, shared by colliders. A material loaded from
// data/materials/<name>.json is one shared asset; Instantiate() makes a private copy that a
// group of colliders can share and retune together (the track rollers and their grip).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Collider2D;
class Resources;

class PhysicsMaterial2D {
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(std::string materialName, float friction, float bounciness);
    PhysicsMaterial2D(const PhysicsMaterial2D&) = delete;
    PhysicsMaterial2D& operator=(const PhysicsMaterial2D&) = delete;
    ~PhysicsMaterial2D();

    std::string name;

    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    // Every collider using the material takes the new value at once, touching contacts too.
    void SetFriction(float friction);
    void SetBounciness(float bounciness);

    // A new material with the same values, used by no collider yet.
    std::shared_ptr<PhysicsMaterial2D> Instantiate() const;

    // {"friction": 0.4, "bounciness": 0}; nullptr when the file is missing or is not a
    // material. Throws SceneError when it is not valid JSON.
    static std::shared_ptr<PhysicsMaterial2D> LoadResource(const std::filesystem::path& file);
    // "materials/<name>.json" through the resource store.
    static std::shared_ptr<PhysicsMaterial2D> Load(Resources& resources, std::string_view name);

private:
    friend class Collider2D;
    void AddUser(Collider2D* collider);
    void RemoveUser(Collider2D* collider);
    void Changed();

    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    std::vector<Collider2D*> users_;
};

}  // namespace platform
