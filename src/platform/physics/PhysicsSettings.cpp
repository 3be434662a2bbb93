/*
 * Turns the JSON settings document into a PhysicsSettings value. Loading a file parses its text
 * and hands the document to ParsePhysicsSettings, which starts from the defaults and overwrites
 * what the document names. Each problem found there ends in a SceneError that begins with the
 * source, so a half-read result never gets out. Layer names are resolved to indices, and the
 * ignored pairs are cleared in the collision masks.
 */
#include "platform/physics/PhysicsSettings.h"

#include <fstream>
#include <string>

#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"

namespace platform {

using nlohmann::json;

// Writes both masks so that the answer is the same whichever layer is asked first. Ignoring 2 and
// 5 clears bit 5 of mask 2 and bit 2 of mask 5. Both numbers serve as array index and shift count,
// so they must be valid layer indices.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (collide) {
        collisionMasks[a] |= 1u << b;
        collisionMasks[b] |= 1u << a;
    } else {
        collisionMasks[a] &= ~(1u << b);
        collisionMasks[b] &= ~(1u << a);
    }
}

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw SceneError(std::string(source) + ": " + what);
}

int Layer(std::string_view source, const std::string& name) {
    const int layer = LayerFromName(name);
    if (layer < 0) Fail(source, "no layer named \"" + name + "\"");
    return layer;
}

}  // namespace

PhysicsSettings ParsePhysicsSettings(const json& doc, std::string_view source) {
    PhysicsSettings s;
    if (!doc.is_object()) Fail(source, "expected an object");
    static const char* const known[] = {"comment",
                                        "gravity",
                                        "velocityIterations",
                                        "positionIterations",
                                        "queriesHitTriggers",
                                        "queriesStartInColliders",
                                        "ignore"};
    // A misspelt key fails the load instead of quietly leaving the default in place. "comment" is
    // accepted and has no effect.
    for (const auto& [key, value] : doc.items()) {
        bool ok = false;
        for (const char* k : known) ok |= key == k;
        if (!ok) Fail(source, "unknown key \"" + key + "\"");
    }
    // The conversions throw type_error on a value of the wrong type; it is caught here to add the
    // source to the message.
    try {
        if (auto g = doc.find("gravity"); g != doc.end()) {
            if (!g->is_array() || g->size() != 2) Fail(source, "\"gravity\" is [x, y]");
            s.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
        }
        s.velocityIterations = doc.value("velocityIterations", s.velocityIterations);
        s.positionIterations = doc.value("positionIterations", s.positionIterations);
        s.queriesHitTriggers = doc.value("queriesHitTriggers", s.queriesHitTriggers);
        s.queriesStartInColliders = doc.value("queriesStartInColliders", s.queriesStartInColliders);
    } catch (const json::type_error& e) {
        Fail(source, e.what());
    }
    // Checked after conversion to int, so 0.5 has become 0 by now and is refused.
    if (s.velocityIterations < 1 || s.positionIterations < 1) {
        Fail(source, "solver iterations must be at least 1");
    }
    if (auto ignore = doc.find("ignore"); ignore != doc.end()) {
        if (!ignore->is_object()) Fail(source, "\"ignore\" maps a layer to a list of layers");
        for (const auto& [name, others] : ignore->items()) {
            const int a = Layer(source, name);
            if (!others.is_array()) Fail(source, "\"ignore\"." + name + " must be a list");
            for (const auto& other : others) {
                if (!other.is_string()) Fail(source, "\"ignore\"." + name + " lists names");
                const std::string b = other.get<std::string>();
                if (b == "*") {
                    // Includes the layer itself, so its own objects stop colliding with each other
                    // too.
                    for (int l = 0; l < kLayerCount; ++l) s.SetLayersCollide(a, l, false);
                } else {
                    // Entries only ever clear bits, so their order does not matter and a pair
                    // listed from both sides does no harm.
                    s.SetLayersCollide(a, Layer(source, b), false);
                }
            }
        }
    }
    return s;
}

PhysicsSettings LoadPhysicsSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return PhysicsSettings{};
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        Fail(file.string(), std::string("not valid JSON: ") + e.what());
    }
    return ParsePhysicsSettings(doc, file.string());
}

PhysicsSettings LoadPhysicsSettings() { return LoadPhysicsSettings(AssetDir() / "physics.json"); }

}  // namespace platform
