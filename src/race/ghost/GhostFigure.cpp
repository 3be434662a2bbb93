/*
 * Turns a sled template into a set of pictures and draws a ghost from them. ShapeOfSled reads the
 * bodies and sprites off a short-lived copy and gives back plain data, which can build any number
 * of figures. The GhostFigure constructor makes one object for each body that shape and track
 * share, and hangs the pictures on it. After that Place moves just the body objects; the pictures
 * follow as their children, and the name label is projected anew from the root body's position.
 */
#include "race/ghost/GhostFigure.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RiderOutfit.h"
#include "race/ghost/SledBodies.h"

namespace kelkka {

namespace {

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// A body's origin and rotation, its scale left out: what a pose gives back.
glm::mat4 PlaceOf(const platform::Transform& t) {
    // With the scale left out here, a scaled body's scale ends up in the picture's onBody matrix,
    // and is not lost when a pose sets position and rotation alone.
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

// Where the label goes over the root body, in metres.
constexpr float kLabelHeight = 2.4f;

}  // namespace

GhostShape ShapeOfSled(platform::Engine& engine, std::string_view sledTemplate) {
    // Under an inactive holder no component of the copy wakes: its bodies, joints, sounds
    // and lights never exist, and destroying what never woke runs nothing of it.
    platform::Object& holder = engine.CreateObject("GhostShapeHolder");
    // Has to come before Instantiate, or the copy would wake as it is made.
    holder.SetActive(false);
    platform::Object& sled = engine.Instantiate(sledTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                                &holder.transform());
    GhostShape shape;
    const std::vector<SledBody> bodies = SledBodies(sled);
    // Just the paths are kept, since the bodies themselves go with the copy.
    for (const SledBody& b : bodies) shape.bodies.push_back(b.path);
    std::vector<platform::SpriteRenderer*> renderers;
    sled.GetComponentsInChildren(renderers);
    for (const platform::SpriteRenderer* r : renderers) {
        if (!r->sprite) continue;
        // The body the picture rides on: its own object's, else the nearest above it.
        const platform::Transform* t = &r->transform();
        // An index of bodies.size() means no body found yet. The climb ends at the sled's root at
        // the latest, as SledBodies lists either the root first or nothing at all.
        std::size_t body = bodies.size();
        for (; t && body == bodies.size(); t = t->parent()) {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                if (&bodies[i].body->object() == &t->object()) body = i;
            }
            if (body != bodies.size()) break;
        }
        if (body == bodies.size()) continue;
        GhostPicture p;
        p.body = body;
        // World placement divided by the body's: a picture at (5.5, 2) with scale 2, on an
        // unturned body at (5, 2), gets the offset (0.5, 0) and keeps its scale of 2.
        p.onBody = glm::inverse(PlaceOf(bodies[body].body->transform())) * r->transform().localToWorldMatrix();
        p.sprite = r->sprite;
        p.color = r->color;
        p.sortingOrder = r->sortingOrder;
        p.flipX = r->flipX;
        p.flipY = r->flipY;
        const std::string& tag = r->object().tag;
        if (std::find(kRiderParts.begin(), kRiderParts.end(), tag) != kRiderParts.end()) p.riderPart = tag;
        shape.pictures.push_back(std::move(p));
    }
    engine.Destroy(holder);
    return shape;
}

GhostFigure::GhostFigure(platform::Engine& engine, const GhostShape& shape,
                         const std::vector<std::string>& trackBodies, int outfit,
                         const glm::vec4& tint, const std::string& name)
    : engine_(engine) {
    root_ = &engine.CreateObject(name.empty() ? "Ghost" : "Ghost " + name);
    // Sized and ordered as the track, with null for a body the shape lacks, so that Place can use
    // one index for both pose and object.
    bodies_.assign(trackBodies.size(), nullptr);
    // Each shape body's object, under the track's index of the same path.
    std::vector<platform::Transform*> byShapeBody(shape.bodies.size(), nullptr);
    for (std::size_t i = 0; i < shape.bodies.size(); ++i) {
        const auto at = std::find(trackBodies.begin(), trackBodies.end(), shape.bodies[i]);
        if (at == trackBodies.end()) continue;
        // Each body hangs straight on the root, not on another body as it may in the sled, because
        // a pose gives every body's place on its own and not relative to a parent.
        platform::Object& o = engine.CreateObject("Body " + shape.bodies[i], &root_->transform());
        byShapeBody[i] = &o.transform();
        bodies_[static_cast<std::size_t>(at - trackBodies.begin())] = &o.transform();
    }
    const std::string dress = std::to_string(outfit);
    for (const GhostPicture& p : shape.pictures) {
        platform::Transform* body = byShapeBody[p.body];
        if (!body) continue;
        platform::Object& o = engine.CreateObject("Picture", body);
        // The first two columns are the picture's axes on the body: their lengths are the scales,
        // and the direction of x is the turn. With x = (0, 2, 0) and y = (-1, 0, 0) the picture is
        // turned 90 degrees and scaled (2, 1).
        const glm::vec3 x(p.onBody[0]), y(p.onBody[1]);
        o.transform().SetLocalPosition(glm::vec3(p.onBody[3]));
        o.transform().SetLocalRotation(AboutZ(glm::degrees(std::atan2(x.y, x.x))));
        o.transform().SetLocalScale({glm::length(x), glm::length(y), 1.0f});
        auto* r = o.AddComponent<platform::SpriteRenderer>();
        r->sprite = p.sprite;
        if (!p.riderPart.empty()) {
            // An outfit without this picture keeps the template's.
            if (auto dressed = engine.resources().Load<platform::Sprite>(
                    "sprites/" + OutfitPicture(dress, p.riderPart) + ".svg")) {
                r->sprite = dressed;
            }
        }
        // Multiplied channel by channel, alpha too: an opaque picture under a tint of alpha 0.45
        // comes out at 0.45.
        r->color = p.color * tint;
        // The sled's orders 0 to 3 become -7 to -4, so the pictures keep their order among
        // themselves.
        r->sortingOrder = p.sortingOrder + kOrderShift;
        r->flipX = p.flipX;
        r->flipY = p.flipY;
    }
    if (!name.empty()) {
        labelObject_ = &engine.CreateObject("Ghost label", &root_->transform());
        labelObject_->AddComponent<platform::Canvas>()->sortingOrder = -1;  // under the race's own
        auto* scaler = labelObject_->AddComponent<platform::CanvasScaler>();
        scaler->uiScaleMode = platform::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920.0f, 1080.0f};
        scaler->matchWidthOrHeight = 0.5f;
        platform::Object& text = engine.CreateObject("Name", &labelObject_->transform());
        auto* rect = text.AddComponent<platform::RectTransform>();
        // Anchored to the lower left corner, which is where PlaceLabel measures from. The pivot at
        // the middle of the lower edge centres the name over its point.
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
        rect->pivot = {0.5f, 0.0f};
        rect->sizeDelta = {480.0f, 60.0f};
        label_ = text.AddComponent<platform::Text>();
        label_->text = name;
        label_->fontSize = 40;
        label_->alignment = platform::TextAnchor::LowerCenter;
        // The tint darkened and opaque, to read against snow and sky.
        label_->color = {tint.r * 0.8f, tint.g * 0.6f, tint.b * 0.5f, 1.0f};
    }
    // Hidden until there is a pose to show, or the figure would be seen with its bodies not yet
    // placed.
    Show(false);
}

void GhostFigure::Place(std::span<const replay::BodyPose> pose) {
    // A pose shorter than the track leaves the remaining bodies where they were.
    const std::size_t n = std::min(pose.size(), bodies_.size());
    for (std::size_t i = 0; i < n; ++i) {
        platform::Transform* body = bodies_[i];
        if (!body) continue;
        body->SetLocalPosition({pose[i].x, pose[i].y, 0.0f});
        body->SetLocalRotation(AboutZ(pose[i].angle));
    }
    // Entry 0 is the root body, which SledBodies lists first. An empty pose leaves the old
    // position standing.
    if (n > 0) position_ = {pose[0].x, pose[0].y};
    PlaceLabel();
}

// Does nothing for a figure without a name, or when the camera or a part of the label is gone.
void GhostFigure::PlaceLabel() {
    platform::Text* label = label_;
    platform::Object* labelObject = labelObject_;
    if (!label || !labelObject) return;
    const platform::Camera* camera = platform::Camera::main(engine_);
    auto* rect = label->GetComponent<platform::RectTransform>();
    const auto* scaler = labelObject->GetComponent<platform::CanvasScaler>();
    if (!camera || !rect || !scaler) return;
    const glm::vec3 screen = camera->WorldToScreenPoint({position_.x, position_.y + kLabelHeight, 0.0f});
    const glm::vec4 picture = platform::ShownPicture(engine_);
    // From screen pixels to canvas units: a point at (1060, 700), with the picture's corner at
    // (100, 0) and a scale factor of 2, goes to (480, 350).
    rect->anchoredPosition = (glm::vec2(screen) - glm::vec2(picture.x, picture.y)) / scaler->CanvasScaleFactor();
}

void GhostFigure::Show(bool shown) {
    if (platform::Object* root = root_) root->SetActive(shown);
}

bool GhostFigure::shown() const { return root_ && root_->activeSelf(); }

}  // namespace kelkka
