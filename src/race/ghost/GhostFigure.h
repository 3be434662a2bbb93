// A ghost's sled and rider: the pictures of a sled template, see-through and tinted, on
// objects that carry nothing else (no body, collider, trigger, light, sound or tag), placed
// body by body from a pose track's sample, behind the player's sled. A name, when given,
// rides over it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "replay/PoseTrack.h"

namespace platform {
class Engine;
class Object;
class Sprite;
class Text;
class Transform;
}  // namespace platform

namespace kelkka {

// A picture on one of the sled's bodies, as the template has it.
struct GhostPicture {
    std::size_t body = 0;    // index into the body paths
    glm::mat4 onBody{1.0f};  // from the body's origin and rotation to the picture's
    std::shared_ptr<platform::Sprite> sprite;
    glm::vec4 color{1.0f};
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    std::string riderPart;  // the rider's part it dresses ("kypara"), or empty
};

// A sled template's pictures by the bodies they ride on. Made from a copy of the template
// that never wakes (no body, joint or sound of it ever exists) and is destroyed at once.
struct GhostShape {
    std::vector<std::string> bodies;  // as SledBodies lists them
    std::vector<GhostPicture> pictures;
};
GhostShape ShapeOfSled(platform::Engine& engine, std::string_view sledTemplate);

class GhostFigure {
public:
    // Sorting orders below the player's sled (0 to 3) and above the course's gates (-8).
    static constexpr int kOrderShift = -7;

    // The figure for a track whose bodies are `trackBodies`; the shape's bodies the track
    // lacks are left out. The rider wears `outfit`.
    GhostFigure(platform::Engine& engine, const GhostShape& shape,
                const std::vector<std::string>& trackBodies, int outfit, const glm::vec4& tint,
                const std::string& name);

    // The track's bodies at one moment, in its order.
    void Place(std::span<const replay::BodyPose> pose);
    void Show(bool shown);
    bool shown() const;
    // The root body's place, as last placed.
    glm::vec2 position() const { return position_; }
    // The object of the track's body `i`, or nullptr when the figure has none for it.
    const platform::Transform* body(std::size_t i) const { return i < bodies_.size() ? bodies_[i].get() : nullptr; }
    // The name's label, or nullptr.
    const platform::Text* label() const { return label_; }

private:
    void PlaceLabel();

    platform::Engine& engine_;
    platform::Handle<platform::Object> root_;
    // For each track body, its object in the figure, or null.
    std::vector<platform::Handle<platform::Transform>> bodies_;
    platform::Handle<platform::Object> labelObject_;
    platform::Handle<platform::Text> label_;
    glm::vec2 position_{0.0f};
};

}  // namespace kelkka
