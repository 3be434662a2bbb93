/*
 * Holds the friction and bounciness that colliders share and pushes each change out to them. A
 * material keeps raw pointers to its colliders, so a collider has to be removed from the list
 * before it dies. The setters store the new value and then have every listed collider apply the
 * material again. Loading turns a small JSON file into a material named after the file.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/core/SceneError.h"
#include "platform/physics/Collider2D.h"

namespace platform {

PhysicsMaterial2D::PhysicsMaterial2D(std::string materialName, float friction, float bounciness)
    : name(std::move(materialName)), friction_(friction), bounciness_(bounciness) {}

PhysicsMaterial2D::~PhysicsMaterial2D() = default;

void PhysicsMaterial2D::SetFriction(float friction) {
    friction_ = friction;
    Changed();
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    Changed();
}

// ApplyMaterial is given no value, so the setters must store theirs before calling this. The list
// must not change while the loop runs.
void PhysicsMaterial2D::Changed() {
    for (Collider2D* c : users_) c->ApplyMaterial();
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Instantiate() const {
    return std::make_shared<PhysicsMaterial2D>(name + " (Instance)", friction_, bounciness_);
}

void PhysicsMaterial2D::AddUser(Collider2D* collider) { users_.push_back(collider); }

// Removes every entry for the collider, so one that was added twice is gone after a single call;
// an unknown collider changes nothing.
void PhysicsMaterial2D::RemoveUser(Collider2D* collider) {
    users_.erase(std::remove(users_.begin(), users_.end(), collider), users_.end());
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::LoadResource(
    const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return nullptr;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneError(file.string() + ": not valid JSON: " + e.what());
    }
    const auto friction = doc.find("friction");
    const auto bounciness = doc.find("bounciness");
    // The order matters: friction is looked at only once the document is known to be an object
    // that has it. A missing bounciness is accepted and becomes 0 below.
    if (!doc.is_object() || friction == doc.end() || !friction->is_number() ||
        (bounciness != doc.end() && !bounciness->is_number())) {
        return nullptr;
    }
    return std::make_shared<PhysicsMaterial2D>(file.stem().string(), friction->get<float>(),
                                               doc.value("bounciness", 0.0f));
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Load(Resources& resources,
                                                           std::string_view name) {
    return resources.Load<PhysicsMaterial2D>("materials/" + std::string(name) + ".json");
}

}  // namespace platform
