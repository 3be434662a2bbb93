/*
 * Turns a course into JSON text: its race scene and, where it has valley floors, the segment
 * template that the scene's streamer names. The scene is built as a list of objects from one
 * sampling of the ground, so the collider line, start, finish, pickups, scenery and props take
 * their heights from the same points. The list of valleys ties the two texts together: it decides
 * which ground points keep fine precision, which ranges are marked as streamed, and whether the
 * streamer and its template exist. Both texts have to come from the same course, as the scene
 * refers to the template by name.
 */
#include "SceneWriter.h"

#include <cmath>
#include <sstream>

#include "StreamedValley.h"

namespace coursegen {

using nlohmann::json;

namespace {

// Two decimals are plenty for world positions and keep the files short and stable.
double Round(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

json Point(glm::vec2 p) { return json::array({Round(p.x), Round(p.y)}); }

// The points of a streamed floor keep a tenth of a millimetre: the line runs through the
// strip's vertices, which the streamer computes in full.
json FinePoint(glm::vec2 p) {
    // Widened to double before scaling, so the rounding isn't done on a product already cut to
    // float precision.
    const auto fine = [](float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; };
    return json::array({fine(p.x), fine(p.y)});
}

// Both ends count as floor, so the vertices at a valley's very edges keep their fine precision
// too.
bool OnFloor(const std::vector<Valley>& valleys, float x) {
    for (const Valley& v : valleys) {
        if (x >= v.from && x <= v.to) return true;
    }
    return false;
}

// The ground's snow body; the streamed strip is drawn in the same picture just behind it.
constexpr const char* kSnowBody = "sprites/snow_ground";
// The edge is drawn one above this at -9 and the streamed strip one below at -11; moving this
// order moves the strip with it, but not the edge.
constexpr int kSnowBodyOrder = -10;

json ColourJson(const Colour& c) {
    json out = json::array();
    for (float v : c) out.push_back(Round(v));
    return out;
}

// An exact comparison: a channel of 0.999 still counts as a tint, though it is written as 1.0.
bool IsWhite(const Colour& c) { return c == Colour{1, 1, 1, 1}; }

json Ground(const std::vector<glm::vec2>& points, const Colour& snow, const std::vector<Valley>& valleys) {
    json line = json::array();
    // The precision is chosen point by point from x alone: a height of 12.34567 is written as
    // 12.3457 on a streamed floor and as 12.35 elsewhere.
    for (const auto& p : points) line.push_back(OnFloor(valleys, p.x) ? FinePoint(p) : Point(p));
    json ground = {
        {"name", "Maasto"},
        {"layer", "Ground"},
        {"components",
         {{{"type", "EdgeCollider2D"}, {"points", line}, {"sharedMaterial", "materials/lumi.json"}},
          {{"type", "CourseGround"},
           {"fill", "Maasto/Fill#MeshFilter"},
           {"edge", "Maasto/Edge#MeshFilter"},
           // Deep enough that the camera, zoomed out over a jump's drop, never sees under it.
           {"depth", 150},
           {"fillTextureWidth", 5.12},
           {"edgeTextureWidth", 2.4}}}},
        {"children",
         {{{"name", "Fill"},
           {"components",
            {{{"type", "MeshFilter"}},
             {{"type", "MeshRenderer"}, {"texture", kSnowBody}, {"color", ColourJson(snow)}, {"sortingOrder", kSnowBodyOrder}}}}},
          {{"name", "Edge"},
           {"components",
            {{{"type", "MeshFilter"}},
             {{"type", "MeshRenderer"}, {"texture", "sprites/snow_edge"}, {"color", ColourJson(snow)}, {"sortingOrder", -9}}}}}}},
    };
    if (!valleys.empty()) {
        json streamed = json::array();
        // The pair is a range along x, not a position: from goes in the first place and to in the
        // second, rounded the same way as the line's own points on the floor.
        for (const Valley& v : valleys) streamed.push_back(FinePoint({v.from, v.to}));
        // Index 1 is the CourseGround entry in the components list above; putting another
        // component before it would attach the ranges to the wrong one.
        ground["components"][1]["streamed"] = streamed;
    }
    return ground;
}

// The terrain streamer, drawing the course's streamed floors (and, hidden behind the ground,
// the same strip everywhere else the camera looks).
json Streamer(const Course& course) {
    // Needs a course with valleys: without them the template name is empty and the path would
    // become "templates/.json". The braces matter too: a list made up only of pairs that start
    // with a string becomes a JSON object, other lists an array, hence the extra pair around a
    // single component.
    return {{"name", "Aallot"},
            {"components",
             {{{"type", "MeshGen"},
               {"SegmentLength", kStreamer.segmentLength},
               {"SegmentResolution", kStreamer.segmentResolution},
               {"MeshCount", kStreamer.meshCount},
               {"VisibleMeshes", kStreamer.visibleMeshes},
               {"SegmentPrefab", "templates/" + WavesTemplateName(course) + ".json"}}}}};
}

json Box(const char* name, glm::vec2 at, glm::vec2 size, const char* component) {
    return {{"name", name},
            {"position", Point(at)},
            {"components",
             {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", Point(size)}},
              {{"type", component}}}}};
}

// The camera's sky, sun and backdrop layers for the course's look.
json CameraLook(const Look& look) {
    json set = {{"#Camera", {{"backgroundColor", ColourJson(look.clear)}}},
                {"Sky#SpriteRenderer", {{"sprite", look.sky}}},
                {"Sun#SpriteRenderer", {{"sprite", look.sun}}}};
    // Pointers into the look, which outlives this array, so the sprite names aren't copied.
    const std::pair<const char*, const std::string*> layers[] = {
        {"Far", &look.far}, {"Mid", &look.mid}, {"Near", &look.near}};
    for (const auto& [layer, sprite] : layers) {
        // The three tiles of a layer share one picture, giving nine entries from
        // Background/Far/Tile0 to Background/Near/Tile2.
        for (int tile = 0; tile < 3; ++tile) {
            set["Background/" + std::string(layer) + "/Tile" + std::to_string(tile) + "#SpriteRenderer"] =
                {{"sprite", *sprite}};
        }
    }
    return set;
}

}  // namespace

std::string WavesTemplateName(const Course& course) {
    // The name is used for the streamer's path, the template's own name and its file name, so it
    // is put together only here: a course Level3 with valleys gives Level3Waves.
    return Valleys(course).empty() ? std::string() : course.name + "Waves";
}

std::string WriteWavesTemplate(const Course& course) {
    // Empty text tells the caller to write no file for this course.
    if (Valleys(course).empty()) return {};
    const json segment = {
        {"name", WavesTemplateName(course)},
        {"comment", "Written by kelkka-coursegen from tools/coursegen/courses.json: one segment of the "
                    "streamed snow waves of " + course.name + ", scaled down to the course's waves and "
                    "drawn in its snow just behind its ground."},
        {"layer", "Ground"},
        // Only y: the segments are placed 1:1 along x, so neighbours still join. Six decimals
        // read back as the same float the course's line was built with.
        {"scale", {1, std::round(static_cast<double>(course.wavesScale) * 1e6) / 1e6, 1}},
        {"components",
         {{{"type", "MeshFilter"}},
          {{"type", "MeshRenderer"}, {"texture", kSnowBody}, {"color", ColourJson(course.look.snow)},
           {"sortingOrder", kSnowBodyOrder - 1}}}}};
    return segment.dump(1) + "\n";
}

std::string WriteScene(const Course& course) {
    const std::vector<glm::vec2> ground = SampleGround(course);
    const float startX = 4.0f;
    const float startY = GroundAt(ground, startX);
    // The level length is also the finish's x, so the finish trigger, its gate, the distance bar
    // and the game manager have to use this one value.
    const float finishY = GroundAt(ground, course.levelLength);

    json objects = json::array();
    // The distance bar spans this course, from the start to the finish.
    json root = {{"GameManager#GameManager",
                  {{"levelLength", course.levelLength}, {"EtuvalonKirkkaus", course.look.headlight}}},
                 {"Canvas/HUD/DistanceBar/DistanceSlider#Slider", {{"maxValue", course.levelLength}}}};
    if (!course.music.empty()) root["SettingsLoader#SettingsLoader"] = {{"musicClip", course.music}};
    // The bronze time alone decides whether medals are written; silver and gold then go out as
    // they stand.
    if (course.bronze > 0.0f) {
        root["FinishMedal#FinishMedal"] = {
            {"bronzeTime", course.bronze}, {"silverTime", course.silver}, {"goldTime", course.gold}};
    }
    objects.push_back({{"template", "RaceRoot"}, {"set", root}});
    objects.push_back({{"template", "RaceCamera"},
                       {"position", {startX, startY + 3.0, -10.0}},
                       {"set", CameraLook(course.look)}});
    const std::vector<Valley> valleys = Valleys(course);
    objects.push_back(Ground(ground, course.look.snow, valleys));
    // Same condition as the streamed ranges in the ground, so neither appears without the other.
    if (!valleys.empty()) objects.push_back(Streamer(course));
    objects.push_back({{"name", "Lahto"},
                       {"position", Point({startX, startY + 1.2f})},
                       {"components",
                        {{{"type", "StartPoint"},
                          {"cars", {"templates/Car0.json", "templates/Car1.json", "templates/Car2.json"}}}}}});
    objects.push_back(Box("LahtoAlue", {startX, startY + 3.0f}, {16.0f, 10.0f}, "LahtoCheck"));
    objects.push_back(Box("Maali", {course.levelLength, finishY + 5.0f}, {2.0f, 14.0f}, "FinishLine"));
    objects.push_back({{"template", "StartGate"}, {"position", Point({startX + 9.0f, startY})}});
    objects.push_back({{"template", "FinishGate"}, {"position", Point({course.levelLength, finishY})}});

    json items = json::array();
    json scenery = json::array();
    for (const Placement& p : PlaceItems(course, ground)) {
        json entry = {{"template", p.what}, {"position", Point(p.position)}};
        if (p.scale != 1.0f) entry["scale"] = {Round(p.scale), Round(p.scale)};
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "Tree2" passes, "PineTree" doesn't.
        const bool isTree = p.what.rfind("Tree", 0) == 0;
        const bool isRock = p.what.rfind("Rock", 0) == 0;
        // Whatever isn't a tree gets the rocks' colour here, but the check below uses it only for
        // trees and rocks, so coins and fuel cans keep their own.
        const Colour& tint = isTree ? course.look.trees : course.look.rocks;
        if ((isTree || isRock) && !IsWhite(tint)) entry["set"] = {{"Art#SpriteRenderer", {{"color", ColourJson(tint)}}}};
        // Assigns the whole set instead of adding to it: an entry carries either a tint or a
        // score, and the score wins.
        if (p.score != 0) entry["set"] = {{"#ScoreItem", {{"Score", p.score}}}};
        (p.what == "Coin" || p.what == "FuelCan" ? items : scenery).push_back(entry);
    }
    // Items and Scenery are written even with no children, while Props is left out when there are
    // none.
    objects.push_back({{"name", "Items"}, {"children", items}});
    objects.push_back({{"name", "Scenery"}, {"children", scenery}});
    const json props = PropObjects(course.props, Belts(course, ground), ground);
    if (!props.empty()) objects.push_back({{"name", "Props"}, {"children", props}});

    json scene = {{"comment", "Written by kelkka-coursegen from tools/coursegen/courses.json; "
                              "change the course there and regenerate."},
                  {"objects", objects}};
    std::ostringstream out;
    // One object per line keeps diffs of a regenerated course readable.
    out << "{\n  \"comment\": " << scene["comment"].dump() << ",\n  \"objects\": [\n";
    // JSON allows no comma after the last element, so with three objects only the first two get
    // one. Keys inside an object come out sorted by name, not in the order they were set, which
    // keeps the text the same from run to run.
    for (size_t i = 0; i < objects.size(); ++i) {
        out << "    " << objects[i].dump() << (i + 1 < objects.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

}  // namespace coursegen
