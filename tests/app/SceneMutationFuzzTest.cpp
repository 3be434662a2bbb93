// Bounded mutation fuzzing of the shipped scene files: each mutant either loads and runs a
// few frames or fails with a SceneError; nothing crashes, hangs or escapes as another error.
// KELKKA_FUZZ_SEED and KELKKA_FUZZ_RUNS run other or longer series than the fixed one CI runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneError.h"
#include "platform/services/prefs/PrefsStore.h"
#include "support/AssetOverlay.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

constexpr double WALL_SECONDS = 25.0;

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Every node of a document, for picking one to change.
void Collect(json& node, std::vector<json*>& out) {
    out.push_back(&node);
    if (node.is_structured()) {
        for (auto& child : node) Collect(child, out);
    }
}

json Nested(int depth) {
    json inner = json::array();
    for (int i = 0; i < depth; ++i) inner = json::array({inner});
    return inner;
}

// The values that found faults before: huge, negative and fractional numbers, paths that
// leave the asset folder, wrong types, deep nesting.
json OddValue(std::mt19937& random) {
    static const json values[] = {
        -1, 0, 1e38, -1e38, 2147483647, -2147483648, 0.5, 1e300,
        "../../../../etc/passwd", "/etc/passwd", "", "Canvas/Nope#Text", "#Nope",
        nullptr, true, json::array(), json::object(), json::array({1, 2, 3, 4, 5}),
    };
    if (random() % 16 == 0) return Nested(static_cast<int>(50 + random() % 200));
    return values[random() % std::size(values)];
}

std::string Mutate(const std::string& original, std::mt19937& random) {
    std::string text = original;
    switch (random() % 6) {
        case 0: {  // bytes flipped
            for (int i = 0, n = 1 + static_cast<int>(random() % 8); i < n; ++i) {
                text[random() % text.size()] = static_cast<char>(random());
            }
            return text;
        }
        case 1:  // cut short
            return text.substr(0, random() % text.size());
        case 2: {  // a number out of every range, spliced in after a colon
            const auto at = text.find(':', random() % text.size());
            if (at != std::string::npos) text.insert(at + 1, " 1e400,");
            return text;
        }
        default: {  // a value replaced, a key dropped, or an object repeated
            json doc = json::parse(original);
            for (int i = 0, n = 1 + static_cast<int>(random() % 3); i < n; ++i) {
                std::vector<json*> nodes;
                Collect(doc, nodes);
                json& node = *nodes[random() % nodes.size()];
                if (node.is_object() && !node.empty() && random() % 3 == 0) {
                    auto it = node.begin();
                    std::advance(it, random() % node.size());
                    node.erase(it.key());
                } else if (node.is_array() && !node.empty() && random() % 3 == 0) {
                    node.push_back(node[random() % node.size()]);
                } else if (&node != &doc) {
                    node = OddValue(random);
                }
            }
            return doc.dump();
        }
    }
}

TEST(SceneMutationFuzz, EveryMutantLoadsOrFailsWithASceneError) {
    testsupport::AssetOverlay assets;
    std::vector<std::pair<std::string, std::string>> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(assets.Shipped() / "scenes")) {
        std::ifstream in(entry.path(), std::ios::binary);
        scenes.emplace_back(entry.path().stem().string(),
                            std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::sort(scenes.begin(), scenes.end());
    ASSERT_FALSE(scenes.empty());

    const unsigned long seed = EnvNumber("KELKKA_FUZZ_SEED", 20261225);
    const unsigned long runs = EnvNumber("KELKKA_FUZZ_RUNS", 400);
    std::mt19937 random(static_cast<unsigned>(seed));
    testsupport::TempDir player;
    platform::SetLogSink([](const platform::LogEntry&) {});  // mutants complain a lot
    const auto started = std::chrono::steady_clock::now();
    unsigned long run = 0;
    int loaded = 0;
    int refused = 0;
    for (; run < runs; ++run) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >
            WALL_SECONDS) {
            break;
        }
        const auto& [name, original] = scenes[run % scenes.size()];
        const std::string mutant = Mutate(original, random);
        assets.WriteScene(name, mutant);
        try {
            kelkka::Game game({.headless = true, .dataDir = player.Path()});
            game.LoadScene(name);
            game.Step(3);
            ++loaded;
        } catch (const platform::SceneError&) {
            ++refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "seed " << seed << " run " << run << " (" << name
                          << "): not a scene error: " << e.what();
        }
        platform::SetActivePrefsStore(nullptr);
    }
    platform::SetLogSink({});
    RecordProperty("runs", static_cast<int>(run));
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refused);
    // The series must exercise both ways out, or the mutations miss what they aim at.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
